#pragma once
// Window layouts are drawn in twips, 15 to a pixel, as the original designer measured them:
// one conversion and one placement for every window.
#include <QRect>
#include <QString>
#include <QWidget>

namespace Twips {

constexpr int ParPixel = 15;

constexpr int px(int twips) { return twips / ParPixel; }

inline QRect rect(int x, int y, int width, int height) { return QRect(px(x), px(y), px(width), px(height)); }

// Places a control at a position and size given in twips.
inline void place(QWidget* w, int x, int y, int width, int height) { w->setGeometry(rect(x, y, width, height)); }

// A new control of the window under its control name, placed in twips.
template <class W>
W* place(QWidget* parent, int x, int y, int width, int height, const char* name)
{
    auto* c = new W(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(rect(x, y, width, height));
    return c;
}

}  // namespace Twips

// Some windows keep their layout in screen pixels: the same placement, without the conversion.
namespace Pixels {

// A new control of the window under its control name, placed in pixels.
template <class W>
W* place(QWidget* parent, int x, int y, int width, int height, const QString& name)
{
    auto* c = new W(parent);
    c->setObjectName(name);
    c->setGeometry(x, y, width, height);
    return c;
}

}  // namespace Pixels
