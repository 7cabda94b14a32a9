// The number texts of lists and exports, and the card mask every window shows and stores.
#include <gtest/gtest.h>

#include <limits>

#include <QComboBox>

#include "core/FCT.h"
#include "core/NumberText.h"

TEST(SharedHelpers, NumberTextsKeepTheirSignPlaceAndNeverAnExponent)
{
    const struct { double v; const char* simple; const char* signe; } cas[] = {
        {0, "0", " 0"},          {1234, "1234", " 1234"}, {-3, "-3", "-3"},
        {0.5, "0.5", " .5"},     {-0.25, "-0.25", "-.25"}, {12.75, "12.75", " 12.75"},
        {1e-7, "0.0000001", " .0000001"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(TexteNombre(c.v), QString::fromLatin1(c.simple)) << c.v;
        EXPECT_EQ(TexteNombreSigne(c.v), QString::fromLatin1(c.signe)) << c.v;
    }
    EXPECT_EQ(TexteNombre(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("0"));
}

// Whole numbers, the counts and amounts of the long lists, have a quick way to their text: it
// must give what the general writing gives, for every number on either side of its bounds.
TEST(SharedHelpers, SignedTextOfAWholeNumberIsTheGeneralOne)
{
    const auto general = [](double v) { return TexteNombre(v, FormeNombre{.placeDuSigne = true}); };
    const auto ajoute = [](double v) {
        QString t = QStringLiteral("\t");
        AjouteNombreSigne(t, v);
        return t;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double cas[] = {0.0, -0.0, 1, -1, 7, 10, 100, 1e5, 1e6, 123456, -987654321, 1e14, -1e14,
                          99999999999999, 999999999999999, -999999999999999, 1e15, -1e15, 1e15 + 2,
                          123456789012345678.0, 9007199254740993.0, 1e20, -1e300, 0.5, -0.5, 2.5, 1e15 - 0.5,
                          4503599627370495.5, 1e-300, inf, -inf, std::numeric_limits<double>::quiet_NaN()};
    for (const double v : cas) {
        EXPECT_EQ(TexteNombreSigne(v), general(v)) << v;
        EXPECT_EQ(ajoute(v), "\t" + general(v)) << v;
    }
    for (double v = 1; v < 1e16; v = v * 3 + 1) {
        EXPECT_EQ(TexteNombreSigne(v), general(v)) << v;
        EXPECT_EQ(TexteNombreSigne(-v), general(-v)) << -v;
        EXPECT_EQ(TexteNombreSigne(v + 0.25), general(v + 0.25)) << v + 0.25;
    }
    EXPECT_EQ(TexteNombreSigne(40001), " 40001");
    EXPECT_EQ(TexteNombreSigne(-0.0), " 0");
}

TEST(SharedHelpers, CardMaskKeepsTheLastFourDigitsAndTheLayout)
{
    EXPECT_EQ(MasqueCarte(QStringLiteral("4111 1111 1111 1234")), QStringLiteral("**** **** **** 1234"));
    EXPECT_EQ(MasqueCarte(QStringLiteral("1234")), QStringLiteral("1234"));
    EXPECT_EQ(MasqueCarte(QString()), QString());
    // Masking twice changes nothing: a stored masked number shown again stays the same.
    EXPECT_EQ(MasqueCarte(MasqueCarte(QStringLiteral("5500-0000-0000-0004"))), QStringLiteral("****-****-****-0004"));
}

TEST(SharedHelpers, TextShownInAListIsTypedOrChosen)
{
    QComboBox fixe;
    fixe.addItems({QStringLiteral("Mme"), QStringLiteral("M.")});
    MontreTexteListe(&fixe, QStringLiteral("M."));
    EXPECT_EQ(fixe.currentIndex(), 1);
    MontreTexteListe(&fixe, QStringLiteral("m."));  // no equal entry: nothing chosen
    EXPECT_EQ(fixe.currentIndex(), -1);
    QComboBox saisie;
    saisie.setEditable(true);
    MontreTexteListe(&saisie, QStringLiteral("Dr"));
    EXPECT_EQ(saisie.currentText(), QStringLiteral("Dr"));
}
