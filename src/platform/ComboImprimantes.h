#pragma once
// A window's printer box. The printing system is asked for its printers when the clerk
// opens the box's list, not when the window opens: the question starts a program of the
// printing system and takes tens of milliseconds, more with a distant server, which a list
// window would otherwise wait for before its first screen. Each opening asks again, so a
// printer added meanwhile is offered; the box's text, the printer the window prints on,
// stays as it was.
#include <QComboBox>

class ComboImprimantes : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override;
};
