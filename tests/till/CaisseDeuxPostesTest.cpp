// Two tills selling to one client: the client's turnover grows by both sales, whatever the
// order; a change of the client's data by the other workstation meanwhile refuses this
// till's sale with its message, and nothing of the sale is stored.
#include "CaisseFixture.h"

#include <QComboBox>
#include <QLineEdit>

#include "AutrePoste.h"
#include "core/ChoixListe.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "platform/MaskedEdit.h"
#include "data/tables/TillTables.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

namespace {

class CaisseDeuxPostes : public CaisseFixture {
protected:
    // The client as a till stores it, turnover 120: what the later saves compare with.
    qint64 clientParCaisse()
    {
        const qint64 cle = seedRow(ClientF::Table, {{ClientF::Nom, "Muller"}, {ClientF::CAClient, 120.0}});
        Caisse& w = open();
        w.RecoitClient(muller(cle));
        w.EnregistreModifieClient();
        w.Unload();
        EXPECT_DOUBLE_EQ(ca(cle), 120);
        return cle;
    }
    double ca(qint64 cle)
    {
        auto d = db();
        Recordset rs(*d, Query(QStringLiteral("Select CAClient from Client where Cle = ?"), {cle}));
        return rs.eof() ? -1 : rs.fieldDouble(ClientF::CAClient);
    }
    // A till with the client chosen and one line of `montant` typed.
    static std::unique_ptr<Caisse> caisse(qint64 cle, const QString& montant)
    {
        auto w = std::make_unique<Caisse>();
        w->Form_Load();
        w->show();
        w->Form_Activate();
        w->RecoitClient(muller(cle));
        w->Element->setText("1");
        w->ListeRubrique->setEditText("Divers");
        w->Montant->setText(montant);
        w->Rabais->clear();
        w->Rabais->setText("0");
        int k = Qt::Key_Insert;
        w->Encaisse_KeyDown(k, 0);
        return w;
    }
};

// The other till's side in the two-process test: a sale of the amount asked to the client
// the parent stored, saved when the parent says so.
TEST_F(CaisseDeuxPostes, AutrePosteVend)
{
    if (!AutrePoste::actif())
        GTEST_SKIP() << "the other workstation of the two-process tests";
    auto d = db();
    Recordset rs(*d, Query(QStringLiteral("Select Cle from Client where Nom = 'Muller'")));
    ASSERT_FALSE(rs.eof());
    auto w = caisse(rs.fieldLong(ClientF::Cle), AutrePoste::demande());
    AutrePoste::aCharge();
    w->Command2_Click();
    EXPECT_TRUE(dlg().unexpected().isEmpty());  // posted without a refusal
    w->Unload();
}

TEST_F(CaisseDeuxPostes, TwoProcessesSellToOneClientInEitherOrderAndTheTurnoverHasBothSales)
{
    for (const bool autreDAbord : {true, false}) {
        SCOPED_TRACE(autreDAbord ? "the other till saves first" : "this till saves first");
        ASSERT_TRUE(db()->exec("DELETE FROM Client"));
        ASSERT_TRUE(db()->exec("DELETE FROM Caisse"));
        const qint64 cle = clientParCaisse();
        auto a = caisse(cle, "30");
        AutrePoste::Processus b("CaisseDeuxPostes.AutrePosteVend", root(), "50");
        ASSERT_TRUE(b.attendCharge()) << b.sortie().toStdString();
        if (autreDAbord) {
            ASSERT_TRUE(b.laisseEnregistrer()) << b.sortie().toStdString();
            a->Command2_Click();
        } else {
            a->Command2_Click();
            ASSERT_TRUE(b.laisseEnregistrer()) << b.sortie().toStdString();
        }
        EXPECT_DOUBLE_EQ(ca(cle), 200);
        EXPECT_EQ(countRows(CaisseF::Table), 2);
        a->Unload();
    }
}

TEST_F(CaisseDeuxPostes, TwoTillsInEitherOrderAddBothSalesOrRefuseAClientChangedMeanwhile)
{
    struct Cas {
        const char* nom;
        bool autreDAbord;
        const char* autreNom;  // the name the other till stores with its sale (this one then renames too)
        double caFin;
        int lignes;
    };
    const Cas cas[] = {
        {"other till first", true, "Muller", 200, 2},
        {"this till first", false, "Muller", 200, 2},
        {"both rename, other first: this sale refused", true, "Müller", 170, 1},
        {"both rename, this first: the other's sale refused", false, "Müller", 150, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(db()->exec("DELETE FROM Client"));
        ASSERT_TRUE(db()->exec("DELETE FROM Caisse"));
        const qint64 cle = clientParCaisse();
        auto a = caisse(cle, "30");
        auto b = caisse(cle, "50");
        const bool refus = QString::fromUtf8(c.autreNom) != "Muller";
        if (refus)
            a->Text1->setText("Mueller");
        b->Text1->setText(c.autreNom);
        const auto vend = [&](Caisse& w, bool refuse) {
            if (refuse)
                dlg().expectMsgBox(vbNo, "modifié sur un autre poste");
            w.Command2_Click();  // posted or refused: the journal rows and the turnover below tell
        };
        if (c.autreDAbord) {
            vend(*b, false);
            vend(*a, refus);
        } else {
            vend(*a, false);
            vend(*b, refus);
        }
        EXPECT_DOUBLE_EQ(ca(cle), c.caFin);
        EXPECT_EQ(countRows(CaisseF::Table), c.lignes);
        a->Unload();
        b->Unload();
    }
}

TEST_F(CaisseDeuxPostes, ARaiseByAnotherWorkstationIsKeptAndShown)
{
    const qint64 cle = clientParCaisse();
    auto a = caisse(cle, "30");
    // A credit-sheet settlement elsewhere: 120 -> 170.
    ASSERT_TRUE(db()->exec("UPDATE Client SET CAClient = CAClient + 50"));
    a->Command2_Click();
    EXPECT_DOUBLE_EQ(ca(cle), 200);
    EXPECT_EQ(a->TextCAClient->text(), "200.00");
    a->Unload();
}

}  // namespace
