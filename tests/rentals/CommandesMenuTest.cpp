// The rented-article queries and the small tools of the main window's menus.
#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include "MoteurEssai.h"
#include "RentalsFixture.h"
#include "data/ArchiveSommes.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/Schema.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "data/tables/TillTables.h"
#include "platform/Clipboard.h"
#include "platform/LegacyText.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "rentals/OutilsMenu.h"
#include "rentals/RequetesArticlesLoues.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "shell/Openers.h"
#include "core/Textes.h"

namespace {

using namespace RequetesArticlesLoues;
using namespace OutilsMenu;

// Fixture for the menu commands: each test gets a fresh MENU1 over the RentalsFixture databases.
// Helpers add articles to the main database, write season archive files beside GlbBaseArchive, and
// read back the last message box and the lines of a written file.
class CommandesMenuTest : public RentalsFixture {
protected:
    // The base SetUp runs first so the databases and globals exist before MENU1 is built.
    void SetUp() override
    {
        RentalsFixture::SetUp();
        m_menu = std::make_unique<MENU1>();
    }
    // Teardown runs in the reverse order of SetUp: the menu is destroyed while the fixture's
    // databases still exist.
    void TearDown() override
    {
        m_menu.reset();
        RentalsFixture::TearDown();
    }
    MENU1& menu() { return *m_menu; }

    // Adds one article row to the main database. Grandeur defaults to a null QVariant, so an
    // article can have no size. EXPECT is used instead of ASSERT, so a failed insert reports the
    // recordset's error and the test goes on.
    void article(const QString& num, const QString& type, const QString& marque = {}, const QString& modele = {},
                 const QVariant& grandeur = {})
    {
        auto d = db(DbKind::Main);
        Recordset rs(*d, ArticleF::Table);
        EXPECT_TRUE(rs.addNew());
        rs.setField(ArticleF::NumArticle, num);
        rs.setField(ArticleF::Type, type);
        rs.setField(ArticleF::Marque, marque);
        rs.setField(ArticleF::Modele, modele);
        rs.setField(ArticleF::Grandeur, grandeur);
        EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
    }

    // A season archive of `annee` in the folder of GlbBaseArchive, with one line per entry
    // (article, amount, days).
    // A season archive of `lignes` (article, amount, days); `sommes`: its sums per article
    // kept, as an archiving run leaves them.
    void archive(int annee, const QList<std::tuple<QString, double, int>>& lignes, bool sommes = false)
    {
        // The archive path drops the last 8 characters of GlbBaseArchive and appends the year.
        // With "...\Archives\2024.mdb" and 1997, "2024.mdb" is cut and "...\Archives\1997.mdb" is
        // created.
        const QString chemin = glb().GlbBaseArchive.left(glb().GlbBaseArchive.size() - 8) + QString::number(annee) + ".mdb";
        QString erreur;
        // A failed ASSERT here returns from this helper only; the calling test keeps running with
        // whatever archive was written so far.
        auto d = Database::create(chemin, &erreur);
        ASSERT_TRUE(d) << erreur.toStdString();
        // The archive schema is created before any rows, so the detail table the lines go into
        // exists.
        ASSERT_TRUE(Schema::create(*d, DbKind::Archive, &erreur)) << erreur.toStdString();
        Recordset rs(*d, DetaiLocF::Table);
        for (const auto& [art, montant, jours] : lignes) {
            ASSERT_TRUE(rs.addNew());
            // The counter is static, so keys keep growing across every call and every test in the
            // run and never repeat. Every line hangs off contract key 1.
            static int cle = 0;
            rs.setField(DetaiLocF::CleDetailLoc, ++cle);
            rs.setField(DetaiLocF::CleLoc, 1);
            rs.setField(DetaiLocF::Article, art);
            rs.setField(DetaiLocF::Montant, montant);
            rs.setField(DetaiLocF::NbreJours, jours);
            ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
        }
        // With `sommes`, the archive also gets its per-article sums from ArchiveSommes::complete,
        // so it holds both lines and sums.
        if (sommes) {
            ASSERT_TRUE(ArchiveSommes::complete(*d, &erreur)) << erreur.toStdString();
        }
    }

    // Needs at least one message box recorded since the scripted dialogs started; it returns the
    // text of the most recent one.
    QString dernierMessage() const { return dlg().msgBoxTexts().last(); }
    // The file is named by a Windows-style path, mapped to the local file system before its lines
    // are read.
    QStringList lignesFichier(const QString& winPath) const { return LegacyText::readLines(WinPath::toLocal(winPath)); }

    std::unique_ptr<MENU1> m_menu;
};

// ---------------------------------------------------------------- second-hand list

TEST_F(CommandesMenuTest, SecondHandListSumsTheSeasonArchives)
{
    // All archives of this test are derived from this path, so they land in the same folder.
    glb().GlbBaseArchive = "c:\\Velmora\\Archives\\2024.mdb";
    article("A1", "Ski", "Atomic", "Redster");
    article("B1", "Snowboard", "Burton", "Custom");
    article("C1", "Ski", "Head", "Pro");
    archive(1997, {{"A1", 60.30, 3}, {"B1", 150, 6}});
    archive(2001, {{"A1", 40.40, 2}, {"B1", 50, 4}, {"D1", 500, 50}});  // D1 left the article file
    // This line sits in the live database, not an archive; C1 never appears in the lists, so only
    // the season archives are summed.
    const int32_t f = contrat("Live");
    ligne(f, {{DetaiLocF::Article, "C1"}, {DetaiLocF::Montant, 999.0}, {DetaiLocF::NbreJours, 99}});
    const QString entete = QString::fromUtf8("Numéro\tType\tMarque\tModèle\tNombre de jours\tMontant\r\n");

    // No minimum in either box: every article still in the file with positive totals.
    dlg().expectInput("0", TexteNumero(95));
    dlg().expectInput("0", TexteNumero(96));
    dlg().expectMsgBox(vbOK, TexteNumero(564));
    MenuEssai_Click(menu());
    // Amounts and days are written as whole numbers after a space, fields are tab-separated, and
    // every line ends in CR LF, header included.
    const QString tous = entete + "A1\tSki\tAtomic\tRedster\t 5\t 100\r\n" + "B1\tSnowboard\tBurton\tCustom\t 10\t 200\r\n";
    EXPECT_EQ(Clipboard::text(), tous);
    // The box shows text 564, two CRs, then exactly what was put on the clipboard.
    EXPECT_EQ(dernierMessage(), TexteNumero(564) + "\r\r" + tous);
    // The busy pointer set during the run must be back to the default once the command ends.
    EXPECT_EQ(menu().MousePointer(), 0);

    // Totals equal to the minimum are not listed (60.30 + 40.40 counts 60 + 40 = 100).
    dlg().expectInput("100", TexteNumero(95));
    // A1 sits exactly at both entered values (100 and 5), while B1 exceeds both, so only B1 is
    // left.
    dlg().expectInput("5", TexteNumero(96));
    dlg().expectMsgBox(vbOK);
    MenuEssai_Click(menu());
    EXPECT_EQ(Clipboard::text(), entete + "B1\tSnowboard\tBurton\tCustom\t 10\t 200\r\n");

    // A minimum above every total still copies and shows the header line alone.
    dlg().expectInput("1000", TexteNumero(95));
    dlg().expectInput("0", TexteNumero(96));
    dlg().expectMsgBox(vbOK);
    MenuEssai_Click(menu());
    EXPECT_EQ(Clipboard::text(), entete);
    EXPECT_EQ(dernierMessage(), TexteNumero(564) + "\r\r" + entete);
}

TEST_F(CommandesMenuTest, SecondHandListReadsEverySeasonPresentInFull)
{
    // Seasons before and after the base's own year are all read. The days add to 20000+20000+1 =
    // 40001, past the 16-bit limit of 32767, and come out whole.
    glb().GlbBaseArchive = "c:\\Velmora\\Archives\\2024.mdb";
    article("A1", "Ski", "Atomic", "Redster");
    archive(2014, {{"A1", 100, 20000}});
    archive(2020, {{"A1", 200, 20000}});
    archive(2026, {{"A1", 300, 1}});
    // Named, adds nothing; on the server a schema of that name that holds no archive.
    if (MoteurEssai::serveur()) {
        ASSERT_TRUE(Database::create("c:\\Velmora\\Archives\\2021.mdb"));
    } else {
        writeFile("c:\\Velmora\\Archives\\2021.mdb", {"pas une base"});
    }
    // The unreadable 2021 season does not stop the run; the other three seasons still make up the
    // list.
    dlg().expectInput("0", TexteNumero(95));
    dlg().expectInput("0", TexteNumero(96));
    dlg().expectMsgBox(vbOK, TexteNumero(564));
    MenuEssai_Click(menu());
    EXPECT_EQ(Clipboard::text(), QString::fromUtf8("Numéro\tType\tMarque\tModèle\tNombre de jours\tMontant\r\n"
                                                   "A1\tSki\tAtomic\tRedster\t 40001\t 600\r\n"));
    // The season that could not be read is named in the final message, followed by " : ".
    EXPECT_TRUE(dernierMessage().contains("2021.mdb : ")) << dernierMessage().toStdString();
}

// An article whose number a season spelled otherwise is one article: its seasons add up, read
// from a season's kept sums as from its lines, under the spelling met first.
TEST_F(CommandesMenuTest, SecondHandListAddsAnArticleWhateverTheCaseOfItsNumber)
{
    glb().GlbBaseArchive = "c:\\Velmora\\Archives\\2024.mdb";
    article("A1", "Ski", "Atomic", "Redster");
    // The 2019 season is read from its kept sums: 60+10 = 70 over 3+1 = 4 days. Adding 2020 gives
    // 130 and 7 days, both above the minimums 100 and 4. The number is printed as "a1", the
    // spelling of the first season.
    archive(2019, {{"a1", 60, 3}, {"a1", 10, 1}}, true);
    archive(2020, {{"A1", 60, 3}});
    dlg().expectInput("100", TexteNumero(95));
    dlg().expectInput("4", TexteNumero(96));
    dlg().expectMsgBox(vbOK, TexteNumero(564));
    MenuEssai_Click(menu());
    EXPECT_EQ(Clipboard::text(), QString::fromUtf8("Numéro\tType\tMarque\tModèle\tNombre de jours\tMontant\r\n"
                                                   "a1\tSki\tAtomic\tRedster\t 7\t 130\r\n"));
}

// Numbers and details beyond plain ASCII: an accented number in either case is one article,
// a number with the Kelvin sign is the article "k1" of the article file, and the texts come out
// as they were written.
TEST_F(CommandesMenuTest, SecondHandListKeepsNumbersAndDetailsBeyondAscii)
{
    glb().GlbBaseArchive = "c:\\Velmora\\Archives\\2024.mdb";
    // The type, brand and model are taken from the article file and printed unchanged, accents
    // included.
    article(QString::fromUtf8("É1"), QString::fromUtf8("Télémark"), "Rossignol", QString::fromUtf8("Été"));
    article("k1", "Ski", "Atomic", "X");
    archive(2019, {{QString::fromUtf8("é1"), 60, 3}});
    // The Kelvin-sign number is matched to the article "k1" for its details but printed as the
    // archive wrote it. É1 and é1 add up to 6 days and 120 under the 2019 spelling.
    archive(2020, {{QString::fromUtf8("É1"), 60, 3}, {QString::fromUtf8("\u212A1"), 50, 5}});
    dlg().expectInput("0", TexteNumero(95));
    dlg().expectInput("0", TexteNumero(96));
    dlg().expectMsgBox(vbOK, TexteNumero(564));
    MenuEssai_Click(menu());
    EXPECT_EQ(Clipboard::text(), QString::fromUtf8("Numéro\tType\tMarque\tModèle\tNombre de jours\tMontant\r\n"
                                                   "é1\tTélémark\tRossignol\tÉté\t 6\t 120\r\n"
                                                   "\u212A1\tSki\tAtomic\tX\t 5\t 50\r\n"));
}

TEST_F(CommandesMenuTest, DetailOfAnArticleInStock)
{
    // The apostrophe in the number must survive the lookup. The result is type, brand and model
    // each followed by a tab, so the empty model leaves a trailing tab; an unknown number gives
    // "".
    article("O'1", "Ski", "Head");
    EXPECT_EQ(DetailArtEnStock(menu(), "O'1"), "Ski\tHead\t");
    EXPECT_EQ(DetailArtEnStock(menu(), "nope"), "");
}

// ---------------------------------------------------------------- rented articles by type

TEST_F(CommandesMenuTest, ByTypeReportWithoutLines)
{
    // This global is the heading printed above the day-rental section.
    glb().GlbZaririonJournaliere = "Loc. jour";
    // The panel text set here must be cleared by the command, as checked at the end.
    menu().Panel3D4->setText("12.12.2026");
    // Answering Yes to question 624 asks for no return day; compare the No path later, which
    // prompts with 623.
    dlg().expectMsgBox(vbYes, TexteNumero(624));
    dlg().expectMsgBox(vbOK);
    MnuArtJourEnloc_Click(menu());
    // With no lines the report is four CR-separated parts: texts 97 and 98, the day heading, and a
    // last part that is not empty.
    const QStringList l = dernierMessage().split('\r');
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0], TexteNumero(97));
    EXPECT_EQ(l[1], TexteNumero(98));
    EXPECT_EQ(l[2], "Loc. jour");
    EXPECT_FALSE(l[3].isEmpty());
    EXPECT_EQ(menu().Panel3D4->text(), "");
}

TEST_F(CommandesMenuTest, ByTypeReportGroupsTypesAndFiltersTheReturnDay)
{
    // S1 and S2 have types that differ only in case, so the report shows one group, spelled either
    // way as the regex allows.
    article("S1", "Ski");
    article("S2", "SKI");
    article("B1", "Boots");
    article("W1", "Snowboard");
    const int32_t saison = contrat("Saison", {{ZaririonF::TypeLoc, true}});
    const int32_t jour = contrat("Jour");
    const QDate demain = today().addDays(1);
    // S1 is already returned and still counted: the season section gives Boots 1 and Ski 2, total
    // 3. X9 is left out because it has no article row.
    ligne(saison, {{DetaiLocF::Article, "S1"}, {DetaiLocF::Au, today()}, {DetaiLocF::Rendu, true}});
    ligne(saison, {{DetaiLocF::Article, "S2"}, {DetaiLocF::Au, demain}});
    ligne(saison, {{DetaiLocF::Article, "B1"}, {DetaiLocF::Au, demain}});
    ligne(saison, {{DetaiLocF::Article, "X9"}, {DetaiLocF::Au, demain}});  // not in the article file
    ligne(jour, {{DetaiLocF::Article, "W1"}, {DetaiLocF::Au, today()}});

    dlg().expectMsgBox(vbYes, TexteNumero(624));
    dlg().expectMsgBox(vbOK);
    MnuArtJourEnloc_Click(menu());
    const QString tout = dernierMessage();
    EXPECT_TRUE(tout.startsWith(TexteNumero(97) + "\rBoots\t1\r")) << tout.toStdString();
    EXPECT_TRUE(QRegularExpression("\r(Ski|SKI)\t2\rNombre total\t3\r\r").match(tout).hasMatch()) << tout.toStdString();
    // The day section lists Snowboard 1 and ends with text 99 and the day total, with no trailing
    // CR.
    EXPECT_TRUE(tout.endsWith("\rSnowboard\t1\r" + TexteNumero(99) + "\t1")) << tout.toStdString();

    // Due back tomorrow: the season lines of tomorrow, no day line.
    dlg().expectMsgBox(vbNo, TexteNumero(624));
    // With tomorrow as the return day, S1 (due today) and the day line W1 (due today) drop out. S2
    // and B1 remain, and the Ski group now takes S2's spelling "SKI".
    dlg().expectInput(demain.toString("dd.MM.yyyy"), TexteNumero(623));
    dlg().expectMsgBox(vbOK);
    MnuArtJourEnloc_Click(menu());
    const QStringList l = dernierMessage().split('\r');
    // l[2] is compared with itself inside the list and checked on its own on the next line, so
    // that a mismatch prints the actual group line.
    EXPECT_EQ(l.mid(0, 5), QStringList({TexteNumero(97), "Boots\t1", l[2], "Nombre total\t2", ""}));
    EXPECT_TRUE(l[2] == "SKI\t1") << l[2].toStdString();

    // A return day that is no date: a message, no query.
    dlg().expectMsgBox(vbNo, TexteNumero(624));
    // A return day that does not parse gives a message containing "pas valide", and no report box
    // follows.
    dlg().expectInput("demain", TexteNumero(623));
    dlg().expectMsgBox(vbOK, "pas valide");
    MnuArtJourEnloc_Click(menu());
}

TEST_F(CommandesMenuTest, ByTypeReportCountsAWholeFleetWhateverTheCaseOfItsNumbers)
{
    // A fleet large enough to be read in several ranges of numbers: a number's lines spelled
    // in two cases, and two articles of one number, count whole wherever the ranges fall.
    const QStringList types{"Boots", "Ski", "Snowboard"};
    const int32_t saison = contrat("Saison", {{ZaririonF::TypeLoc, true}});
    const int32_t jour = contrat("Jour");
    // The first index is the section (0 season, 1 day) and the second the type. Each line adds the
    // number of articles of its number, because two articles of one number both count for each
    // line.
    qint64 attendu[2][3] = {};
    for (int i = 0; i < 60; ++i) {
        const QString numero = QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
        const int type = i % 3;
        article(numero, types[type]);
        // Every seventh number also gets a lower-case twin article. For i = 7 (A07, Ski, i%4 = 3)
        // there are four lines: n 0 and 2 on the day contract, n 1 (written "a07") and 3 on the
        // season one. Each adds 2, so Ski gains 4 in each section.
        const int articles = i % 7 == 0 ? 2 : 1;
        if (articles == 2)
            article(numero.toLower(), types[type]);
        for (int n = 0; n <= i % 4; ++n) {
            ligne(n % 2 ? saison : jour, {{DetaiLocF::Article, n == 1 ? numero.toLower() : numero}});
            attendu[n % 2 ? 0 : 1][type] += articles;
        }
    }
    dlg().expectMsgBox(vbYes, TexteNumero(624));
    dlg().expectMsgBox(vbOK);
    MnuArtJourEnloc_Click(menu());
    // The expected text mirrors the report: season types, "Nombre total", a blank line, the day
    // heading, the day types, then text 99 with the day total and no final CR.
    QString texte = TexteNumero(97) + "\r";
    for (int k = 0; k < 2; ++k) {
        qint64 total = 0;
        for (int t = 0; t < 3; ++t) {
            texte += types[t] + "\t" + QString::number(attendu[k][t]) + "\r";
            total += attendu[k][t];
        }
        texte += k == 0 ? "Nombre total\t" + QString::number(total) + "\r\r" + glb().GlbZaririonJournaliere + "\r"
                        : TexteNumero(99) + "\t" + QString::number(total);
    }
    EXPECT_EQ(dernierMessage(), texte);
}

// ---------------------------------------------------------------- article search and ski count

TEST_F(CommandesMenuTest, ArticleSearchFindsTheBrandAnywhere)
{
    const int32_t a = contrat("Dupont", {{ZaririonF::Prenom, "Jean"}});
    // The apostrophe in the customer name must pass through the search unharmed.
    const int32_t b = contrat("O'Neil", {{ZaririonF::Prenom, "Ann"}, {ZaririonF::TypeLoc, true}});
    ligne(a, {{DetaiLocF::MarquesMod, "Atomic Redster"}, {DetaiLocF::Du, QDate(2026, 12, 10)}, {DetaiLocF::Au, QDate(2026, 12, 14)}});
    ligne(b, {{DetaiLocF::MarquesMod, "Salomon REDSTER"}, {DetaiLocF::Du, QDate(2026, 11, 1)}});
    ligne(b, {{DetaiLocF::MarquesMod, "Head"}});

    // "redst" matches inside both models whatever their case, and not "Head". The lines are sorted
    // before comparing because their order is not fixed.
    dlg().expectInput("redst", "Quel article recherchez-vous");
    dlg().expectMsgBox(vbOK);
    MnuRechercheArt_Click(menu());
    QStringList lignes = dernierMessage().split('\r', Qt::SkipEmptyParts);
    lignes.sort();
    // A missing end date prints as empty, which leaves two spaces after "au".
    EXPECT_EQ(lignes, QStringList({"Dupont, Jean: Atomic Redster du 10.12.2026 au 14.12.2026",
                                   "O'Neil, Ann: Salomon REDSTER du 01.11.2026 au  "}));

    // An empty answer ends with message 118 and no search.
    dlg().expectInput("", "Quel article recherchez-vous");
    dlg().expectMsgBox(vbOK, TexteNumero(118));
    MnuRechercheArt_Click(menu());

    // A brand that matches nothing still shows a box, with an empty text.
    dlg().expectInput("Fischer", "Quel article recherchez-vous");
    dlg().expectMsgBox(vbOK);
    MnuRechercheArt_Click(menu());
    EXPECT_EQ(dernierMessage(), "");
}

TEST_F(CommandesMenuTest, SkiCountTakesEveryLine)
{
    // The kinds and the numbers compare by the shop's rule, whatever their case.
    article("S1", "ski");
    article("W1", "SNOWBOARD");
    article("B1", "Boots");
    const int32_t a = contrat("A", {{ZaririonF::TypeLoc, true}});
    // The returned S1 line still counts, and "s1" matches S1. The result is S1 twice plus W1 for
    // 3; the Boots line is left out.
    ligne(a, {{DetaiLocF::Article, "S1"}, {DetaiLocF::Rendu, true}});
    ligne(a, {{DetaiLocF::Article, "s1"}});
    ligne(a, {{DetaiLocF::Article, "W1"}});
    ligne(a, {{DetaiLocF::Article, "B1"}});
    dlg().expectMsgBox(vbOK);
    NbreArtLoue_Click(menu());
    EXPECT_EQ(dernierMessage(), "Seulement ski et snowboard\rNbre Article en cours\t 3");
}

// ---------------------------------------------------------------- cards, inventory, bar codes

TEST_F(CommandesMenuTest, RentalCardList)
{
    struct Cas {
        const char* debut;
        const char* nombre;
        QStringList attendu;
    };
    QStringList defaut;
    // The default run lists 50 cards from 20 to 69, each "WX" plus the number padded to 8 digits.
    for (int n = 20; n < 70; ++n)
        defaut << QStringLiteral("WX%1").arg(n, 8, 10, QLatin1Char('0'));
    for (const Cas& c : {Cas{"20", "50", defaut}, Cas{"12", "2", {"WX00000012", "WX00000013"}}, Cas{"0", "1", {"WX00000000"}},
                         Cas{"-3", "2", {"WX-00000003", "WX-00000002"}}, Cas{"5", "0", {}},
                         Cas{"32766", "5", {"WX00032766", "WX00032767"}}}) {
        dlg().expectInput(c.debut, "A partir de quel numero");
        dlg().expectInput(c.nombre, "Combien de carte");
        dlg().expectMsgBox(vbOK, TexteNumero(561));
        MnListCartLoc_Click(menu());
        EXPECT_EQ(lignesFichier(kFichierCartes), c.attendu) << c.debut;
    }
    // The first question is titled "Debut" and offers 20, and the second offers 50; these are the
    // defaults of the first case.
    EXPECT_EQ(dlg().prompts()[0].title, "Debut");
    EXPECT_EQ(dlg().prompts()[0].defaultText, "20");
    EXPECT_EQ(dlg().prompts()[1].defaultText, "50");
    // A first number that is no whole number is named and asked again, not read as 12.
    dlg().expectInput("12abc", "A partir de quel numero");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« 12abc » n'est pas un nombre valable pour « Debut »"));
    dlg().expectInput("7", "A partir de quel numero");
    dlg().expectInput("1", "Combien de carte");
    dlg().expectMsgBox(vbOK, TexteNumero(561));
    MnListCartLoc_Click(menu());
    EXPECT_EQ(lignesFichier(kFichierCartes), QStringList({"WX00000007"}));
    // Cancel on either question ends the road: no second question, the list stays as it was.
    dlg().expectInput("", "A partir de quel numero");
    MnListCartLoc_Click(menu());
    dlg().expectInput("9", "A partir de quel numero");
    dlg().expectInput("", "Combien de carte");
    MnListCartLoc_Click(menu());
    EXPECT_EQ(lignesFichier(kFichierCartes), QStringList({"WX00000007"}));
}

TEST_F(CommandesMenuTest, SeasonInventoryAllOrNotReturned)
{
    article("S1", "Ski", "Atomic", "Redster", 170.0);
    article("S2", "Ski", "Head", QString(), 42.5);
    // B1 has a null size, which is printed as " 0" in the lists below.
    article("B1", "Boots", "Salomon", "X", QVariant());
    const int32_t s = contrat("Saison", {{ZaririonF::TypeLoc, true}});
    const int32_t j = contrat("Jour");
    ligne(s, {{DetaiLocF::Article, "S1"}, {DetaiLocF::Rendu, true}});
    ligne(s, {{DetaiLocF::Article, "S2"}, {DetaiLocF::Rendu, false}});
    ligne(s, {{DetaiLocF::Article, "S2"}, {DetaiLocF::Rendu, false}});
    ligne(s, {{DetaiLocF::Article, "B1"}, {DetaiLocF::Rendu, false}});
    ligne(s, {{DetaiLocF::Article, "X9"}, {DetaiLocF::Rendu, false}});
    // The day contract's S1 line is not listed: only season contracts count. X9 has no article row
    // and is left out too.
    ligne(j, {{DetaiLocF::Article, "S1"}, {DetaiLocF::Rendu, false}});
    // A number and a type written in another case are the same; a type without a size
    // comes before its sizes.
    article("s3", "SKI", "Rossignol", "Hero", 100.0);
    article("S4", "Ski", "Fischer", "RC", QVariant());
    ligne(s, {{DetaiLocF::Article, "S3"}, {DetaiLocF::Rendu, true}});
    ligne(s, {{DetaiLocF::Article, "s4"}, {DetaiLocF::Rendu, true}});

    dlg().expectMsgBox(vbNo, "Voulez-vous la liste des article non rendu");
    dlg().expectMsgBox(vbOK);
    MnuInventaireZaririonSaison_Click(menu());
    EXPECT_EQ(dlg().prompts()[0].title, "Article");
    // Lines are ordered by type and then size, with the null size first, and S2's two lines appear
    // twice. The number is printed as the article file spells it ("s3", "S4"), not as the lines
    // wrote it.
    const QString tous = "B1\tBoots\tSalomon\tX\t 0\rS4\tSki\tFischer\tRC\t 0\rS2\tSki\tHead\t\t 42.5\r"
                         "S2\tSki\tHead\t\t 42.5\rs3\tSKI\tRossignol\tHero\t 100\rS1\tSki\tAtomic\tRedster\t 170\r";
    EXPECT_EQ(dernierMessage(), tous);
    // When the whole list fits, the box and the clipboard hold the same text.
    EXPECT_EQ(Clipboard::text(), tous);

    dlg().expectMsgBox(vbYes, "Voulez-vous la liste des article non rendu");
    dlg().expectMsgBox(vbOK);
    MnuInventaireZaririonSaison_Click(menu());
    // Only season lines still out and with an article row remain: B1 and S2 twice.
    const QString nonRendus = "B1\tBoots\tSalomon\tX\t 0\rS2\tSki\tHead\t\t 42.5\rS2\tSki\tHead\t\t 42.5\r";
    EXPECT_EQ(Clipboard::text(), nonRendus);

    // The box shows the first screen and the clipboard takes the whole, the same lines in the
    // same order whichever way they are read: the articles walked in the list's order until
    // the screen is full, or every line counted with its articles sought one by one or read all.
    struct Cas {
        LectureInventaire lecture;
        int reponse;
        QString attendu;
    };
    // Each case sets how the inventory is read. The box holds the first premierEcran lines, each
    // followed by CR, while the clipboard always gets the full list. With {2, 1, 2000} the box
    // shows just the B1 and S4 lines.
    for (const Cas& c : {Cas{{2, 1, 2000}, vbNo, tous}, Cas{{5, 1, 2000}, vbNo, tous}, Cas{{6, 1, 2000}, vbNo, tous},
                         Cas{{2, 1000, 2000}, vbNo, tous}, Cas{{3, 1000, 0}, vbNo, tous},
                         Cas{{1, 1, 2000}, vbYes, nonRendus}, Cas{{1, 1, 0}, vbYes, nonRendus}}) {
        const auto premier = c.lecture.premierEcran;
        const auto parcours = c.lecture.saisonsParcourues;
        // The clipboard is preset to "avant" so each check proves the run replaced it.
        Clipboard::setText("avant");
        dlg().expectMsgBox(c.reponse, "Voulez-vous la liste des article non rendu");
        dlg().expectMsgBox(vbOK);
        InventaireZaririonSaison(c.lecture);
        const QStringList lignes = c.attendu.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
        EXPECT_EQ(dernierMessage(), lignes.mid(0, premier).join(QLatin1Char('\r')) + QLatin1Char('\r'))
            << premier << " " << parcours;
        EXPECT_EQ(Clipboard::text(), c.attendu) << premier << " " << parcours;
    }

    // What is pasted is what the box held, whatever the season's contracts became since.
    dlg().expectMsgBox(vbNo, "Voulez-vous la liste des article non rendu");
    dlg().expectMsgBox(vbOK);
    InventaireZaririonSaison({2, 1, 2000});
    // A line added after the run leaves the clipboard unchanged: it holds the text of that run's
    // box.
    ligne(s, {{DetaiLocF::Article, "B1"}, {DetaiLocF::Rendu, false}});
    EXPECT_EQ(Clipboard::text(), tous);
}

TEST_F(CommandesMenuTest, SeasonInventoryWithoutRows)
{
    // With no season lines the run shows message 118 and then an empty box, and the clipboard is
    // emptied rather than left at "avant".
    Clipboard::setText("avant");
    dlg().expectMsgBox(vbYes, "Voulez-vous la liste des article non rendu");
    dlg().expectMsgBox(vbOK, TexteNumero(118));
    dlg().expectMsgBox(vbOK);
    MnuInventaireZaririonSaison_Click(menu());
    EXPECT_EQ(dernierMessage(), "");
    EXPECT_EQ(Clipboard::text(), "");
}

TEST_F(CommandesMenuTest, DepartmentBarCodeList)
{
    // The department table is emptied first so the list holds only the four departments added
    // below.
    auto d = db(DbKind::Main);
    {
        Recordset clear(*d, RayonF::Table);
        for (clear.moveFirst(); !clear.eof(); clear.moveNext())
            clear.remove();
    }
    Recordset rs(*d, RayonF::Table);
    // One department has no default amount and one has 0.0; the two answers differ only in how
    // these two rows are treated.
    const QList<std::pair<QString, QVariant>> rayons = {{"Skis", 12.5}, {"Sans montant", QVariant()}, {"Zero", 0.0}, {"Bonnets", 20.0}};
    for (const auto& [nom, montant] : rayons) {
        ASSERT_TRUE(rs.addNew());
        rs.setField(RayonF::Rayons, nom);
        rs.setField(RayonF::MontantDefaut, montant);
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
    // The confirmation is text 563 and the full local path of the written file.
    const QString message = TexteNumero(563) + " " + WinPath::root() + "/c/userdat/magasin/zaririon/Liste des codes barres.txt";

    dlg().expectMsgBox(vbNo, "Voulez-vous une liste de tout les rayons.");
    dlg().expectMsgBox(vbOK, TexteNumero(563));
    MnuListeCodeBarre_Click(menu());
    // Answering No keeps only the departments with a positive amount. The index in angle brackets
    // is still the row's place in the full table (0 and 3), and amounts get two decimals.
    EXPECT_EQ(lignesFichier(kFichierCodesBarres), QStringList({"Skis;12.50;<0>", "Bonnets;20.00;<3>"}));
    EXPECT_EQ(dernierMessage(), message);

    dlg().expectMsgBox(vbYes, "Voulez-vous une liste de tout les rayons.");
    dlg().expectMsgBox(vbOK, TexteNumero(563));
    MnuListeCodeBarre_Click(menu());
    // Answering Yes lists every row; the missing amount leaves an empty field between the
    // semicolons, and 0.0 prints as 0.00.
    EXPECT_EQ(lignesFichier(kFichierCodesBarres),
              QStringList({"Skis;12.50;<0>", "Sans montant;;<1>", "Zero;0.00;<2>", "Bonnets;20.00;<3>"}));
}

// ---------------------------------------------------------------- Easter

TEST_F(CommandesMenuTest, EasterDates)
{
    // Years 1 and up yield a dd.MM.yyyy date, with year 1 padded to four digits; years 0 and below
    // yield an empty string.
    const std::pair<int, const char*> cas[] = {{2024, "31.03.2024"}, {2025, "20.04.2025"}, {2019, "21.04.2019"},
                                               {1981, "19.04.1981"}, {1954, "18.04.1954"}, {2049, "18.04.2049"},
                                               {2076, "19.04.2076"}, {1, "09.04.0001"},    {0, ""},
                                               {-5, ""}};
    for (const auto& [annee, attendu] : cas)
        EXPECT_EQ(DatePaques(int16_t(annee)), attendu) << annee;

    // The answer 2025 gives the 20.04.2025 box, shown with the information flag and the title
    // checked below.
    dlg().expectInput("2025", "date de pâques");
    dlg().expectMsgBox(vbOK, "20.04.2025");
    MnuPaques_Click(menu());
    EXPECT_EQ(dlg().prompts()[0].defaultText, "2026");
    EXPECT_EQ(dlg().prompts()[0].title, "Pâques");
    EXPECT_EQ(dlg().prompts()[1].title, "Date de pâques");
    EXPECT_EQ(dlg().prompts()[1].flags, vbInformation);

    // Year 0 still shows a box, whose text is empty.
    dlg().expectInput("0", "date de pâques");
    dlg().expectMsgBox(vbOK);
    MnuPaques_Click(menu());
    EXPECT_EQ(dernierMessage(), "");

    // Not a whole year: told and asked again; Cancel ends quietly.
    dlg().expectInput("deux mille", "date de pâques");
    dlg().expectMsgBox(vbOK, "pas un nombre");
    dlg().expectInput("2025,5", "date de pâques");
    dlg().expectMsgBox(vbOK, "pas un nombre");
    dlg().expectInput("", "date de pâques");
    MnuPaques_Click(menu());
    EXPECT_EQ(dlg().prompts().last().defaultText, "2025,5");  // offered again to correct
}

// The main window runs these commands from its menus.
TEST_F(CommandesMenuTest, MenuItemsRunTheCommands)
{
    // Each command must be registered with Openers under its menu name.
    for (const char* c : {"MenuEssai", "MnuListeCodeBarre", "NbreArtLoue", "MnuInventaireZaririonSaison", "MnuArtJourEnloc",
                          "MnuRechercheArt", "MnuPaques", "MnListCartLoc"})
        EXPECT_TRUE(Openers::available(c)) << c;
    dlg().expectMsgBox(vbOK, "Seulement ski et snowboard");
    // Triggering the menu action itself runs the ski count, whose box is expected above.
    menu().NbreArtLoue->trigger();
}

}  // namespace
