/*
 * Edits one row of table Employe. The window loads the ski man named by GlbCleEmploye unless
 * GlbModeEmploye is 1 (add), and reformats each name when its box loses focus. On Ok it writes
 * both names through enregistre and reports the outcome through ditIssue. A deletion first runs
 * ControleLiensEmploye, and after a successful save the ski-man list query selects every ski man
 * again.
 */
#include "parties/EmployeED.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "data/tables/PartyTables.h"
#include "parties/HotelEmployeCommun.h"
#include "platform/Dialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace FicheParties;

namespace {

// The ski man's query list after a save: every ski man.
Query tousLesEmployes() { return Query(QStringLiteral(" select * from Employe")); }

}  // namespace

EmployeED::EmployeED(QWidget* parent) : TableEditWindow(parent)
{
    setObjectName(QStringLiteral("EmployeED"));
    styleFiche(this);
    setWindowTitle(TexteNumero(895));
    resize(px(3855), px(1560));

    PanelGeneral = new QFrame(this);
    PanelGeneral->setObjectName(QStringLiteral("PanelGeneral"));
    PanelGeneral->setFrameShape(QFrame::Panel);
    place(PanelGeneral, 60, 60, 3735, 855);
    Text1 = boiteTexte(PanelGeneral, "Text1", 960, 60, 2625, 25);
    Text2 = boiteTexte(PanelGeneral, "Text2", 960, 360, 2625, 25);
    Label1 = etiquette(PanelGeneral, "Label1", 120, 120);
    Label2 = etiquette(PanelGeneral, "Label2", 120, 420);
    creeOkCancel(60, 1320, 960);

    // Each name is rewritten by FormateNom with 1 when its box loses focus.
    quandQuitte(Text1, [this] { Text1_LostFocus(); });
    quandQuitte(Text2, [this] { Text2_LostFocus(); });
    ordreTab({Text1, Text2, Ok, Cancel});
}

void EmployeED::Form_Load()
{
    legendesOkCancel();
    Label1->setText(TexteNumero(379));
    Label2->setText(TexteNumero(380));
    Text1->setFocus();
    // Adding (mode 1) loads nothing and starts from empty boxes.
    if (glb().GlbModeEmploye != 1 && !ChargeEmploye()) {
        // Nothing to change or delete: Ok stays off, so a missing ski man is never written.
        dialogs().MsgBox(TexteNumero(770), vbExclamation, TexteNumero(895));
        Ok->setEnabled(false);
    }
}

bool EmployeED::ChargeEmploye()
{
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return false;
    Recordset rs;
    if (!litLigne(rs, *db, EmployeF::Table, glb().GlbCleEmploye, false))
        return false;
    Text1->setText(rs.fieldText(EmployeF::Nom));
    Text2->setText(rs.fieldText(EmployeF::Prenom));
    return true;
}

void EmployeED::Text1_LostFocus() { Text1->setText(FormateNom(Text1->text(), 1)); }

void EmployeED::Text2_LostFocus() { Text2->setText(FormateNom(Text2->text(), 1)); }

int16_t EmployeED::ControleLiensEmploye()
{
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return 0;
    // The key is bound as a parameter rather than written into the query text.
    Recordset rs(*db, Query(QStringLiteral("Select * From Zaririon"))
                          .where(ZaririonF::Employe + QStringLiteral(" = ?"), {glb().GlbCleEmploye}));
    if (!rs.isOpen()) {
        // Contracts that cannot be read may name him: he stays.
        ErreurBase(rs.reason());
        return 0;
    }
    // One contract row is enough to refuse.
    if (!rs.eof()) {
        dialogs().MsgBox(TexteNumero(3099), vbCritical, TexteNumero(3100));
        return 0;
    }
    return 1;
}

void EmployeED::OK_Click()
{
    quitteBoxActive();
    Globals& g = glb();
    const int16_t mode = g.GlbModeEmploye;
    // A refused deletion closes the window without writing anything.
    if (mode == 2 && ControleLiensEmploye() != 1) {
        Unload();
        return;
    }
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    Recordset rs;
    // The filler stores texte() of each box, so an empty name is written as empty text, not Null.
    const Issue issue = enregistre(rs, *db, EmployeF::Table, g.GlbCleEmploye, mode, [this](Recordset& r) {
        r.setField(EmployeF::Nom, texte(Text1));
        r.setField(EmployeF::Prenom, texte(Text2));
        return true;
    });
    // When ditIssue returns false the window stays open.
    if (!ditIssue(issue, rs, TexteNumero(770), TexteNumero(895)))
        return;
    // Only a save resets the list query; any other issue that ditIssue lets through leaves
    // GlbSqlEmploye as it was.
    if (issue == Issue::Enregistree)
        g.GlbSqlEmploye = tousLesEmployes();
    Unload();
}
