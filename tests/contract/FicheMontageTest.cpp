// The binding-setting sheet: skier code and release value while typing, the new and the
// existing sheet, the collection date, the calculator, and the sheet opened from a line.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ContractFixture.h"
#include "contract/FicheMontage.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "data/tables/SheetTables.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "shell/Openers.h"
#include "core/Textes.h"

namespace {

const double kCle = 46368.4;  // 12.12.2026 09:36

}  // namespace

class FicheMontageTest : public ContractFixture {
protected:
    std::unique_ptr<FicheMontage> m_fiche;

    FicheMontage& ouvre(double cle = kCle)
    {
        glb().GlbCleFicheMontage = cle;
        m_fiche = std::make_unique<FicheMontage>();
        m_fiche->Form_Load();
        return *m_fiche;
    }
    int lignes()
    {
        Recordset rs(*db(), Query("Select * from FicheMontage"));
        return rs.recordCount();
    }
    void tape(FicheMontage& f, int poids, int taille, int semelle, int age)
    {
        f.TextPoids->setText(QString::number(poids));
        f.TextTaille->setText(QString::number(taille));
        f.TextChaussures->setText(QString::number(semelle));
        f.TextAge->setText(QString::number(age));
    }
};

TEST_F(FicheMontageTest, CodeEtValeurSuiventLaSaisie)
{
    FicheMontage& f = ouvre();
    // All fields empty, Debutant: code A, the table's 0.75 shown rounded up.
    EXPECT_EQ(f.LabelCodeSkieur->text(), "A");
    EXPECT_EQ(f.LabelZ->text(), "0.8");

    struct Cas {
        int age;
        const char* code;
        const char* debutant;
        const char* moyen;
        const char* expert;
    };
    for (const Cas& c : {Cas{30, "J", "4.5", "5.5", "6.5"}, Cas{50, "J", "4.5", "5.5", "6.5"},
                         Cas{51, "I", "3.5", "4.5", "5.5"}}) {
        SCOPED_TRACE(c.age);
        f.Option1->setChecked(true);
        tape(f, 60, 175, 300, c.age);
        EXPECT_EQ(f.LabelCodeSkieur->text(), c.code);
        EXPECT_EQ(f.LabelZ->text(), c.debutant);
        f.Option2->setChecked(true);
        EXPECT_EQ(f.LabelZ->text(), c.moyen);
        EXPECT_EQ(f.LabelCodeSkieur->text(), c.code);  // the letter is before the level
        f.Option3->setChecked(true);
        EXPECT_EQ(f.LabelZ->text(), c.expert);
    }

    tape(f, 300, 175, 300, 30);
    EXPECT_EQ(f.LabelCodeSkieur->text(), "A");
    tape(f, 60, 301, 300, 30);
    EXPECT_EQ(f.LabelCodeSkieur->text(), "A");
    // Numbers beyond the 16-bit range are held at the bound rather than wrapping.
    tape(f, 99999, 175, 300, 30);
    EXPECT_EQ(f.LabelCodeSkieur->text(), "A");
}

TEST_F(FicheMontageTest, NouvelleFicheEnregistreeRouverteModifieeSupprimee)
{
    FicheMontage& f = ouvre();
    EXPECT_EQ(f.LabelTypeTrait->text(), "1");
    EXPECT_EQ(f.Label5->text(), "12.12.2026  09:36:00");
    EXPECT_TRUE(f.CheckImpression->isChecked());
    EXPECT_TRUE(f.Option1->isChecked());

    // No first name: the message, nothing written, the window stays.
    tape(f, 60, 175, 300, 30);
    dlg().expectMsgBox(vbOK, TexteNumero(584));
    f.Command1_Click();
    EXPECT_EQ(dlg().prompts().last().flags, vbCritical);
    EXPECT_EQ(dlg().prompts().last().title, "Erreur");  // no title of its own: its kind
    EXPECT_FALSE(f.isUnloaded());
    EXPECT_EQ(lignes(), 0);

    f.TextPrenom->setText("Léa");
    f.Option2->setChecked(true);
    f.CheckImpression->setChecked(false);
    f.Command1_Click();
    EXPECT_TRUE(f.isUnloaded());
    EXPECT_EQ(glb().GlbCleFicheMontage, kCle);
    ASSERT_EQ(lignes(), 1);
    {
        Recordset rs(*db(), Query("Select * from FicheMontage"));
        EXPECT_EQ(rs.fieldDouble("DateFiche"), kCle);
        EXPECT_EQ(rs.fieldText("Prenom"), "Léa");
        EXPECT_EQ(rs.fieldDouble("Poids"), 60);
        EXPECT_EQ(rs.fieldText("Chaussures"), "300");
        EXPECT_EQ(rs.fieldDouble("Taille"), 175);
        EXPECT_EQ(rs.fieldDouble("Age"), 30);
        EXPECT_EQ(rs.fieldInt("niveau"), 1);
        EXPECT_EQ(rs.fieldDate("DateLivraison").date(), QDate(2026, 12, 12));
        EXPECT_EQ(rs.fieldInt("ImpressionReste"), 0);
    }

    // Opened again: the stored sheet, its code and value; Quitter keeps the key, writes nothing.
    FicheMontage& g = ouvre();
    EXPECT_EQ(g.LabelTypeTrait->text(), "0");
    EXPECT_EQ(g.TextPrenom->text(), "Léa");
    EXPECT_EQ(g.TextPoids->text(), "60");
    EXPECT_TRUE(g.Option2->isChecked());
    EXPECT_FALSE(g.CheckImpression->isChecked());
    EXPECT_EQ(g.LabelCodeSkieur->text(), "J");
    EXPECT_EQ(g.LabelZ->text(), "5.5");
    g.Command2_Click();
    EXPECT_EQ(glb().GlbCleFicheMontage, kCle);

    // A second save edits the row instead of adding one.
    FicheMontage& h = ouvre();
    h.TextAge->setText("51");
    h.Command1_Click();
    EXPECT_EQ(lignes(), 1);
    EXPECT_EQ(storedField("FicheMontage", "DateFiche", kCle, "Age").toDouble(), 51);

    // Delete: no question, the row goes, the key becomes 0.
    FicheMontage& s = ouvre();
    s.Command3_Click();
    EXPECT_TRUE(s.isUnloaded());
    EXPECT_EQ(lignes(), 0);
    EXPECT_EQ(glb().GlbCleFicheMontage, 0);
}

TEST_F(FicheMontageTest, NouvelleFicheQuitteeOuSupprimeeSansRien)
{
    FicheMontage& f = ouvre();
    f.Command3_Click();  // nothing to delete on a new sheet
    EXPECT_FALSE(f.isUnloaded());
    EXPECT_EQ(glb().GlbCleFicheMontage, kCle);
    f.TextPrenom->setText("Tom");
    f.Command2_Click();
    EXPECT_TRUE(f.isUnloaded());
    EXPECT_EQ(glb().GlbCleFicheMontage, 0);
    EXPECT_EQ(lignes(), 0);
}

TEST_F(FicheMontageTest, CaseDeFermetureCommeQuitter)
{
    // A new sheet closed by the close box: the line keeps no key of a sheet never saved.
    FicheMontage& f = ouvre();
    f.show();
    f.TextPrenom->setText("Tom");
    f.close();
    EXPECT_TRUE(f.isUnloaded());
    EXPECT_EQ(glb().GlbCleFicheMontage, 0);
    EXPECT_EQ(lignes(), 0);

    // A saved sheet, then an existing one closed by the close box: the key stays.
    FicheMontage& g = ouvre();
    g.TextPrenom->setText("Tom");
    g.Command1_Click();
    EXPECT_EQ(glb().GlbCleFicheMontage, kCle);
    FicheMontage& h = ouvre();
    h.show();
    h.close();
    EXPECT_EQ(glb().GlbCleFicheMontage, kCle);

    // A sheet that could not be read is not taken for a new one: its key stays too.
    glb().GlbBase = "c:\\nulle\\part.mdb";
    dlg().expectMsgBox(vbOK, "");
    FicheMontage& i = ouvre();
    i.show();
    i.close();
    EXPECT_EQ(glb().GlbCleFicheMontage, kCle);
}

TEST_F(FicheMontageTest, PoidsStockeAfficheCommeSurLeContrat)
{
    seedRow(FicheMontageF::Table, {{"DateFiche", kCle}, {"Prenom", "Ana"}, {"Poids", 72.5}, {"Taille", 175.5}});
    FicheMontage& f = ouvre();
    EXPECT_EQ(f.TextPoids->text(), "73");
    EXPECT_EQ(f.TextTaille->text(), "176");
}

TEST_F(FicheMontageTest, ChampsVidesDeLaFicheStockee)
{
    seedRow(FicheMontageF::Table, {{"DateFiche", kCle}, {"Prenom", "Ana"}, {"niveau", 2}});
    FicheMontage& f = ouvre();
    EXPECT_EQ(f.TextPoids->text(), "");
    EXPECT_EQ(f.TextChaussures->text(), "");
    EXPECT_TRUE(f.Option3->isChecked());
    EXPECT_EQ(f.MaskedEditDateD->Text(), "12.12.2026");  // empty date: today
    EXPECT_TRUE(f.CheckImpression->isChecked());          // empty flag: ticked
}

TEST_F(FicheMontageTest, DateProposeeFixeeALaPremiereOuverture)
{
    setNow(QDateTime(QDate(2026, 12, 12), QTime(15, 0)));
    FicheMontage& f = ouvre();
    EXPECT_EQ(f.MaskedEditDateD->Text(), "13.12.2026");
    EXPECT_EQ(f.Label10->text(), RetourneNomJour(QDate(2026, 12, 13)));

    setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    EXPECT_EQ(ouvre().MaskedEditDateD->Text(), "13.12.2026");

    glb().GlbDateLivraisonDefaut = 0;  // a new run
    EXPECT_EQ(ouvre().MaskedEditDateD->Text(), "14.12.2026");
}

TEST_F(FicheMontageTest, TouchesPlusEtMoinsDeLaDate)
{
    FicheMontage& f = ouvre();
    int k = '+';
    f.MaskedEditDateD_KeyPress(k);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(f.MaskedEditDateD->Text(), "13.12.2026");
    EXPECT_EQ(f.Label10->text(), RetourneNomJour(QDate(2026, 12, 13)));
    k = '-';
    f.MaskedEditDateD_KeyPress(k);
    k = '-';
    f.MaskedEditDateD_KeyPress(k);
    EXPECT_EQ(f.MaskedEditDateD->Text(), "11.12.2026");
    k = '5';
    f.MaskedEditDateD_KeyPress(k);
    EXPECT_EQ(k, '5');

    f.MaskedEditDateD->setText("31.02.2026");
    k = '+';
    f.MaskedEditDateD_KeyPress(k);
    EXPECT_EQ(f.MaskedEditDateD->Text(), "31.02.2026");
}

TEST_F(FicheMontageTest, DateIncompleteRefuseeALEnregistrement)
{
    FicheMontage& f = ouvre();
    f.TextPrenom->setText("Léa");
    f.MaskedEditDateD->setText("12.1");
    dlg().expectMsgBox(vbOK, "Date de livraison");
    f.Command1_Click();
    EXPECT_FALSE(f.isUnloaded());
    EXPECT_EQ(lignes(), 0);
}

TEST_F(FicheMontageTest, PoidsQuiNestPasUnNombreRefuseALEnregistrement)
{
    FicheMontage& f = ouvre();
    f.TextPrenom->setText("Léa");
    f.TextPoids->setText("72,5");
    f.TextTaille->setText("7O");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« 7O » n'est pas un nombre valable pour « Taille »"));
    f.Command1_Click();
    EXPECT_FALSE(f.isUnloaded());
    EXPECT_EQ(lignes(), 0);
    EXPECT_EQ(f.TextTaille->text(), "7O");
    f.TextTaille->setText("170");
    f.Command1_Click();
    EXPECT_EQ(lignes(), 1);
}

TEST_F(FicheMontageTest, CalculatriceNeLitNiNEcritRien)
{
    glb().GlbCalculValeurZ = 1;
    glb().GlbBase = "c:\\nulle\\part.mdb";  // any database access would complain
    FicheMontage& f = ouvre(0);
    EXPECT_TRUE(f.Command1->isHidden());
    EXPECT_TRUE(f.Command3->isHidden());
    EXPECT_TRUE(f.MaskedEditDateD->isHidden());
    EXPECT_TRUE(f.Label4->isHidden());
    EXPECT_TRUE(f.CheckImpression->isHidden());
    EXPECT_FALSE(f.Command2->isHidden());
    EXPECT_EQ(f.LabelTypeTrait->text(), "1");
    EXPECT_EQ(f.Label5->text(), "Prénom");
    tape(f, 60, 175, 300, 30);
    EXPECT_EQ(f.LabelZ->text(), "4.5");
    f.Command2_Click();
    EXPECT_EQ(glb().GlbCleFicheMontage, 0);
    EXPECT_TRUE(dlg().prompts().isEmpty());
}

// F6 on a contract line opens the real sheet; the saved sheet keeps the line's key.
TEST_F(FicheMontageTest, OuverteDepuisLaLigneDuContrat)
{
    using namespace DetaiLocGrid;
    openNew();
    fillLine(0, "100", "10.00");
    queueModalScript<FicheMontage>([](FicheMontage& f) {
        EXPECT_EQ(f.LabelTypeTrait->text(), "1");
        f.TextPrenom->setText("Hans");
        f.Command1_Click();
    });
    int k = Qt::Key_F6;
    win().Grid1_KeyDown(k, 0);
    const QString cle = cell(0, DateFiche);
    ASSERT_FALSE(cle.isEmpty());
    EXPECT_EQ(storedField("FicheMontage", "DateFiche", cle.toDouble(), "Prenom").toString(), "Hans");

    // Opened again and left: the key stays in the line.
    queueModalScript<FicheMontage>([](FicheMontage& f) {
        EXPECT_EQ(f.LabelTypeTrait->text(), "0");
        f.Command2_Click();
    });
    k = Qt::Key_F6;
    win().Grid1_KeyDown(k, 0);
    EXPECT_EQ(cell(0, DateFiche), cle);
}
