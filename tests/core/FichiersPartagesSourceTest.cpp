// The shared files a window edits (the pick lists, the print-label files, the settings
// file) keep another workstation's change as the tables do: the sources write them only
// through the merge of what the clerk changed (core/FichierPartage.h), never whole from
// what a window loaded; a key written otherwise is a command listed here with its reason,
// and docs/workstations.md names every window that saves one.
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "SourceScan.h"

namespace {

using SourceScan::SourceFile;

// A settings key written without the merge: the file, its function and why it loads
// nothing it writes back.
const QMap<QString, QString> kClesEcrites = {
    {"src/core/MotDePasse.cpp|definit", "the manager sets both passwords anew: their hashes, read from nothing"},
    {"src/core/MotDePasse.cpp|effaceEchecs", "a right answer starts the count of failed tries again from 0"},
    {"src/core/Settings.cpp|saveLanguage", "the language the clerk chose from the menu: a command"},
    {"src/core/DataRoot.cpp|init", "the server named on the command line that lays out the root, read from nothing"},
    {"src/core/DataRoot.cpp|initEnLigneDeCommande",
     "the free till number the shop's server gave a root laid out anew beside its other machines, into the settings "
     "it has just laid out"},
    {"src/core/DataRoot.cpp|rejointEnLigneDeCommande",
     "the till number the shop's server gave the machine that joins, into the settings it has just laid out"},
    {"src/core/DataRootDemenagement.cpp|demenageEnLigneDeCommande",
     "the server named on the command line that the shop's databases moved to, read from nothing"},
    {"src/core/FCTPrinter.cpp|EcritImprimanteDefaut", "the printer this workstation prints on, in its own win.ini"},
};

// Calls that write a settings key outside the merge, and whole-file writes.
const QRegularExpression kCle(QStringLiteral("\\bIniFile::write(ProfileString|ProfileStrings|ProfileFiles)\\s*\\("));
const QRegularExpression kEntier(
    QStringLiteral("\\b(EcritFichierEntier|EcritFichierOuDit|FileWrite::write|LegacyText::write\\w*)\\s*\\(|"
                   "\\.\\s*(ecrit|ecritOuDit)\\s*\\("));
// What names a shared file in a function: a pick list's path, the settings file, the label file.
const QRegularExpression kPartage(
    QStringLiteral("\\b(ListeFichier::Chemin|GlbCheminIni|GlbFichierImpression|fichierLibelles)\\b|"
                   "\\b(typepai|pays|marques|type|prenom|provenances|activites)\\.dat\\b|\\bimp(frn|all|ang|ita)\\.txt\\b"),
    QRegularExpression::CaseInsensitiveOption);

QString fonction(const SourceFile& f, int i) { return f.path + u'|' + SourceScan::enclosingFunction(f.lines, i).name; }

TEST(FichiersPartagesSource, NoSharedFileIsWrittenFromWhatAWindowLoaded)
{
    QStringList faits;
    QSet<QString> vues;
    for (const SourceFile& f : SourceScan::sources(true)) {
        if (f.path.startsWith(QLatin1String("src/platform/")) || f.path == QLatin1String("src/core/FichierPartage.cpp")
            || f.path.endsWith(QLatin1String(".h")))
            continue;
        for (int i = 0; i < f.lines.size(); ++i) {
            const QString ou = QStringLiteral("%1:%2: %3").arg(f.path).arg(i + 1).arg(f.lines[i].trimmed());
            if (f.lines[i].contains(kCle)) {
                vues << fonction(f, i);
                if (!kClesEcrites.contains(fonction(f, i)))
                    faits << ou + QStringLiteral("  [settings keys written outside FichierPartage]");
            }
            if (f.lines[i].contains(kEntier)) {
                const SourceScan::Span s = SourceScan::enclosingFunction(f.lines, i);
                if (f.lines.mid(s.first, s.last - s.first + 1).join(u'\n').contains(kPartage))
                    faits << ou + QStringLiteral("  [a shared file written whole]");
            }
        }
    }
    EXPECT_TRUE(faits.isEmpty()) << "shared files written from what a window loaded:\n"
                                 << faits.join(u'\n').toStdString();
    // The list names no command that has gone.
    for (auto it = kClesEcrites.cbegin(); it != kClesEcrites.cend(); ++it)
        EXPECT_TRUE(vues.contains(it.key())) << it.key().toStdString();
}

TEST(FichiersPartagesSource, EveryWindowThatSavesASharedFileIsInTheWorkstationsDocument)
{
    QFile doc(SourceScan::sourceRoot() + QStringLiteral("/../docs/workstations.md"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(doc.readAll());
    static const QRegularExpression merge(QStringLiteral("\\bFichierPartage::\\w+|\\bm_reglages\\.enregistre\\b"));
    QStringList manquent;
    int fenetres = 0;
    for (const SourceFile& f : SourceScan::sources(false)) {
        if (!f.path.endsWith(QLatin1String(".cpp")) || f.path.startsWith(QLatin1String("src/core/"))
            || !f.lines.join(u'\n').contains(merge))
            continue;
        ++fenetres;
        const QString nom = f.path.section(u'/', -1).section(u'.', 0, 0);
        if (!texte.contains(u'`' + nom + u'`'))
            manquent << f.path;
    }
    EXPECT_GE(fenetres, 3);  // the pick lists, the print configuration, the shop settings
    EXPECT_TRUE(manquent.isEmpty()) << "windows saving a shared file and not in docs/workstations.md:\n"
                                    << manquent.join(u'\n').toStdString();
}

}  // namespace
