// The program's sources keep the typed-number rule: outside the core no window reads a
// number with the old leading-number reading (`Val`), and none turns a control's text into
// a number by itself; every such reading goes through the core's strict reader, with the
// box declared.
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include "SourceScan.h"

namespace {

// Files that still read numbers the old way while their windows move to the declared
// readings, with the most such readings each may keep: a file may only lose them, and leaves
// the list when it has none.
const QMap<QString, int> kEncoreALire = {};

// Each "file:line: text" of the sources outside src/core matching `motif`, comments and the
// text of string literals left out.
QStringList trouve(const QRegularExpression& motif)
{
    QStringList faits;
    for (const SourceScan::SourceFile& f : SourceScan::sources(false)) {
        if (f.path.startsWith(QLatin1String("src/core/")))
            continue;
        for (qsizetype i = 0; i < f.lines.size(); ++i)
            if (f.lines[i].contains(motif))
                faits << QStringLiteral("%1:%2: %3").arg(f.path).arg(i + 1).arg(f.lines[i].trimmed());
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
    EXPECT_TRUE(QFileInfo::exists(SourceScan::sourceRoot() + QStringLiteral("/core/NumberText.h"))) << SourceScan::sourceRoot().toStdString();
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
