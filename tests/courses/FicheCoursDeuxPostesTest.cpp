// Two workstations on one course sheet: each cashes on it, in either order, and the sheet
// ends with both payments cashed; a change of the sheet's data meanwhile refuses the later
// save with its message and writes nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "AutrePoste.h"
#include "CoursFixture.h"
#include "core/Textes.h"

namespace {

namespace F = FichesCoursF;

class FicheCoursDeuxPostes : public CoursFixture {
protected:
    double encaisse(double cle)
    {
        auto d = db();
        Recordset rs(*d, Query(QStringLiteral("Select DejaEncaisse from FichesCours where DateFiche = ?"), {cle}));
        return rs.eof() ? -1 : rs.fieldDouble(F::DejaEncaisse);
    }
    // A sheet as the window stores it: what every later save compares with.
    void ficheParFenetre(double cle)
    {
        FicheCours& w = ouvreFiche(cle);
        w.TextNom->setText("Bernet");
        w.TextPrenom->setText("Lia");
        w.TextPrix->setText("200");
        w.Command2_Click();
        ASSERT_TRUE(w.isUnloaded());
        ASSERT_DOUBLE_EQ(encaisse(cle), 0);
    }
    // A second window on the sheet, as another workstation opens it.
    std::unique_ptr<FicheCours> autreFenetre(double cle)
    {
        glb().GlbCleFicheCours = cle;
        auto w = std::make_unique<FicheCours>();
        w->Form_Load();
        return w;
    }
};

// The other workstation's part, run by the tests below in a process of its own: it opens
// the sheet at 09:00, types the cashed amount the parent asks for, and saves when told.
TEST_F(FicheCoursDeuxPostes, AutrePosteEncaisse)
{
    if (!AutrePoste::actif())
        GTEST_SKIP() << "the other workstation of the two-process tests";
    FicheCours& w = ouvreFiche(cleA(9));
    w.TextDejaEncaisse->setText(AutrePoste::demande());
    AutrePoste::aCharge();
    dlg().expectMsgBox(vbYes, "encaisser");
    w.Command2_Click();
    EXPECT_TRUE(w.isUnloaded());
}

TEST_F(FicheCoursDeuxPostes, TwoProcessesCashOnOneSheetInEitherOrderAndBothPaymentsAreKept)
{
    for (const bool autreDAbord : {true, false}) {
        SCOPED_TRACE(autreDAbord ? "the other workstation saves first" : "this one saves first");
        const double cle = cleA(9);
        ASSERT_TRUE(db()->exec("DELETE FROM FichesCours"));
        ASSERT_TRUE(db()->exec("DELETE FROM Caisse"));
        ficheParFenetre(cle);
        FicheCours& a = ouvreFiche(cle);  // loaded at 0.00 cashed
        AutrePoste::Processus b("FicheCoursDeuxPostes.AutrePosteEncaisse", root(), "100");
        ASSERT_TRUE(b.attendCharge()) << b.sortie().toStdString();
        a.TextDejaEncaisse->setText("50");
        dlg().expectMsgBox(vbYes, "encaisser");
        if (autreDAbord) {
            ASSERT_TRUE(b.laisseEnregistrer()) << b.sortie().toStdString();
            a.Command2_Click();
        } else {
            a.Command2_Click();
            ASSERT_TRUE(b.laisseEnregistrer()) << b.sortie().toStdString();
        }
        EXPECT_TRUE(a.isUnloaded());
        EXPECT_DOUBLE_EQ(encaisse(cle), 150);
        EXPECT_EQ(caisse().recordCount(), 2);
    }
}

TEST_F(FicheCoursDeuxPostes, TwoWindowsInEitherOrderKeepBothPaymentsOrRefuseAChangedSheet)
{
    struct Cas {
        const char* nom;
        bool autreDAbord;
        bool renomment;  // both windows also change the first name
        double encaisseFin;
        bool refuse;     // the later save refused
    };
    const Cas cas[] = {
        {"payments, other first", true, false, 150, false},
        {"payments, this first", false, false, 150, false},
        {"both rename, other first: this refused", true, true, 100, true},
        {"both rename, this first: the other refused", false, true, 50, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const double cle = cleA(9);
        ASSERT_TRUE(db()->exec("DELETE FROM FichesCours"));
        ficheParFenetre(cle);
        FicheCours& a = ouvreFiche(cle);
        auto b = autreFenetre(cle);
        a.TextDejaEncaisse->setText("50");
        b->TextDejaEncaisse->setText("100");
        if (c.renomment) {
            a.TextPrenom->setText("Lou");
            b->TextPrenom->setText("Léa");
        }
        const auto enregistre = [&](FicheCours& w, bool refuse) {
            dlg().expectMsgBox(vbYes, "encaisser");
            if (refuse)
                dlg().expectMsgBox(vbNo, "modifié sur un autre poste");
            w.Command2_Click();
            EXPECT_EQ(w.isUnloaded(), !refuse);
        };
        if (c.autreDAbord) {
            enregistre(*b, false);
            enregistre(a, c.refuse);
        } else {
            enregistre(a, false);
            enregistre(*b, c.refuse);
        }
        EXPECT_DOUBLE_EQ(encaisse(cle), c.encaisseFin);
        if (!b->isUnloaded())
            b->Unload();
    }
}

TEST_F(FicheCoursDeuxPostes, ARefusedSaveOffersTheSheetAsStoredNow)
{
    const double cle = cleA(9);
    fiche(cle);
    FicheCours& a = ouvreFiche(cle);
    ASSERT_TRUE(db()->exec("UPDATE FichesCours SET Nom = 'Rochat', DejaEncaisse = 30"));
    a.TextNom->setText("Favre");
    a.TextDejaEncaisse->setText("50");
    dlg().expectMsgBox(vbYes, "encaisser");
    dlg().expectMsgBox(vbYes, "recharger");
    a.Command2_Click();
    EXPECT_FALSE(a.isUnloaded());
    EXPECT_EQ(a.TextNom->text(), "Rochat");
    EXPECT_EQ(a.TextDejaEncaisse->text(), "30.00");
    EXPECT_EQ(caisse().recordCount(), 0);  // nothing cashed with the refused save
    // Saved again, the sheet takes this window's change over the stored one.
    a.TextDejaEncaisse->setText("80");
    dlg().expectMsgBox(vbYes, "encaisser");
    a.Command2_Click();
    EXPECT_TRUE(a.isUnloaded());
    EXPECT_DOUBLE_EQ(encaisse(cle), 80);
}

}  // namespace
