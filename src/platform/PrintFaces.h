#pragma once
// The faces printed documents are drawn with. The layouts were designed with "Arial",
// "Times New Roman" and "Courier New" (and the printer-resident "N cpi" fonts); whatever a
// machine's font configuration offers in their place (Nimbus, DejaVu, ...) has other
// widths, so lines and pages would break differently from one machine to the next. The
// program draws them with the metric-compatible Liberation faces it installs itself
// (Liberation Sans, Serif and Mono). A face that is not installed is said once per run,
// at the end of the document that needed it, never silently replaced.
#include <QFont>
#include <QString>
#include <functional>

#include "platform/Printer.h"

namespace PrintFaces {

// The family a layout's font name is drawn with: the Liberation twin of a design face
// (case-blind), the named face itself when it is installed, else Liberation Sans.
QString family(const QString& designName);
// The font to draw `f` with on a device: its family as above; an "N cpi" font is Liberation
// Mono at the size that gives N characters an inch.
QFont font(const PrinterFont& f);

// Who says a missing face: called with the face wanted and the face drawn in its place.
// Without one the notice goes to the program's error output.
using Notice = std::function<void(const QString& wanted, const QString& drawnWith)>;
void setNotice(Notice notice);
// Says each face found missing since the last call, once per run.
void sayMissing();
// Tests: every face may be said again.
void resetSaid();

}  // namespace PrintFaces
