#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/FileWrite.h"
#include <cerrno>
#include "platform/IniFile.h"
#include "platform/PrintFaces.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Sound.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "PdfCheck.h"

namespace {

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WinPath::setRoot(dir.path());
        dlg = &useScriptedDialogs();
        Printer::setInstalledPrintersForTest({"Laser A4 Office", "Ticket 80"});
        rec = &usePrinterRecorder();
        Clock::setFixed(QDateTime(QDate(2024, 12, 10), QTime(14, 5, 30)));
    }
    void TearDown() override
    {
        EXPECT_TRUE(dlg->unexpected().isEmpty()) << dlg->unexpected().join(" | ").toStdString();
        EXPECT_TRUE(dlg->remaining().isEmpty()) << dlg->remaining().join(" | ").toStdString();
        usePrinterDevices();
        Printer::useSystemPrinterList();
        Clock::useSystem();
    }
    QTemporaryDir dir;
    ScriptedDialogs* dlg = nullptr;
    PrinterRecorder* rec = nullptr;
};

TEST_F(PrinterTest, ChoisitImprimanteTakesTheQueueBestMatchingTheDeviceName)
{
    struct Case {
        QStringList installed;
        QString text;
        QString chosen;  // "" = the PDF file
    } cases[] = {
        {{"Laser A4 Office", "Ticket 80"}, "Ticket 80,DRV,LPT1:", "Ticket 80"},
        {{"Laser A4 Office", "Ticket 80"}, "Laser,x,y", "Laser A4 Office"},
        {{"Laser A4 Office", "Ticket 80"}, "laser,x,y", "Laser A4 Office"},  // without regard to case
        {{"Laser A4 Office", "Ticket 80"}, "Ticket 80,  ", "Ticket 80"},  // bare name with ",  " appended
        {{"Laser A4 Office", "Laser A3"}, "Laser,DRV,LPT1:", "Laser A3"},  // two match: fewest words besides
        {{"Laser A4 Office", "Laser A3"}, "Las,DRV,LPT1:", ""},            // a piece of a word is no match
        {{"Laser A4 Office", "Ticket 80"}, "Ticket", "Ticket 80"},     // no comma: the whole text
        {{"Laser A4 Office", "Ticket 80"}, ",DRV,LPT1:", ""},          // empty device name
        {{"Laser A4 Office", "Ticket 80"}, "", ""},
        {{"Laser [A4] Office"}, "[A4]", "Laser [A4] Office"},          // pattern characters literal
    };
    for (const Case& c : cases) {
        Printer::setInstalledPrintersForTest(c.installed);
        usePrinterRecorder();
        printer().selectDevice(c.installed.first());
        ChoisitImprimante(c.text);
        EXPECT_EQ(printer().DeviceName(), c.chosen) << c.text.toStdString();
        EXPECT_EQ(printer().isPdf(), c.chosen.isEmpty()) << c.text.toStdString();
    }
}

TEST_F(PrinterTest, DocumentsGoToThePrinterCurrentWhenTheyStart)
{
    ChoisitImprimante("Ticket 80,DRV,LPT1:");
    printer().Print("ticket");
    ChoisitImprimante("Laser,x,y");  // ends the ticket before switching
    printer().Print("contrat");
    printer().EndDoc();
    ASSERT_EQ(rec->documents().size(), 2);
    EXPECT_EQ(rec->documents().at(0).printer, "Ticket 80");
    EXPECT_TRUE(rec->documents().at(0).ended);
    EXPECT_EQ(rec->documents().at(0).pages.at(0).textList(), QStringList{"ticket"});
    EXPECT_EQ(rec->documents().at(1).printer, "Laser A4 Office");
    EXPECT_EQ(rec->documents().at(1).pages.at(0).textList(), QStringList{"contrat"});
}

TEST_F(PrinterTest, EcritImprimanteDefautWritesTheDeviceKeyOfWinIni)
{
    QDir().mkpath(WinPath::windowsFolder());
    EcritImprimanteDefaut("Laser A4 Office,DRV,LPT2:");
    EcritImprimanteDefaut("Ticket 80,DRV,LPT1:");
    EXPECT_EQ(IniFile::readProfileString("win.ini", "windows", "device"), "Ticket 80,DRV,LPT1:");
}

TEST_F(PrinterTest, RecordedPageKeepsPositionsFontsAndTheLineAdvance)
{
    Printer& p = printer();
    p.setFontName("Arial");
    p.setFontSize(10);
    p.setCurrentX(500);
    p.setCurrentY(1000);
    p.Print("Contrat n°  : ", false);
    p.setFontBold(true);
    p.Print("1234");
    const double lineHeight = p.TextHeight();
    p.Print();  // an empty line only moves down
    p.Print("a\r\nb");
    p.Line(100, 2000, 5000, 2000);
    p.NewPage();
    p.Print("page 2");
    p.EndDoc();

    const PrintedDocument& doc = rec->last();
    ASSERT_EQ(doc.pages.size(), 2);
    const PrintedPage& p1 = doc.pages.at(0);
    EXPECT_EQ(p1.textList(), (QStringList{"Contrat n°  : ", "1234", "a", "b"}));
    const PrintedText& label = p1.texts.at(0);
    const PrintedText& number = p1.texts.at(1);
    EXPECT_DOUBLE_EQ(label.x, 500);
    EXPECT_DOUBLE_EQ(label.y, 1000);
    EXPECT_FALSE(label.font.bold);
    // Print with ";" stays on the line, just after the text.
    EXPECT_DOUBLE_EQ(number.x, 500 + PrinterRecorder::textWidth("Contrat n°  : ", label.font));
    EXPECT_DOUBLE_EQ(number.y, 1000);
    EXPECT_TRUE(number.font.bold);
    // A finished line returns to the left edge one text height lower; the empty Print too.
    EXPECT_DOUBLE_EQ(p1.texts.at(2).x, 0);
    EXPECT_DOUBLE_EQ(p1.texts.at(2).y, 1000 + 2 * lineHeight);
    EXPECT_DOUBLE_EQ(p1.texts.at(3).y, 1000 + 3 * lineHeight);
    ASSERT_EQ(p1.lines.size(), 1);
    EXPECT_DOUBLE_EQ(p1.lines.at(0).x2, 5000);
    EXPECT_DOUBLE_EQ(doc.pages.at(1).texts.at(0).y, 0);
    EXPECT_EQ(p.Page(), 0);
}

TEST_F(PrinterTest, ControlFontSendsDeviceCommandsInsteadOfText)
{
    resetGlobals();
    glb().GlbImprimanteCaisse = "Ticket 80,DRV,LPT1:";  // the till printer takes the drawer pulse
    ChoisitImprimante("Ticket 80,DRV,LPT1:");
    Printer& p = printer();
    p.setFontSize(10);
    p.setFontName("control");
    p.Print("B");
    p.setFontName("16 cpi");
    p.Print("QUITTANCE");
    p.EndDoc();
    const PrintedPage& page = rec->last().pages.at(0);
    EXPECT_EQ(page.textList(), QStringList{"QUITTANCE"});
    ASSERT_EQ(page.raws.size(), 1);
    EXPECT_EQ(page.raws.at(0).text, "B");
    EXPECT_EQ(page.raws.at(0).bytes, QByteArray("\x1b\x70\x00\x19\xfa", 5));
    // The command line still takes its line, as the printed character did.
    EXPECT_DOUBLE_EQ(page.texts.at(0).y, PrinterRecorder::lineHeight(PrinterFont{"control", 10}));
    EXPECT_DOUBLE_EQ(p.TextWidth("ABCDEFGH"), 720);  // 16 characters an inch
    resetGlobals();
}

TEST_F(PrinterTest, FontAndOrientationStayWithTheirPrinter)
{
    ChoisitImprimante("Ticket 80,DRV,LPT1:");
    printer().setFontName("16 cpi");
    ChoisitImprimante("Laser,x,y");
    printer().setOrientation(vbPRORLandscape);
    EXPECT_EQ(printer().FontName(), "Arial");
    EXPECT_GT(printer().Width(), printer().Height());
    ChoisitImprimante("Ticket 80,DRV,LPT1:");
    EXPECT_EQ(printer().FontName(), "16 cpi");
    EXPECT_EQ(printer().Orientation(), vbPRORPortrait);
}

TEST_F(PrinterTest, UnmatchedPrinterWritesAPdfUnderTheRootAndSaysWhere)
{
    usePrinterDevices();
    ChoisitImprimante("Nowhere 3000,DRV,LPT1:");
    ASSERT_TRUE(printer().isPdf());
    dlg->expectMsgBox(vbOK, "printouts");
    printer().setFontSize(12);
    printer().Print("Quittance");
    printer().Line(0, 600, 4000, 600);
    printer().EndDoc();

    const QString file = dir.path() + "/printouts/2024-12-10_14-05-30.pdf";
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_GT(QFileInfo(file).size(), 500);
    ASSERT_EQ(dlg->prompts().size(), 1);
    EXPECT_TRUE(dlg->prompts().at(0).prompt.contains(QDir::toNativeSeparators(file)));

    // A second document in the same second gets a name of its own; a killed one leaves no file.
    dlg->expectMsgBox(vbOK);
    printer().Print("Copie");
    printer().EndDoc();
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/printouts/2024-12-10_14-05-30-2.pdf"));
    printer().Print("Annulé");
    printer().KillDoc();
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/printouts/2024-12-10_14-05-30-3.pdf"));
}

TEST_F(PrinterTest, APdfTheDiskRefusesLeavesNoFileAndSaysWhich)
{
    usePrinterDevices();
    ChoisitImprimante("Nowhere 3000,DRV,LPT1:");
    ASSERT_TRUE(printer().isPdf());
    FileWrite::failForTest(ENOSPC);
    const QString file = dir.path() + "/printouts/2024-12-10_14-05-30.pdf";
    dlg->expectMsgBox(vbOK, QDir::toNativeSeparators(file));
    printer().Print("Quittance");
    printer().EndDoc();
    FileWrite::failForTest(0);
    EXPECT_TRUE(QDir(dir.path() + "/printouts").entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(PrinterTest, JoueSonClosesTheLastSoundAndPlaysFromTheSoundFolder)
{
    resetGlobals();
    glb().GlbEmplacementProgramme = "c:\\userdat\\magasin\\zaririon";
    QDir().mkpath(dir.path() + "/c/userdat/magasin/zaririon/son");
    Sound::setTestMode(true);
    Sound::clearRequests();
    JoueSon("intro.wav");
    JoueSon("quit.wav");
    const QString folder = dir.path() + "/c/userdat/magasin/zaririon/son/";
    EXPECT_EQ(Sound::commands(),
              (QStringList{"close", "play " + folder + "intro.wav", "close", "play " + folder + "quit.wav"}));
    Sound::setTestMode(false);
    Sound::clearRequests();
    resetGlobals();
}

}  // namespace

TEST_F(PrinterTest, DrawerPulseAloneWritesNoPdfAndSaysSo)
{
    usePrinterDevices();
    ChoisitImprimante("Nowhere Ticket,DRV,LPT1:");
    ASSERT_TRUE(printer().isPdf());
    dlg->expectMsgBox(vbOK, "tiroir-caisse n'est pas ouvert");
    printer().setFontName("control");
    printer().Print("B");
    printer().EndDoc();
    EXPECT_FALSE(QDir(dir.path() + "/printouts").exists() &&
                 !QDir(dir.path() + "/printouts").entryList({"*.pdf"}, QDir::Files).isEmpty());
    // A document with nothing drawn is no page either, and nothing is said.
    printer().setFontName("Arial");
    printer().Print();
    printer().EndDoc();
    EXPECT_TRUE(QDir(dir.path() + "/printouts").entryList({"*.pdf"}, QDir::Files).isEmpty());
}

// The program words the printer's notices in the clerk's language: a German clerk reads
// German, also when the till printer is missing.
TEST_F(PrinterTest, PrinterNoticesInTheClerksLanguage)
{
    usePrinterDevices();
    InstalleAvisPolicesImpression();
    glb().GlbDecalageLangue = 1000;
    ChoisitImprimante("Nowhere Ticket,DRV,LPT1:");
    dlg->expectMsgBox(vbOK, "die Kassenschublade ist nicht geöffnet");
    printer().setFontName("control");
    printer().Print("B");
    printer().EndDoc();
    ASSERT_EQ(dlg->prompts().size(), 1);
    EXPECT_EQ(dlg->prompts().first().title, "Drucken");
    resetGlobals();
}

TEST_F(PrinterTest, NewPageByItselfAtTheBottomAndNothingPastTheRightEdge)
{
    rec->setPaperSize(4000, 2000);
    Printer& p = printer();
    p.setFontName("Arial");
    p.setFontSize(10);  // 230 twips a line, 100 a character
    for (int i = 0; i < 20; ++i)
        p.Print(QString("Ligne %1").arg(i));
    p.setCurrentX(3500);
    p.Print("ABCDEFGH");
    p.EndDoc();
    const PrintedDocument& d = rec->last();
    // 8 lines of 230 twips fit in 2000; the ninth starts a page at the top.
    ASSERT_EQ(d.pages.size(), 3);
    EXPECT_EQ(d.pages[0].texts.size(), 8);
    EXPECT_EQ(d.pages[1].texts.first().text, "Ligne 8");
    EXPECT_EQ(d.pages[1].texts.first().y, 0);
    EXPECT_EQ(d.pages[2].texts.last().text, "ABCDE");
    EXPECT_EQ(d.pages[2].texts.last().x, 3500);

    // Fitting and wrapping measure in the current font.
    EXPECT_EQ(p.Fit("ABCDEFGH", 450), "ABCD");
    EXPECT_EQ(p.Wrap("Le matériel cassé est facturé", 1200),
              QStringList({"Le matériel", "cassé est", "facturé"}));
    EXPECT_EQ(p.Wrap("ABCDEFGHIJKLMNOP", 500), QStringList({"ABCDE", "FGHIJ", "KLMNO", "P"}));
    EXPECT_EQ(p.Wrap("A\r\nB", 500), QStringList({"A", "B"}));
}

TEST_F(PrinterTest, PlacedItemsPastTheBottomShareTheNewPage)
{
    rec->setPaperSize(4000, 2000);
    Printer& p = printer();
    p.setFontName("Arial");
    p.setFontSize(10);  // 230 twips a line
    p.setCurrentY(1000);
    p.Print("Haut");
    // Two items of one line placed below the bottom, then a rule and the next line.
    for (double x : {0.0, 2000.0}) {
        p.setCurrentX(x);
        p.setCurrentY(1900);
        p.Print("Bas");
    }
    p.Line(0, 2200, 1000, 2200);
    p.setCurrentY(2300);
    p.Print("Suite");
    p.EndDoc();
    const PrintedDocument& d = rec->last();
    ASSERT_EQ(d.pages.size(), 2);
    ASSERT_EQ(d.pages[1].texts.size(), 3);
    EXPECT_EQ(d.pages[1].texts[0].y, 0);
    EXPECT_EQ(d.pages[1].texts[1].y, 0);
    EXPECT_EQ(d.pages[1].texts[1].x, 2000);
    EXPECT_EQ(d.pages[1].lines.value(0).y1, 300);
    EXPECT_EQ(d.pages[1].texts[2].y, 400);
}

// The faces the layouts name are drawn with the metric-compatible Liberation faces, a face of
// the shop's own choosing as it is installed; a face the machine lacks is said once a run,
// with the face drawn in its place, and never silently replaced.
TEST_F(PrinterTest, PrintFacesAreTheLiberationTwinsAndAMissingFaceIsSaidOnce)
{
    const struct {
        const char* name;
        const char* family;
    } cases[] = {{"Arial", "Liberation Sans"},        {"times new roman", "Liberation Serif"},
                 {"Courier New", "Liberation Mono"},  {"Univers", "Liberation Sans"},
                 {"16 cpi", "Liberation Mono"},       {"DejaVu Sans", "DejaVu Sans"}};
    for (const auto& c : cases)
        EXPECT_EQ(PrintFaces::family(c.name).toStdString(), c.family) << c.name;
    PrinterFont douze;
    douze.name = "12 cpi";
    EXPECT_DOUBLE_EQ(PrintFaces::font(douze).pointSizeF(), 10.0);  // 12 characters an inch

    PrintFaces::resetSaid();
    InstalleAvisPolicesImpression();
    dlg->expectMsgBox(vbOK, "Garamond");
    for (int document = 0; document < 2; ++document) {
        const QStringList pdf = printToPdf(dir.path(), *dlg, 1, [] {
            printer().setFontName("Garamond");
            printer().Print("Facture");
        });
        EXPECT_EQ(pdf.size(), 1);
    }
    const QStringList boites = dlg->msgBoxTexts();
    ASSERT_EQ(boites.size(), 3);  // the face once, then the two files
    EXPECT_TRUE(boites.first().contains("Liberation Sans")) << boites.first().toStdString();
}
