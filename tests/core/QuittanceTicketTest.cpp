// The receipt on the ticket printer: the fonts the till's receipt sets and the contract
// payment's receipt leaves as the printer has them.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/Printer.h"
#include "core/Globals.h"
#include "core/QuittanceTicket.h"

namespace {

using QuittanceTicketTest = ShopFixture;

TEST_F(QuittanceTicketTest, TicketFontsOrThePrintersFont)
{
    Globals& g = glb();
    g.GlbNomPlace = "Sport Velmora";
    g.GlbPoliceTicket = "16 cpi";
    g.GlbPoliceTicketBig = "8 cpi";
    g.GlbFontCaisseSize = 11;
    struct Cas {
        bool policesTicket;
        QString nom, corps;
        double taille;
    };
    for (const Cas& k : {Cas{true, "8 cpi", "16 cpi", 11}, Cas{false, "Courier", "Courier", 10}}) {
        SCOPED_TRACE(k.policesTicket);
        printed().clear();
        printer().setFontName("Courier");
        printer().setFontSize(10);
        QuittanceTicket::Contenu c;
        c.policesTicket = k.policesTicket;
        c.articles = {{"01 Skis", {}, "10.00", "10.00"}};
        c.total = "10.00";
        c.paiement = "Cash";
        QuittanceTicket::Imprime(c);

        ASSERT_EQ(printed().documents().size(), 1);
        const QList<PrintedText>& t = printed().documents()[0].pages.at(0).texts;
        ASSERT_GT(t.size(), 2);
        EXPECT_EQ(t.first().text, "Sport Velmora" + QString(12, ' '));
        EXPECT_EQ(t.first().font.name, k.nom);
        for (int i = 1; i < t.size(); ++i) {
            EXPECT_EQ(t[i].font.name, k.corps) << t[i].text.toStdString();
            EXPECT_EQ(t[i].font.size, k.taille) << t[i].text.toStdString();
        }
        EXPECT_TRUE(g.GlbDernierTicket.startsWith("Sport Velmora" + QString(12, ' ') + "\r\r"));
    }
}

// On a narrow roll the ticket's font shrinks by half points until its 33 columns fit (the
// recorder draws a character half its size wide), never above the shop's size nor below 4
// points; the shop's name in a pitch font takes a finer pitch; its texts wrap at blanks.
TEST_F(QuittanceTicketTest, TheTicketFitsTheRollsWidth)
{
    Globals& g = glb();
    g.GlbNomPlace = "Sport Velmora";
    g.GlbMentionTest = "TEST";  // 29 characters in all: 5220 twips at 8 cpi
    g.GlbEmail = "info@sport-velmora.ch, Verbier et Martigny";  // 42 characters
    g.GlbPoliceTicket = "Courier New";
    g.GlbPoliceTicketBig = "8 cpi";
    g.GlbFontCaisseSize = 9;
    const struct {
        double largeur;  // twips
        double taille;
        const char* grande;
    } cas[] = {
        {11906, 9, "8 cpi"},  // A4: as the shop set it
        {4535, 9, "10 cpi"},  // 80 mm
        {2721, 8, "16 cpi"},  // 48 mm: 33 x 80 twips
        {1200, 4, "30 cpi"},  // too narrow to read: the smallest, the rest cut at the edge
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.largeur);
        printed().clear();
        printed().setPaperSize(k.largeur, 16838);
        QuittanceTicket::Contenu c;
        c.policesTicket = true;
        c.articles = {{"01 Skis (12)", {}, "1250.00", "1125.00"}};
        c.deduction = QuittanceTicket::Contenu::Deduction{"1250.00", "125.00"};
        c.total = "1125.00";
        c.rendu = QuittanceTicket::Contenu::Rendu{"1200.00", "75.00"};
        c.paiement = "Cash";
        QuittanceTicket::Imprime(c);

        ASSERT_EQ(printed().documents().size(), 1);
        const QList<PrintedText>& t = printed().documents()[0].pages.at(0).texts;
        ASSERT_GT(t.size(), 2);
        EXPECT_EQ(t.first().font.name, k.grande);
        QStringList textes;
        for (int i = 1; i < t.size(); ++i) {
            textes << t[i].text;
            EXPECT_EQ(t[i].font.size, k.taille) << t[i].text.toStdString();
            if (k.taille > 4) {
                EXPECT_LE(PrinterRecorder::textWidth(t[i].text, t[i].font), k.largeur) << t[i].text.toStdString();
            }
        }
        if (k.taille > 4) {
            for (const char* montant : {"1250.00", "1125.00", "125.00", "1200.00", "75.00"})
                EXPECT_FALSE(textes.filter(montant).isEmpty()) << montant;
            EXPECT_TRUE(textes.contains(QString("Total      :") + QString(14, ' ') + "1125.00"));
        }
        if (k.largeur == 2721) {
            EXPECT_TRUE(textes.contains("info@sport-velmora.ch, Verbier et"));
            EXPECT_TRUE(textes.contains("Martigny"));
        }
        EXPECT_TRUE(g.GlbDernierTicket.contains(g.GlbEmail + "\r"));  // the copy keeps it whole
    }
}

}  // namespace
