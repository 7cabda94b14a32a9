// Two workstations on one shop printing invoices in turn: each prints the customer of its
// own till, though both write the shop's invoice data file in the same place in between.
#include "CaisseFixture.h"

#include <functional>
#include <memory>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "AutrePoste.h"
#include "core/Globals.h"
#include "invoicing/FichierPrint.h"
#include "invoicing/ImpressionFacture.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"

namespace {

class FactureDeuxPostes : public CaisseFixture {
protected:
    // The till holds a sale to `nom`; its print button writes the data file and opens the
    // print window, where `pendant` runs before the invoice is printed (no slip).
    void imprime(const QString& nom, const std::function<void()>& pendant)
    {
        Caisse& w = open();
        w.Text1->setText(nom);
        w.Text2->setText(QStringLiteral("Eva"));
        ajoute("1", "Divers", "20", "0");
        dlg().expectMsgBox(vbNo, "incrémenter le nombre d'impression");
        dlg().expectMsgBox(vbNo, "bulletin de versement");
        dlg().expectMsgBox(vbNo, "Acompte à demander");
        queueModalScript<ImpressionFacture>([pendant](ImpressionFacture& f) {
            pendant();
            f.Command1_Click();
            f.Command2_Click();
        });
        w.Command7->click();
    }
    // The texts of the last invoice printed.
    QString page()
    {
        return printed().documents().isEmpty() ? QString() : printed().last().pages.value(0).textList().join(" | ");
    }
};

// The other workstation: its invoice prepared and its print window open, it prints once the
// parent says so.
TEST_F(FactureDeuxPostes, AutrePosteImprime)
{
    if (!AutrePoste::actif())
        GTEST_SKIP() << "the other workstation of the two-process tests";
    imprime(AutrePoste::demande(), [] { AutrePoste::aCharge(); });
    EXPECT_TRUE(page().contains(AutrePoste::demande())) << page().toStdString();
    EXPECT_FALSE(page().contains("Premier")) << page().toStdString();
}

TEST_F(FactureDeuxPostes, TwoWorkstationsPrintingInTurnEachPrintTheirOwnCustomer)
{
    std::unique_ptr<AutrePoste::Processus> b;
    // The other workstation prepares its invoice while this one's print window is open…
    imprime("Premier", [&] {
        b = std::make_unique<AutrePoste::Processus>("FactureDeuxPostes.AutrePosteImprime", root(), "Second");
        ASSERT_TRUE(b->attendCharge()) << b->sortie().toStdString();
    });
    ASSERT_TRUE(b);
    EXPECT_TRUE(page().contains("Premier")) << page().toStdString();
    EXPECT_FALSE(page().contains("Second")) << page().toStdString();
    // …and this one prepares another before the other prints: each prints its own.
    win().Text1->setText("Premier bis");
    ASSERT_EQ(EcritFichierPrint(win().vente(), 0, 0), 0);
    ASSERT_TRUE(b->laisseEnregistrer()) << b->sortie().toStdString();
    // The invoice data file is still written for the tools outside the program.
    EXPECT_TRUE(QFile::exists(local(kFichierPrint)));
}

}  // namespace
