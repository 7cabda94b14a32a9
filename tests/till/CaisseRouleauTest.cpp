// The till's receipt and the credit sheet's confirmation ticket printed through a print
// system of the test's own onto a 58 mm and an 80 mm roll whose drivers do not spell their
// size: whatever the roll, every amount reaches the paper whole and no word passes its edge.
#include <QLineEdit>
#include <gtest/gtest.h>

#include "CaisseFixture.h"
#include "PdfCheck.h"
#include "PrivateCups.h"
#include "RouleauxCups.h"
#include "core/Globals.h"
#include "platform/MaskedEdit.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"

class CaisseRouleauTest : public RouleauxFixture<CaisseFixture> {
protected:
    void SetUp() override
    {
        RouleauxFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Globals& g = glb();
        g.GlbTicketAuto = 1;
        g.GlbOuvertureCaisse = 0;
        g.GlbPoliceTicket = "Courier New";
        g.GlbPoliceTicketBig = "8 cpi";
        g.GlbFontCaisseSize = 9;  // the shop's size: 33 columns at 9 points need 178 pt
        g.GlbNomPlace = QString("Sport Velmora").leftJustified(25);
        g.GlbMentionTest = "TEST";
        g.GlbLieu = "Verbier";
        g.GlbTotalDeduction = 1;
    }
};

TEST_F(CaisseRouleauTest, TheReceiptPrintsEveryFigureWholeOnEveryRoll)
{
    for (const RouleauCups& r : rouleaux) {
        SCOPED_TRACE(r.description.toStdString());
        glb().GlbImprimanteCaisse = r.description + ",winspool,Ne01:";
        Caisse& w = open();
        ajoute("1", "Skis (12)", "25.00", "0");
        ajoute("1", "Boots (07)", "14.00", "10", "12.60");
        w.MontantRecu->setText("50");
        w.Command2_Click();
        ASSERT_TRUE(w.isUnloaded());
        EXPECT_EQ(fautesRouleau(*cups, r, {"25.00", "14.00", "12.60", "37.60", "50.00", "12.40", "TEST"}),
                  QStringList());
    }
}

TEST_F(CaisseRouleauTest, TheCreditTicketAndItsDepositReceiptPrintEveryFigureWhole)
{
    for (const RouleauCups& r : rouleaux) {
        SCOPED_TRACE(r.description.toStdString());
        glb().GlbImprimanteCaisse = r.description;
        Caisse& w = open();
        ajoute("1", "Skis (12)", "37.50", "0");
        w.Text1->setText(r.file);  // a client of his own each time: no open sheet to extend
        w.Text2->setText("Jean");
        w.TextAcompte->setText("20");
        w.NumCarteCredit->setText("4111111111111111");  // the ticket then ends on a rule to sign on
        dlg().expectMsgBox(vbYes, "ticket de confirmation");
        dlg().expectMsgBox(vbNo, "derniers articles");
        w.FichedeCredit(0);
        ASSERT_TRUE(cups->waitIdle());
        const QList<QByteArray> travaux = cups->jobData(r.file);
        ASSERT_EQ(travaux.size(), 2);
        // The deposit's receipt, then the ticket as CUPS made it.
        EXPECT_EQ(fautesRouleau(travaux[0], r, {"20.00"}), QStringList());
        EXPECT_EQ(fautesRouleau(*cups, r, {"37.50", "20.00", "17.50", "12.12.2026"}), QStringList());
        w.Unload();
    }
}
