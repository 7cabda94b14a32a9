/*
 * Gives each table edit window its Ok and Cancel buttons, actions run when a box loses the focus,
 * a database opened once, and the read and guarded write of one row by its key. litLigne fills
 * m_ligneChargee, which enregistre checks inside one transaction before a change or delete and
 * refreshes after a store. ditIssue turns enregistre's Issue into a message and a close-or-stay
 * answer, using m_changement for the reload offer.
 */
#include "core/TableEditWindow.h"

#include <QEvent>
#include <QPushButton>

#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "platform/Dialogs.h"
#include "platform/FormControls.h"

TableEditWindow::TableEditWindow(QWidget* parent) : Form(parent) {}

TableEditWindow::~TableEditWindow() = default;

void TableEditWindow::CANCEL_Click() { Unload(); }

Query TableEditWindow::requeteCle(const QString& table, int32_t cle)
{
    return Query(QStringLiteral("Select * From ") + table).where(QStringLiteral("Cle = ?"), {cle});
}

void TableEditWindow::creeOkCancel(int xOk, int xCancel, int y, Police police)
{
    // With the window's own font, a bare button is made with autoDefault off, so Enter alone never
    // presses it.
    auto bouton = [&](const char* nom, int x) {
        if (police == Police::Normale)
            return FormControls::bouton(this, nom, x, y);
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAutoDefault(false);
        Twips::place(b, x, y, 1215, 495);
        return b;
    };
    Ok = bouton("Ok", xOk);
    Cancel = bouton("Cancel", xCancel);
    connect(Ok, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { CANCEL_Click(); });
}

void TableEditWindow::legendesOkCancel()
{
    Ok->setText(TexteNumero(328));
    Cancel->setText(TexteNumero(329));
}

void TableEditWindow::quandQuitte(QWidget* box, std::function<void()> action)
{
    box->installEventFilter(this);
    m_quitte.emplace_back(box, std::move(action));
}

void TableEditWindow::quitteBoxActive()
{
    // Only the first registered box holding the focus runs its action; nothing runs when the focus
    // is elsewhere.
    for (const auto& [box, action] : m_quitte)
        if (box->hasFocus()) {
            action();
            return;
        }
}

bool TableEditWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The event is never consumed: the base filter still receives it after the action.
    if (event->type() == QEvent::FocusOut)
        for (const auto& [box, action] : m_quitte)
            if (watched == box) {
                action();
                break;
            }
    return Form::eventFilter(watched, event);
}

std::shared_ptr<Database> TableEditWindow::baseFenetre()
{
    // A failed open leaves m_db null, so the next call tries again.
    if (!m_db)
        m_db = OuvreBase(glb().GlbBase);
    return m_db;
}

bool TableEditWindow::litLigne(Recordset& rs, Database& db, const QString& table, int32_t cle, bool signale)
{
    if (!rs.open(db, requeteCle(table, cle))) {
        if (signale)
            ErreurBase(rs.reason());
        return false;
    }
    // Cleared before the eof test, so a row from an earlier read never stays as the comparison
    // base.
    m_ligneChargee.clear();
    if (rs.eof())
        return false;
    DataError pourquoi;
    // The row was found, so true is returned even when its state could not be recorded.
    if (!m_ligneChargee.load(db, table, QString::number(cle), requeteCle(table, cle), &pourquoi) && signale)
        ErreurBase(pourquoi);
    return true;
}

TableEditWindow::Issue TableEditWindow::enregistre(Recordset& rs, Database& db, const QString& table, int32_t cle,
                                                   int16_t mode, const std::function<bool(Recordset&)>& ecrit)
{
    const bool ajout = mode == 1;
    // The check and the write are one.
    Transaction t(db);
    m_changement = DataError();
    // An add skips the check, having no loaded row. Any other check failure is cleared and left to
    // the reads below.
    if (!ajout && !m_ligneChargee.check(db, &m_changement)) {
        // A row deleted meanwhile is found gone below, and said as such.
        if (m_changement.code == DataCode::ChangedElsewhere && m_changement.at != 1)
            return Issue::Changee;
        m_changement = DataError();
    }
    if (!(ajout ? rs.openTable(db, table) : rs.open(db, requeteCle(table, cle))))
        return Issue::Illisible;
    if (!ajout && rs.eof())
        return Issue::Absente;
    if (mode == 2) {
        if (!rs.remove() || !t.commit())
            return Issue::Refusee;
        m_ligneChargee.clear();
        return Issue::Supprimee;
    }
    if (!(ajout ? rs.addNew() : rs.edit()))
        return Issue::Refusee;
    if (!ecrit(rs)) {
        rs.cancelUpdate();
        return Issue::NonEcrite;
    }
    // The refresh works on a copy, so a failed update, reread or commit leaves m_ligneChargee as
    // it was.
    StoredState::Loaded apres = m_ligneChargee;
    if (!rs.update() || (!ajout && !apres.reread(db)) || !t.commit()) {
        rs.cancelUpdate();
        return Issue::Refusee;
    }
    m_ligneChargee = apres;
    return Issue::Enregistree;
}

bool TableEditWindow::ditIssue(Issue issue, const Recordset& rs, const QString& absente, const QString& titre,
                               const QString& autreRaison)
{
    // Only Enregistree, Supprimee and Absente close the window.
    switch (issue) {
    case Issue::Enregistree:
    case Issue::Supprimee:
        return true;
    case Issue::Absente:
        if (!absente.isEmpty())
            dialogs().MsgBox(absente, vbExclamation, titre);
        return true;
    case Issue::Illisible:
    case Issue::Refusee:
        // The record set's reason is used when lastError holds text; otherwise autreRaison is
        // used.
        ErreurBase(rs.lastError().isEmpty() ? autreRaison : RaisonBase(rs.reason()));
        return false;
    // Nothing is said here, because the window's own write has already explained the refusal.
    case Issue::NonEcrite:
        break;
    case Issue::Changee:
        if (DemandeRecharge(m_changement, titre))
            rechargeLigne();
        break;
    }
    return false;
}
