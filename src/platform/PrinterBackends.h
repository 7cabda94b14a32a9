#pragma once
// Where the Printer's drawing goes: a QPrinter (installed printer or PDF file) or the
// recorder of the tests. Private to the printer.
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

#include "platform/Printer.h"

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
    virtual void newPage() = 0;
    // Ends the document; the PDF file written, else "".
    virtual QString end() = 0;
    virtual void kill() = 0;
};

// An installed printer by its device name, or (empty name) a PDF file under <root>/printouts/.
std::unique_ptr<PrintTarget> makeQtPrintTarget(const QString& deviceName, bool pdf);
std::unique_ptr<PrintTarget> makeRecordingTarget(PrinterRecorder& recorder, const QString& deviceName, bool pdf);
