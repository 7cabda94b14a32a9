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
