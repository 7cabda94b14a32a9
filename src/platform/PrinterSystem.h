#pragma once
// The machine's print system as the printer sees it: its queues (name, the description a
// person reads, the paper they take), whether a queue takes jobs now, and the handing over
// of a job. A document counts as printed only once the print system has accepted its job.
//
// Production speaks to CUPS through its own client programs (lpstat, lpoptions, lp), each
// started with an argument list, in the C locale, and stopped after a time limit so that a
// print service that does not answer never holds the counter. The server is CUPS's own
// choice (CUPS_SERVER, the client configuration). Tests may put another system in place.
#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>

// Why a job did not reach the printer.
enum class PrintFailure {
    None,
    ServiceUnreachable,  // no print service answers (not running, not installed)
    QueueMissing,        // the queue does not exist (any more)
    QueueRejecting,      // the queue refuses new jobs
    QueueStopped,        // the queue is stopped: the printer is off, out of paper, jammed
    JobRefused,          // the print system refused the job itself
};

struct PrintQueue {
    QString name;         // the queue's name (no blanks)
    QString description;  // as a person sees it ("Velmora Laser"); may be empty
};

// The paper a queue takes by default: its media keyword and size, empty when unknown.
struct QueuePaper {
    QString media;     // "A4", "X80MMY200MM", "Letter", …
    QSizeF sizeMm;     // width x height in millimetres, portrait; empty when unknown
    bool a4Offered = false;
    QStringList offered;  // every media keyword the queue offers
};

struct QueueListing {
    bool reachable = false;  // false: no print service answered
    QList<PrintQueue> queues;
    QString defaultQueue;
};

struct PrintOutcome {
    PrintFailure failure = PrintFailure::None;
    QString detail;  // the print system's own words, when it gave any
    QString jobId;   // "Laser-12" once accepted
    bool accepted() const { return failure == PrintFailure::None; }
};

class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    virtual QueueListing queues() = 0;
    virtual QueuePaper paper(const QString& queue) = 0;
    // Whether the queue takes and prints jobs now.
    virtual PrintOutcome check(const QString& queue) = 0;
    // Hands a PDF file to the queue, on the media named (none: the queue's own).
    virtual PrintOutcome submitPdf(const QString& queue, const QString& file, const QString& media, int copies,
                                   const QString& title) = 0;
    // Device commands sent as they are (the queue's driver does not touch them).
    virtual PrintOutcome submitRaw(const QString& queue, const QByteArray& bytes, const QString& title) = 0;
};

// The print system in use.
PrintSystem& printSystem();
// Tests: another print system (null: back to the machine's).
void setPrintSystem(std::unique_ptr<PrintSystem> system);

namespace PrinterSystemText {
// The size of a media keyword ("A4", "Letter", "X80MMY200MM", "w227h567", "iso_a4_210x297mm"),
// portrait, millimetres; empty when the keyword says no size.
QSizeF mediaSizeMm(const QString& media);
// Parsers of the CUPS client's C-locale output (kept apart for tests).
QList<PrintQueue> parseLongPrinterList(const QString& lpstatLP);
QueuePaper parsePageSizeOption(const QString& lpoptionsL);
}  // namespace PrinterSystemText
