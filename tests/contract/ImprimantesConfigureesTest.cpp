// Printers chosen in the print configuration serve the very next documents of the running
// program: the till's receipt and the contract reach the queues just saved, no restart.
#include <QComboBox>
#include <QLineEdit>

#include "ContractFixture.h"
#include "admin/ConfImp.h"
#include "contract/Zaririon.h"
#include "data/tables/ContractTables.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "core/QuittanceTicket.h"
#include "shell/Openers.h"

using namespace DetaiLocGrid;

class ImprimantesConfigureesTest : public ContractFixture {};

TEST_F(ImprimantesConfigureesTest, LesImprimantesSauveesServentSansRedemarrer)
{
    Printer::setInstalledQueuesForTest({{"Laser", "Velmora Laser"},
                                        {"Ticket", "Velmora Ticket"},
                                        {"Bureau_2", "Laser du bureau"},
                                        {"Caisse_2", "Ticket comptoir"}});
    queueModalScript<ConfImp>([](ConfImp& w) {
        // Chosen from the list of installed printers, as people see them.
        EXPECT_GE(w.ImprimanteCaisseText->findText("Ticket comptoir"), 0);
        w.ImprimanteCaisseText->setEditText("Ticket comptoir");
        w.ImprimanteLocText->setEditText("Laser du bureau");
        w.Command1_Click();
    });
    ASSERT_TRUE(Openers::show("ConfImp"));
    EXPECT_EQ(IniFile::readProfileString(glb().GlbCheminIni, "CONFIGURATION", "ImprimanteCaisse"), "Ticket comptoir");

    QuittanceTicket::Contenu recu;
    recu.total = "18.00";
    recu.paiement = "Comptant";
    QuittanceTicket::ChoisitImprimante();
    QuittanceTicket::Imprime(recu);
    EXPECT_EQ(printed().last().printer, "Caisse_2");

    setConfig("FacteurPolice", "1");
    Zaririon& w = openNew();
    w.Text1->setText("Muster");
    fillLine(0, "S100", "10.00");
    setCell(0, Du, "12.12.2026");
    setCell(0, Au, "14.12.2026");
    EXPECT_TRUE(w.ImprimeFiche());
    EXPECT_EQ(printed().last().printer, "Bureau_2");
    ASSERT_FALSE(printed().last().pages.isEmpty());
}
