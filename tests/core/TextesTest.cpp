#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "core/Globals.h"
#include "core/Textes.h"
#include "core/TitresBoites.h"
#include "platform/Dialogs.h"

namespace {

class TextesTest : public ::testing::Test {
protected:
    void SetUp() override { resetGlobals(); }
    void TearDown() override
    {
        Textes::remplaceTablePourTest({});
        resetGlobals();
    }
};

// The French numbers of the shipped table, both blocks.
QList<int> numerosFrancais()
{
    QList<int> n;
    for (int debut : {2, 3000})
        for (int i = debut; i < debut - debut % 1000 + 1000; ++i)
            if (Textes::existe(i))
                n << i;
    return n;
}

TEST_F(TextesTest, TableFileFormat)
{
    const QHash<int, QString> t = Textes::lisTable(
        "# comment line\r\n"
        "3\tOui\tgiven\r\n"
        "57\tBienvenu\\tdans\\nVelmora \\\\ 2000\ttranslated\n"
        "\n"
        "x\tnot a number\tgiven\n"
        "99\n"
        "1003\tJa\tgiven");
    EXPECT_EQ(t.size(), 3);
    EXPECT_EQ(t.value(3), "Oui");
    EXPECT_EQ(t.value(57), "Bienvenu\tdans\nVelmora \\ 2000");
    EXPECT_EQ(t.value(1003), "Ja");
}

TEST_F(TextesTest, OffsetAtEachCallAndFrenchForGaps)
{
    Textes::remplaceTablePourTest({{3, "Oui"}, {1003, "Ja"}, {2003, "Yes"}, {481, "fr481"}, {510, "fr510"},
                                   {1510, "de510"}, {503, "fr503"}, {3001, "fr3001"}, {4001, "de3001"},
                                   {5001, "en3001"}, {3002, "fr3002"}});
    struct Case { int16_t offset; int n; const char* text; } cases[] = {
        {0, 3, "Oui"},     {1000, 3, "Ja"},       {2000, 3, "Yes"},
        {1000, 481, "fr481"},  // German has no 481 to 491
        {2000, 510, "fr510"},  // English has no 510 to 521
        {1000, 510, "de510"},
        {2000, 503, "fr503"},
        {0, 7, ""},        // a number nobody has
        {0, 3001, "fr3001"}, {1000, 3001, "de3001"}, {2000, 3001, "en3001"},  // the second block
        {2000, 3002, "fr3002"},
    };
    for (const Case& c : cases) {
        glb().GlbDecalageLangue = c.offset;
        EXPECT_EQ(TexteNumero(c.n), c.text) << c.offset << "+" << c.n;
    }
}

// The shipped table: every number the shell shows exists in French, and the languages keep
// their gaps instead of inventing entries.
TEST_F(TextesTest, ShippedTableHoldsTheShellTextsAndKeepsTheGaps)
{
    const int shell[] = {3, 4, 56, 57, 599, 600, 601, 615, 616, 617, 618, 619, 620, 621, 625};
    for (int n : shell)
        EXPECT_FALSE(Textes::entree(n).isEmpty()) << n;
    for (int n = 101; n <= 220; ++n) {
        if (n > 101 && n < 140)
            continue;
        EXPECT_TRUE(Textes::existe(n)) << n;
        EXPECT_TRUE(Textes::existe(1000 + n)) << 1000 + n;
        EXPECT_TRUE(Textes::existe(2000 + n)) << 2000 + n;
    }
    EXPECT_EQ(Textes::entree(3), "Oui");
    EXPECT_EQ(Textes::entree(1004), "Nein");
    EXPECT_EQ(Textes::entree(2003), "Yes");
    EXPECT_EQ(Textes::entree(57), "Bienvenu dans Velmora 2000");
}

// Every numbered text the windows show exists in German and English, in those languages'
// own wording: a German or English entry may repeat the French one only where the word is
// the same in both languages.
TEST_F(TextesTest, EveryTextHasItsGermanAndEnglishWording)
{
    static const QSet<QString> memeMot = {
        "Double page", "Article", "Date", "&Article", "&Hotel", "&Client", "&Options",
        "Article CTRL+A", "Clients CTRL+C", "Hotels CTRL+H", "Occasion", "&OK F5", "&Info", "Rezudaz",
        "Vadori", "Stock :", "Adresse", "Total", "Total net", "Total Euro", "Chg cat list", "&Ok", "Type",
        "Hotel", "Fax", "Client", "Tarif", "Table : Article", "Table : Client", "Table : Hotel",
        "Error", "Question", "Information", "Message",
        // Words, codes and keys that read the same in German or English.
        "Record", "Backup :", "Password", "Auto", "Analyse", "Confirmation", "Niveau", "Expert", "Cancel ESC",
        "Telephone", "Age", "Kids Club AM", "Kids Club PM", "Mini Kids Club AM", "Mini Kids Club PM", "Now", "Type ",
        "Ident.", "Analyse F7", "INS ENTER", "&Cancel", "Description", "Cat.", "Battery state : Battery OK",
        "Battery state : Battery Low", "Battery state : Battery Critical", "Battery state : Battery Charging",
        "Battery state : No Battery Status", "Operating system : Unidentified", "Operating system : Windows 95, ver. ",
        "Operating system : Windows NT, ver. ", "Page %1 / %2"};
    QStringList fautes;
    for (int n : numerosFrancais()) {
        const QString francais = Textes::entree(n);
        for (int decalage : {1000, 2000}) {
            if (!Textes::existe(decalage + n))
                fautes << QStringLiteral("%1 missing").arg(decalage + n);
            else if (Textes::entree(decalage + n) == francais && !memeMot.contains(francais))
                fautes << QStringLiteral("%1 repeats the French \"%2\"").arg(decalage + n).arg(francais);
        }
    }
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
}

// A translation that drops or adds a %1 loses the file name, the amount or the reason
// the message inserts, or shows a bare "%2" to the clerk.
TEST_F(TextesTest, TranslationsKeepTheInsertedValues)
{
    static const QRegularExpression marque(QStringLiteral("%[1-9]"));
    auto marques = [](const QString& t) {
        QStringList m;
        for (auto it = marque.globalMatch(t); it.hasNext();)
            m << it.next().captured();
        m.sort();
        return m;
    };
    QStringList fautes;
    for (int n : numerosFrancais()) {
        const QStringList francais = marques(Textes::entree(n));
        for (int decalage : {1000, 2000})
            if (Textes::existe(decalage + n) && marques(Textes::entree(decalage + n)) != francais)
                fautes << QString::number(decalage + n);
    }
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char(' ')).toStdString();

    glb().GlbDecalageLangue = 1000;
    EXPECT_EQ(TexteNumero(710), "Fehler");
    glb().GlbDecalageLangue = 0;
    EXPECT_EQ(TexteNumero(710), "Error");
}

// The words a German or English clerk reads for the shop's own things: the ski men (the
// shop's technicians) are not the school's instructors, the till is no cashier, and a box
// that names no title says what kind of box it is.
TEST_F(TextesTest, TheShopsOwnWordsInGermanAndEnglish)
{
    for (int16_t decalage : {int16_t(1000), int16_t(2000)}) {
        glb().GlbDecalageLangue = decalage;
        const QString moniteur = TexteNumero(685);
        for (int n : {157, 625, 770, 895}) {
            EXPECT_FALSE(TexteNumero(n).contains(moniteur, Qt::CaseInsensitive)) << decalage + n;
            EXPECT_NE(TexteNumero(n), Textes::entree(n)) << decalage + n;
        }
    }
    for (int n = 2000; n < 6000; ++n) {
        if ((n < 3000 || n >= 5000) && Textes::existe(n)) {
            EXPECT_FALSE(Textes::entree(n).contains(QStringLiteral("cashier"), Qt::CaseInsensitive)) << n;
        }
    }

    struct Cas {
        int flags;
        bool saisie;
        const char* titres[3];  // French, German, English
    } cas[] = {
        {vbYesNo + vbQuestion, false, {"Question", "Frage", "Question"}},
        {vbExclamation, false, {"Attention", "Achtung", "Warning"}},
        {vbCritical, false, {"Erreur", "Fehler", "Error"}},
        {vbInformation, false, {"Information", "Hinweis", "Information"}},
        {vbOKOnly, false, {"Message", "Meldung", "Message"}},
        {0, true, {"Saisie", "Eingabe", "Input"}},
    };
    for (const Cas& c : cas)
        for (int l = 0; l < 3; ++l) {
            glb().GlbDecalageLangue = int16_t(l * 1000);
            EXPECT_EQ(TitreBoite(c.flags, c.saisie), QString::fromUtf8(c.titres[l])) << c.flags << " " << l;
        }
}

}  // namespace
