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
const QMap<QString, int> kEncoreALire = {};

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
