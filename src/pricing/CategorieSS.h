#pragma once
// The client category list: the categories of the list query GlbSqlCategorie, and the
// keys and buttons that edit, add, delete, search and print them.
#include "articles/ListeFiches.h"

class QPushButton;

class CategorieSS : public ListeFiches {
    Q_OBJECT
public:
    explicit CategorieSS(QWidget* parent = nullptr);
    ~CategorieSS() override;

    // ---- Controls (and Grid1)
    QPushButton* Editer = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Del = nullptr;
    QPushButton* Find = nullptr;
    QPushButton* Printing = nullptr;
    QPushButton* Annuler = nullptr;

    // ---- Window events and handlers
    void Form_Load() override;
    void Printing_Click();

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

protected:
    void montreFiche() override;
    void montreRecherche() override;
    void imprime() override { ImprimeListeCategorie(); }
    void rafraichit() override { RafraichitListeCategorie(); }
};
