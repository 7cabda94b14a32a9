#pragma once
// The edit window of one client category: edits, adds or deletes the category that the
// list handed over in GlbCleCategorie, by the mode in GlbModeCategorie (0 edit, 1 add,
// 2 delete). It reads nothing back to the list; the list reloads when it closes.
#include "core/TableEditWindow.h"
#include "data/Recordset.h"

class MaskedEdit;
class QFrame;
class QLabel;
class QLineEdit;

class CategorieED : public TableEditWindow {
    Q_OBJECT
public:
    explicit CategorieED(QWidget* parent = nullptr);
    ~CategorieED() override;

    // ---- Controls
    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text1 = nullptr;          // Nom, 30 characters
    QLineEdit* Text2 = nullptr;          // Complement, 80 characters
    MaskedEdit* MaskedRabais = nullptr;
    MaskedEdit* MaskedEscompte = nullptr;

    // ---- Window events and handlers
    void Form_Load() override;
    void OK_Click() override;
    void rechargeLigne() override { ChargeCategorie(); }
    void CANCEL_Click() override;

    // ---- Procedures
    void ChargeCategorie();

private:
    // Writes the four boxes into the record being edited or added.
    bool ecritChamps(Recordset& rs);

    Recordset Data1;
};
