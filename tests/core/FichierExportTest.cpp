// The export writer and the program's own reader of its files.
#include <gtest/gtest.h>

#include "core/FichierExport.h"
#include "platform/LegacyText.h"

namespace {

const QStringList kChamps = {"", "simple", "a;b", "a\tb", "dit \"oui\"", "\"", "deux\r\nlignes", "fin\n", "\r",
                             " blanc ", "été", ";"};

TEST(FichierExport, EveryFieldReadsBackWholeWithEitherSeparatorAndEitherLineForm)
{
    for (const QChar sep : {QLatin1Char(';'), QLatin1Char('\t')}) {
        for (const bool final : {false, true}) {
            FichierExport f(sep, final);
            f.ligne({"Nom", "Texte"});
            for (const QString& c : kChamps)
                f.ligne({"x", c});
            f.ligne(kChamps);
            const QList<QStringList> lu = LitEnregistrements(LegacyText::decode(f.octets()), sep, final);
            ASSERT_EQ(lu.size(), kChamps.size() + 2) << int(sep.unicode()) << final;
            for (qsizetype i = 0; i < kChamps.size(); ++i)
                EXPECT_EQ(lu[i + 1], (QStringList{"x", kChamps[i]})) << i << " " << int(sep.unicode()) << final;
            EXPECT_EQ(lu.last(), kChamps);
        }
    }
}

TEST(FichierExport, OnlyFieldsThatNeedItAreQuoted)
{
    FichierExport f(QLatin1Char(';'));
    f.ligne({"Rue du Lac 4; app. 2", "Sion", "a\tb", "dit \"oui\"", "été"});
    EXPECT_EQ(f.octets(), QByteArray("\"Rue du Lac 4; app. 2\";Sion;a\tb;\"dit \"\"oui\"\"\";\xE9t\xE9\r\n"));
    FichierExport t(QLatin1Char('\t'), true);
    t.ligne({"a;b", "c\td", ""});
    t.finLigne();
    EXPECT_EQ(t.octets(), QByteArray("a;b\t\"c\td\"\t\t\r\n\r\n"));
    EXPECT_EQ(t.nombre(), 2);
}

// Files the shop made by hand read as before: unquoted fields, a quote inside a field,
// a last line without its line end, LF alone, an empty line (a record of one empty field).
TEST(FichierExport, TheReaderTakesPlainFilesAsTheyAre)
{
    const QList<QStringList> lu = LitEnregistrements(u"T;N;P\r\nRue \"du\" Lac;;\n\r\nfin", QLatin1Char(';'));
    EXPECT_EQ(lu, (QList<QStringList>{{"T", "N", "P"}, {"Rue \"du\" Lac", "", ""}, {""}, {"fin"}}));
}

}  // namespace
