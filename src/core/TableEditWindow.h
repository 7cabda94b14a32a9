#pragma once
// The edit window of a table: one row, named by the key its list handed over, shown in the
// window's boxes and changed (mode 0), added (1) or deleted (2) by Ok; Cancel leaves it as it
// was. Hotels, ski men, clients, client categories and tariffs are edited this way: each
// window draws its own boxes and writes its own fields; this gives them Ok and Cancel, the
// boxes tidied when the clerk leaves them, the reading of the row by its key and its storing.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QString>

#include "data/Query.h"
#include "data/StoredState.h"
#include "platform/Modal.h"

class Database;
class QPushButton;
class Recordset;

class TableEditWindow : public Form {
    Q_OBJECT
public:
    explicit TableEditWindow(QWidget* parent = nullptr);
    ~TableEditWindow() override;

    // ---- Controls
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;

    // ---- Events
    virtual void OK_Click() = 0;
    // Closes the window; nothing is written.
    virtual void CANCEL_Click();

    // Every field of the row of `table` whose key Cle is `cle`.
    static Query requeteCle(const QString& table, int32_t cle);

    // What Ok's write came to.
    enum class Issue {
        Enregistree,  // added or changed: the record set stands on the stored row
        Supprimee,    // deleted
        Absente,      // a change or a delete, and no row has the key
        Illisible,    // the table or the row could not be read (the record set says why)
        Refusee,      // the database refused the add, the change, the delete or the store (idem)
        NonEcrite,    // the window's own write refused a box, and has said why
        Changee,      // another workstation changed or deleted the row since the window loaded it
    };

protected:
    // Ok and Cancel, 1215 x 495 twips at (xOk, y) and (xCancel, y), pressed by a click only
    // (Enter never presses them on its own), wired to OK_Click and CANCEL_Click. Their captions
    // are drawn in plain type, or in the window's own font.
    enum class Police { Normale, DeLaFenetre };
    void creeOkCancel(int xOk, int xCancel, int y, Police police = Police::Normale);
    // Their captions in the user's language.
    void legendesOkCancel();

    // `action` runs whenever `box` loses the focus (a name put into proper case, a locality
    // found from its postcode).
    void quandQuitte(QWidget* box, std::function<void()> action);
    // Runs the leaving action of the box that still has the focus, so that its text is tidied
    // before Ok stores it.
    void quitteBoxActive();

    // The main database GlbBase, opened at the first need and kept while the window is open;
    // null after a message naming the reason.
    std::shared_ptr<Database> baseFenetre();

    // Opens on `rs` the row of `table` whose key is `cle`: true when it is there. A table that
    // cannot be read is said (ErreurBase) when `signale`; otherwise the caller speaks of the
    // missing row itself.
    // The row as read is what Ok's change or delete compares with (StoredState).
    bool litLigne(Recordset& rs, Database& db, const QString& table, int32_t cle, bool signale);

    // Ok's write: mode 2 deletes the row of `cle`, mode 1 adds a row, any other mode changes
    // the row of `cle`; `ecrit` writes the boxes into the added or changed record (false when
    // it refuses a box, after saying why). A refused write leaves the row as it was. A change
    // or delete of a row another workstation changed since litLigne read it writes nothing.
    Issue enregistre(Recordset& rs, Database& db, const QString& table, int32_t cle, int16_t mode,
                            const std::function<bool(Recordset&)>& ecrit);
    // Says what Ok's write came to: a row that is gone by `absente` (nothing when it is empty)
    // under `titre`, a refused read or write by the reason of `rs`, or by `autreRaison` where
    // that gives none. True when the window is done and closes; false when it stays open with
    // the boxes as typed, so the clerk can correct them and press Ok again.
    // A row changed elsewhere is said with the offer to reload it (rechargeLigne).
    bool ditIssue(Issue issue, const Recordset& rs, const QString& absente, const QString& titre = {},
                  const QString& autreRaison = {});
    // Shows the row as stored now, after a write refused over another workstation's change.
    virtual void rechargeLigne() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::pair<QWidget*, std::function<void()>>> m_quitte;
    std::shared_ptr<Database> m_db;
    StoredState::Loaded m_ligneChargee;  // the row as litLigne read it
    DataError m_changement;              // why the last write was refused as Changee
};
