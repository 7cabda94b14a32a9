/*
 * Draws a document either into a PDF file through QPdfWriter and QPainter, or into the test
 * recorder's list of documents, behind the one PrintTarget interface. A caller calls begin(), then
 * draws text, lines and pictures in twips, then calls end() or kill(). For a queue, end() returns
 * a PendingJob carrying the file and the device commands gathered before and after the first
 * drawing. handOver() then submits that job to the print system in order and removes or keeps the
 * file depending on the outcome. Each file takes a name reserved from the current time and is
 * drawn into a hidden working file, which is written under that name only once it is complete.
 */
#include "platform/PrinterBackends.h"

#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "platform/Clock.h"
#include "platform/FileWrite.h"
#include "platform/PrintFaces.h"
#include "platform/WinPath.h"

namespace {

QPageLayout::Orientation qtOrientation(int orientation)
{
    // Any value other than landscape, including an unknown one, gives portrait.
    return orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QFont qtFont(const PrinterFont& f) { return PrintFaces::font(f); }

// 1440 twips per inch over 25.4 mm per inch is about 56.69 twips per millimetre, so an 80 mm roll
// is about 4535 twips wide.
constexpr double kTwipsParMm = 1440.0 / 25.4;
// The page printers' own margins, as the shop's documents were laid out for them.
constexpr double kMargePagePt = 10;

}  // namespace

QString reservePrintoutPath()
{
    const QString dir = WinPath::root() + QStringLiteral("/printouts");
    // The name is the time to the second in the yyyy-MM-dd_HH-mm-ss form plus ".pdf".
    // FileWrite::reserveNew receives the whole path and decides the name actually used.
    return FileWrite::reserveNew(dir + QLatin1Char('/') + Clock::now().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
                                 QStringLiteral(".pdf"));
}

DocumentEnd handOver(const PendingJob& job)
{
    DocumentEnd fin;
    PrintSystem& ps = printSystem();
    const QString titre = QStringLiteral("Velmora");
    // The queue's state is checked first, so an unreachable service or a stopped queue submits
    // nothing at all.
    fin.outcome = ps.check(job.queue);
    // Each step runs only while the previous outcome is accepted, so fin.outcome ends as either
    // the first refusal or the last acceptance.
    if (fin.outcome.accepted() && !job.before.isEmpty())
        fin.outcome = ps.submitRaw(job.queue, job.before, titre);
    if (fin.outcome.accepted() && job.drawn)
        fin.outcome = ps.submitPdf(job.queue, job.file, job.media, job.copies, titre);
    if (fin.outcome.accepted() && !job.after.isEmpty())
        fin.outcome = ps.submitRaw(job.queue, job.after, titre);
    // This is true for any refusal of a job that carried commands, even when the commands before
    // the pages had already been accepted.
    fin.commandsLost = !fin.outcome.accepted() && !(job.before.isEmpty() && job.after.isEmpty());
    // A refused document with drawing on it is kept for the clerk; a blank one goes whatever the
    // outcome.
    if (fin.outcome.accepted() || !job.drawn)
        QFile::remove(job.file);  // printed, or a blank page nobody needs
    else
        fin.keptFile = job.file;
    return fin;
}

namespace {

// Draws the document into a PDF file under <root>/printouts/; for a queue the file is then
// handed to the print system (handOver), and kept only when the job was not taken. The
// drawing never asks the print system anything: the paper comes from the caller.
class QtPrintTarget : public PrintTarget {
public:
    // A writer with no file is made at once, so paperTwips, textWidth and lineHeight work before
    // begin().
    QtPrintTarget(const QString& deviceName, bool pdf, const PaperChoice& paper)
        : m_device(deviceName), m_pdf(pdf), m_paper(paper)
    {
        makeWriter(QString());
    }

    void makeWriter(const QString& file)
    {
        // The previous writer's orientation carries over, so replacing the writer keeps the page
        // direction last set.
        const QPageLayout::Orientation orientation =
            m_writer ? m_writer->pageLayout().orientation() : QPageLayout::Portrait;
        m_writer = std::make_unique<QPdfWriter>(file);
        // At 1200 dots per inch one pixel is 1.2 twips, so px(1440) is 1200.
        m_writer->setResolution(1200);
        // Only a queue's roll with a known size is laid out at its own size with no margins; PDF
        // output and every other paper get A4 with 10 pt margins.
        if (!m_pdf && m_paper.roll && m_paper.sizeMm.isValid()) {
            // The roll's own width and length, printed to its edges.
            m_writer->setPageLayout(QPageLayout(
                QPageSize(m_paper.sizeMm, QPageSize::Millimeter, m_paper.media, QPageSize::ExactMatch), orientation,
                QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        } else {
            m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                                QMarginsF(kMargePagePt, kMargePagePt, kMargePagePt, kMargePagePt),
                                                QPageLayout::Point));
        }
        m_writer->setTitle(QStringLiteral("Velmora"));
        m_writer->setCreator(QStringLiteral("Velmora"));
    }

    QSizeF paperTwips(int orientation) const override
    {
        QPageLayout layout = m_writer->pageLayout();
        layout.setOrientation(qtOrientation(orientation));
        // There are 20 twips to a point, so an A4 portrait page of about 595x842 pt gives about
        // 11900x16840 twips.
        return layout.fullRectPoints().size().toSizeF() * 20.0;
    }

    QRectF printableTwips(int orientation) const override
    {
        QPageLayout layout = m_writer->pageLayout();
        layout.setOrientation(qtOrientation(orientation));
        // paintRectPoints is a whole-point QRect; with 10 pt margins its origin becomes (200, 200)
        // twips.
        const QRect r = layout.paintRectPoints();
        return QRectF(r.x() * 20.0, r.y() * 20.0, r.width() * 20.0, r.height() * 20.0);
    }

    double textWidth(const QString& line, const PrinterFont& font) const override
    {
        const QFontMetricsF fm(qtFont(font), m_writer.get());
        // The advance is in writer pixels, so 600 px at 1200 dpi gives 600*1440/1200 = 720 twips.
        return fm.horizontalAdvance(line) * 1440.0 / m_writer->resolution();
    }

    double lineHeight(const PrinterFont& font) const override
    {
        const QFontMetricsF fm(qtFont(font), m_writer.get());
        return fm.lineSpacing() * 1440.0 / m_writer->resolution();
    }

    bool begin(int orientation, int copies) override
    {
        // All per-document state is reset before the reservation, so a begin() that fails carries
        // nothing into the next document.
        m_copies = copies;
        m_drawn = false;
        m_avant.clear();
        m_apres.clear();
        m_reserveFailure = {};
        m_file = reservePrintoutPath();
        // When errno is zero, EACCES is reported instead. The failure waits in m_reserveFailure
        // for end(), which returns it with the folder's native path.
        if (m_file.isEmpty()) {
            m_reserveFailure = FileWrite::fromErrno(errno ? errno : EACCES,
                                                    QDir::toNativeSeparators(WinPath::root() + QStringLiteral("/printouts")));
            return false;
        }
        // Drawn into a working file, put in place whole at the end (FileWrite).
        makeWriter(workFile());
        // The orientation is set after makeWriter, which would otherwise keep the previous
        // writer's orientation.
        m_writer->setPageOrientation(qtOrientation(orientation));
        m_painter = std::make_unique<QPainter>();
        // When the painter cannot start, the working file and the reserved name are both removed,
        // and end() then finds no painter.
        if (!m_painter->begin(m_writer.get())) {
            m_painter.reset();
            QFile::remove(workFile());
            QFile::remove(m_file);
            m_file.clear();
            return false;
        }
        return true;
    }

    void setOrientation(int orientation) override { m_writer->setPageOrientation(qtOrientation(orientation)); }

    void text(double x, double y, const QString& line, const PrinterFont& font) override
    {
        if (!m_painter)
            return;
        m_painter->setFont(qtFont(font));
        m_painter->setPen(Qt::black);
        // A 1e6-pixel box anchors the text at its top-left corner without clipping it in practice.
        const QRectF area(px(x), px(y), 1e6, 1e6);
        m_painter->drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
        // m_drawn marks the first drawing; raw commands given before it go ahead of the pages and
        // those after it go behind.
        m_drawn = true;
    }

    void line(const PrintedLine& l) override
    {
        if (!m_painter)
            return;
        m_drawn = true;
        QPen pen(Qt::black);
        // The pen is at least one pixel wide; at 1200 dpi it is 1200/300 = 4 pixels, which is
        // 1/300 inch.
        pen.setWidthF(std::max(1.0, m_writer->resolution() / 300.0));
        m_painter->setPen(pen);
        if (!l.box) {
            m_painter->drawLine(QPointF(px(l.x1), px(l.y1)), QPointF(px(l.x2), px(l.y2)));
            return;
        }
        // The box is normalized, so one given from any corner draws the same rectangle.
        const QRectF r = QRectF(QPointF(px(l.x1), px(l.y1)), QPointF(px(l.x2), px(l.y2))).normalized();
        m_painter->setBrush(l.filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        m_painter->drawRect(r);
        // The brush is reset so that a filled box does not fill the rectangles drawn after it.
        m_painter->setBrush(Qt::NoBrush);
    }

    void picture(const QImage& image, const QString&, double x, double y, double w, double h) override
    {
        // A null image draws nothing and does not count as drawing.
        if (m_painter && !image.isNull()) {
            m_painter->drawImage(QRectF(px(x), px(y), px(w), px(h)), image);
            m_drawn = true;
        }
    }

    void raw(const QByteArray& bytes, const QString&, const QString&) override
    {
        // A PDF file has no device to command. For a queue the commands wait for the end of
        // the document: those given before anything was drawn go ahead of it.
        if (m_pdf || bytes.isEmpty() || !m_painter)
            return;
        (m_drawn ? m_apres : m_avant).append(bytes);
    }

    void newPage() override
    {
        // Without an open painter, newPage() is ignored.
        if (m_painter)
            m_writer->newPage();
    }

    DocumentEnd end() override
    {
        DocumentEnd fin;
        // Having no painter means begin() failed or never ran; the reservation failure is reported
        // once and then cleared.
        if (!m_painter) {
            fin.writeFailure = m_reserveFailure;
            m_reserveFailure = {};
            return fin;
        }
        // A false result from ending the painter reaches placeFile as an undrawn document, so no
        // file is kept.
        const bool drawn = m_painter->end();
        m_painter.reset();
        // The name is copied because m_file is cleared before it is used below.
        const QString file = m_file;
        const bool place = placeFile(drawn, &fin.writeFailure);
        // The next document draws on a writer of its own.
        makeWriter(QString());
        m_file.clear();
        if (!place) {
            // No document to keep or to hand over: the clerk learns why, with its file.
            m_avant.clear();
            m_apres.clear();
            return fin;
        }
        if (m_pdf) {
            fin.keptFile = file;
            return fin;
        }
        // m_drawn travels with the job, so handOver() skips submitting a blank PDF and removes it
        // while still sending the commands.
        fin.pending = PendingJob{m_device, file, m_paper.media, m_copies, m_drawn, m_avant, m_apres};
        m_avant.clear();
        m_apres.clear();
        return fin;
    }

    void kill() override
    {
        m_avant.clear();
        m_apres.clear();
        if (!m_painter)
            return;
        // The working file and the reserved name are removed only when a name was reserved.
        m_painter->end();
        m_painter.reset();
        if (!m_file.isEmpty()) {
            QFile::remove(workFile());
            QFile::remove(m_file);
        }
        m_file.clear();
        // A fresh writer with no file is made, as in end(), so measurements still work after
        // kill().
        makeWriter(QString());
    }

private:
    // Beside the document, hidden, of this process, and ending in ".pdf".
    QString workFile() const
    {
        const QFileInfo fi(m_file);
        // For example, ".../printouts/name.pdf" with process id 1234 gives
        // ".../printouts/.name.1234.pdf".
        return fi.path() + QStringLiteral("/.") + fi.completeBaseName() + QLatin1Char('.') +
               QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".pdf");
    }

    // Puts the drawn document in place under its name, written whole: a document the disk
    // cut (no end mark) or that cannot be written leaves no file, and says why.
    bool placeFile(bool drawn, FileWrite::Failure* why)
    {
        const QString work = workFile();
        QFile f(work);
        QByteArray bytes;
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        // The file counts as whole only if the painter ended cleanly, the file read without error,
        // and its trimmed content ends with "%%EOF", the PDF end-of-file marker.
        const bool whole = drawn && f.error() == QFileDevice::NoError && bytes.trimmed().endsWith("%%EOF");
        f.close();
        // The working file is always removed, whether or not it was placed.
        QFile::remove(work);
        bool ok = whole;
        if (!whole)
            *why = FileWrite::fromErrno(ENOSPC, QDir::toNativeSeparators(m_file));
        else
            ok = FileWrite::write(m_file, bytes, why);
        if (!ok)
            QFile::remove(m_file);  // the name reserved for it
        return ok;
    }

    // Converts twips to writer pixels; 720 twips at 1200 dpi is 600 pixels.
    double px(double twips) const { return twips * m_writer->resolution() / 1440.0; }

    QString m_device;
    bool m_pdf;
    PaperChoice m_paper;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    QString m_file;
    // Set when begin() could not reserve a name, and returned by the next end().
    FileWrite::Failure m_reserveFailure;
    int m_copies = 1;
    bool m_drawn = false;
    QByteArray m_avant;  // device commands before the drawing
    QByteArray m_apres;  // and after it
};

}  // namespace

// Records documents into the recorder's m_docs instead of drawing them. begin() appends a document
// with one page, drawing calls append to that document's last page, newPage() adds a page, and
// end() or kill() marks the document as ended or killed.
class RecordingTarget : public PrintTarget {
public:
    RecordingTarget(PrinterRecorder& rec, const QString& deviceName, bool pdf, const PaperChoice& paper)
        : m_rec(rec), m_device(deviceName), m_pdf(pdf)
    {
        // A roll the queue offers is recorded at its own size; every other paper is the
        // recorder's (A4 unless the test says otherwise).
        if (!pdf && paper.roll && paper.sizeMm.isValid())
            m_roll = paper.sizeMm * kTwipsParMm;
    }

    QSizeF paperTwips(int orientation) const override
    {
        // Without a roll, the recorder's own m_width and m_height give the portrait size.
        const QSizeF portrait = m_roll.isValid() ? m_roll : QSizeF(m_rec.m_width, m_rec.m_height);
        // Landscape swaps width and height.
        return orientation == vbPRORLandscape ? portrait.transposed() : portrait;
    }
    // The printable area is the whole paper, with no margins.
    QRectF printableTwips(int orientation) const override { return QRectF(QPointF(0, 0), paperTwips(orientation)); }
    double textWidth(const QString& line, const PrinterFont& font) const override
    {
        return PrinterRecorder::textWidth(line, font);
    }
    double lineHeight(const PrinterFont& font) const override { return PrinterRecorder::lineHeight(font); }

    bool begin(int orientation, int copies) override
    {
        PrintedDocument doc;
        doc.printer = m_device;
        doc.pdf = m_pdf;
        doc.copies = copies;
        // The paper is always recorded in portrait, whatever orientation begin() receives.
        doc.paperTwips = paperTwips(vbPRORPortrait);
        PrintedPage page;
        page.orientation = orientation;
        doc.pages << page;
        m_rec.m_docs << doc;
        m_orientation = orientation;
        m_open = true;
        return true;
    }
    void setOrientation(int orientation) override
    {
        m_orientation = orientation;
        // The change applies to the current page only while it is still empty; otherwise newPage()
        // picks it up from m_orientation.
        if (PrintedPage* p = page(); p && p->texts.isEmpty() && p->lines.isEmpty() && p->pictures.isEmpty())
            p->orientation = orientation;
    }
    void text(double x, double y, const QString& line, const PrinterFont& font) override
    {
        if (PrintedPage* p = page())
            p->texts << PrintedText{line, x, y, font};
    }
    void line(const PrintedLine& l) override
    {
        if (PrintedPage* p = page())
            p->lines << l;
    }
    void picture(const QImage& image, const QString& source, double x, double y, double w, double h) override
    {
        if (PrintedPage* p = page())
            p->pictures << PrintedPicture{source, x, y, w, h, !image.isNull()};
    }
    void raw(const QByteArray& bytes, const QString& text, const QString& font) override
    {
        if (PrintedPage* p = page())
            p->raws << RawCommand{bytes, text, font};
    }
    void withheld(const QByteArray& bytes, const QString& text, const QString& font) override
    {
        if (PrintedPage* p = page())
            p->withheld << RawCommand{bytes, text, font};
    }
    void newPage() override
    {
        // Outside an open document no page is added.
        if (!m_open || m_rec.m_docs.isEmpty())
            return;
        PrintedPage next;
        next.orientation = m_orientation;
        m_rec.m_docs.last().pages << next;
    }
    DocumentEnd end() override
    {
        if (m_open && !m_rec.m_docs.isEmpty())
            m_rec.m_docs.last().ended = true;
        m_open = false;
        // The result is empty: nothing is kept, written or pending.
        return {};
    }
    void kill() override
    {
        if (m_open && !m_rec.m_docs.isEmpty())
            m_rec.m_docs.last().killed = true;
        m_open = false;
    }

private:
    PrintedPage* page()
    {
        // Returns null before begin() and after end() or kill(), so drawing calls made then are
        // dropped.
        if (!m_open || m_rec.m_docs.isEmpty() || m_rec.m_docs.last().pages.isEmpty())
            return nullptr;
        return &m_rec.m_docs.last().pages.last();
    }

    PrinterRecorder& m_rec;
    QString m_device;
    bool m_pdf;
    bool m_open = false;
    int m_orientation = vbPRORPortrait;
    QSizeF m_roll;  // twips, portrait; invalid: the recorder's paper
};

std::unique_ptr<PrintTarget> makeQtPrintTarget(const QString& deviceName, bool pdf, const PaperChoice& paper)
{
    return std::make_unique<QtPrintTarget>(deviceName, pdf, paper);
}

std::unique_ptr<PrintTarget> makeRecordingTarget(PrinterRecorder& recorder, const QString& deviceName, bool pdf,
                                                 const PaperChoice& paper)
{
    return std::make_unique<RecordingTarget>(recorder, deviceName, pdf, paper);
}
