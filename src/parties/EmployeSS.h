#pragma once
// The ski-man list: every ski man of the list query GlbSqlEmploye, and the way to the
// ski-man edit window (edit, add, delete) by button or key. Ski men have no search.
#include <cstdint>

#include "platform/Modal.h"

class FlexGrid;
class QPushButton;

class EmployeSS : public Form {
    Q_OBJECT
public:
    explicit EmployeSS(QWidget* parent = nullptr);

    // ---- Controls
    FlexGrid* Grid1 = nullptr;
    QPushButton* Editer = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Del = nullptr;
    QPushButton* Annuler = nullptr;

    // ---- Events
    void Form_Load() override;
    void Editer_Click();
    void Add_Click();
    void Del_Click();
    void Grid1_DblClick();
    void Annuler_Click();

    // ---- Procedures
    void InitialiseListeEmploye();
    // Fills the grid from the list query; the first ski man becomes the current row.
    void RafraichitListeEmploye();
    // The function keys of the grid and the buttons.
    void ToucheListeEmploye(int KeyCode, int Shift);

private:
    bool aDesEmployes() const;
    // GlbCleEmploye from the key column of the current row (at least 1).
    void litCle();
    void ouvreFiche(int16_t mode);
};
