#include <QDate>
#include <QStringList>

#include "PdfCheck.h"
#include "ExportRelu.h"
#include "ResultatsFixture.h"
#include "platform/Clipboard.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "reports/ResultatCaisse.h"
#include "core/Globals.h"
#include "core/Textes.h"

namespace {

const QDate kJour(2026, 12, 12);
const QString kFichier = QStringLiteral("c:\\userdat\\magasin\\zaririon\\Resultat caisse.txt");

class ResultatCaisseTest : public ResultatsTest {
protected:
    void SetUp() override
    {
        ResultatsTest::SetUp();
        glb().GlbTypeArticle[1] = QStringLiteral("Location");
        glb().GlbTypeArticle[2] = QStringLiteral("Vente");
    }
    // The day of the fixed clock: two departments of two types, a refund, a gift voucher
    // and a line of the day before.
    void journeeType()
    {
        journal(kJour, "1", "Carte", "Skis", 1, 2, 300, 20, 9);
        journal(kJour, "2", "Cash", "Skis", 1, 1, -50);
        journal(kJour, "1", "Cash", "Bonnets", 2, 3, 1234.5, 5);
        journal(kJour, "1", "bon CADEAU", "Skis", 1, 1, 100, 0, 3);
        journal(kJour.addDays(-1), "1", "Cash", "Skis", 1, 1, 999);
    }
    void jourSansImpression(const QString& caisse, const QString& jour = QStringLiteral("12.12.2026"))
    {
        dlg().expectInput(caisse, "caisse");
        dlg().expectInput(jour, "total de caisse");
        dlg().expectMsgBox(vbNo, "imprimer");
        dlg().expectMsgBox(vbOK, "presse-papier");
        MnuResultat_Click(menu());
    }
    QString titre() const { return glb().GlbNomPlace.leftJustified(25) + glb().GlbMentionTest; }
};

TEST_F(ResultatCaisseTest, DayResultPrintsCopiesAndWritesTheFile)
{
    journeeType();
    dlg().expectInput("0", "Pour quelle caisse");
    dlg().expectInput("12.12.2026", "Pour quelle date");
    dlg().expectMsgBox(vbYes, "Voulez-vous imprimer");
    dlg().expectMsgBox(vbOK, "Les informations suivantes");
    MnuResultat_Click(menu());

    const QString presse = QStringList{titre(),
                                       "12.12.2026 10.00.00",
                                       "Résultat par rayon",
                                       "Rayon\tRabais\tEncaissé",
                                       "Skis\t20.00\t250.00",
                                       "Bonnets\t5.00\t1,234.50",
                                       "Total\t25.00\t1,484.50",
                                       "",
                                       "Résultat par type de paiement",
                                       "Type de paiement\tFrais\tEncaissé",
                                       "Carte\t9.00\t300.00",
                                       "Cash\t0.00\t1,184.50",
                                       "Total\t9.00\t1,484.50",
                                       ""}
                               .join("\r") +
                           "\r";
    EXPECT_EQ(Clipboard::text(), presse);
    EXPECT_EQ(dlg().msgBoxTexts().last(), TexteNumero(138) + "\r\r" + presse);

    EXPECT_EQ(contenu(kFichier), titre() + "\r\n12.12.2026 10:00:00\r\n 1;Skis;20.00;250.00\r\n 3;Bonnets;5.00;1,234.50\r\n");

    const PrintedDocument& doc = printed().last();
    EXPECT_EQ(doc.printer, "Velmora Laser");
    EXPECT_TRUE(doc.ended);
    ASSERT_EQ(doc.pages.size(), 1);
    const PrintedPage& page = doc.pages.first();
    const QStringList t = page.textList();
    // Type headings, group subtotals without grouping, section totals with it.
    for (const char* attendu : {"Location", "Vente", " 1 Skis", " 3 Bonnets", "1234.50", "1,484.50", "Carte", "291.00",
                                "1,475.50", "Sub Total"})
        EXPECT_TRUE(t.contains(attendu)) << attendu;
    // Each department line inverts the type; the heading of its group takes the same.
    EXPECT_TRUE(page.find(" 1 Skis")->font.bold);
    EXPECT_FALSE(page.find(" 3 Bonnets")->font.bold);
    EXPECT_FALSE(page.find("Vente")->font.bold);
    // Figures end at 40 % and 60 % of the page width.
    const PrintedText* montant = page.find("250.00");
    ASSERT_NE(montant, nullptr);
    EXPECT_NEAR(montant->x + PrinterRecorder::textWidth("250.00", montant->font), printed().paperWidth() * 0.6, 1);
    // Gift vouchers and the other day appear nowhere.
    EXPECT_FALSE(presse.contains("CADEAU", Qt::CaseInsensitive));
    EXPECT_FALSE(t.join(" ").contains("999"));
}

// A department named with ";", a quote, CR, LF and "é" comes back whole and in its column
// as a spreadsheet reads the file.
TEST_F(ResultatCaisseTest, TheFileReadsBackWholeInItsColumns)
{
    journal(kJour, "1", "Cash", ExportRelu::kTexte, 1, 2, 80, 4);
    dlg().expectInput("0", "Pour quelle caisse");
    dlg().expectInput("12.12.2026", "Pour quelle date");
    dlg().expectMsgBox(vbYes, "Voulez-vous imprimer");
    dlg().expectMsgBox(vbOK, "Les informations suivantes");
    MnuResultat_Click(menu());
    const QList<QStringList> lu = ExportRelu::lit(local(kFichier), ';');
    ASSERT_EQ(lu.size(), 3);
    EXPECT_EQ(lu[0], QStringList{titre()});
    EXPECT_EQ(lu[2], (QStringList{" 2", ExportRelu::kTexte, "4.00", "80.00"}));
}

// A German counter prints its result wholly in German: both section headings too.
TEST_F(ResultatCaisseTest, ThePaperSpeaksTheLanguageOfTheScreen)
{
    journeeType();
    const int16_t avant = glb().GlbDecalageLangue;
    glb().GlbDecalageLangue = 1000;
    dlg().expectInput("0", "");
    dlg().expectInput("12.12.2026", "");
    dlg().expectMsgBox(vbYes, "");
    dlg().expectMsgBox(vbOK, "");
    MnuResultat_Click(menu());
    glb().GlbDecalageLangue = avant;
    ASSERT_FALSE(printed().documents().isEmpty());
    const QString papier = printed().last().pages.value(0).textList().join('\n');
    EXPECT_TRUE(papier.contains("Ergebnis nach Verkaufsbereich")) << papier.toStdString();
    EXPECT_TRUE(papier.contains("Ergebnis nach Zahlungsart")) << papier.toStdString();
    EXPECT_FALSE(papier.contains(QString::fromUtf8("Résultat"))) << papier.toStdString();
}

TEST_F(ResultatCaisseTest, OnlyTheExactZeroTakesEveryTill)
{
    journal(kJour, "1", "Cash", "Skis", 1, 1, 10);
    journal(kJour, "2", "Cash", "Skis", 1, 1, 20);
    const struct {
        const char* reponse;
        const char* total;
    } cas[] = {{"0", "30.00"}, {"00", "30.00"}, {" 0", "30.00"}, {"2", "20.00"}, {"1", "10.00"}};  // Cancel ends the road
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reponse);
        jourSansImpression(c.reponse);
        EXPECT_TRUE(Clipboard::text().endsWith(QString("Total\t0.00\t") + c.total + "\r\r")) << Clipboard::text().toStdString();
    }
    // A till number that is none is told and asked again, never read as the till it begins with.
    for (const char* faux : {"2abc", "1,5"}) {
        SCOPED_TRACE(faux);
        dlg().expectInput(faux, "caisse");
        dlg().expectMsgBox(vbOK, faux);
        jourSansImpression("2");
        EXPECT_TRUE(Clipboard::text().endsWith("Total\t0.00\t20.00\r\r")) << Clipboard::text().toStdString();
    }
    // Not printing leaves the file empty and prints nothing.
    EXPECT_EQ(contenu(kFichier), "");
    EXPECT_TRUE(printed().documents().isEmpty());
}

TEST_F(ResultatCaisseTest, PeriodOfOneDayCoversTheNextOneAndBadDatesEndEarly)
{
    journal(kJour, "1", "Cash", "Skis", 1, 1, 10);
    journal(kJour.addDays(1), "1", "Cash", "Skis", 1, 1, 20);
    journal(kJour.addDays(2), "1", "Cash", "Skis", 1, 1, 40);

    dlg().expectInput("0");
    dlg().expectInput("12.12.2026", "début d'analyse");
    dlg().expectInput("12.12.2026", "fin d'analyse");
    dlg().expectMsgBox(vbNo, "imprimer");
    dlg().expectMsgBox(vbOK, "presse-papier");
    MnuResultarperiode_Click(menu());
    const QStringList lignes = Clipboard::text().split("\r");
    EXPECT_EQ(lignes.at(1), "Du 12.12.2026 au12.12.2026");
    EXPECT_TRUE(Clipboard::text().endsWith("Total\t0.00\t30.00\r\r"));

    // An earlier run's file is emptied even when the dates stop the run.
    writeFile(kFichier, {"ancien"});
    dlg().expectInput("0");
    dlg().expectInput("pas une date", "début");
    dlg().expectInput("aussi faux", "fin");
    MnuResultarperiode_Click(menu());
    EXPECT_EQ(contenu(kFichier), "");

    dlg().expectInput("0");
    dlg().expectInput("32.13.2026", "début");
    dlg().expectInput("14.12.2026", "fin");
    dlg().expectMsgBox(vbOK, "La date de début d'analyse n'est pas correcte");
    MnuResultarperiode_Click(menu());
    EXPECT_EQ(dlg().prompts().last().title, "Erreur de saisie");
    EXPECT_EQ(dlg().prompts().last().flags, vbCritical);

    // A day that is no date: the print question still comes, then nothing.
    dlg().expectInput("0");
    dlg().expectInput("demain");
    dlg().expectMsgBox(vbYes, "imprimer");
    MnuResultat_Click(menu());
    EXPECT_TRUE(printed().documents().isEmpty() || !printed().last().ended);
}

TEST_F(ResultatCaisseTest, EmptyDayPrintsHeadingsAndZeroTotals)
{
    dlg().expectInput("0");
    dlg().expectInput("12.12.2026");
    dlg().expectMsgBox(vbYes, "imprimer");
    dlg().expectMsgBox(vbOK, "presse-papier");
    MnuResultat_Click(menu());
    EXPECT_EQ(Clipboard::text(), QStringList({titre(), "12.12.2026 10.00.00", "Résultat par rayon", "Rayon\tRabais\tEncaissé",
                                              "Total\t0.00\t0.00", "", "Résultat par type de paiement",
                                              "Type de paiement\tFrais\tEncaissé", "Total\t0.00\t0.00", ""})
                                         .join("\r") +
                                     "\r");
    const QStringList t = printed().last().pages.first().textList();
    // The subtotal pair, the two department totals and the three payment totals.
    EXPECT_EQ(t.count("0.00"), 7);
    EXPECT_EQ(contenu(kFichier), titre() + "\r\n12.12.2026 10:00:00\r\n");
}

TEST_F(ResultatCaisseTest, FixedChoiceAsksForThePrinterFirst)
{
    glb().GlbFixeImprimanteResCaisse = 1;
    journal(kJour, "1", "Cash", "Skis", 1, 1, 10);
    dlg().expectInput("0");
    dlg().expectPrinter("Velmora Atelier");
    dlg().expectInput("12.12.2026");
    dlg().expectMsgBox(vbYes, "imprimer");
    dlg().expectMsgBox(vbOK, "presse-papier");
    MnuResultat_Click(menu());
    EXPECT_EQ(printed().last().printer, "Velmora Atelier");
    EXPECT_EQ(printed().last().pages.first().orientation, vbPRORPortrait);
}

TEST_F(ResultatCaisseTest, LongResultBreaksPagesBetweenLines)
{
    for (int i = 0; i < 150; ++i)
        journal(kJour, "1", "Cash", QString("Rayon %1").arg(i, 3, 10, QChar('0')), 1, 1, 1);
    dlg().expectInput("0");
    dlg().expectInput("12.12.2026");
    dlg().expectMsgBox(vbYes, "imprimer");
    dlg().expectMsgBox(vbOK, "presse-papier");
    MnuResultat_Click(menu());
    const PrintedDocument& doc = printed().last();
    ASSERT_GT(doc.pages.size(), 1);
    const double haut = printed().paperHeight();
    for (const PrintedPage& p : doc.pages)
        for (const PrintedText& x : p.texts)
            EXPECT_LE(x.y, haut) << x.text.toStdString();
    // The second page goes on at 5 % of the page height.
    EXPECT_NEAR(doc.pages.at(1).texts.first().y, haut * 0.05, 1);
}

}  // namespace

namespace {

// The paper names the day the result is for, apart from the time it was printed: a result
// of yesterday printed this morning must not read as today's.
TEST_F(ResultatCaisseTest, PrintedDayResultNamesItsDay)
{
    if (!pdfToolsPresent())
        GTEST_SKIP() << "pdftotext missing";
    journeeType();
    dlg().expectInput("0", "Pour quelle caisse");
    dlg().expectInput("11.12.2026", "Pour quelle date");
    dlg().expectMsgBox(vbYes, "Voulez-vous imprimer");
    dlg().expectMsgBox(vbOK, "Les informations suivantes");
    const QStringList pdf = printToPdf(root(), dlg(), 1, [&] { MnuResultat_Click(menu()); });
    ASSERT_EQ(pdf.size(), 1);
    const QList<PdfPage> pages = pdfPages(pdf.first());
    ASSERT_EQ(pages.size(), 1);
    const QString texte = pages.first().texts().join(' ');
    EXPECT_TRUE(texte.contains("Résultat du 11.12.2026 (imprimé le 12.12.2026 à 10:00:00)")) << texte.toStdString();
    EXPECT_TRUE(pdfLayoutFaults(pages).isEmpty()) << pdfLayoutFaults(pages).join('\n').toStdString();
    // The file keeps its own form: the day and the time.
    EXPECT_EQ(contenu(kFichier).split("\r\n").value(1), "11.12.2026 10:00:00");
}

}  // namespace
