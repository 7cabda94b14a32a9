// Printing through the shop's printers: which queue a setting names, the paper of each
// document, the device commands each printer takes, and what the clerk is told when the
// print system does not take a job. Against the recorder and a print system of the test's
// own here; against a real CUPS daemon in PrintCupsTest.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/Printer.h"
#include "platform/PrinterSystem.h"
#include "platform/ScriptedDialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "AutrePoste.h"
#include "Fixture.h"
#include "PrintSystemStandIn.h"

namespace {

QueuePaper rouleau80()
{
    QueuePaper p;
    p.media = "X80MMY200MM";
    p.sizeMm = QSizeF(80, 200);
    p.offered = {"X80MMY200MM", "X58MMY200MM"};
    return p;
}

QueuePaper a4()
{
    QueuePaper p;
    p.media = "A4";
    p.sizeMm = QSizeF(210, 297);
    p.a4Offered = true;
    p.offered = {"A4", "Letter"};
    return p;
}

class PrintSystemTest : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        // The shop's queues as CUPS names them; the settings name them as people see them.
        Printer::setInstalledQueuesForTest({{"Laser", "Velmora Laser"},
                                            {"TM_T88", "Velmora Ticket"},
                                            {"Atelier_58", "Velmora Atelier"}});
        Printer::setQueuePaperForTest("Laser", a4());
        Printer::setQueuePaperForTest("TM_T88", rouleau80());
        Printer::setQueuePaperForTest("Atelier_58", rouleau80());
    }
    void TearDown() override
    {
        setPrintSystem(nullptr);
        usePrinterRecorder();
        ShopFixture::TearDown();
    }
    QStringList pdfsGardes() const
    {
        return QDir(root() + "/printouts").entryList({"*.pdf"}, QDir::Files);
    }
};

TEST_F(PrintSystemTest, ASettingFindsItsQueueByNameOrDescriptionWordForWord)
{
    Printer::setInstalledQueuesForTest({{"HP_LaserJet_Bureau", "HP LaserJet Bureau"},
                                        {"HP_Color", "HP Color"},
                                        {"Chpx", "Ancienne imprimante"},
                                        {"Velmora_Laser", "Laser du magasin"},
                                        {"Laser", "Velmora Laser"},
                                        {"Ticket80", "Velmora Ticket"}});
    const struct {
        const char* voulu;
        const char* file;
    } cas[] = {
        {"Velmora Laser", "Laser"},          // the description as a whole before the words of a name
        {"velmora laser", "Laser"},          // without regard to case
        {"velmora_laser", "Velmora_Laser"},  // the queue's own name first
        {"LASER", "Laser"},                  // the whole name
        {"Ticket80", "Ticket80"},
        {"velmora ticket", "Ticket80"},
        {"HP", "HP_Color"},                  // both hold the word: the one with fewer words besides
        {"hp laserjet", "HP_LaserJet_Bureau"},
        {"Chp", ""},                         // a piece of a word is no match
        {"Ticket 80", ""},                   // every word must be there
        {"", ""},
        {"  ", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Printer::findQueue(c.voulu).toStdString(), c.file) << c.voulu;
}

TEST_F(PrintSystemTest, ReceiptsAndCardsPrintOnTheRollOfTheirQueueAndContractsOnA4)
{
    const Globals& g = glb();
    ChoisitImprimante(g.GlbImprimanteCaisse);
    EXPECT_EQ(printer().DeviceName(), "TM_T88");
    printer().Print("Quittance");
    printer().EndDoc();
    ChoisitImprimante(g.GlbImprimanteFicheMontage);
    printer().Print("Fiche zaririon");
    printer().EndDoc();
    ChoisitImprimante(g.GlbImprimanteLoc);
    EXPECT_EQ(printer().DeviceName(), "Laser");
    printer().Print("Contrat");
    printer().EndDoc();

    const auto& docs = printed().documents();
    ASSERT_EQ(docs.size(), 3);
    const double mm = 1440 / 25.4;
    EXPECT_NEAR(docs[0].paperTwips.width(), 80 * mm, 1);
    EXPECT_NEAR(docs[1].paperTwips.width(), 80 * mm, 1);
    EXPECT_NEAR(docs[2].paperTwips.width(), 11906, 1);  // A4 as the recorder's paper
    // The layout is fitted to the roll: a line wider than 80 mm is cut at its edge.
    ChoisitImprimante(g.GlbImprimanteCaisse);
    EXPECT_NEAR(printer().ScaleWidth(), 80 * mm, 1);
}

TEST_F(PrintSystemTest, DeviceCommandsGoOnlyToThePrinterSetUpForThem)
{
    auto imprimeAvecCommandes = [this](const QString& reglage) {
        ChoisitImprimante(reglage);
        Printer& p = printer();
        p.setFontName("control");
        p.Print("B");
        p.setFontName("16 cpi");
        p.Print("Fiche zaririon");
        p.setFontName("control");
        p.Print("f");
        p.EndDoc();
        return printed().last().pages.at(0);
    };
    const Globals& g = glb();
    // The till printer opens the drawer and cuts nothing; the workshop printer the reverse.
    ScriptedDialogs& d = dlg();
    PrintedPage caisse = imprimeAvecCommandes(g.GlbImprimanteCaisse);
    ASSERT_EQ(caisse.raws.size(), 1);
    EXPECT_EQ(caisse.raws[0].text, "B");
    ASSERT_EQ(caisse.withheld.size(), 1);
    EXPECT_EQ(caisse.withheld[0].text, "f");

    d.expectMsgBox(vbOK, "Velmora Atelier (Atelier_58)");  // the drawer did not open there
    PrintedPage atelier = imprimeAvecCommandes(g.GlbImprimanteFicheMontage);
    ASSERT_EQ(atelier.raws.size(), 1);
    EXPECT_EQ(atelier.raws[0].text, "f");

    // A workshop setting naming the office laser: the card prints there without its cut.
    glb().GlbImprimanteFicheMontage = "Velmora Laser,winspool,Ne00:";
    d.expectMsgBox(vbOK, "tiroir-caisse n'est pas ouvert");
    PrintedPage bureau = imprimeAvecCommandes(glb().GlbImprimanteFicheMontage);
    EXPECT_TRUE(bureau.raws.isEmpty());
    EXPECT_EQ(bureau.withheld.size(), 2);
    EXPECT_EQ(bureau.textList(), QStringList{"Fiche zaririon"});

    // Any printer on page-sized paper takes none, even when a setting names it for them.
    Printer::setQueuePaperForTest("Atelier_58", a4());
    glb().GlbImprimanteFicheMontage = "Velmora Atelier";
    d.expectMsgBox(vbOK, "tiroir-caisse n'est pas ouvert");
    EXPECT_TRUE(imprimeAvecCommandes(glb().GlbImprimanteFicheMontage).raws.isEmpty());
}

// The document is drawn into a file, handed to the print system, and counts as printed only
// once the job is taken; otherwise the file stays and the clerk learns which printer and why.
TEST_F(PrintSystemTest, AJobThePrintSystemDoesNotTakeIsKeptAsAPdfAndSaid)
{
    const struct {
        PrintFailure failure;
        bool refusAuDepot;  // the queue looked fine, the job itself was refused
        const char* raison;
    } cas[] = {
        {PrintFailure::QueueRejecting, false, "l'imprimante refuse les travaux (bourrage)"},
        {PrintFailure::QueueStopped, false, "l'imprimante est arrêtée"},
        {PrintFailure::QueueMissing, false, "n'existe pas (plus)"},
        {PrintFailure::ServiceUnreachable, false, "le service d'impression ne répond pas"},
        {PrintFailure::JobRefused, true, "a refusé le travail"},
    };
    for (const auto& c : cas) {
        auto ps = std::make_unique<PrintSystemStandIn>();
        PrintOutcome refus;
        refus.failure = c.failure;
        refus.detail = c.failure == PrintFailure::QueueRejecting ? "bourrage" : "";
        (c.refusAuDepot ? ps->reponse : ps->etat) = refus;
        PrintSystemStandIn& systeme = *ps;
        setPrintSystem(std::move(ps));
        usePrinterDevices();
        const QStringList avant = pdfsGardes();
        dlg().expectMsgBox(vbOK, "Velmora Laser (Laser)");
        ChoisitImprimante(glb().GlbImprimanteLoc);
        printer().Print("Contrat 1234");
        EXPECT_TRUE(printer().EndDoc());  // handed over; the answer comes aside
        Printer::waitForJobs();
        EXPECT_TRUE(systeme.jobs.isEmpty());
        const QStringList apres = pdfsGardes();
        ASSERT_EQ(apres.size(), avant.size() + 1) << c.raison;
        const QString message = dlg().msgBoxTexts().last();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.raison))) << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(root() + "/printouts/"))) << message.toStdString();
    }
}

TEST_F(PrintSystemTest, ATakenJobLeavesNoFileAndCommandsFrameTheDocument)
{
    auto ps = std::make_unique<PrintSystemStandIn>();
    PrintSystemStandIn& systeme = *ps;
    setPrintSystem(std::move(ps));
    usePrinterDevices();
    ChoisitImprimante(glb().GlbImprimanteCaisse);
    printer().setFontName("control");
    printer().Print("B");
    printer().setFontName("Arial");
    printer().Print("Quittance");
    printer().EndDoc();
    ChoisitImprimante(glb().GlbImprimanteLoc);
    printer().setCopies(2);
    printer().Print("Contrat");
    printer().EndDoc();
    Printer::waitForJobs();

    ASSERT_EQ(systeme.jobs.size(), 3);
    EXPECT_TRUE(systeme.jobs[0].raw);  // the pulse before the receipt
    EXPECT_EQ(systeme.jobs[0].data, QByteArray("\x1b\x70\x00\x19\xfa", 5));
    EXPECT_EQ(systeme.jobs[1].media, "X80MMY200MM");
    EXPECT_TRUE(systeme.jobs[1].data.startsWith("%PDF"));
    EXPECT_EQ(systeme.jobs[2].queue, "Laser");
    EXPECT_EQ(systeme.jobs[2].media, "A4");
    EXPECT_EQ(systeme.jobs[2].copies, 2);
    EXPECT_TRUE(pdfsGardes().isEmpty());
}

TEST_F(PrintSystemTest, AStoppedTillPrinterSaysTheDrawerStayedShut)
{
    auto ps = std::make_unique<PrintSystemStandIn>();
    ps->etat.failure = PrintFailure::QueueStopped;
    setPrintSystem(std::move(ps));
    usePrinterDevices();
    dlg().expectMsgBox(vbOK, "Velmora Ticket (TM_T88)");
    dlg().expectMsgBox(vbOK, "tiroir-caisse n'est pas ouvert");
    ChoisitImprimante(glb().GlbImprimanteCaisse);
    ImpulsionTiroir("Arial");
    printer().Print("Quittance");
    printer().EndDoc();
    Printer::waitForJobs();
    EXPECT_EQ(pdfsGardes().size(), 1);
}

TEST_F(PrintSystemTest, NoPrintServiceIsSaidAsSuchNotAsNoPrinterInstalled)
{
    Printer::setPrintServiceDownForTest(true);
    usePrinterDevices();
    dlg().expectMsgBox(vbOK, "Le service d'impression ne répond pas");
    ChoisitImprimante(glb().GlbImprimanteLoc);
    ASSERT_TRUE(printer().isPdf());
    printer().Print("Contrat");
    printer().EndDoc();
    EXPECT_FALSE(dlg().msgBoxTexts().join("").contains("Aucune imprimante installée"));
    EXPECT_EQ(pdfsGardes().size(), 1);
}

// Two workstations on one data root keeping their documents as PDF files in the same second
// (the clock stands still in both): each printout keeps a file of its own.
namespace {
constexpr int kDocumentsParPoste = 15;
void imprimeSansImprimante(ScriptedDialogs& d, const QString& texte)
{
    for (int i = 0; i < kDocumentsParPoste; ++i) {
        d.expectMsgBox(vbOK, "printouts");
        printer().Print(texte);
        printer().EndDoc();
    }
}
}  // namespace

TEST_F(PrintSystemTest, AutrePoste)
{
    if (!AutrePoste::actif())
        GTEST_SKIP() << "the other workstation of the two-process tests";
    usePrinterDevices();
    ChoisitImprimante("Nowhere 3000,DRV,LPT1:");
    AutrePoste::aCharge();
    imprimeSansImprimante(dlg(), "Poste B");
}

TEST_F(PrintSystemTest, TwoWorkstationsPrintingInTheSameSecondKeepTwoFiles)
{
    AutrePoste::Processus b("PrintSystemTest.AutrePoste", root(), "");
    ASSERT_TRUE(b.attendCharge()) << b.sortie().toStdString();
    usePrinterDevices();
    ChoisitImprimante("Nowhere 3000,DRV,LPT1:");
    b.laisse();
    imprimeSansImprimante(dlg(), "Poste A");
    ASSERT_TRUE(b.attendFin()) << b.sortie().toStdString();
    const QStringList pdf = pdfsGardes();
    EXPECT_EQ(pdf.size(), 2 * kDocumentsParPoste) << pdf.join(' ').toStdString();
    EXPECT_TRUE(pdf.contains("2026-12-12_10-00-00.pdf"));
}

TEST(PrintSystemText, MediaKeywordsAndTheClientsOutput)
{
    // CUPS's own media names say their size; a driver's keyword never does, however it reads.
    EXPECT_EQ(PrinterSystemText::mediaSizeMm("iso_a4_210x297mm"), QSizeF(210, 297));
    EXPECT_EQ(PrinterSystemText::mediaSizeMm("oe_roll-80_80x3276mm"), QSizeF(80, 3276));
    EXPECT_EQ(PrinterSystemText::mediaSizeMm("custom_80.08x297.04mm"), QSizeF(80.08, 297.04));
    EXPECT_EQ(PrinterSystemText::mediaSizeMm("custom_80.08x297.04mm_80.08x297.04mm"), QSizeF(80.08, 297.04));
    EXPECT_EQ(PrinterSystemText::mediaSizeMm("na_letter_8.5x11in"), QSizeF(215.9, 279.4));
    for (const char* motCle : {"A4", "R80", "X80MMY200MM", "w227h567", "Custom"})
        EXPECT_FALSE(PrinterSystemText::mediaSizeMm(motCle).isValid()) << motCle;

    const QueuePaper choix = PrinterSystemText::parsePageSizeOption(
        "ColorModel/Color Mode: *Gray\nPageSize/Media Size: Letter *R80 A4\n");
    EXPECT_EQ(choix.media, "R80");
    EXPECT_EQ(choix.offered, (QStringList{"Letter", "R80", "A4"}));
    EXPECT_FALSE(choix.sizeMm.isValid());

    EXPECT_EQ(PrinterSystemText::parsePrinterUri(
                  "copies=1 printer-info='Bon Ticket' printer-uri-supported=ipp://localhost:631/printers/Bon80 x=1"),
              "ipp://localhost:631/printers/Bon80");

    // The roll of a driver calling it "R80": the collection's size, in hundredths of a millimetre.
    QueuePaper p = PrinterSystemText::parseMediaAttributes(
        "\"media\":\n    media                                                                [PASS]\n"
        "        media-default (keyword) = custom_80.08x297.04mm_80.08x297.04mm\n"
        "        media-col-default (collection) = {media-size={x-dimension=8008 y-dimension=29704} media-bottom-margin=0}\n"
        "        media-supported (1setOf keyword) = custom_80.08x297.04mm_80.08x297.04mm,iso_a4_210x297mm\n"
        "        media-size-supported (1setOf collection) = {x-dimension=8008 y-dimension=29704},{x-dimension=21000 y-dimension=29700}\n");
    EXPECT_EQ(p.media, "custom_80.08x297.04mm_80.08x297.04mm");
    EXPECT_EQ(p.sizeMm, QSizeF(80.08, 297.04));
    EXPECT_TRUE(p.a4Offered);
    // Without the collection the default's name tells; a roll's length range is no size.
    p = PrinterSystemText::parseMediaAttributes(
        "        media-default (keyword) = oe_roll-80_80x3276mm\n"
        "        media-size-supported (1setOf collection) = {x-dimension=8000 y-dimension=100-327600}\n");
    EXPECT_EQ(p.sizeMm, QSizeF(80, 3276));
    EXPECT_FALSE(p.a4Offered);

    const QList<PrintQueue> q = PrinterSystemText::parseLongPrinterList(
        "printer Laser is idle.  enabled since Sun Dec 13 07:02:15 2026\n\tForm mounted:\n\tDescription: Velmora Laser\n"
        "printer Ticket80 disabled since Sun Dec 13 07:02:15 2026 -\n\tout of paper\n\tDescription: \n");
    ASSERT_EQ(q.size(), 2);
    EXPECT_EQ(q[0].name, "Laser");
    EXPECT_EQ(q[0].description, "Velmora Laser");
    EXPECT_EQ(q[1].name, "Ticket80");
    EXPECT_EQ(q[1].description, "");
}

}  // namespace
