#pragma once
// The machine's print system as the printer sees it: its queues (name, the description a
// person reads, the paper they take), whether a queue takes jobs now, and the handing over
// of a job. A document counts as printed only once the print system has accepted its job.
//
// Production speaks to CUPS through its own client programs (lpstat, lpoptions, lp), each
// started with an argument list, in the C locale, and stopped after a time limit so that a
// print service that does not answer never holds the counter. A service that let one of
// them run out its time is taken as silent for a while: the next ones are not started, so
// a document is told and kept within one time limit. The server is CUPS's own choice
// (CUPS_SERVER, the client configuration). Tests may put another system in place.
#include <functional>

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

// The paper a queue takes by default: its media keyword and its size as the print system
// reports it (never read from the keyword: a driver may call an 80 mm roll "R80").
struct QueuePaper {
    QString media;     // the queue's own keyword: "A4", "X80MMY200MM", "R80", …
    QSizeF sizeMm;     // width x height in millimetres, as reported; empty when unknown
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
    // The queue's make and model, as its driver names it ("" when unknown).
    virtual QString driver(const QString&) { return {}; }
};

// How long a client program of the print system may take before its service is taken as
// not answering (milliseconds).
inline constexpr int kPrintSystemLimitMs = 10000;

// The client programs of the print system run so far (tests count them): the program, its
// arguments, and whether the window's thread ran it.
struct PrintCommand {
    QString program;
    QStringList args;
    bool windowThread = false;
};
QList<PrintCommand> printCommandsRun();
void clearPrintCommandsRun();
// Whether a client program ran out its time lately: the service is then not asked again
// for a while.
bool printServiceSilent();
void forgetPrintServiceSilence();  // tests

// The print system in use.
PrintSystem& printSystem();
// Tests: another print system (null: back to the machine's). Waits for the work aside first.
void setPrintSystem(std::unique_ptr<PrintSystem> system);

// Work with the print system kept off the window's thread (handing jobs over, refreshing
// the list of queues): one thread does it, in the order given, so that a shop's documents
// reach each queue in the order they were printed.
void printAside(std::function<void()> work);
// Waits until every work given aside is done.
void waitPrintAside();

// Where the machine's print system tells a queue's paper. Each gives what it learnt, the size
// empty when it could not tell. Kept apart so that tests reach each one.
namespace CupsPaper {
// The queue's default media as CUPS reports it over IPP (media-col-default, media-default),
// asked with CUPS's ipptool at the queue's own address.
QueuePaper reported(const QString& queue);
// The dimensions the queue's driver (PPD) gives its default size, read through Qt's CUPS
// support: for a print system without ipptool.
QueuePaper ofDriver(const QString& queue);
}  // namespace CupsPaper

namespace PrinterSystemText {
// The size a self-describing media name says, as CUPS names media ("iso_a4_210x297mm",
// "custom_80.08x297.04mm", "custom_80.08x297.04mm_80.08x297.04mm", "na_letter_8.5x11in"),
// millimetres; empty for a driver's own keyword ("A4", "R80", "X80MMY200MM"), whose size
// only the driver knows.
QSizeF mediaSizeMm(const QString& media);
// Parsers of the CUPS client's C-locale output (kept apart for tests).
QList<PrintQueue> parseLongPrinterList(const QString& lpstatLP);
// The queue's PageSize choices (lpoptions -l): its default keyword and those offered.
QueuePaper parsePageSizeOption(const QString& lpoptionsL);
// The queue's own address (printer-uri-supported of lpoptions -p).
QString parsePrinterUri(const QString& lpoptionsP);
// The media attributes of an ipptool report: the default's size (media-col-default, else
// media-default's name) and whether A4 is among the sizes supported.
QueuePaper parseMediaAttributes(const QString& ipptoolT);
}  // namespace PrinterSystemText
