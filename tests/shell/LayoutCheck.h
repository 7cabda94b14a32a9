#pragma once
// What a clerk sees of a window: every visible control inside its window (and inside the
// frame that holds it), no two sibling controls on top of each other, and every caption,
// input mask, date and grid heading wholly drawn in its control at the control's font.
// Each fault found is one line naming the window, the control and the measure.
#include <QList>
#include <QPair>
#include <QSize>
#include <QStringList>

class QWidget;

namespace LayoutCheck {

QStringList faults(QWidget* window, const QString& windowName);

// A caption that does not fit the room its control gives it: a label's, a button's, a check
// box's or a frame's text, a grid heading, measured at the font the control draws with.
struct Misfit {
    QString control;  // its name and class
    QString text;
    QSize need;
    QSize room;
};
QList<Misfit> misfits(QWidget* window, bool hiddenToo = false);

// Every text of the window a clerk reads as the program's own wording: its title, the
// captions of its visible labels, buttons, frames and tabs, its grid headings, its menus and
// the tooltips of its visible controls, each under the path of the control that shows it.
QList<QPair<QString, QString>> captions(QWidget* window);

}  // namespace LayoutCheck
