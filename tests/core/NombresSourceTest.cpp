// The program's sources keep the typed-number rule: outside the core no window reads a
// number with the old leading-number reading (`Val`), and none turns a control's text into
// a number by itself; every such reading goes through the core's strict reader, with the
// box declared.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The sources, found from this file's own place in the tree.
QString racineSources()
{
    // The compiler names this file as the build gave it, from the build folder when relative.
    QFileInfo fichier(QString::fromUtf8(__FILE__));
    if (fichier.isRelative())
        fichier.setFile(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromUtf8(__FILE__));
    QDir d = fichier.absoluteDir();  // tests/core
    d.cdUp();
    d.cdUp();
    return d.absoluteFilePath(QStringLiteral("src"));
}

// The text of a source file without its comments and string literals, lines kept.
QString sansCommentaires(const QString& s)
{
    QString out;
    out.reserve(s.size());
    enum { Code, Ligne, Bloc, Chaine, Car } etat = Code;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const QChar n = i + 1 < s.size() ? s[i + 1] : QChar();
        switch (etat) {
        case Code:
            if (c == u'/' && n == u'/') {
                etat = Ligne;
                ++i;
            } else if (c == u'/' && n == u'*') {
                etat = Bloc;
                ++i;
            } else if (c == u'"') {
                etat = Chaine;
                out += c;
            } else if (c == u'\'') {
                etat = Car;
                out += c;
            } else {
                out += c;
            }
            break;
        case Ligne:
            if (c == u'\n') {
                etat = Code;
                out += c;
            }
            break;
        case Bloc:
            if (c == u'*' && n == u'/') {
                etat = Code;
                ++i;
            } else if (c == u'\n') {
                out += c;
            }
            break;
        case Chaine:
        case Car:
            if (c == u'\\') {
                ++i;
            } else if ((etat == Chaine && c == u'"') || (etat == Car && c == u'\'')) {
                etat = Code;
                out += c;
            } else if (c == u'\n') {
                out += c;
            }
            break;
        }
    }
    return out;
}

// Files that still read numbers the old way while their windows move to the declared
// readings, with the most such readings each may keep: a file may only lose them, and leaves
// the list when it has none.
const QMap<QString, int> kEncoreALire = {
    {"src/admin/ConfImp.cpp", 3},
    {"src/admin/ConfigLoc.cpp", 2},
    {"src/articles/ArticleDisponible.cpp", 2},
    {"src/articles/ArticleED.cpp", 15},
    {"src/articles/ArticleSS.cpp", 1},
    {"src/articles/FichierMaitre.cpp", 1},
    {"src/articles/ListeArticle.cpp", 2},
    {"src/articles/Occasion.cpp", 2},
    {"src/articles/VenteMatos.cpp", 1},
    {"src/courses/FicheCours.cpp", 1},
    {"src/courses/FicheCoursEnregistrement.cpp", 8},
    {"src/courses/FicheCoursSS.cpp", 1},
    {"src/courses/ImprimeCarteCours.cpp", 1},
    {"src/credit/LstCredit.cpp", 4},
    {"src/credit/RecherchePret.cpp", 2},
    {"src/invoicing/ImpressionFacture.cpp", 1},
    {"src/invoicing/ImprimeFactureBvr.cpp", 14},
    {"src/parties/ClientED.cpp", 3},
    {"src/parties/ClientExporte.cpp", 1},
    {"src/parties/ClientSS.cpp", 2},
    {"src/parties/LocClient.cpp", 2},
    {"src/parties/LocaliteDepuisNpa.cpp", 1},
    {"src/pricing/CategorieED.cpp", 2},
    {"src/pricing/TarifED.cpp", 1},
    {"src/pricing/TarifSS.cpp", 2},
    {"src/rentals/ExporteZaririon.cpp", 3},
    {"src/rentals/ListePrereservation.cpp", 1},
    {"src/rentals/OutilsMenu.cpp", 3},
    {"src/rentals/RECHLOC.cpp", 1},
    {"src/rentals/RequetesArticlesLoues.cpp", 2},
    {"src/rentals/zaririonSS.cpp", 4},
    {"src/reports/Graphiques.cpp", 4},
    {"src/reports/MailingCA.cpp", 2},
    {"src/reports/ProgressionCaisse.cpp", 1},
    {"src/reports/ResultatCaisse.cpp", 1},
    {"src/till/Caisse.cpp", 2},
    {"src/till/CaisseArticle.cpp", 10},
    {"src/till/CaisseClient.cpp", 9},
    {"src/till/CaisseEnregistrement.cpp", 7},
    {"src/till/CaisseFicheCredit.cpp", 11},
    {"src/till/CaisseLignes.cpp", 22},
    {"src/till/CaisseTicket.cpp", 2},
    {"src/till/CaisseVente.cpp", 8},
    {"src/till/FondCaisseSS.cpp", 6},
    {"src/till/Rayons.cpp", 3}};

// Each "file:line: text" of the sources outside src/core matching `motif`.
QStringList trouve(const QRegularExpression& motif)
{
    QStringList faits;
    const QString racine = racineSources();
    QDirIterator it(racine, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QString relatif = QDir(racine).relativeFilePath(chemin);
        if (relatif.startsWith(QLatin1String("core/")))
            continue;
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList lignes = sansCommentaires(QString::fromUtf8(f.readAll())).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lignes.size(); ++i)
            if (lignes[i].contains(motif))
                faits << QStringLiteral("src/%1:%2: %3").arg(relatif).arg(i + 1).arg(lignes[i].trimmed());
    }
    return faits;
}

// What remains of `faits` beyond what each listed file may still keep.
QStringList auDela(const QStringList& faits)
{
    QMap<QString, int> vus;
    QStringList reste;
    for (const QString& f : faits) {
        const QString fichier = f.section(QLatin1Char(':'), 0, 0);
        if (++vus[fichier] > kEncoreALire.value(fichier, 0))
            reste << f;
    }
    return reste;
}

TEST(NombresSource, TheSourcesAreFound)
{
    EXPECT_TRUE(QFileInfo::exists(racineSources() + QStringLiteral("/core/NumberText.h"))) << racineSources().toStdString();
}

// The leading-number reading of the old program lives in the core only, for the files that
// program wrote; a window never reads a typed or shown number with it, nor hands a control's
// text to the strict reader itself instead of its declared box reading.
TEST(NombresSource, NoLeadingNumberReadingOutsideTheCore)
{
    QStringList faits = trouve(QRegularExpression(QStringLiteral("(?<![A-Za-z0-9_:.>])Val\\s*\\(")));
    faits << trouve(QRegularExpression(QStringLiteral(
        "\\b(LitNombreSaisi|LitNombreSaisiDetail|TexteNombreSaisi|ControleTexteNombre)\\s*\\([^;]*"
        "(\\btext\\(\\)|\\bText\\(\\)|currentText\\(\\)|TextMatrix\\()")));
    faits = auDela(faits);
    for (const QString& f : faits)
        std::printf("%s\n", qPrintable(f));
    EXPECT_TRUE(faits.isEmpty()) << faits.size() << " numbers read the old way outside src/core";
}

// A control's text becomes a number only through the core's declared readings
// (ControleNombre, NombreCourant, ControleCellule, DemandeNombre), never by a conversion of
// its own such as Qt's toDouble or toInt on a text read from a control.
TEST(NombresSource, NoControlTextTurnedIntoANumberByAWindow)
{
    const QRegularExpression conversion(QStringLiteral(
        "(\\btext\\(\\)|\\bText\\(\\)|currentText\\(\\)|toPlainText\\(\\)|TextMatrix\\([^;]*\\))\\s*(\\.\\s*(trimmed|simplified)\\(\\)\\s*)*"
        "\\.\\s*to(Double|Int|UInt|Long|LongLong|ULongLong|Float|Short|UShort)\\("));
    const QStringList faits = trouve(conversion);
    for (const QString& f : faits)
        std::printf("%s\n", qPrintable(f));
    EXPECT_TRUE(faits.isEmpty()) << faits.size() << " control texts read as numbers outside the core's readers";
}

}  // namespace
