/*
 * Tests for the writer of the print file. Each test fills a till, then reads the file back and
 * checks its two lines. The first line holds field names and the second holds values, with 797
 * fields in each. These are 25 head fields, 100 sale groups of seven (700), the Total and TVA
 * pair, and 10 deposit groups of seven (70). The tests also cover the rounding of amounts to
 * five-centime steps, the cleaning of separators, rewriting the file, and refusing sales that do
 * not fit.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "FactureFixture.h"
#include "invoicing/FichierPrint.h"
#include "platform/ScriptedDialogs.h"
#include "core/DocumentPoste.h"
#include "core/Globals.h"
#include "till/Caisse.h"

namespace {

class FichierPrintTest : public FactureFixture {
protected:
    QByteArray fichier() const
    {
        QFile f(local(kFichierPrint));
        // An unreadable or missing file yields empty bytes rather than a failure, so later size
        // checks report it.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The fields of line n (0 names, 1 values); the empty text after the last ";" dropped.
    QStringList champs(int n) const
    {
        const QList<QByteArray> lignes = fichier().split('\n');
        // Lines end in ";\r\n": splitting on "\n" leaves ";\r", chopped(1) removes the "\r", and
        // the final ";" then yields the empty last item.
        QStringList f = QString::fromLatin1(lignes.value(n)).chopped(1).split(QLatin1Char(';'));
        EXPECT_EQ(f.last(), QString());
        f.removeLast();
        return f;
    }
    Caisse c;
};

TEST_F(FichierPrintTest, EmptyTillGivesBothLinesOf797Fields)
{
    glb().GlbTauxTva = 7.7;
    glb().GlbDescriptionTexte = "Facture ";
    glb().GlbPlaceTicketCaisse = QString(20, ' ');
    c.ComboTitre->addItem("  Madame ");
    // The title entry is padded; the written field is trimmed to "Madame".
    c.ComboTitre->setCurrentIndex(c.ComboTitre->count() - 1);
    c.Text1->setText("Muster");
    c.TextTitre->setText("Relevé du 12.12.2026");
    int32_t abonne = 42, facture = 1234567;
    // A return of 0 means written; the refusing tests expect -1.
    ASSERT_EQ(EcritFichierPrint(c, abonne, facture), 0);

    const QByteArray bytes = fichier();
    EXPECT_TRUE(bytes.endsWith(";\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 2);
    const QStringList noms = champs(0), v = champs(1);
    ASSERT_EQ(noms.size(), 797);
    ASSERT_EQ(v.size(), 797);
    EXPECT_EQ(noms.mid(0, 3), (QStringList{"DateFacture", "NumAbonne", "Titre"}));
    EXPECT_EQ(noms.mid(25, 7), (QStringList{"Da1", "Fac1", "FMnt1", "Np1", "Mb1", "Tt1", "Po1"}));
    EXPECT_EQ(noms.mid(725, 2), (QStringList{"Total", "TVA"}));
    EXPECT_EQ(noms.mid(727, 7), (QStringList{"Da1", "AFac1", "AFMnt1", "ANp1", "AMb1", "ATt1", "APo1"}));
    EXPECT_EQ(noms.last(), "APo10");

    // The subscriber number 42 is zero-padded to six digits, while the invoice number at 15 keeps
    // all its digits.
    EXPECT_EQ(v.mid(0, 5), (QStringList{"12.12.2026", "000042", "Madame", "Muster", ""}));
    // Field 10 is the description text followed directly by the ticket placement text.
    EXPECT_EQ(v[10], "Facture " + QString(20, ' '));
    EXPECT_EQ(v[11], QString::fromUtf8("Relevé du 12.12.2026"));
    EXPECT_EQ(v[15], "1234567");  // seven digits written in full
    EXPECT_EQ(v.mid(16, 9), (QStringList{"0.00", "0.00", "0.00", "0", "0", "00", "0", "", ""}));
    // Indexes 25 to 724 are the 100 sale groups, all empty for an empty till.
    EXPECT_EQ(v.mid(25, 700), QStringList(700, QString()));
    EXPECT_EQ(v.mid(725, 2), (QStringList{"0.00", "7.70"}));
    EXPECT_EQ(v.mid(727), QStringList(70, QString()));
    // The file is Windows-1252.
    EXPECT_TRUE(bytes.contains("Relev\xe9 du"));
}

TEST_F(FichierPrintTest, SaleLinesThenDepositLinesInTillOrder)
{
    glb().GlbTauxTva = 8;
    ajouteLigne(c, 2, "Skis (12)", 50, 10, 90, "Location", "Paul");
    ajouteLigne(c, 1, "Depot", 100, 0, 100, "Acompte");
    ajouteLigne(c, 1, "Bonnet", 20, 0, 20, "acompte", "  ");
    ajouteLigne(c, 1, "Divers", 5, 0, 5, " Acompte", {}, {});
    ajouteLigne(c, 1, "Depot 2", 30, 0, 30, "Acompte", {}, "11.12.2026");
    Vente vente = c;
    vente.totalAEncaisser = 115;
    vente.acompteDirect = 130;
    vente.resteDu = 12.33;
    ASSERT_EQ(EcritFichierPrint(vente, 0, 0), 0);

    const QStringList v = champs(1);
    ASSERT_EQ(v.size(), 797);
    // Field 18 is the amount left 12.33; fields 20 and 21 split it rounded to the five-centime
    // step, 12 and 35.
    EXPECT_EQ(v.mid(16, 6), (QStringList{"115.00", "130.00", "12.33", "0", "12", "35"}));
    // Amount before rebate is quantity × price, 2 × 50 = 100.00; the description joins item, text
    // and buyer in parentheses; the last field is the rebate 10.
    EXPECT_EQ(v.mid(25, 7), (QStringList{"12.12.2026", "Skis (12) Location (Paul)", "100.00", "2", "90.00", "8.00", "10"}));
    // Deposits leave no gap; a blank buyer adds nothing; only exactly "Acompte" is a deposit.
    EXPECT_EQ(v.mid(32, 7), (QStringList{"12.12.2026", "Bonnet acompte", "20.00", "1", "20.00", "8.00", "0"}));
    EXPECT_EQ(v.mid(39, 7), (QStringList{"", "Divers Acompte", "5.00", "1", "5.00", "8.00", "0"}));
    // Only three of the five lines are sales, so the fourth group is empty.
    EXPECT_EQ(v[46], "");
    EXPECT_EQ(v.mid(725, 2), (QStringList{"115.00", "8.00"}));
    // Deposit groups start at 727 in till order; the line given an empty date keeps its empty
    // date.
    EXPECT_EQ(v.mid(727, 7), (QStringList{"12.12.2026", "Depot", "100.00", "1", "100.00", "8.00", "0"}));
    EXPECT_EQ(v.mid(734, 7), (QStringList{"11.12.2026", "Depot 2", "30.00", "1", "30.00", "8.00", "0"}));
}

TEST_F(FichierPrintTest, AmountDueSplitOnTheFiveCentimeStep)
{
    const struct {
        double montant;
        const char* francs;
        const char* centimes;
    } cas[] = {{12.98, "13", "00"}, {12.33, "12", "35"}, {0, "0", "00"}, {-12.30, "-13", "70"},
               {1234.52, "1234", "50"}, {75, "75", "00"}};
    for (const auto& k : cas) {
        QString f, ct;
        DecoupeMontantBvr(k.montant, &f, &ct);
        EXPECT_EQ(f, k.francs) << k.montant;
        EXPECT_EQ(ct, k.centimes) << k.montant;
    }
}

// A ";" or a line break in a till text would shift every later field of the line.
TEST_F(FichierPrintTest, SeparatorsInTextsDoNotShiftTheFields)
{
    c.Text1->setText("Muster; Meier");
    c.Text3->setText("Chalet\nLes Pins");
    Vente vente = c;
    vente.totalAEncaisser = 10;
    ASSERT_EQ(EcritFichierPrint(vente, 7, 0), 0);
    const QStringList v = champs(1);
    ASSERT_EQ(v.size(), 797);
    // The ";" becomes "," and the line break becomes a space, keeping field 3 and everything after
    // it in place.
    EXPECT_EQ(v[3], "Muster, Meier");
    EXPECT_EQ(v[5], "Chalet Les Pins");
    EXPECT_EQ(v[16], "10.00");
}

TEST_F(FichierPrintTest, WritingTwiceKeepsOnlyTheSecondDocument)
{
    c.Text1->setText("Premier");
    ASSERT_EQ(EcritFichierPrint(c, 1, 0), 0);
    c.Text1->setText("Second");
    ASSERT_EQ(EcritFichierPrint(c, 2, 0), 0);
    // The second write replaces the file: still just two lines, holding only the second document.
    EXPECT_EQ(fichier().count("\r\n"), 2);
    EXPECT_EQ(champs(1)[3], "Second");
}

// A sale the file cannot hold is refused; the earlier document is not left to print in its place.
TEST_F(FichierPrintTest, SaleBeyondTheFileIsRefusedAndNoOldDocumentStays)
{
    c.Text1->setText("Ancien");
    ASSERT_EQ(EcritFichierPrint(c, 1, 0), 0);
    // Eleven deposits is one more than the ten deposit groups.
    for (int i = 0; i < 11; ++i)
        ajouteLigne(c, 1, "Depot", 10, 0, 10, "Acompte");
    dlg().expectMsgBox(vbOK, "au plus 100 et 10");
    EXPECT_EQ(EcritFichierPrint(c, 1, 0), -1);
    // After the refusal the prepared document is cleared as well, so the earlier "Ancien" document
    // is not printed.
    EXPECT_TRUE(FactureAImprimer().isEmpty());

    Caisse grand;
    // 101 sales is one more than the 100 sale groups.
    for (int i = 0; i < 101; ++i)
        ajouteLigne(grand, 1, "Skis", 10, 0, 10, "Location");
    dlg().expectMsgBox(vbOK, "101 lignes de vente");
    EXPECT_EQ(EcritFichierPrint(grand, 1, 0), -1);
}

TEST_F(FichierPrintTest, NoOpenTillIsToldAndWritesNothing)
{
    dlg().expectMsgBox(vbOK, "caisse n'est pas ouverte");
    // The call without a till answers -1 and never creates the file.
    EXPECT_EQ(EcritFichierPrint(0, 0), -1);
    EXPECT_FALSE(QFile::exists(local(kFichierPrint)));
}

}  // namespace
