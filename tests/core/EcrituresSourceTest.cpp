// The program's sources keep two rules of writing in every file, so that a new window
// cannot skip them:
// - a file is written whole through FileWrite (a temporary file, every write, the flush and
//   an fsync checked, then a rename); nothing else opens a file for writing;
// - a window that changes, deletes, cancels or closes a stored record compares it with what
//   it loaded (StoredState::Loaded) in the transaction of that write, or changes a value
//   that accumulates by a relative update; and the workstations document lists the table.
#include <algorithm>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "SourceScan.h"

namespace {

using SourceScan::SourceFile;

// ---------------------------------------------------------------- files written whole

struct Motif {
    const char* nom;
    QRegularExpression re;
};

// The ways a program opens, fills or puts in place a file of its own (on code without
// comments and strings; `[^;]*` lets a call run over several lines).
const QList<Motif>& motifsEcriture()
{
    static const QList<Motif> m = {
        {"QSaveFile", QRegularExpression(QStringLiteral("\\bQSaveFile\\b"))},
        {"stream", QRegularExpression(QStringLiteral("\\b(std::)?(o?fstream|ofstream)\\b"))},
        {"fopen", QRegularExpression(QStringLiteral("\\b(fopen|freopen|fdopen)\\s*\\("))},
        {"open for writing",
         QRegularExpression(QStringLiteral("\\bopen\\s*\\([^;]*\\b(WriteOnly|ReadWrite|Append|Truncate|NewOnly)\\b"))},
        {"posix write", QRegularExpression(QStringLiteral(
                            "::open\\s*\\([^;]*\\b(O_WRONLY|O_RDWR|O_CREAT|O_APPEND|O_TRUNC)\\b|"
                            "(?<![\\w>])::(creat|write|pwrite|truncate|ftruncate)\\s*\\("))},
        {"copy or rename", QRegularExpression(QStringLiteral(
                               "\\b(QFile|QDir)::(copy|rename|link)\\s*\\(|(\\.|->)\\s*(copy|rename|link)\\s*\\("))},
        {"writer", QRegularExpression(QStringLiteral(
                       "\\b(QPdfWriter|QImageWriter|QSettings|QTemporaryFile|QTextStream)\\b|setOutputFileName\\s*\\("))},
    };
    return m;
}

// The files that write otherwise, each for a reason, and only in the way named.
const QMap<QString, QMap<QString, QString>> kEcrituresPermises = {
    {"src/platform/FileWrite.cpp",
     {{"open for writing", "the routine itself"}, {"posix write", "the routine itself"}}},
    {"src/platform/PrinterBackends.cpp",
     {{"writer", "the printer draws into a working file that FileWrite then puts in place whole"}}},
    {"src/data/Database.cpp",
     {{"open for writing", "the empty file a new database starts from; SQLite writes it through its journal"}}},
    {"src/data/Recordset.cpp", {{"copy or rename", "copies a cell's bytes in memory: no file"}}},
    {"src/platform/SharedFile.cpp",
     {{"posix write", "the lock beside a shared file: its holder's name and next ticket, never the file's data"}}},
    {"src/data/SeasonArchives.cpp",
     {{"copy or rename", "a new archive database, built under a working name and synced by SQLite, takes its "
                         "name once complete; an existing name is refused, nothing is replaced"}}},
};

TEST(EcrituresSource, TheSourcesAreFound)
{
    EXPECT_TRUE(QFile::exists(SourceScan::sourceRoot() + QStringLiteral("/platform/FileWrite.h")))
        << SourceScan::sourceRoot().toStdString();
}

// Settings, pick lists, exports, invoice data, printouts: every file the program writes
// goes through FileWrite (directly, or by the core's EcritFichierEntier, LegacyText and
// the settings saves built on it), so a full disk never leaves one empty or cut.
TEST(EcrituresSource, EveryFileIsWrittenWholeThroughTheOneRoutine)
{
    QStringList faits;
    for (const SourceFile& f : SourceScan::sources(false)) {
        const QString texte = f.lines.join(QLatin1Char('\n'));
        for (const Motif& m : motifsEcriture()) {
            auto it = m.re.globalMatch(texte);
            while (it.hasNext()) {
                const auto r = it.next();
                if (kEcrituresPermises.value(f.path).contains(QLatin1String(m.nom)))
                    continue;
                const int ligne = int(texte.left(r.capturedStart()).count(QLatin1Char('\n')));
                faits << QStringLiteral("%1:%2: [%3] %4").arg(f.path).arg(ligne + 1).arg(QLatin1String(m.nom),
                                                                                         f.lines[ligne].trimmed());
            }
        }
    }
    EXPECT_TRUE(faits.isEmpty()) << "files written outside FileWrite:\n" << faits.join(QLatin1Char('\n')).toStdString();
}

// ---------------------------------------------------------------- records written back

// A write of a stored record: a recordset's edit or delete, an UPDATE or DELETE statement.
const QRegularExpression kEditionRecordset(QStringLiteral("(\\.|->)\\s*(edit|remove)\\s*\\(\\s*\\)"));
const QRegularExpression kEditionSql(QStringLiteral("\\b(UPDATE\\s+[\\w.%]+\\s+SET|DELETE\\s+FROM)\\b"),
                                     QRegularExpression::CaseInsensitiveOption);
// The comparison with what the window loaded, in the function of the write: Loaded::check,
// the core's ControleCharge, or the till's name for its sheet's check.
const QRegularExpression kComparaison(QStringLiteral("\\.\\s*check\\s*\\(|\\bControleCharge\\s*\\(|\\bFicheInchangee\\s*\\("));

// Writes that compare nothing because they write back nothing they read: each function by
// its file and name, with the reason. A window's save or delete of a record it loaded is
// never one of them.
const QMap<QString, QString> kCommandes = {
    {"src/admin/Archivage.cpp", "the season archiving moves whole contracts between files in one transaction and "
                                "raises the article counters by relative updates; it writes nothing back"},
    {"src/articles/ListeArticle.cpp|ListeCat::ModifieArticleListe",
     "sets the category and prices the clerk chose on the article listed: a command (only the fields set are written)"},
    {"src/articles/ListeArticle.cpp|ListeSup::SupprimeArticleListe", "deletes the article listed: a command"},
    {"src/articles/ModeleChange.cpp|remplaceChamp", "sets the value the clerk chose on the rows selected: a command"},
    {"src/articles/FormInvArtLoc.cpp|FormInvArtLoc::InventaireArticles",
     "deletes the articles the inventory did not find: a command"},
    {"src/credit/LstCredit.cpp|LstCredit::ListCredit_KeyDown", "sets the loss mark the clerk chose: a command"},
    {"src/credit/RecherchePret.cpp|RecherchePret::Command3_Click",
     "counts a printed sheet by a relative update and sets the day's date: a command"},
    {"src/contract/ZaririonEnregistrement.cpp|Zaririon::EnregistreDetailLoc",
     "the contract's lines, written only inside the contract's save after its comparison of the contract with "
     "its lines (m_etatCharge)"},
    {"src/till/CaisseFicheCredit.cpp|Caisse::FichedeCredit",
     "a sheet appended to: its totals raised by relative updates, the foreign-currency total recomputed from the "
     "stored total in the same transaction; a replaced sheet is closed by fermeFiche, which compares"},
};

// The columns an UPDATE sets, each from itself (x = x + ?, x = COALESCE(x, 0), a mark
// counted up or down): a relative update, which keeps what another workstation did.
bool misAJourRelative(const QString& sql)
{
    static const QRegularExpression set(QStringLiteral("\\bSET\\s+(.*?)(\\bWHERE\\b|$)"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
    const auto m = set.match(sql);
    if (!m.hasMatch())
        return false;
    // The assignments, cut at the commas outside parentheses.
    QStringList affectations;
    QString courante;
    int profondeur = 0;
    for (const QChar c : m.captured(1)) {
        if (c == u'(')
            ++profondeur;
        else if (c == u')')
            --profondeur;
        if (c == u',' && profondeur == 0) {
            affectations << courante;
            courante.clear();
        } else {
            courante += c;
        }
    }
    affectations << courante;
    for (const QString& a : affectations) {
        const qsizetype egal = a.indexOf(u'=');
        if (egal < 0)
            return false;
        const QString colonne = a.left(egal).trimmed();
        const QString valeur = a.mid(egal + 1);
        const QRegularExpression elleMeme(QStringLiteral("(?<![\\w.%])") + QRegularExpression::escape(colonne) +
                                              QStringLiteral("(?![\\w])"),
                                          QRegularExpression::CaseInsensitiveOption);
        if (colonne.isEmpty() || !valeur.contains(elleMeme))
            return false;
    }
    return true;
}

struct Ecriture {
    QString fichier;
    int ligne = 0;
    QString fonction;
    QString texte;
    bool relative = false;
    QSet<QString> tables;
};

// Every write of a stored record outside the data layer, with the function it stands in.
QList<Ecriture> ecritures()
{
    QList<Ecriture> out;
    const QList<SourceFile> avecChaines = SourceScan::sources(true);
    const QList<SourceFile> sansChaines = SourceScan::sources(false);
    static const QRegularExpression tableSql(
        QStringLiteral("\\b(?:from|update|delete\\s+from|into)\\s+(?:[\\w%]+\\.)?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tableCode(QStringLiteral("\\b(\\w+)F::Table\\b"));
    for (qsizetype k = 0; k < avecChaines.size(); ++k) {
        const SourceFile& f = avecChaines[k];
        if (f.path.startsWith(QLatin1String("src/data/")) || f.path.endsWith(QLatin1String(".h")))
            continue;
        const QStringList& code = sansChaines[k].lines;
        for (int i = 0; i < f.lines.size(); ++i) {
            const bool recordset = code[i].contains(kEditionRecordset);
            const bool sql = f.lines[i].contains(kEditionSql);
            if (!recordset && !sql)
                continue;
            Ecriture e;
            e.fichier = f.path;
            e.ligne = i + 1;
            e.texte = f.lines[i].trimmed();
            const SourceScan::Span s = SourceScan::enclosingFunction(f.lines, i);
            e.fonction = s.name;
            e.relative = sql && !recordset && misAJourRelative(SourceScan::literalsOfStatement(f.lines, i));
            for (int j = s.first; j <= s.last; ++j) {
                for (auto it = tableSql.globalMatch(f.lines[j]); it.hasNext();)
                    e.tables << it.next().captured(1);
                for (auto it = tableCode.globalMatch(code[j]); it.hasNext();)
                    e.tables << it.next().captured(1);
            }
            out << e;
        }
    }
    return out;
}

bool compare(const Ecriture& e)
{
    const QList<SourceFile> fichiers = SourceScan::sources(true);
    for (const SourceFile& f : fichiers)
        if (f.path == e.fichier) {
            const SourceScan::Span s = SourceScan::enclosingFunction(f.lines, e.ligne - 1);
            return f.lines.mid(s.first, s.last - s.first + 1).join(QLatin1Char('\n')).contains(kComparaison);
        }
    return false;
}

TEST(EcrituresSource, TheScanFindsTheWindowsThatWrite)
{
    // The scan sees the known writes: if these are not found, it finds nothing at all.
    QSet<QString> fonctions;
    for (const Ecriture& e : ecritures())
        fonctions << e.fichier + QLatin1Char('|') + e.fonction;
    for (const char* f : {"src/contract/ZaririonEnregistrement.cpp|Zaririon::EnregistreDetailLoc",
                          "src/till/CaisseFicheCredit.cpp|fermeFiche", "src/credit/LstCredit.cpp|LstCredit::ListCredit_KeyDown"})
        EXPECT_TRUE(fonctions.contains(QLatin1String(f))) << f;
}

TEST(EcrituresSource, EveryRecordAWindowWritesBackIsComparedWithWhatItLoaded)
{
    QStringList faits;
    for (const Ecriture& e : ecritures()) {
        if (e.relative || kCommandes.contains(e.fichier) || kCommandes.contains(e.fichier + QLatin1Char('|') + e.fonction))
            continue;
        if (!compare(e))
            faits << QStringLiteral("%1:%2: %3: %4").arg(e.fichier).arg(e.ligne).arg(e.fonction, e.texte);
    }
    EXPECT_TRUE(faits.isEmpty()) << "writes of a stored record with no comparison with what was loaded:\n"
                                 << faits.join(QLatin1Char('\n')).toStdString();
}

// The workstations document names, for every table a window writes, the road it takes.
TEST(EcrituresSource, EveryTableWrittenIsInTheWorkstationsDocument)
{
    QFile doc(SourceScan::sourceRoot() + QStringLiteral("/../docs/workstations.md"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly)) << doc.fileName().toStdString();
    QSet<QString> listees;
    static const QRegularExpression nomCite(QStringLiteral("`(\\w+)`"));
    for (auto it = nomCite.globalMatch(QString::fromUtf8(doc.readAll())); it.hasNext();)
        listees << it.next().captured(1).toLower();
    QStringList manquent;
    QSet<QString> vues;
    for (const Ecriture& e : ecritures()) {
        if (e.fichier == QLatin1String("src/admin/Archivage.cpp"))
            continue;  // the season archiving: its own document, not a window's save
        for (const QString& t : e.tables)
            if (!listees.contains(t.toLower()) && !vues.contains(t.toLower()) && (vues << t.toLower(), true))
                manquent << t + QStringLiteral(" (") + e.fichier + QLatin1Char(':') + QString::number(e.ligne) +
                                QLatin1Char(')');
    }
    EXPECT_TRUE(manquent.isEmpty()) << "tables written and not in docs/workstations.md:\n"
                                    << manquent.join(QLatin1Char('\n')).toStdString();
}

// ---------------------------------------------------------------- files a window writes

// A write of a file under the root, by any of the routines (the verified whole-file write and
// the shared files' merge, the settings keys, the pick lists).
const QRegularExpression kEcritFichier(QStringLiteral(
    "\\b(EcritFichierEntier|EcritFichierOuDit|FileWrite::write|LegacyText::write\\w*|IniFile::write\\w*|"
    "FichierPartage::\\w+|SharedFile::mergeFiles|\\.ecrit|\\.ecritOuDit)\\s*\\(|\\bFileWrite::Pending\\b|\\bm_reglages\\.enregistre\\s*\\("));
// The roads of a file, as the document words them.
const QRegularExpression kRoute(QStringLiteral("\\b(merge|command|add|report|named anew|own|missing only)\\b"));

// Every file a window (or the start) writes is named in the document's section on files, on a
// line that gives its road: the writer is cited there by its source file, its window or its
// function.
TEST(EcrituresSource, EveryFileAWindowWritesIsInTheWorkstationsDocumentWithItsRoad)
{
    QFile doc(SourceScan::sourceRoot() + QStringLiteral("/../docs/workstations.md"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(doc.readAll());
    const qsizetype fichiers = texte.indexOf(QStringLiteral("## Shared files"));
    ASSERT_GE(fichiers, 0);
    QSet<QString> citesAvecRoute;
    static const QRegularExpression nomCite(QStringLiteral("`(\\w+)`"));
    for (const QString& ligne : texte.mid(fichiers).split(u'\n'))
        if (ligne.contains(kRoute))
            for (auto it = nomCite.globalMatch(ligne); it.hasNext();)
                citesAvecRoute << it.next().captured(1);

    QStringList manquent;
    QSet<QString> ecrivains;
    for (const SourceFile& f : SourceScan::sources(false)) {
        if (f.path.startsWith(QLatin1String("src/platform/")) || f.path.startsWith(QLatin1String("src/data/"))
            || f.path.endsWith(QLatin1String(".h")) || f.path == QLatin1String("src/core/WholeFile.cpp")
            || f.path == QLatin1String("src/core/FichierPartage.cpp"))
            continue;  // the routines themselves; the data layer writes the databases
        const QString base = f.path.section(u'/', -1).section(u'.', 0, 0);
        for (int i = 0; i < f.lines.size(); ++i) {
            if (!f.lines[i].contains(kEcritFichier))
                continue;
            const QString fonction = SourceScan::enclosingFunction(f.lines, i).name;
            QStringList noms{base, base.section(u'_', 0, 0)};
            noms << fonction.split(QStringLiteral("::"));
            ecrivains << base;
            if (std::none_of(noms.cbegin(), noms.cend(), [&](const QString& n) { return citesAvecRoute.contains(n); }))
                manquent << QStringLiteral("%1:%2: %3").arg(f.path).arg(i + 1).arg(f.lines[i].trimmed());
        }
    }
    // The scan sees the known writers: if these are not found, it finds nothing at all.
    for (const char* connu : {"FondCaisseSS", "FichierPrint", "ConfImp", "Liste", "MotDePasse"})
        EXPECT_TRUE(ecrivains.contains(QLatin1String(connu))) << connu;
    EXPECT_TRUE(manquent.isEmpty()) << "files written by a window and not in docs/workstations.md with their road:\n"
                                    << manquent.join(u'\n').toStdString();
}

}  // namespace
