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

}  // namespace
