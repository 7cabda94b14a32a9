#pragma once
// A printed document as the customer gets it: the PDF the real printer back end writes is
// read back with poppler's pdftotext (word boxes in points), and its layout is checked the
// way a clerk would look at it: no word over another, none off the paper or in the 2 mm
// the printers cannot reach, no blank page.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct PdfWord {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the top left corner
    QString text;
};

struct PdfPage {
    double width = 0, height = 0;  // points
    QList<PdfWord> words;
    QStringList texts() const;
};

// The pages of a PDF file with their words; empty (and `error` set) when it cannot be read.
QList<PdfPage> pdfPages(const QString& pdfPath, QString* error = nullptr);

// Layout faults of a document, one readable line each; empty when the document is clean.
QStringList pdfLayoutFaults(const QList<PdfPage>& pages, double edgeMm = 2.0);

class ScriptedDialogs;

// Runs `print` with the real back end and no installed printer, so that every document goes
// to a PDF under <root>/printouts; answers the `documents` "saved in the file" messages;
// returns the PDF files written, in the order they were written. The real back end stays
// current until the next fixture starts.
QStringList printToPdf(const QString& root, ScriptedDialogs& dlg, int documents, const std::function<void()>& print);

// The fonts a PDF file embeds, as pdffonts names them without their subset prefix
// ("LiberationSans-Bold"); empty when the file cannot be read.
QStringList pdfFonts(const QString& pdfPath);

// True when pdftotext can be run here.
bool pdfToolsPresent();
