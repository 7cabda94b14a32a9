// The printed contract as the customer gets it: drawn by the real printer back end into a
// PDF with the shipped labels and settings, read back word by word, and checked for words
// over one another, words off the paper and blank pages.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ContractFixture.h"
#include "PdfCheck.h"
#include "contract/ImprimeCarteReglage.h"
#include "contract/ImprimeFiche.h"
#include "data/tables/ContractTables.h"
#include "data/tables/SheetTables.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

using namespace DetaiLocGrid;

namespace {

class ImprimeFichePdfTest : public ContractFixture {
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        if (!pdfToolsPresent())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/setup.sh installs it";
    }

    // The demo contract: a client with every field, three articles (one with a long brand and
    // model, one with its skier's binding data), insurance, a card and a comment.
    Zaririon& contratDemo(bool semeFiche = true)
    {
        Zaririon& w = openNew();
        w.Text1->setText("Muster-Oberholzer");
        w.text2->setEditText("Hans-Peter");
        w.Text7->setText("X1234567");
        w.Text3->setText("Route de la Gare 12");
        w.Text9->setText("Hotel Alpina");
        w.Text4->setText("1936");
        w.Text5->setEditText("Verbier");
        w.Combo1->setEditText("SUISSE");
        w.Text6->setText("079 123 45 67");
        w.TextCarteCredit->setText("4111222233334444");
        w.TextEcheance->setText("2812");
        const char* marques[] = {"SK Rossignol 168 Experience 80", "Salomon X Pro 100", "Bâtons Leki"};
        const char* articles[] = {"100234", "200417", "300009"};
        for (int r = 0; r < 3; ++r) {
            fillLine(r, articles[r], r == 0 ? "140.00" : "60.00", r < 2);
            setCell(r, Du, "12.12.2026");
            setCell(r, Au, "19.12.2026");
            setCell(r, MarquesMod, marques[r]);
            setCell(r, Cat, r == 0 ? "Performance" : "A");
            setCell(r, MontantAssurance, r < 2 ? "14.00" : "");
            setCell(r, Loueur, "Pierre");
            setCell(r, Consigne, "Passeport");
        }
        if (semeFiche)
            seedRow(FicheMontageF::Table, {{FicheMontageF::DateFiche, 46000.5}, {"Prenom", "Hans-Peter"}, {"Poids", 82},
                                       {"Taille", 181}, {"Age", 44}, {"niveau", 1}, {"Chaussures", "305"}});
        setCell(0, DateFiche, " 46000.5");
        w.Text15->setPlainText("Casque rendu le 14.12. Le client reviendra pour le réglage des fixations "
                               "après la première journée de ski, merci de vérifier les carres.\nDeuxième ligne.");
        w.Text11->setText("10");
        w.Text12->setText("5");
        w.Text13->setText("10");
        w.Text14->setText("150.00");
        w.TotalAssurance->setText("28.00");
        w.TotalBrut->setText("288.00");
        montreRabais("26.00");
        montreReste("97.00");
        w.ComboEmploye->setEditText("Rey Paul \\3");
        w.Combo5->addItem("Carte de crédit");
        w.Combo5->setCurrentText("Carte de crédit");
        return w;
    }

    QList<PdfPage> imprimePdf()
    {
        const QStringList fichiers = printToPdf(root(), dlg(), 1, [&] { win().ImprimeFiche(); });
        EXPECT_EQ(fichiers.size(), 1);
        if (fichiers.isEmpty())
            return {};
        QString erreur;
        const QList<PdfPage> pages = pdfPages(fichiers.first(), &erreur);
        EXPECT_TRUE(erreur.isEmpty()) << erreur.toStdString();
        return pages;
    }
};

}  // namespace

TEST_F(ImprimeFichePdfTest, ContratDemoSansChevauchement)
{
    contratDemo();
    const QList<PdfPage> pages = imprimePdf();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pdfLayoutFaults(pages).join("\n").toStdString(), "");
    // The long brand and model stays left of the poles column.
    const PdfPage& p = pages.first();
    double xBaton = 0;
    for (const PdfWord& w : p.words) {
        if (w.text == QStringLiteral("Bât."))
            xBaton = w.xMin;
    }
    ASSERT_GT(xBaton, 0);
    // The remarks wrap between words; the binding line shows the level whole.
    for (const char* mot : {"fixations", "carres.", ":Intermédiaire"})
        EXPECT_TRUE(p.texts().contains(mot)) << mot;
    for (const PdfWord& w : p.words) {
        if (w.text == QStringLiteral("Rossignol") || w.text == QStringLiteral("168")) {
            EXPECT_LT(w.xMax, xBaton) << w.text.toStdString();
        }
    }
}

TEST_F(ImprimeFichePdfTest, DeuxCopiesCoteACoteSansChevauchement)
{
    // Two copies on one A4 page need the smaller fonts of the font factor.
    setConfig("ImpressionPageA4", "1");
    setConfig("FacteurPolice", "0.5");
    contratDemo();
    const QList<PdfPage> pages = imprimePdf();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pdfLayoutFaults(pages).join("\n").toStdString(), "");
}

// The binding workshop's cards of the demo contract: one document per line with a sheet.
TEST_F(ImprimeFichePdfTest, CarteDeReglageSansChevauchement)
{
    contratDemo();
    setSetting("FICHEMONTAGE", "RaisonSociale", "Velmora Sports");
    setSetting("FICHEMONTAGE", "Adresse1", "Route de la Gare 12");
    setSetting("FICHEMONTAGE", "Adresse3", "1936 Verbier");
    glb().GlbImprimanteFicheMontage = "Velmora Atelier,winspool,Ne02:";
    const QStringList fichiers = printToPdf(root(), dlg(), 1, [&] { ImprimeCarteReglage(win()); });
    ASSERT_EQ(fichiers.size(), 1);
    const QList<PdfPage> pages = pdfPages(fichiers.first());
    EXPECT_EQ(pdfLayoutFaults(pages).join("\n").toStdString(), "");
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.first().texts().contains("Hans-Peter"));
}

// A contract with many articles breaks its pages by itself: the totals, the comment and the
// clauses follow on the next page, no page is blank and nothing overlaps, on one copy or two.
TEST_F(ImprimeFichePdfTest, ContratLongSurPlusieursPages)
{
    for (const bool deuxCopies : {false, true}) {
        setConfig("ImpressionPageA4", deuxCopies ? "1" : "0");
        setConfig("FacteurPolice", deuxCopies ? "0.5" : "0.9");
        if (m_win)
            closeWindow();
        contratDemo(!deuxCopies);
        for (int r = 3; r < (deuxCopies ? 48 : 23); ++r) {
            fillLine(r, QString::number(400000 + r), "25.00");
            setCell(r, Du, "12.12.2026");
            setCell(r, Au, "19.12.2026");
            setCell(r, MarquesMod, "Casque Uvex");
            setCell(r, Cat, "A");
        }
        const QList<PdfPage> pages = imprimePdf();
        EXPECT_GE(pages.size(), 2) << deuxCopies;
        EXPECT_EQ(pdfLayoutFaults(pages).join("\n").toStdString(), "") << deuxCopies;
    }
}

// The contract in each print language of the shipped label files stays clean.
TEST_F(ImprimeFichePdfTest, ContratDansLesTroisLangues)
{
    contratDemo();
    glb().GlbLangueFiche = 1;
    for (const char* langue : {"1", "2", "3"}) {
        dlg().expectInput(langue);
        const QList<PdfPage> pages = imprimePdf();
        ASSERT_EQ(pages.size(), 1) << langue;
        EXPECT_EQ(pdfLayoutFaults(pages).join("\n").toStdString(), "") << langue;
    }
}

// The contract's "Arial" is drawn with Liberation Sans, whatever else the machine offers.
TEST_F(ImprimeFichePdfTest, ContratDessineEnLiberationSans)
{
    contratDemo();
    const QStringList fichiers = printToPdf(root(), dlg(), 1, [&] { win().ImprimeFiche(); });
    ASSERT_EQ(fichiers.size(), 1);
    const QStringList polices = pdfFonts(fichiers.first());
    EXPECT_TRUE(polices.contains("LiberationSans")) << polices.join(", ").toStdString();
    for (const QString& police : polices)
        EXPECT_TRUE(police.startsWith("LiberationSans")) << police.toStdString();
}
