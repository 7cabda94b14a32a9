#include "PdfCheck.h"
#include "ResultatsFixture.h"
#include "platform/ScriptedDialogs.h"
#include "platform/IniFile.h"
#include "platform/Printer.h"
#include "reports/DernierTicket.h"
#include "core/Globals.h"

namespace {

using DernierTicketTest = ResultatsTest;

QString imprimanteDefaut()
{
    return IniFile::readProfileString(QStringLiteral("win.ini"), QStringLiteral("windows"), QStringLiteral("device"));
}

TEST_F(DernierTicketTest, CopyOfTheLastReceiptThenBackToTheNormalPrinter)
{
    // Nothing printed yet in this run: nothing happens.
    MnuDernierTicket_Click(menu());
    EXPECT_TRUE(printed().documents().isEmpty());

    glb().GlbDernierTicket = "Velmora Sports\r\rQuittance\rTotal 12.50\r";
    MnuDernierTicket_Click(menu());
    const PrintedDocument& doc = printed().last();
    EXPECT_EQ(doc.printer, "Velmora Ticket");
    EXPECT_TRUE(doc.ended);
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_EQ(doc.pages.first().textList(), QStringList({"Copie", "Velmora Sports", "Quittance", "Total 12.50"}));
    // "Copie" leaves an empty line, and each kept line starts a printed line of its own.
    const auto& t = doc.pages.first().texts;
    EXPECT_GT(t.at(1).y - t.at(0).y, t.at(2).y - t.at(1).y - 1);
    EXPECT_EQ(t.at(0).font.name, glb().GlbPoliceTicket);
    EXPECT_EQ(imprimanteDefaut(), glb().GlbImprimanteLoc);
    EXPECT_EQ(glb().GlbDernierTicket, "Velmora Sports\r\rQuittance\rTotal 12.50\r");
}

// Reprinted on a roll narrower than the receipt's 33 columns at its size (the recorder draws
// a character half its size wide): the font shrinks so the amount line prints whole; a text
// wider still wraps at its blanks.
TEST_F(DernierTicketTest, TheCopyFitsANarrowRoll)
{
    printed().setPaperSize(2721, 16838);  // 48 mm
    const QString total = QString("Total      :") + QString(15, ' ') + "125.50";
    glb().GlbDernierTicket = "Velmora Sports\rinfo@sport-velmora.ch, Verbier et Martigny\r" + total + "\r";
    MnuDernierTicket_Click(menu());
    const PrintedPage& page = printed().last().pages.first();
    EXPECT_EQ(page.textList(), QStringList({"Copie", "Velmora Sports", "info@sport-velmora.ch, Verbier et",
                                            "Martigny", total}));
    for (const PrintedText& t : page.texts) {
        EXPECT_EQ(t.font.size, 8) << t.text.toStdString();
        EXPECT_LE(PrinterRecorder::textWidth(t.text, t.font), 2721) << t.text.toStdString();
    }
}

TEST_F(DernierTicketTest, BothDrawerCommandsSendTheSameOutput)
{
    for (auto commande : {&Command3_Click, &MnuOuvTiroirCaisse_Click}) {
        printed().clear();
        commande(menu());
        const PrintedDocument& doc = printed().last();
        EXPECT_EQ(doc.printer, "Velmora Ticket");
        EXPECT_TRUE(doc.ended);
        ASSERT_EQ(doc.pages.size(), 1);
        const PrintedPage& p = doc.pages.first();
        ASSERT_EQ(p.raws.size(), 1);
        EXPECT_EQ(p.raws.first().text, "B");
        EXPECT_EQ(p.raws.first().font, "control");
        ASSERT_EQ(p.textList(), QStringList({"Open Drawer 1"}));
        EXPECT_EQ(p.texts.first().font.name, glb().GlbPoliceTicket);
        EXPECT_EQ(p.texts.first().font.size, 10);
        EXPECT_EQ(imprimanteDefaut(), glb().GlbImprimanteCaisse);
    }

    // Without a receipt font the text is not sent as drawer commands.
    glb().GlbPoliceTicket.clear();
    printed().clear();
    Command3_Click(menu());
    const PrintedPage& p = printed().last().pages.first();
    EXPECT_EQ(p.raws.size(), 1);
    EXPECT_EQ(p.textList(), QStringList({"Open Drawer 1"}));
}



// Without a receipt printer the drawer buttons write no page: the message says the drawer
// stays shut, and no PDF is left in the printouts.
TEST_F(DernierTicketTest, DrawerWithoutReceiptPrinterWritesNoPdf)
{
    for (auto commande : {&Command3_Click, &MnuOuvTiroirCaisse_Click}) {
        dlg().expectMsgBox(vbOK, "tiroir-caisse n'est pas ouvert");
        const QStringList fichiers = printToPdf(root(), dlg(), 0, [&] { commande(menu()); });
        EXPECT_TRUE(fichiers.isEmpty()) << fichiers.join(' ').toStdString();
    }
}

}  // namespace
