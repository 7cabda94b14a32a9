#pragma once
// The font of the screens. The windows are laid out for the original's 8.25-point
// "MS Sans Serif" (about 5.5 pixels a character at 96 dots an inch); the wide sans face a
// Linux desktop offers in its place cuts captions at those positions. The program draws
// every window in a condensed sans face of the same height instead, and maps the original's
// font name onto it, so a window that names "MS Sans Serif" gets it too.
#include <QFont>
#include <QString>

namespace ScreenFont {

// The dots an inch at which the screens convert points to pixels: 87, so that the windows'
// 8.25 points draw 10 pixels high, where the condensed face's average letter (5.55 pixels
// over a-z and A-Z) is as wide as the original's; every other size the windows name (the
// main window's 18-point title, the 7.5-point grid headings) keeps its proportion.
inline constexpr int kScreenDpi = 87;
// Sets that scale for the run (QT_FONT_DPI) unless the user has set one. Call before the
// QApplication is made.
void prepareScale();

// The face used: "DejaVu Sans Condensed" when installed, else the machine's sans face.
QString family();
// The application font (8.25 points, the windows' own size).
QFont font();
// Installs the font for the whole program and the mapping of the original's font names.
// Call once after the QApplication exists.
void install();

}  // namespace ScreenFont
