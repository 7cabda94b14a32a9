#pragma once
// The ski-man edit window: the two names of one ski man of table Employe, and the change,
// the add or the delete of that row (mode GlbModeEmploye: 0 edit, 1 add, 2 delete; key
// GlbCleEmploye). A ski man named by a contract of the main database is never deleted.
#include <cstdint>

#include "core/TableEditWindow.h"

class QFrame;
class QLabel;
class QLineEdit;

class EmployeED : public TableEditWindow {
    Q_OBJECT
public:
    explicit EmployeED(QWidget* parent = nullptr);

    // ---- Controls
    QFrame* PanelGeneral = nullptr;
    QLineEdit* Text1 = nullptr;   // Nom
    QLineEdit* Text2 = nullptr;   // Prenom
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

    // ---- Events
    void Form_Load() override;
    void OK_Click() override;
    void rechargeLigne() override { ChargeEmploye(); }
    void Text1_LostFocus();
    void Text2_LostFocus();

    // Loads ski man GlbCleEmploye into the boxes; false when no ski man has that key.
    bool ChargeEmploye();
    // The link test before a deletion: 1 when no contract of the main database names the
    // ski man, 0 (after the refusal message) when one does or when the contracts cannot
    // be read.
    int16_t ControleLiensEmploye();
};
