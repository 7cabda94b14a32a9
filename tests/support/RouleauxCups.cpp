/*
 * Installs two receipt-roll queues on the private CUPS and checks a printed PDF against one roll.
 * installeRouleaux adds both queues, each with its roll size and an A4 size, and returns their
 * descriptions only when both were accepted. Each fautesRouleau overload gets the PDF into a file:
 * either it writes the given bytes to a temporary file, or it waits for CUPS to go idle and takes
 * the roll's device file. It then hands the file to fautes, which reads the pages with pdfPages
 * and describes each fault in one sentence.
 */
#include "RouleauxCups.h"

#include <QFile>
#include <cmath>
#include <QTemporaryDir>

#include "PdfCheck.h"
#include "PrivateCups.h"

QList<RouleauCups> installeRouleaux(PrivateCups& cups)
{
    // Each largeurPt equals the width of its queue's first size, 164 and 227 pt, which is what
    // fautes compares page widths against.
    const QList<RouleauCups> rouleaux{{QStringLiteral("Etroit"), QStringLiteral("Caisse Etroite"), 164},
                                      {QStringLiteral("Large"), QStringLiteral("Caisse Large"), 227}};
    // Keywords of the drivers' own: nothing in them says 58 or 80.
    const QList<PrivateCups::Size> etroit{{QStringLiteral("Petit"), 164, 600}, {QStringLiteral("A4"), 595, 842}};
    const QList<PrivateCups::Size> large{{QStringLiteral("Standard"), 227, 842}, {QStringLiteral("A4"), 595, 842}};
    // If either queue fails the result is empty, and the fixture's check for two rolls then fails
    // the case.
    if (!cups.addQueue(rouleaux[0].file, rouleaux[0].description, etroit, true) ||
        !cups.addQueue(rouleaux[1].file, rouleaux[1].description, large, true))
        return {};
    return rouleaux;
}

namespace {

QStringList fautes(const QString& chemin, const RouleauCups& rouleau, const QStringList& chiffres)
{
    QString erreur;
    const QList<PdfPage> pages = pdfPages(chemin, &erreur);
    // Having no page at all is reported as a single fault carrying pdfPages' error, and the other
    // checks are skipped.
    if (pages.isEmpty())
        return {QStringLiteral("no page: ") + erreur};
    QStringList f;
    QStringList mots;
    for (const PdfPage& page : pages) {
        // One point of tolerance: a page 164.5 pt wide passes on the 164 pt roll, but one 166 pt
        // wide does not.
        if (std::abs(page.width - rouleau.largeurPt) > 1)
            f << QStringLiteral("page %1 pt wide").arg(page.width);
        for (const PdfWord& w : page.words) {
            mots << w.text;
            // A word's right end is compared with its own page's width, not with the roll's.
            if (w.xMax > page.width)
                f << QStringLiteral("\"%1\" ends at %2 pt, past the edge at %3 pt").arg(w.text).arg(w.xMax).arg(page.width);
        }
    }
    // Each figure must be one whole word among the words of all pages: "19.90" read as "19." and
    // "90" counts as missing, and the fault lists every word read.
    for (const QString& c : chiffres)
        if (!mots.contains(c))
            f << QStringLiteral("\"%1\" not printed whole in: %2").arg(c, mots.join(QLatin1Char(' ')));
    return f;
}

}  // namespace

QStringList fautesRouleau(const QByteArray& pdf, const RouleauCups& rouleau, const QStringList& chiffres)
{
    // The directory, and the file inside it, are removed when dir goes out of scope, after fautes
    // has read the file.
    QTemporaryDir dir;
    const QString chemin = dir.path() + QStringLiteral("/job.pdf");
    QFile f(chemin);
    // A short write counts as a failure, just like a file that cannot be opened.
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {QStringLiteral("cannot write ") + chemin};
    f.close();
    return fautes(chemin, rouleau, chiffres);
}

QStringList fautesRouleau(PrivateCups& cups, const RouleauCups& rouleau, const QStringList& chiffres)
{
    // Waiting first means the device file holds what CUPS produced once every job is finished.
    if (!cups.waitIdle())
        return {QStringLiteral("CUPS did not finish its jobs")};
    return fautes(cups.deviceFile(rouleau.file), rouleau, chiffres);
}
