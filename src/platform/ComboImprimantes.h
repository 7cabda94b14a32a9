#pragma once
// A window's printer box. Asking the printing system starts one of its programs and takes
// tens of milliseconds, more with a distant server: a list window would wait for it before
// its first screen. So the box names the printer in use only after the window has painted
// (the first time a program asks, the system is asked which printer is its default), and
// lists the printers when the clerk opens it, each time anew, so a printer added meanwhile
// is offered. The clerk's choice, typed or picked, is never replaced.
#include <QComboBox>

class ComboImprimantes : public QComboBox {
public:
    explicit ComboImprimantes(QWidget* parent = nullptr);
    // Printers shown as printer texts ("device,driver,port") rather than device names.
    void setTextesImprimante(bool textes) { m_textes = textes; }
    // Empties the box; it names the printer in use once the window has painted.
    void montreImprimanteCourante();
    // The printer the box names: the clerk's choice, else the printer in use.
    QString imprimante() const;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void nommeSiVide();
    QString courante() const;
    bool m_aNommer = false;
    bool m_nommePrevu = false;
    bool m_textes = false;
};
