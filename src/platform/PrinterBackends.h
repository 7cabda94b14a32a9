#pragma once
// Where the Printer's drawing goes: a PDF file (kept, or handed to a queue of the print
// system) or the recorder of the tests. Private to the printer.
#include <optional>

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

#include "platform/Printer.h"

// The paper a document asks for: a media keyword of the print system and its size.
struct PaperChoice {
    QString media;   // "A4", "X80MMY200MM"; "" leaves the queue's own
    QSizeF sizeMm;   // portrait
    bool roll = false;  // the queue's own paper: printed to its edges
    static PaperChoice a4() { return {QStringLiteral("A4"), QSizeF(210, 297), false}; }
};

// A document drawn for a queue, still to be handed to the print system.
struct PendingJob {
    QString queue;
    QString file;  // the drawn document
    QString media;
    int copies = 1;
    bool drawn = false;
    QByteArray before;  // device commands ahead of the pages
    QByteArray after;   // and after them
};

// How a document ended: the PDF file kept (a PDF document, or one the print system did not
// take), and what the print system said.
struct DocumentEnd {
    QString keptFile;
    PrintOutcome outcome;
    bool commandsLost = false;  // device commands of the document did not reach the printer
    FileWrite::Failure writeFailure;  // the document's file could not be written: nothing kept or sent
    std::optional<PendingJob> pending;  // drawn for a queue: handOver() says the rest
};

// Hands a drawn document to its queue: its state first, then the commands before, the
// pages, the commands after; the first refusal stops the rest and keeps the file. The file
// goes once printed (or when nothing was drawn on it). Runs away from the window's thread.
DocumentEnd handOver(const PendingJob& job);

// Reserves a new file name under <root>/printouts/ from the date and time now: the file is
// created empty, exclusively, so that another workstation printing in the same second
// takes the next name. "" when the folder cannot be written.
QString reservePrintoutPath();

class PrintTarget {
public:
    virtual ~PrintTarget() = default;

    // Paper size and printable area (relative to the paper's corner), twips.
    virtual QSizeF paperTwips(int orientation) const = 0;
    virtual QRectF printableTwips(int orientation) const = 0;
    virtual double textWidth(const QString& line, const PrinterFont& font) const = 0;
    virtual double lineHeight(const PrinterFont& font) const = 0;

    // False when the document cannot start (the printer refused).
    virtual bool begin(int orientation, int copies) = 0;
    virtual void setOrientation(int orientation) = 0;  // for the next page
    virtual void text(double x, double y, const QString& line, const PrinterFont& font) = 0;
    virtual void line(const PrintedLine& l) = 0;
    virtual void picture(const QImage& image, const QString& source, double x, double y, double w, double h) = 0;
    virtual void raw(const QByteArray& bytes, const QString& text, const QString& font) = 0;
    // A command not sent: the printer is not set up for it.
    virtual void withheld(const QByteArray&, const QString&, const QString&) {}
    virtual void newPage() = 0;
    // Ends the document and hands it over.
    virtual DocumentEnd end() = 0;
    virtual void kill() = 0;
};

// A queue of the print system by its name, or (pdf) a PDF file under <root>/printouts/.
std::unique_ptr<PrintTarget> makeQtPrintTarget(const QString& deviceName, bool pdf, const PaperChoice& paper);
std::unique_ptr<PrintTarget> makeRecordingTarget(PrinterRecorder& recorder, const QString& deviceName, bool pdf,
                                                 const PaperChoice& paper);
