#pragma once
// The edit window of one client category: edits, adds or deletes the category that the
// list handed over in GlbCleCategorie, by the mode in GlbModeCategorie (0 edit, 1 add,
// 2 delete). It reads nothing back to the list; the list reloads when it closes.
#include <memory>

#include "data/Recordset.h"
#include "platform/Modal.h"

class Database;
class MaskedEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class CategorieED : public Form {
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
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;

    // ---- Window events and handlers
    void Form_Load() override;
    void OK_Click();
    void CANCEL_Click();

    // ---- Procedures
    void ChargeCategorie();

private:
    // The main database, or nullptr after a message.
    std::shared_ptr<Database> base();
    // Writes the four boxes into the record being edited or added.
    bool ecritChamps(Recordset& rs);

    std::shared_ptr<Database> m_db;
    Recordset Data1;
};
