// Two workstations on one data root holding the same contract open: each holds the "already
// open" mark for itself, so another's save and close never clear it; a workstation killed
// with the contract open leaves a mark that goes once that run is provably gone (at once on
// the same machine, when the other machine starts the program again otherwise).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "AutrePoste.h"
#include "ContractFixture.h"
#include "core/Textes.h"
#include "data/Database.h"
#include "data/FichesOuvertes.h"
#include "data/Query.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SysInfo.h"

namespace {

class ZaririonDeuxPostes : public ContractFixture {
protected:
    void TearDown() override
    {
        SysInfo::setNomPosteForTest({});
        ContractFixture::TearDown();
    }
    int32_t dupont()
    {
        Recordset rs(*db(), Query(QStringLiteral("Select Cle from Zaririon where Nom = 'Dupont'")));
        return rs.eof() ? 0 : int32_t(rs.fieldLong(ZaririonF::Cle));
    }
    int marque(int32_t cle) { return storedField(ZaririonF::Table, ZaririonF::Cle, cle, ZaririonF::FicheOuverte).toInt(); }
    // Opens the contract on this workstation as the rental list does; `averti`: the
    // "already open" warning is expected.
    Zaririon& ouvre(int32_t cle, bool averti)
    {
        if (averti)
            dlg().expectMsgBox(vbOK, TexteNumero(576));
        Zaririon& w = openExisting(cle);
        QApplication::setActiveWindow(&w);
        QCoreApplication::processEvents();
        return w;
    }
};

// The other workstation's side: named as the parent asks ("" keeps the machine's name), it
// starts as the program does (the holds its earlier runs left go), opens the Dupont contract
// ("averti" when it is to find it open), says so and waits; the parent kills it there or lets
// it close the contract.
TEST_F(ZaririonDeuxPostes, AutrePosteOuvre)
{
    if (!AutrePoste::actif())
        GTEST_SKIP() << "the other workstation of the two-process tests";
    const QStringList demande = AutrePoste::demande().split(QLatin1Char('|'));
    SysInfo::setNomPosteForTest(demande.value(0));
    ASSERT_TRUE(FichesOuvertes::libereArretees(*db(), nullptr));
    const int32_t cle = dupont();
    ASSERT_NE(cle, 0);
    Zaririon& w = ouvre(cle, demande.value(1) == QLatin1String("averti"));
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("n° %1 - Dupont").arg(cle))) << w.windowTitle().toStdString();
    AutrePoste::aCharge();
    closeWindow();
}

TEST_F(ZaririonDeuxPostes, AnothersCloseLeavesTheMarkAndAKilledWorkstationsMarkGoesWhenItsRunIsProvablyGone)
{
    setLanguageTexts({{"MsgAucunMntEnc", "Rien encaissé"}, {"MsgQuesImpFich", "Imprimer ?"}});
    const struct {
        const char* nom;
        const char* posteA;  // the name of the killed workstation ("": this machine)
    } cas[] = {{"killed on this machine", ""}, {"killed on another machine", "caisse-2"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(db()->exec("DELETE FROM Zaririon"));
        const int32_t cle = seedContract({{ZaririonF::Nom, "Dupont"}, {ZaririonF::DateD, QDate(2026, 12, 12)},
                                          {ZaririonF::DateF, QDate(2026, 12, 14)}, {ZaririonF::TypeLoc, 0}});

        // A opens the contract in a process of its own.
        auto a = std::make_unique<AutrePoste::Processus>("ZaririonDeuxPostes.AutrePosteOuvre", root(),
                                                         QString::fromUtf8(c.posteA) + u'|');
        ASSERT_TRUE(a->attendCharge()) << a->sortie().toStdString();
        EXPECT_EQ(marque(cle), -1);

        // B opens it too (warned), saves and closes: A still holds it.
        Zaririon& b = ouvre(cle, true);
        b.Grid1->setFocus();
        QCoreApplication::processEvents();
        dlg().expectMsgBox(vbYes, "Rien encaissé");
        dlg().expectMsgBox(vbNo, "Imprimer ?");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QCoreApplication::processEvents();
        ASSERT_TRUE(b.isUnloaded()) << "saved and closed";
        EXPECT_EQ(marque(cle), -1);

        // C is warned all the same.
        ouvre(cle, true);
        closeWindow();
        EXPECT_EQ(marque(cle), -1);

        // A is killed with the contract open: nothing closed it.
        a->arrete();
        a.reset();
        EXPECT_EQ(marque(cle), -1);
        if (!*c.posteA) {
            // Its process is gone from this machine: no warning any more.
            ouvre(cle, false);
            closeWindow();
            EXPECT_EQ(marque(cle), 0);
            continue;
        }
        // Another machine's run cannot be seen from here: still a warning, until A starts again.
        ouvre(cle, true);
        closeWindow();
        EXPECT_EQ(marque(cle), -1);
        AutrePoste::Processus aDeNouveau("ZaririonDeuxPostes.AutrePosteOuvre", root(),
                                         QString::fromUtf8(c.posteA) + u'|');
        ASSERT_TRUE(aDeNouveau.attendCharge()) << aDeNouveau.sortie().toStdString();
        ASSERT_TRUE(aDeNouveau.laisseEnregistrer()) << "opened without a warning: " << aDeNouveau.sortie().toStdString();
        EXPECT_EQ(marque(cle), 0);
        ouvre(cle, false);
        closeWindow();
    }
}

}  // namespace
