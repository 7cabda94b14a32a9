#pragma once
// The ski-man list: every ski man of the list query GlbSqlEmploye, and the way to the
// ski-man edit window (edit, add, delete) by button or key. Ski men have no search.
#include "articles/ListeFiches.h"

class QPushButton;

class EmployeSS : public ListeFiches {
    Q_OBJECT
public:
    explicit EmployeSS(QWidget* parent = nullptr);

    // ---- Controls (and Grid1)
    QPushButton* Editer = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Del = nullptr;
    QPushButton* Annuler = nullptr;

    // ---- Events
    void Form_Load() override;

    // ---- Procedures
    void InitialiseListeEmploye();
    // Fills the grid from the list query; the first ski man becomes the current row.
    void RafraichitListeEmploye();
    // The function keys of the grid and the buttons.
    void ToucheListeEmploye(int KeyCode, int Shift);

protected:
    void montreFiche() override;
    void rafraichit() override { RafraichitListeEmploye(); }
};
