#pragma once
// What a clerk sees of a window: every visible control inside its window (and inside the
// frame that holds it), no two sibling controls on top of each other, and every caption,
// input mask, date and grid heading wholly drawn in its control at the control's font.
// Each fault found is one line naming the window, the control and the measure.
#include <QStringList>

class QWidget;

namespace LayoutCheck {

QStringList faults(QWidget* window, const QString& windowName);

}  // namespace LayoutCheck
