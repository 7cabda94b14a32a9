// The shop's databases are reached through the data layer alone, so that a shop's files or
// a database server can stand behind it: windows, reports, archiving and maintenance speak
// to Database, Recordset and Lecteur, and no file outside src/data names an engine's own
// types, calls or header (SQLite's, or libpq's), nor writes a statement only one engine
// reads (its catalogue and counters, its settings, its own tables of a connection, its lists
// in one value, its sum that is never empty) or reaches it through Qt's driver. The tests
// and benchmarks that look into one engine's own internals are listed here, each with what
// it looks into, and run on that engine only.
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "SourceScan.h"

namespace {

using SourceScan::SourceFile;

// An engine's own names in code (comments and string literals left out).
const QRegularExpression& nomsDuMoteur()
{
    static const QRegularExpression re(QStringLiteral(
        "\\bsqlite3\\w*|\\bSQLITE_[A-Z]|\\bPG(conn|result|cancel)\\b|\\bPQ[a-z]\\w*\\s*\\(|\\blibpq-fe\\.h\\b"));
    return re;
}

// Statements one engine alone reads, in the program's SQL texts (string literals).
const QRegularExpression& sqlDuMoteur()
{
    static const QRegularExpression re(QStringLiteral("\\bsqlite_master\\b|\\bsqlite_sequence\\b|\\bpragma\\b|\\bjson_each\\b|"
                                                      "\\btemp\\s+table\\b|\\btotal\\s*\\("),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// An engine reached through Qt's own driver.
const QRegularExpression& piloteQt()
{
    static const QRegularExpression re(QStringLiteral("\\bQSql(Query|Database)\\b"));
    return re;
}

const QRegularExpression& litteral()
{
    static const QRegularExpression re(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    return re;
}

// What a line names of an engine: its own names and Qt's driver in code, its own statements
// in the line's string literals.
QString nommeUnMoteur(const QString& ligne)
{
    QString code = ligne;
    code.replace(litteral(), QStringLiteral("\"\""));
    if (const auto m = nomsDuMoteur().match(code); m.hasMatch())
        return m.captured(0);
    if (const auto m = piloteQt().match(code); m.hasMatch())
        return m.captured(0);
    for (auto it = litteral().globalMatch(ligne); it.hasNext();)
        if (const auto m = sqlDuMoteur().match(it.next().captured(1)); m.hasMatch())
            return m.captured(0);
    return {};
}

const QMap<QString, QString> kInternesDuMoteur = {
    {"bench/SqlRejoue.h", "replays the program's statements on bare connections: what the engine alone costs"},
    {"bench/SqlRejoue.cpp", "replays the program's statements on bare connections: what the engine alone costs"},
    {"bench/ListesRapportsBench.cpp",
     "steps a list's statement bare beside the program's reading, and makes a file of an earlier layout by "
     "dropping indexes on a bare connection"},
    {"tests/support/CrashVfs.cpp", "the crash-at-every-write layer: the engine's file system stopped at a chosen write"},
    {"tests/admin/ArchivageCrashTest.cpp", "an engine's file system that fails or cuts the season's writes"},
    {"tests/admin/ArchivageTest.cpp",
     "looks at the connection's transaction and running statements when the first sign comes, and at the season "
     "file's indexes, free pages and soundness as the engine keeps them"},
    {"tests/contract/DisquePleinTest.cpp", "overwrites the pages of an index where the engine's catalogue places them"},
    {"tests/contract/ZaririonChargementTest.cpp", "counts the engine's writes to a season archive"},
    {"tests/core/RaisonBaseTest.cpp", "a file the engine may grow no further, standing for a full disk"},
    {"tests/courses/FicheCoursSSTest.cpp", "the query plan of the course list"},
    {"tests/data/CatalogueTest.cpp", "what each engine gives a large task in memory, read as the engine tells it"},
    {"tests/data/DatabaseTest.cpp", "query plans and the engine's list of indexes"},
    {"tests/data/JetSqlRangeTest.cpp", "the query plan of a name's beginning and of the lists of names"},
    {"tests/data/JetSqlTest.cpp", "the strict reader refuses the engine's catalogue as a stored criterion's table"},
    {"tests/data/JointSaveTest.cpp", "files in the engine's write-ahead mode and foreign files, made on bare connections"},
    {"tests/data/PgDialectTest.cpp", "the files' statements beside the server's form of each"},
    {"tests/data/PgTextRulesTest.cpp", "the files' own functions and catalogue as the server is given them"},
    {"tests/data/RecordPagesTest.cpp", "a second bare connection to the file stands for another workstation"},
    {"tests/data/TravailEnFondTest.cpp", "a function of the engine's own that waits, and the engine's interrupt"},
    {"tests/shell/MiseAJourLigneDeCommandeTest.cpp",
     "the crash-at-every-write layer, and a bare reading of a file its journal has not yet rolled back"},
};

bool dansLaCoucheDesDonnees(const QString& chemin) { return chemin.startsWith(QLatin1String("src/data/")); }

TEST(MoteurSource, NoFileOutsideTheDataLayerNamesAnEngine)
{
    QStringList fautes;
    QStringList listesSansMoteur;
    for (const SourceFile& f : SourceScan::projectSources(true)) {
        if (dansLaCoucheDesDonnees(f.path))
            continue;
        bool nomme = false;
        for (qsizetype i = 0; i < f.lines.size(); ++i) {
            const QString nom = nommeUnMoteur(f.lines.at(i));
            if (nom.isEmpty())
                continue;
            nomme = true;
            if (!kInternesDuMoteur.contains(f.path))
                fautes << QStringLiteral("%1:%2: %3").arg(f.path).arg(i + 1).arg(nom);
        }
        if (!nomme && kInternesDuMoteur.contains(f.path))
            listesSansMoteur << f.path;
    }
    EXPECT_TRUE(fautes.isEmpty()) << "go through Database, Recordset, Lecteur or the data layer's catalogue:\n"
                                  << fautes.join(QLatin1Char('\n')).toStdString();
    // A file that no longer looks into an engine leaves the list.
    EXPECT_TRUE(listesSansMoteur.isEmpty()) << listesSansMoteur.join(QLatin1Char('\n')).toStdString();
}

// The data layer's headers that every window includes keep the engine's header to the
// files that speak to it, so that no caller reaches the engine by the way.
TEST(MoteurSource, TheDataLayersHeadersDoNotBringTheEnginesHeader)
{
    static const QRegularExpression entete(QStringLiteral("^\\s*#\\s*include\\s*<(sqlite3|libpq-fe)\\.h>"));
    QStringList fautes;
    for (const SourceFile& f : SourceScan::sources(false)) {
        if (!f.path.endsWith(QLatin1String(".h")))
            continue;
        for (qsizetype i = 0; i < f.lines.size(); ++i)
            if (f.lines.at(i).contains(entete))
                fautes << QStringLiteral("%1:%2").arg(f.path).arg(i + 1);
    }
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
