#pragma once
// The printer as the program draws on it: one current printer, a current position in twips
// (1440 to the inch) from the top left corner of the printable area, a current font, and
// Print, lines, boxes, pictures, new page and end of document.
//
// Where the drawing goes:
//  - a queue of the print system chosen by name (ChoisitImprimante): the document is drawn
//    into a PDF file under <root>/printouts/ and, at EndDoc, handed to the queue away from
//    the window's thread, so that the counter never waits on the print system. Once the
//    print system has accepted the job, the file goes. When the queue refuses it, is stopped
//    or gone, or no print service answers within its time limit, the file stays and the
//    clerk is told (as soon as the window's thread is free) which printer, why, and where
//    the file is. Whatever was saved or sold behind the document stays as it is;
//  - a PDF file under <root>/printouts/, named by the date and time of the document (the
//    name taken exclusively, so that two workstations printing in the same second keep
//    two files), when no queue matched the wanted name or the printer could not start;
//    after EndDoc the user is told where the file is;
//  - in tests, the recorder (usePrinterRecorder()), which keeps every document with its
//    pages, texts, positions, fonts, lines, pictures and device commands.
//
// Paper: a document asks for A4, except on a printer used for receipts or cards, which
// prints on the paper its queue offers (an 80 mm roll stays 80 mm wide). A queue's paper
// is asked once and kept until the queue changes or refuses a job; the list of queues is
// asked once and then refreshed aside. Making the printer or a document asks the print
// system nothing else.
//
// Printer-resident command fonts: text printed in the font "control" is not drawn but sent
// to the device as commands (a recorded RawCommand): "B" pulses the cash drawer
// (ESC p 0 25 250), "f" ends a card (ESC/POS cut GS V 1), any other character goes as its
// byte. A command reaches only a printer set up for it (the drawer pulse the till printer,
// the cut the workshop printer) and never a printer on page-sized paper: an office laser
// would print it as a blank page. Commands go to the queue as raw jobs, those given before
// the drawing ahead of the document, the others after it.
// A PDF file has no device: a drawer pulse sent to it opens nothing and is reported by a
// message at the end of the document, and a document with nothing drawn writes no file.
//
// Like the shop's printers, the printer starts a new page by itself when a line would pass
// the bottom of the printable area, and a text never runs past its right edge (it is cut).
// A layout placed by explicit positions then goes on where it left off: a Y given past the
// start of that page lands on the new page at the same distance, so the items of one line
// (or of two copies side by side) share the new page instead of each starting another.
#include <functional>
#include <optional>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/FileWrite.h"
#include "platform/PrinterSystem.h"

inline constexpr int vbPRORPortrait = 1;
inline constexpr int vbPRORLandscape = 2;

struct PrinterFont {
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct PrintedText {
    QString text;
    double x = 0;
    double y = 0;
    PrinterFont font;
};

struct PrintedLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool box = false;
    bool filled = false;
};

struct PrintedPicture {
    QString source;  // the Windows path (or name) it was drawn from
    double x = 0, y = 0, width = 0, height = 0;
    bool found = false;  // false: the file was missing or unreadable, nothing was drawn
};

struct RawCommand {
    QByteArray bytes;
    QString text;  // the character printed in the command font, when it came from Print
    QString font;
};

struct PrintedPage {
    int orientation = vbPRORPortrait;
    QList<PrintedText> texts;
    QList<PrintedLine> lines;
    QList<PrintedPicture> pictures;
    QList<RawCommand> raws;
    QList<RawCommand> withheld;  // commands this printer is not set up for: never sent

    QStringList textList() const;                 // the texts in print order
    const PrintedText* find(const QString& text) const;  // first text equal to `text`
};

struct PrintedDocument {
    QString printer;  // device name; "" for the PDF file
    bool pdf = false;
    int copies = 1;
    QSizeF paperTwips;  // portrait paper of the document
    QList<PrintedPage> pages;
    bool ended = false;   // EndDoc
    bool killed = false;  // KillDoc
};

class PrinterRecorder {
public:
    const QList<PrintedDocument>& documents() const { return m_docs; }
    // The last document (started or ended); an empty one when none.
    const PrintedDocument& last() const;
    void clear() { m_docs.clear(); }
    // Paper size of the recorded documents in portrait, twips (default A4: 11906 x 16838).
    void setPaperSize(double widthTwips, double heightTwips);
    double paperWidth() const { return m_width; }
    double paperHeight() const { return m_height; }

    // Measuring model of recorded documents, the same on every machine: a character is half
    // the font size wide (size x 10 twips), "N cpi" fonts 1440 / N twips; a line is
    // 1.15 times the font size high (size x 23 twips).
    static double textWidth(const QString& text, const PrinterFont& font);
    static double lineHeight(const PrinterFont& font);

private:
    friend class RecordingTarget;
    QList<PrintedDocument> m_docs;
    double m_width = 11906;
    double m_height = 16838;
};

class PrintTarget;

// What a printer is used for, as the shop's printer settings say.
struct PrinterUse {
    bool queuePaper = false;  // receipts, cards: the paper the queue offers; else A4
    bool drawer = false;      // the till printer: takes the cash drawer pulse
    bool cut = false;         // the workshop printer: takes the end-of-card cut
};

// What the clerk is told about a document (Printer::setNotice).
struct PrintNotice {
    enum Kind {
        TiroirFerme,         // no installed printer matched the till printer: the drawer stayed shut
        ImprimanteEnPanne,   // the chosen printer would not start; the document is in `file`
        AucuneImprimante,    // no installed printer matched; the document is in `file`
        NonImprime,          // the print system did not take the job (`failure`); kept in `file`
        ServiceInjoignable,  // no print service answered when choosing; the document is in `file`
        TiroirNonOuvert,     // the pulse did not reach the till printer (`failure`, or withheld)
        FichierNonEcrit,     // the document's file could not be written (`writeFailure`): nothing printed or kept
    };
    Kind kind = AucuneImprimante;
    QString printer;  // as shown to people: "Velmora Laser (Laser)"
    QString file;     // local path of the kept PDF, native separators
    PrintFailure failure = PrintFailure::None;
    QString detail;  // the print system's own words
    FileWrite::Failure writeFailure;
};

class Printer {
public:
    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // ---- Choice of the printer
    // The queues installed on this machine, in the print system's order; none when no print
    // service answers (printServiceReachable() then says so).
    static QList<PrintQueue> installedQueues();
    static QStringList installedPrinters();  // their names
    static bool printServiceReachable();
    // The queue a printer setting names: its name or its description, compared without case,
    // word for word. The best match first: the whole name, the whole description, then the
    // queue holding every word of the setting with the fewest words besides; among equals the
    // print system's order. "" when none holds every word.
    static QString findQueue(const QString& wanted);
    // A queue as people see it: "description (name)", or the name alone.
    static QString shownName(const QString& queue);
    // The paper a queue takes by default (asked of the print system once, then kept).
    static QueuePaper queuePaper(const QString& queue);
    // The print system's queues may have changed: their paper and list are asked again.
    static void forgetPrintConfiguration();
    // Waits until every document handed over aside has its answer, and says the refusals.
    static void waitForJobs();
    // "device,driver,port" of an installed printer, as the printer lists show it.
    static QString printerText(const QString& deviceName);
    static void setInstalledPrintersForTest(const QStringList& deviceNames);
    static void setInstalledQueuesForTest(const QList<PrintQueue>& queues);
    static void setQueuePaperForTest(const QString& queue, const QueuePaper& paper);
    static void setPrintServiceDownForTest(bool down);
    static void useSystemPrinterList();

    // What the clerk is told after a document. The program words it in its own language;
    // without a sayer the platform says it in French.
    using Notice = PrintNotice;
    using NoticeSayer = std::function<void(const PrintNotice& notice)>;
    static void setNotice(NoticeSayer sayer);

    QString DeviceName() const;  // "" while the PDF file is current
    bool isPdf() const;
    // Makes a printer current (an open document is ended first), for the given use.
    void selectDevice(const QString& deviceName, const PrinterUse& use = {});
    // Makes the PDF file current; `serviceDown`: because no print service answered when
    // the printer `wanted` was asked for.
    void selectPdf(bool serviceDown = false, const QString& wanted = {});
    PrinterUse use() const { return m_use; }

    // ---- Drawing model
    double CurrentX() const { return m_x; }
    void setCurrentX(double twips) { m_x = twips; }
    double CurrentY() const { return m_y; }
    // After a page the printer started by itself, a position below where it started (given
    // on the old page's scale) continues on the new page at the same distance.
    void setCurrentY(double twips) { m_y = continuation(twips); }

    QString FontName() const { return state().font.name; }
    void setFontName(const QString& name) { state().font.name = name; }
    double FontSize() const { return state().font.size; }
    void setFontSize(double points) { state().font.size = points; }
    bool FontBold() const { return state().font.bold; }
    void setFontBold(bool on) { state().font.bold = on; }
    bool FontItalic() const { return state().font.italic; }
    void setFontItalic(bool on) { state().font.italic = on; }
    bool FontUnderline() const { return state().font.underline; }
    void setFontUnderline(bool on) { state().font.underline = on; }
    PrinterFont font() const { return state().font; }

    // Prints at the current position. With endLine (the original's plain Print) the position
    // then moves to the start of the next line (X 0, Y one text height lower); without it
    // (the original's Print "...";) X moves past the text and Y stays. CR LF, CR or LF inside
    // the text start new lines.
    void Print(const QString& text = {}, bool endLine = true);
    double TextWidth(const QString& text) const;   // widest line, twips
    double TextHeight(const QString& text = {}) const;  // lines x line height, twips
    // The longest beginning of `text` that is at most `width` twips wide in the current font.
    QString Fit(const QString& text, double width) const;
    // `text` cut into lines at most `width` wide, at blanks where it can (a word wider than
    // the width is cut where it must); line breaks inside the text are kept.
    QStringList Wrap(const QString& text, double width) const;

    // A line; the position moves to its end.
    void Line(double x1, double y1, double x2, double y2);
    // A rectangle with opposite corners (x1, y1) and (x2, y2).
    void Box(double x1, double y1, double x2, double y2, bool filled = false);
    // A picture scaled into the rectangle; width or height 0 takes the picture's own size
    // (15 twips a pixel). winPath is mapped under the data root.
    void PaintPicture(const QString& winPath, double x, double y, double width = 0, double height = 0);
    void PaintPicture(const QImage& image, double x, double y, double width = 0, double height = 0,
                      const QString& source = {});
    // Device commands, passed through to the printer and recorded.
    void SendRaw(const QByteArray& bytes);

    void NewPage();
    // Ends the document and hands it over. True when it went to a printer: handed to the
    // print system (whose refusal is told later, the file kept; waitForJobs) or, with the
    // recorder, recorded for a printer. False for a document kept as a PDF file (no printer
    // matched, the printer would not start), one that could not be written, and when no
    // document was open.
    bool EndDoc();
    // The same; `whenPrinted` runs in the window's thread once the print system has taken
    // the document (at once for the recorder), never for a document it did not take.
    bool EndDoc(const std::function<void()>& whenPrinted);
    void KillDoc();
    int Page() const { return m_page; }
    bool documentOpen() const { return m_docOpen; }

    // Paper and printable area, twips, in the current orientation.
    double Width() const;
    double Height() const;
    double ScaleWidth() const;
    double ScaleHeight() const;

    int Orientation() const { return state().orientation; }
    void setOrientation(int orientation);
    int Copies() const { return state().copies; }
    void setCopies(int copies) { state().copies = copies < 1 ? 1 : copies; }

private:
    struct DeviceState {
        PrinterFont font;
        int orientation = vbPRORPortrait;
        int copies = 1;
    };
    DeviceState& state();
    const DeviceState& state() const;
    QString stateKey() const;
    void ensureSelection() const;
    PrintTarget& target() const;
    void ensureDoc();
    void resetTarget();
    // Sends a command, or withholds it from a printer not set up for it.
    void command(const QByteArray& bytes, const QString& text, const QString& font);
    bool takesCommand(const QByteArray& bytes) const;
    double continuation(double y) const { return m_suite > 0 && y >= m_suite ? y - m_suite : y; }

    mutable bool m_selected = false;
    mutable QString m_device;
    mutable bool m_pdf = false;
    bool m_serviceDown = false;  // the PDF file is current because no print service answered
    QString m_wanted;            // the printer asked for then
    PrinterUse m_use;
    mutable std::optional<QueuePaper> m_paper;  // the current queue's paper, once asked
    QHash<QString, DeviceState> m_states;
    mutable std::unique_ptr<PrintTarget> m_target;
    bool m_docOpen = false;
    bool m_drawn = false;        // this document: something was drawn on a page
    bool m_drawerLost = false;   // this document: a drawer pulse went to the PDF file
    bool m_drawerWithheld = false;  // this document: a drawer pulse was kept from the printer
    bool m_drawerSent = false;      // this document: a drawer pulse went to the printer
    double m_suite = 0;          // Y of the old page at which the printer's own new page began
    bool m_fellBackToPdf = false;  // this document: the printer would not start
    QString m_failedDevice;
    int m_page = 0;
    double m_x = 0;
    double m_y = 0;
};

// The current printer.
Printer& printer();

// Tests: a fresh current printer whose documents go to the returned recorder.
PrinterRecorder& usePrinterRecorder();
// Back to real printers and PDF files (a fresh current printer).
void usePrinterDevices();
// The recorder while it is in use, else null.
PrinterRecorder* printerRecorder();
