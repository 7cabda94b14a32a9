/*
 * Runs poppler's command-line tools as child processes and parses what they print. pdftotext
 * -bbox-layout writes an XHTML file of page and word elements, which pdfPages reads with a
 * streaming XML reader; pdffonts' table is split into lines. pdfLayoutFaults works only on the
 * parsed pages, checking each word against the margin and against every later word on its page.
 * printToPdf switches printing to the real devices with no printer installed, runs the caller's
 * printing and collects the PDF files that appeared in the printouts folder.
 */
#include "PdfCheck.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"

QStringList PdfPage::texts() const
{
    QStringList out;
    for (const PdfWord& w : words)
        out << w.text;
    return out;
}

// Only pdftotext is looked up on the PATH; pdffonts is assumed to come with it.
bool pdfToolsPresent() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

QList<PdfPage> pdfPages(const QString& pdfPath, QString* error)
{
    QList<PdfPage> pages;
    const QString html = pdfPath + QStringLiteral(".words.html");
    QProcess proc;
    proc.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdfPath, html});
    QFile sortie(html);
    // A process that cannot start or runs past 30 seconds makes waitForFinished false, and the
    // message then carries whatever it wrote to stderr.
    if (!proc.waitForFinished(30000) || proc.exitCode() != 0 || !sortie.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("pdftotext failed on %1: %2").arg(pdfPath, QString::fromLocal8Bit(proc.readAllStandardError()));
        return pages;
    }
    QXmlStreamReader xml(sortie.readAll());
    sortie.close();
    // The word file is read whole before it is removed, so the reader no longer needs it.
    sortie.remove();
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            PdfPage p;
            p.width = a.value(QLatin1String("width")).toDouble();
            p.height = a.value(QLatin1String("height")).toDouble();
            pages << p;
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            PdfWord w;
            w.xMin = a.value(QLatin1String("xMin")).toDouble();
            w.yMin = a.value(QLatin1String("yMin")).toDouble();
            w.xMax = a.value(QLatin1String("xMax")).toDouble();
            w.yMax = a.value(QLatin1String("yMax")).toDouble();
            w.text = xml.readElementText();
            pages.last().words << w;
        }
    }
    // On a parse error the pages read so far are still returned, with the error set.
    if (xml.hasError() && error)
        *error = xml.errorString();
    return pages;
}

QStringList pdfFonts(const QString& pdfPath)
{
    QProcess proc;
    proc.start(QStringLiteral("pdffonts"), {pdfPath});
    if (!proc.waitForFinished(30000) || proc.exitCode() != 0)
        return {};
    QStringList fonts;
    // Two heading lines (names, dashes), then one font a line, its name first.
    const QStringList lines = QString::fromLocal8Bit(proc.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Starts at 2 to skip the column names and the dashes.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QString name = lines.at(i).section(QLatin1Char(' '), 0, 0);
        const qsizetype plus = name.indexOf(QLatin1Char('+'));
        // A subset prefix is six characters then a plus, so ABCDEF+LiberationSans gives
        // LiberationSans; a plus elsewhere leaves the name whole.
        fonts << (plus == 6 ? name.mid(plus + 1) : name);
    }
    return fonts;
}

QStringList pdfLayoutFaults(const QList<PdfPage>& pages, double edgeMm)
{
    QStringList faults;
    // Points are 1/72 inch: the default 2 mm gives 2 × 72 / 25.4 ≈ 5.67 pt.
    const double edge = edgeMm * 72.0 / 25.4;
    auto where = [](const PdfWord& w) {
        return QStringLiteral("\"%1\" (%2,%3 - %4,%5)")
            .arg(w.text)
            .arg(w.xMin, 0, 'f', 1)
            .arg(w.yMin, 0, 'f', 1)
            .arg(w.xMax, 0, 'f', 1)
            .arg(w.yMax, 0, 'f', 1);
    };
    // No pages is reported as a fault, since an empty list would read as a clean document.
    if (pages.isEmpty())
        faults << QStringLiteral("no page");
    for (int n = 0; n < pages.size(); ++n) {
        const PdfPage& p = pages.at(n);
        const QString page = QStringLiteral("page %1: ").arg(n + 1);
        if (p.words.isEmpty())
            faults << page + QStringLiteral("blank");
        for (int i = 0; i < p.words.size(); ++i) {
            const PdfWord& a = p.words.at(i);
            // y runs down from the top, so yMin below the edge is the top margin.
            if (a.xMin < edge || a.yMin < edge || a.xMax > p.width - edge || a.yMax > p.height - edge)
                faults << page + where(a) + QStringLiteral(" off the page or within %1 mm of its edge").arg(edgeMm);
            // Starting at i + 1 compares each pair once; the cost grows with the square of the
            // words on a page.
            for (int j = i + 1; j < p.words.size(); ++j) {
                const PdfWord& b = p.words.at(j);
                // Word boxes are the fonts' full ascent and descent: neighbouring lines may
                // touch; a real overlap covers a good part of the smaller word's height.
                const double dx = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
                const double dy = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
                const double hauteur = std::min(a.yMax - a.yMin, b.yMax - b.yMin);
                // For two 10 pt high words, a vertical overlap of 3 pt exceeds 2.5 and is a fault,
                // 2 pt is not; they must also overlap by more than 0.5 pt across.
                if (dx > 0.5 && dy > 0.25 * hauteur)
                    faults << page + where(a) + QStringLiteral(" overlaps ") + where(b);
            }
        }
    }
    return faults;
}

QStringList printToPdf(const QString& root, ScriptedDialogs& dlg, int documents, const std::function<void()>& print)
{
    // One expected message per document is queued before printing.
    for (int i = 0; i < documents; ++i)
        dlg.expectMsgBox(vbOK, QStringLiteral("Le document est enregistré"));
    const QDir dossier(root + QStringLiteral("/printouts"));
    // Files already in the folder are listed first, so that only those this print wrote are
    // returned.
    const QStringList avant = dossier.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    Printer::setInstalledPrintersForTest({});
    usePrinterDevices();
    print();
    // Called before the folder is listed, so the last document is ended first.
    printer().EndDoc();
    // Names are the document's date and time, then -2, -3 for the next ones of that second.
    QStringList nouveaux;
    for (const QString& f : dossier.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        if (!avant.contains(f))
            nouveaux << dossier.absoluteFilePath(f);
    // Shorter names first, then by name: plain name order would put stamp-2.pdf before stamp.pdf
    // ('-' sorts before '.') and stamp-10.pdf before stamp-2.pdf.
    std::sort(nouveaux.begin(), nouveaux.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    // A copy for review by eye, when asked for: VELMORA_PDF_DIR=<folder>.
    const QString revue = qEnvironmentVariable("VELMORA_PDF_DIR");
    if (!revue.isEmpty()) {
        QDir().mkpath(revue);
        const QString nom = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        int n = 1;
        for (const QString& f : nouveaux) {
            // n carries over between files and skips names already there, so copies from earlier
            // runs are kept: with Name-1.pdf present, the first new copy is Name-2.pdf.
            while (QFile::exists(revue + QStringLiteral("/%1-%2.pdf").arg(nom).arg(n)))
                ++n;
            QFile::copy(f, revue + QStringLiteral("/%1-%2.pdf").arg(nom).arg(n));
        }
    }
    return nouveaux;
}
