// The receipt of a posting and the cash drawer.
#include "CaisseFixture.h"
#include "PdfCheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "platform/MaskedEdit.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

// Receipt tests with the shop's header fields padded to fixed widths, so each line of the kept
// copy can be compared character for character.
class CaisseTicketTest : public CaisseFixture {
protected:
    void SetUp() override
    {
        CaisseFixture::SetUp();
        Globals& g = glb();
        // The name is padded to 25 columns; a test mark, when set, follows right after them.
        g.GlbNomPlace = QStringLiteral("Sport Velmora").leftJustified(25, ' ');
        g.GlbEmail = "info@velmora.ch";
        g.GlbTelephone = "027 123 45 67";
        g.GlbLieu = "Verbier";
        g.GlbNumTVA = QStringLiteral("CHE-1").leftJustified(20, ' ');
        g.GlbMsgCaisse = QStringLiteral("Merci").leftJustified(20, ' ');
        g.GlbPoliceTicket = "16 cpi";
        g.GlbPoliceTicketBig = "8 cpi";
        // The ticket printer's device is the part before the first comma. After a receipt,
        // printer() is expected back on GlbImprimanteLoc's device.
        g.GlbImprimanteCaisse = "Velmora Ticket,winspool,Ne01:";
        g.GlbImprimanteLoc = "Velmora Laser,winspool,Ne00:";
        // This is a placeholder copy that only a printed receipt replaces.
        g.GlbDernierTicket = "ancien";
    }
    // Returns the kept copy of the last receipt, one string per line, since lines are separated by
    // carriage returns.
    QStringList copie() const { return glb().GlbDernierTicket.split(QChar(13)); }
};

TEST_F(CaisseTicketTest, ReceiptOfASaleAndItsCopy)
{
    glb().GlbTotalDeduction = 1;
    glb().GlbOuvertureCaisse = 1;
    Caisse& w = open();
    ajoute("2", "Skis (12)", "10.00", "10");
    w.ListDesc->item(0)->setText("Rossi, Hero");
    w.Text1->setText("Dupont");
    w.Text2->setText("Jean");
    w.MontantRecu->setText("20");
    w.Command2_Click();

    // Every amount line is 33 columns wide: a 12-character label, spaces, then the amount, e.g. 12
    // + 16 + "20.00" = 33. Two at 10.00 less 10 % give 18.00 after a 2.00 deduction, and 20
    // received leaves 2.00 back.
    const QString R = QString(QChar(13));
    const QString attendu =
        "Sport Velmora            " + R + "" + R + "info@velmora.ch" + R + "027 123 45 67" + R + " " + R +
        "Verbier, le 12.12.2026 10.00.00" + R + "Quittance" + R + "" + R + "Dupont Jean" + R +
        "" + R + "TVA N° : CHE-1" + QString(15, ' ') + R + QString(33, '-') + R + "02 Skis (12)" +
        QString(12, ' ') + R + "   Prix Pce : 10.00" + QString(9, ' ') + "18.00" + R + QString(20, ' ') + QString(13, '-') + R +
        "Total net : " + QString(16, ' ') + "20.00" + R + "-Déduction: " + QString(17, ' ') + "2.00" + R + QString(20, ' ') +
        QString(13, '-') + R + "" + R + "Total      :" + QString(16, ' ') + "18.00" + R + QString(20, ' ') + QString(13, '=') +
        R + "" + R + "Total recu :" + QString(16, ' ') + "20.00" + R + "Total rend.:" + QString(17, ' ') + "2.00" + R + "" + R +
        "Paiement : Cash" + R + "" + R + "Merci" + QString(15, ' ') + R + " " + R + " " + R;
    EXPECT_EQ(glb().GlbDernierTicket, attendu);
    // Posting formats the amount received.
    EXPECT_EQ(w.MontantRecu->Text(), "20.00");

    const auto& docs = printed().documents();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs[0].printer, "Velmora Ticket");
    ASSERT_FALSE(docs[0].pages.isEmpty());
    // One raw item on the first page opens the drawer; its text is the pulse sent with the
    // receipt.
    ASSERT_EQ(docs[0].pages[0].raws.size(), 1);  // the drawer pulse
    EXPECT_EQ(docs[0].pages[0].raws[0].text, "B");
    const QStringList t = docs[0].pages[0].textList();
    // The article's description is printed indented under its line but is absent from the kept
    // copy.
    EXPECT_TRUE(t.contains("   Rossi, Hero"));  // printed, not copied
    EXPECT_EQ(printer().DeviceName(), "Velmora Laser");
}

// A sale that has an invoice prints its number in the customer block; one without (the
// till's "0") prints no invoice line, as above.
TEST_F(CaisseTicketTest, InvoiceLineOnlyForASaleWithAnInvoice)
{
    Caisse& w = open();
    ajoute("1", "Divers", "10", "0");
    w.Text1->setText("Dupont");
    w.MontreNumFacture(42);
    w.Command2_Click();
    const QStringList c = copie();
    // The customer line is surname, space, first name, so with no first name it ends in a space;
    // the invoice number follows on the next line.
    const qsizetype client = c.indexOf("Dupont ");
    ASSERT_GE(client, 0) << c.join("|").toStdString();
    EXPECT_EQ(c.value(client + 1), "Facture : 42");
}

TEST_F(CaisseTicketTest, NoReceiptStillOpensTheDrawer)
{
    glb().GlbTicketAuto = 0;
    glb().GlbOuvertureCaisse = 1;
    Caisse& w = open();
    ajoute("1", "Divers", "10", "0");
    dlg().expectMsgBox(vbNo, "Voulez-vous une quittance");
    w.Command2_Click();
    // Declining the receipt leaves the previous copy untouched, yet one document is still printed,
    // holding only the drawer's raw item.
    EXPECT_EQ(glb().GlbDernierTicket, "ancien");
    const auto& docs = printed().documents();
    ASSERT_EQ(docs.size(), 1);
    ASSERT_EQ(docs[0].pages.size(), 1);
    EXPECT_EQ(docs[0].pages[0].raws.size(), 1);
    EXPECT_TRUE(docs[0].pages[0].texts.isEmpty());
}

TEST_F(CaisseTicketTest, OptionalLinesOfTheTotalsBlock)
{
    glb().GlbTotalDeduction = 1;
    Caisse& w = open();
    ajoute("1", "Divers", "10", "0");
    w.Text2->setText("Jean");  // a first name alone adds no customer lines
    // Zero received prints neither the received nor the change line, and it leaves the box
    // unformatted, unlike the 20.00 of a sale with change.
    w.MontantRecu->setText("0");
    w.Command2_Click();
    const QStringList c = copie();
    // The net and deduction lines appear only when there is a discount, even with
    // GlbTotalDeduction set.
    EXPECT_FALSE(c.join("|").contains("Total net"));
    EXPECT_FALSE(c.join("|").contains("Jean"));
    EXPECT_FALSE(c.join("|").contains("Total recu"));
    EXPECT_FALSE(c.join("|").contains("Facture"));
    EXPECT_EQ(w.MontantRecu->Text(), "0");
}

TEST_F(CaisseTicketTest, ReceiptShowsTheChangeOfTheFinalTotal)
{
    Caisse& w = open();
    ajoute("1", "Divers", "50", "0");
    // The amount received is typed before the second line, yet change is worked on the final
    // total: 100.00 − (50 + 30) = 20.00.
    w.MontantRecu->setText("100");
    ajoute("1", "Divers", "30", "0");
    w.Command2_Click();
    const QStringList c = copie();
    EXPECT_TRUE(c.contains("Total      :" + QString(16, ' ') + "80.00"));
    EXPECT_TRUE(c.contains("Total recu :" + QString(15, ' ') + "100.00"));
    EXPECT_TRUE(c.contains("Total rend.:" + QString(16, ' ') + "20.00"));
}

TEST_F(CaisseTicketTest, AmountLineWidth)
{
    // The amount is right-aligned to column 33: 12 + 15 + 6 = 33. Twenty digits leave one space;
    // twenty-one fill the line and no space is put.
    EXPECT_EQ(Caisse::LigneMontant("Total      :", "125.50"), "Total      :" + QString(15, ' ') + "125.50");
    EXPECT_EQ(Caisse::LigneMontant("Total      :", QString(20, '9')), "Total      : " + QString(20, '9'));
    EXPECT_EQ(Caisse::LigneMontant("Total      :", QString(21, '9')), "Total      :" + QString(21, '9'));
}

TEST_F(CaisseTicketTest, TestMarkFollowsTheShopName)
{
    glb().GlbMentionTest = " TEST ";
    Caisse& w = open();
    ajoute("1", "Divers", "10", "0");
    w.Command2_Click();
    // The mark goes straight after the 25-column name, making 25 + 6 = 31 characters.
    EXPECT_EQ(copie()[0], "Sport Velmora             TEST ");
}

TEST_F(CaisseTicketTest, TwentyLinesToADocument)
{
    int pauses = 0;
    // pauseTicket() gives the replaceable wait used between documents; stubbing it counts the
    // waits without sleeping.
    Caisse::pauseTicket() = [&](int ms) {
        EXPECT_EQ(ms, 5184);
        ++pauses;
    };
    Caisse& w = open();
    for (int i = 0; i < 45; ++i)
        ajoute("1", "Divers", "1", "0");
    w.Command2_Click();
    const auto& docs = printed().documents();
    // 45 lines print as three documents holding 20, 21 and 4 lines, with one pause between each
    // two documents.
    ASSERT_EQ(docs.size(), 3);
    EXPECT_EQ(pauses, 2);
    auto lignesDe = [](const PrintedDocument& d) {
        int n = 0;
        for (const PrintedPage& p : d.pages)
            for (const QString& t : p.textList())
                n += t.startsWith("01 Divers") ? 1 : 0;
        return n;
    };
    EXPECT_EQ(lignesDe(docs[0]), 20);
    EXPECT_EQ(lignesDe(docs[1]), 21);
    EXPECT_EQ(lignesDe(docs[2]), 4);
}

TEST_F(CaisseTicketTest, AmountLinePostingReceipt)
{
    Caisse& w = open();
    ajoute("1", "Divers", "80", "0");
    // A deposit line of 50 is added beside the 80 sale line, the totals are recomputed, and the
    // sale is posted directly.
    w.AjouteLigne(1, "Acompte", 50, 0, 50, " ", "Acompte", 0);
    w.CalculeTotauxCaisse();
    ASSERT_TRUE(w.EnregistreVente(2, "50.00", 1, 1));
    const QStringList c = copie();
    // The receipt shows the deposit line at 33 columns (10 + 18 + 5) and totals 50.00; its copy
    // ends with one more carriage return than a sale's receipt.
    EXPECT_TRUE(c.contains("01 Acompte" + QString(18, ' ') + "50.00"));
    EXPECT_TRUE(c.contains("Total      :" + QString(16, ' ') + "50.00"));
    EXPECT_TRUE(c.contains("Paiement : Cash"));
    EXPECT_TRUE(glb().GlbDernierTicket.endsWith(QStringLiteral("Merci") + QString(15, ' ') + "\r \r \r\r"));
}

// The receipt of a sale as the printer writes it (a PDF, no ticket printer being installed):
// the drawer cannot open, which is said, and the receipt itself is clean.
TEST_F(CaisseTicketTest, ReceiptAsPdfWithoutTicketPrinter)
{
    // The test needs pdftotext to read the PDF back and is skipped otherwise.
    if (!pdfToolsPresent())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/setup.sh installs it";
    glb().GlbTotalDeduction = 1;
    glb().GlbOuvertureCaisse = 1;
    Caisse& w = open();
    ajoute("2", "Skis (12)", "10.00", "10");
    w.ListDesc->item(0)->setText("Rossignol Experience 80 Carbon");
    w.Text1->setText("Dupont");
    w.Text2->setText("Jean");
    w.MontantRecu->setText("20");
    // With no ticket printer the drawer pulse cannot go out, and a message box says so before the
    // receipt prints.
    dlg().expectMsgBox(vbOK, "tiroir-caisse n'est pas ouvert");
    // The posting's print goes to one PDF file. Its pages must show no layout fault and contain
    // the receipt heading, with the long description included.
    const QStringList fichiers = printToPdf(root(), dlg(), 1, [&] { w.Command2_Click(); });
    ASSERT_EQ(fichiers.size(), 1);
    const QList<PdfPage> pages = pdfPages(fichiers.first());
    EXPECT_EQ(pdfLayoutFaults(pages).join("\n").toStdString(), "");
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.first().texts().contains("Quittance"));
}
