// The shop's printing against a real print system: a CUPS daemon of the test's own with an
// office queue on A4, a receipt queue and a workshop queue on 80 mm rolls, all writing to
// files. Skipped, saying why, where cupsd cannot run; PrintSystemTest covers the same rules
// against the recorder everywhere.
#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <gtest/gtest.h>

#include "platform/Printer.h"
#include "platform/PrinterSystem.h"
#include "platform/ScriptedDialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/QuittanceTicket.h"
#include "Fixture.h"
#include "PdfCheck.h"
#include "PrivateCups.h"

namespace {

const QByteArray kCoupe("\x1d\x56\x01", 3);
const QByteArray kPulse("\x1b\x70\x00\x19\xfa", 5);

class PrintCupsTest : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        cups = std::make_unique<PrivateCups>();
        if (!cups->running())
            GTEST_SKIP() << "no private CUPS daemon: " << cups->reason().toStdString();
        ASSERT_TRUE(cups->addQueue("Laser", "Velmora Laser", "A4"));
        ASSERT_TRUE(cups->addQueue("Ticket80", "Velmora Ticket", "X80MMY200MM"));
        ASSERT_TRUE(cups->addQueue("Atelier", "Velmora Atelier", "X80MMY200MM"));
        Printer::useSystemPrinterList();
        usePrinterDevices();
    }
    void TearDown() override
    {
        usePrinterRecorder();
        Printer::setInstalledPrintersForTest(defaultPrinters());
        cups.reset();  // the daemon goes, CUPS_SERVER as it was
        ShopFixture::TearDown();
    }
    QStringList pdfsGardes() const { return QDir(root() + "/printouts").entryList({"*.pdf"}, QDir::Files); }
    // The page size of the PostScript the queue's device received, in millimetres.
    static QSizeF pagePs(const QByteArray& ps)
    {
        static const QRegularExpression bbox(QStringLiteral("%%HiResBoundingBox: 0 0 ([0-9.]+) ([0-9.]+)"));
        const QRegularExpressionMatch m = bbox.match(QString::fromLatin1(ps));
        if (!m.hasMatch())
            return {};
        return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * (25.4 / 72);
    }
    std::unique_ptr<PrivateCups> cups;
};

TEST_F(PrintCupsTest, ASettingFindsItsQueueByTheDescriptionPeopleRead)
{
    EXPECT_EQ(Printer::findQueue("velmora ticket"), "Ticket80");
    ChoisitImprimante(glb().GlbImprimanteLoc);  // "Velmora Laser,winspool,Ne00:"
    EXPECT_EQ(printer().DeviceName(), "Laser");
    EXPECT_EQ(Printer::shownName("Laser"), "Velmora Laser (Laser)");
}

TEST_F(PrintCupsTest, ARefusedJobAndAStoppedQueueGiveTheMessageAndThePdf)
{
    const struct {
        const char* arret;
        const char* reprise;
        const char* raison;
    } cas[] = {{"cupsreject", "cupsaccept", "l'imprimante refuse les travaux (bourrage papier)"},
               {"cupsdisable", "cupsenable", "l'imprimante est arrêtée"}};
    for (const auto& c : cas) {
        ASSERT_TRUE(cups->admin(c.arret, {"-r", "bourrage papier", "Laser"}));
        const int avant = pdfsGardes().size();
        dlg().expectMsgBox(vbOK, "Velmora Laser (Laser)");
        ChoisitImprimante(glb().GlbImprimanteLoc);
        printer().Print("Contrat 1234");
        printer().EndDoc();
        Printer::waitForJobs();
        ASSERT_EQ(pdfsGardes().size(), avant + 1) << c.arret;
        const QString message = dlg().msgBoxTexts().last();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.raison))) << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(root() + "/printouts/"))) << message.toStdString();
        ASSERT_TRUE(cups->admin(c.reprise, {"Laser"}));
    }
    EXPECT_TRUE(cups->jobData("Laser").isEmpty());  // no job waits in a stopped queue either
}

TEST_F(PrintCupsTest, TheRollQueueReceivesAnEightyMillimetrePageAndTheOfficeQueueA4)
{
    ChoisitImprimante(glb().GlbImprimanteCaisse);
    printer().setFontName("Courier New");
    printer().Print("Quittance");
    printer().EndDoc();
    ASSERT_TRUE(cups->waitIdle());
    const QSizeF rouleau = pagePs(cups->deviceOutput("Ticket80"));
    EXPECT_NEAR(rouleau.width(), 80, 0.5);
    EXPECT_NEAR(rouleau.height(), 200, 0.5);

    ChoisitImprimante(glb().GlbImprimanteLoc);
    printer().Print("Contrat");
    printer().EndDoc();
    ASSERT_TRUE(cups->waitIdle());
    const QSizeF a4 = pagePs(cups->deviceOutput("Laser"));
    EXPECT_NEAR(a4.width(), 210, 0.5);
    EXPECT_NEAR(a4.height(), 297, 0.5);
    EXPECT_TRUE(pdfsGardes().isEmpty());  // printed: no file kept
}

TEST_F(PrintCupsTest, AnOfficePrinterReceivesNoCutCommand)
{
    auto carte = [](const QString& reglage) {
        ChoisitImprimante(reglage);
        Printer& p = printer();
        p.setFontName("16 cpi");
        p.Print("Fiche zaririon");
        p.setFontSize(10);
        p.setFontName("control");
        p.Print("f");
        p.EndDoc();
    };
    // The workshop printer: the card, then its cut as a raw job.
    carte(glb().GlbImprimanteFicheMontage);
    ASSERT_TRUE(cups->waitIdle());
    QList<QByteArray> atelier = cups->jobData("Atelier");
    ASSERT_EQ(atelier.size(), 2);
    EXPECT_TRUE(atelier[0].startsWith("%PDF"));
    EXPECT_EQ(atelier[1], kCoupe);

    // A workshop setting naming the office laser: the card alone.
    glb().GlbImprimanteFicheMontage = "Velmora Laser,winspool,Ne00:";
    carte(glb().GlbImprimanteFicheMontage);
    ASSERT_TRUE(cups->waitIdle());
    const QList<QByteArray> bureau = cups->jobData("Laser");
    ASSERT_EQ(bureau.size(), 1);
    EXPECT_TRUE(bureau[0].startsWith("%PDF"));
    EXPECT_FALSE(cups->deviceOutput("Laser").contains(kCoupe));
}

// A receipt printer's driver of the test's own whose roll keyword need not spell its size:
// the roll of 227 x 842 pt (80.08 x 297.04 mm), a 58 mm roll and A4 besides. CUPS hands the
// device the PDF it made of the job, on the job's media.
QList<PrivateCups::Size> piloteRouleau(const QString& motCle)
{
    return {{motCle, 227, 842}, {QStringLiteral("R58"), 164, 842}, {QStringLiteral("A4"), 595, 842}};
}

QuittanceTicket::Contenu quittance()
{
    QuittanceTicket::Contenu c;
    c.client = QStringLiteral("Muster Hans");
    c.articles = {{QStringLiteral("Ski Atomic 170"), {}, QStringLiteral("18.00"), QStringLiteral("18.00")}};
    c.total = QStringLiteral("18.00");
    c.paiement = QStringLiteral("Comptant");
    return c;
}

TEST_F(PrintCupsTest, AReceiptArrivesEightyMillimetresWideWhateverTheDriverCallsItsRoll)
{
    // What CUPS printed is read back, not what the program asked for.
    if (!pdfToolsPresent())
        GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    int n = 0;
    for (const char* motCle : {"R80", "Rouleau", "X80MMY297MM"}) {
        SCOPED_TRACE(motCle);
        const QString file = QStringLiteral("Bon%1").arg(++n);
        const QString description = QStringLiteral("Caisse %1").arg(n);
        ASSERT_TRUE(cups->addQueue(file, description, piloteRouleau(motCle), true));
        Printer::useSystemPrinterList();  // the queue just made, without the listing's few seconds
        const QueuePaper signale = CupsPaper::reported(file);
        EXPECT_NEAR(signale.sizeMm.width(), 80.08, 0.01);
        EXPECT_NEAR(signale.sizeMm.height(), 297.04, 0.01);
        EXPECT_TRUE(signale.a4Offered);

        glb().GlbImprimanteCaisse = description;
        QuittanceTicket::ChoisitImprimante();
        QuittanceTicket::Imprime(quittance());
        ASSERT_TRUE(cups->waitIdle());
        QString erreur;
        const QList<PdfPage> pages = pdfPages(cups->deviceFile(file), &erreur);
        ASSERT_FALSE(pages.isEmpty()) << erreur.toStdString();
        for (const PdfPage& page : pages) {
            EXPECT_NEAR(page.width, 227, 1);
            EXPECT_NEAR(page.height, 842, 1);
        }
        EXPECT_TRUE(pages[0].texts().contains("Quittance")) << pages[0].texts().join(' ').toStdString();
        EXPECT_EQ(pdfLayoutFaults(pages, 0), QStringList());
    }
    EXPECT_TRUE(pdfsGardes().isEmpty());  // every receipt printed: no file kept
}

// A shop printing contracts on the page printer and receipts on the roll: each queue's paper
// is asked once, and a receipt after a contract has the window's thread run none of the print
// system's programs (the jobs are handed over aside).
TEST_F(PrintCupsTest, AReceiptAfterAContractRunsNoPaperLookup)
{
    auto contratPuisQuittance = [] {
        ChoisitImprimante(glb().GlbImprimanteLoc);
        printer().Print("Contrat 1234");
        EXPECT_TRUE(printer().EndDoc());
        QuittanceTicket::ChoisitImprimante();
        QuittanceTicket::Imprime(quittance());
    };
    contratPuisQuittance();
    ASSERT_TRUE(cups->waitIdle());
    clearPrintCommandsRun();
    for (int i = 0; i < 2; ++i)
        contratPuisQuittance();
    ASSERT_TRUE(cups->waitIdle());
    QStringList fenetre, papier, remis;
    for (const PrintCommand& c : printCommandsRun()) {
        if (c.windowThread)
            fenetre << c.program;
        if (c.program == "lpoptions" || c.program == "ipptool" || c.program == "QPrinterInfo")
            papier << c.program;
        if (c.program == "lp" && (remis.isEmpty() || remis.last() != c.args.value(1)))
            remis << c.args.value(1);  // a queue's jobs in a row (drawer pulse, receipt) once
    }
    EXPECT_EQ(papier, QStringList());
    EXPECT_EQ(fenetre, QStringList());
    EXPECT_EQ(remis, QStringList({"Laser", "Ticket80", "Laser", "Ticket80"}));  // in the order printed
    EXPECT_TRUE(pdfsGardes().isEmpty());
}

// The driver's own dimensions, as Qt's CUPS support reads them, where ipptool is missing.
TEST_F(PrintCupsTest, TheDriversDimensionsGiveTheRollToo)
{
    ASSERT_TRUE(cups->addQueue("Bon80", "Caisse", piloteRouleau("R80"), true));
    const QueuePaper pilote = CupsPaper::ofDriver("Bon80");
    if (!pilote.sizeMm.isValid())
        GTEST_SKIP() << "Qt's CUPS support does not reach the test's daemon here";
    EXPECT_EQ(pilote.media, "R80");
    EXPECT_NEAR(pilote.sizeMm.width(), 80.08, 0.1);
    EXPECT_NEAR(pilote.sizeMm.height(), 297.04, 0.1);
    EXPECT_TRUE(pilote.a4Offered);
}

// No daemon needed: a print service that does not answer is said as such.
class PrintServiceDownTest : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        m_etait = qEnvironmentVariableIsSet("CUPS_SERVER");
        m_avant = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", PrivateCups::deadServer().toLatin1());
        Printer::useSystemPrinterList();
        usePrinterDevices();
    }
    void TearDown() override
    {
        Printer::waitForJobs();
        m_etait ? qputenv("CUPS_SERVER", m_avant) : qunsetenv("CUPS_SERVER");
        forgetPrintServiceSilence();
        usePrinterRecorder();
        Printer::setInstalledPrintersForTest(defaultPrinters());
        ShopFixture::TearDown();
    }
    bool m_etait = false;
    QByteArray m_avant;
};

TEST_F(PrintServiceDownTest, AnUnreachablePrintServiceIsNotSaidAsNoPrinterInstalled)
{
    dlg().expectMsgBox(vbOK, "Le service d'impression ne répond pas");
    ChoisitImprimante(glb().GlbImprimanteLoc);
    EXPECT_TRUE(printer().isPdf());
    printer().Print("Contrat");
    printer().EndDoc();
    EXPECT_EQ(QDir(root() + "/printouts").entryList({"*.pdf"}, QDir::Files).size(), 1);
    EXPECT_FALSE(dlg().msgBoxTexts().join("").contains("Aucune imprimante installée"));
}

// A print server that takes the connection and never answers: the clerk is told within
// 15 s, naming the printer, and the document is kept; the next document is told at once.
TEST_F(PrintServiceDownTest, AServerThatNeverAnswersIsToldWithinFifteenSeconds)
{
    if (QStandardPaths::findExecutable("lpstat").isEmpty())
        GTEST_SKIP() << "the CUPS client programs are not installed (cups-client)";
    QTcpServer muet;  // the system takes the connections; nobody reads or answers them
    ASSERT_TRUE(muet.listen(QHostAddress::LocalHost, 0));
    qputenv("CUPS_SERVER", "127.0.0.1:" + QByteArray::number(muet.serverPort()));
    Printer::useSystemPrinterList();
    usePrinterDevices();
    const QString dossier = root() + "/printouts";
    for (int document = 1; document <= 2; ++document) {
        SCOPED_TRACE(document);
        dlg().expectMsgBox(vbOK, "l'imprimante Velmora Laser n'est pas joignable");
        QElapsedTimer t;
        t.start();
        ChoisitImprimante(glb().GlbImprimanteLoc);
        printer().Print("Contrat");
        printer().EndDoc();
        Printer::waitForJobs();
        EXPECT_LT(t.elapsed(), document == 1 ? 15000 : 1000);
        EXPECT_EQ(QDir(dossier).entryList({"*.pdf"}, QDir::Files).size(), document);
        EXPECT_TRUE(dlg().msgBoxTexts().last().contains(QDir::toNativeSeparators(dossier)));
    }
}

}  // namespace
