// The forms in which the windows write a number out: each keeps what its window always
// showed, printed or exported, also at zero, halves, tiny and huge values.
#include <gtest/gtest.h>

#include <limits>

#include <QLocale>

#include "core/NumberText.h"

namespace {

using Chiffres = FormeNombre::Chiffres;

const FormeNombre kSigneExact{.chiffres = Chiffres::Exacts, .placeDuSigne = true};
const FormeNombre kExactPoste{.chiffres = Chiffres::Exacts, .ecriture = FormeNombre::Ecriture::Poste};

}  // namespace

TEST(NumberForms, EachFormWritesAsItsWindowsDid)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double v;
        const char* montant;  // two decimals
        const char* quinze;   // 15 digits, exponent allowed
        const char* exact;    // read back the same
        const char* signe;    // read back the same, with the sign place
    } cas[] = {
        {0, "0.00", "0", "0", " 0"},
        {-0.0, "0.00", "0", "0", " 0"},
        {12.5, "12.50", "12.5", "12.5", " 12.5"},
        {-0.25, "-0.25", "-0.25", "-0.25", "-.25"},
        {-0.001, "-0.00", "-0.001", "-0.001", "-.001"},  // a minus before zero stays
        {0.125, "0.13", "0.125", "0.125", " .125"},   // an exact half goes up
        {2.675, "2.67", "2.675", "2.675", " 2.675"},  // stored just below the half
        {0.1 + 0.2, "0.30", "0.3", "0.30000000000000004", " .30000000000000004"},
        {1e-7, "0.00", "1e-07", "0.0000001", " .0000001"},
        {1e20, "100000000000000000000.00", "1e+20", "100000000000000000000", " 100000000000000000000"},
        {123456789012345678.0, "123456789012345680.00", "1.23456789012346e+17", "123456789012345680",
         " 123456789012345680"},
        {nan, "nan", "nan", "nan", " nan"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(TexteNombre(c.v, FormesNombre::Montant), QString::fromLatin1(c.montant)) << c.v;
        EXPECT_EQ(TexteNombre(c.v, FormesNombre::Quinze), QString::fromLatin1(c.quinze)) << c.v;
        EXPECT_EQ(TexteNombre(c.v, FormesNombre::Exact), QString::fromLatin1(c.exact)) << c.v;
        EXPECT_EQ(TexteNombre(c.v, kSigneExact), QString::fromLatin1(c.signe)) << c.v;
    }
    EXPECT_EQ(TexteNombre(-1.0 / 3, {.chiffres = Chiffres::Decimales, .decimales = 4}), QStringLiteral("-0.3333"));
    // The long-standing forms are the default and the sign place of that default.
    EXPECT_EQ(TexteNombre(1e-20, FormeNombre{}), QStringLiteral("0"));
    EXPECT_EQ(TexteNombre(nan, {.placeDuSigne = true}), QStringLiteral(" 0"));
}

TEST(NumberForms, TheWorkstationsWritingTakesItsMarkButNoThousandsSeparator)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TexteNombre(1234567.5, kExactPoste), QStringLiteral("1234567,5"));
    EXPECT_EQ(TexteNombre(-0.25, kExactPoste), QStringLiteral("-0,25"));
    // The other forms keep the point whatever the workstation.
    EXPECT_EQ(TexteNombre(1234567.5, FormesNombre::Montant), QStringLiteral("1234567.50"));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(TexteNombre(1234567.5, kExactPoste), QStringLiteral("1234567.5"));
}

TEST(NumberForms, TheSettingsTheCashResultsAndTheListsKeepTheirOwnForms)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const FormeNombre deuxAuMoins{.chiffres = Chiffres::Exacts, .decimalesMin = 2};
    const FormeNombre enClairTelQuel{.chiffres = Chiffres::QuinzeEnClairTelQuel, .sansZeroAvantPoint = true};
    const struct {
        double v;
        const char* sansZero;     // settings' factors
        const char* blancDevant;  // cash results' counts
        const char* deuxAuMoins;  // discount rates of the category list
        const char* telQuel;      // master files' joined numbers
    } cas[] = {
        {0, "0", " 0", "0.00", "0"},
        {-0.0, "0", " 0", "0.00", "0"},
        {0.5, ".5", " 0.5", "0.50", ".5"},
        {-0.5, "-.5", "-0.5", "-0.50", "-.5"},
        {12.125, "12.125", " 12.125", "12.125", "12.125"},
        {3, "3", " 3", "3.00", "3"},
        {1.5e-7, "1.5e-07", " 1.5e-07", "0.00000015", ".00000015"},
        {1e20, "1e+20", " 1e+20", "100000000000000000000.00", "100000000000000000000"},
        {nan, "nan", " nan", "nan.00", "nan"},
        {-inf, "-inf", "-inf", "-inf.00", "-inf"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(TexteNombre(c.v, FormesNombre::QuinzeSansZero), QString::fromLatin1(c.sansZero)) << c.v;
        EXPECT_EQ(TexteNombre(c.v, FormesNombre::QuinzeBlancDevant), QString::fromLatin1(c.blancDevant)) << c.v;
        EXPECT_EQ(TexteNombre(c.v, deuxAuMoins), QString::fromLatin1(c.deuxAuMoins)) << c.v;
        EXPECT_EQ(TexteNombre(c.v, enClairTelQuel), QString::fromLatin1(c.telQuel)) << c.v;
    }
    // A value that is no number keeps its name only in the form that asks for it.
    EXPECT_EQ(TexteNombre(-inf, {.chiffres = Chiffres::QuinzeEnClairTelQuel, .placeDuSigne = true}), QStringLiteral("-inf"));
    EXPECT_EQ(TexteNombre(-inf, {.placeDuSigne = true}), QStringLiteral("-0"));
}

TEST(NumberForms, TheMasterFilesPutTheWorkstationsMarkInTheirOwnWriting)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TexteNombre(1234567.5, FormesNombre::QuinzeAuPoste), QStringLiteral("1234567,5"));
    EXPECT_EQ(TexteNombre(-2.5e-7, FormesNombre::QuinzeAuPoste), QStringLiteral("-2,5e-07"));
    EXPECT_EQ(TexteNombre(2.5, {.chiffres = Chiffres::Exacts, .ecriture = FormeNombre::Ecriture::PointDuPoste,
                                .decimalesMin = 2}),
              QStringLiteral("2,50"));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(TexteNombre(1234567.5, FormesNombre::QuinzeAuPoste), QStringLiteral("1234567.5"));
}
