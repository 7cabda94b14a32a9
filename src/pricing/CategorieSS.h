#pragma once
// The client category list: the categories of the list query GlbSqlCategorie, and the
// keys and buttons that edit, add, delete, search and print them.
#include <cstdint>

#include "platform/Modal.h"

class FlexGrid;
class QPushButton;

class CategorieSS : public Form {
    Q_OBJECT
public:
    explicit CategorieSS(QWidget* parent = nullptr);
    ~CategorieSS() override;

    // ---- Controls
    FlexGrid* Grid1 = nullptr;
    QPushButton* Editer = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Del = nullptr;
    QPushButton* Find = nullptr;
    QPushButton* Printing = nullptr;
    QPushButton* Annuler = nullptr;

    // ---- Window events and handlers
    void Form_Load() override;
    void Editer_Click();
    void Add_Click();
    void Del_Click();
    void Find_Click();
    void Printing_Click();
    void Annuler_Click();
    void Grid1_DblClick();

    // ---- Procedures
    void InitialiseListeCategorie();
    void RafraichitListeCategorie();
    // The key dispatcher of the grid and the six buttons.
    void ToucheListeCategorie(int KeyCode, int Shift);
    // The print function: the listed categories on the rental printer.
    void ImprimeListeCategorie();

    // A discount or cash discount as the list shows it: the point as decimal mark, all
    // decimals, at least two ("12.50", "12.00", "0.125").
    static QString CompleteDeuxDecimales(double valeur);

private:
    // Mode, key of the current row, the edit window, then the reload. False (nothing done)
    // when the mode needs a record and the list has none.
    bool ouvreEdition(int16_t mode);
    void ouvreRecherche();
};
