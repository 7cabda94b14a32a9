// The receipt of a contract's payment printed through a print system of the test's own onto
// a 58 mm and an 80 mm roll whose drivers do not spell their size: in the ticket font at the
// drawer's size 10, every amount still reaches the paper whole and no word passes its edge.
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "ContractFixture.h"
#include "PdfCheck.h"
#include "PrivateCups.h"
#include "RouleauxCups.h"
#include "contract/Zaririon.h"
#include "core/Globals.h"
#include "platform/Printer.h"

using QuittanceRouleauTest = RouleauxFixture<ContractFixture>;

TEST_F(QuittanceRouleauTest, ThePaymentReceiptPrintsEveryFigureWholeOnEveryRoll)
{
    for (const RouleauCups& r : rouleaux) {
        SCOPED_TRACE(r.description.toStdString());
        Globals& g = glb();
        g.GlbTicketAuto = 1;
        g.GlbOuvertureCaisse = 1;
        g.GlbPoliceTicket = "Courier New";
        g.GlbTotalDeduction = 1;
        g.GlbNomPlace = QString("Sport Velmora").leftJustified(25);
        g.GlbImprimanteCaisse = r.description;
        Zaririon& w = openNew();
        w.Text1->setText("Muster");
        w.text2->setEditText("Hans");
        ASSERT_TRUE(w.EncaisseQuittance("Location jour", 10, 4.5, 40.5, 45, 0, "Comptant", 5));
        EXPECT_EQ(fautesRouleau(*cups, r, {"40.50", "45.00", "4.50", "Hans"}), QStringList());
    }
}
