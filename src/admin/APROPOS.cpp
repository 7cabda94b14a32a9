/*
 * About box with a dark palette, holding two labels that Form_Load fills from SysInfo and one
 * button that closes the box. Pressing Esc on the button closes it too.
 */
#include "admin/APROPOS.h"

#include <QApplication>
#include <QVBoxLayout>

#include "platform/SysInfo.h"
#include "core/Textes.h"

APROPOS::APROPOS(QWidget* parent) : Form(parent)
{
    setWindowTitle(TexteNumero(641));
    // Only a title and a close button: no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    OS = new QLabel(this);
    Bat = new QLabel(this);
    Command3d1 = new QPushButton(TexteNumero(328), this);
    // The button takes the application palette, so it does not inherit the box's dark window and
    // white text.
    Command3d1->setPalette(QApplication::palette());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OS);
    layout->addWidget(Bat);
    layout->addStretch();
    layout->addWidget(Command3d1, 0, Qt::AlignHCenter);
    setFixedSize(420, 150);

    connect(Command3d1, &QPushButton::clicked, this, &APROPOS::Command3D1_Click);
    routeKeys(Command3d1, [this](int& KeyCode, int) {
        if (KeyCode == Qt::Key_Escape) {
            // The key code is zeroed so Esc goes no further once the box is closing.
            KeyCode = 0;
            Command3D1_Click();
        }
    });
}

QString APROPOS::texteSysteme(int plateforme, float version)
{
    switch (plateforme) {
    // Platform 0 has a text of its own with no version added.
    case 0: return TexteNumero(3059);
    case 1: return TexteNumero(3060) + QString::number(version);
    case 2: return TexteNumero(3061) + QString::number(version);
    default: return {};
    }
}

QString APROPOS::texteBatterie(int etat, const QString& avant)
{
    switch (etat) {
    case 1: return TexteNumero(990);
    case 2: return TexteNumero(991);
    case 4: return TexteNumero(992);
    case 8: return TexteNumero(993);
    // Codes 128 and 255 share one text.
    case 128:
    case 255: return TexteNumero(994);
    default: return avant;
    }
}

void APROPOS::Form_Load()
{
    OS->setText(texteSysteme(SysInfo::OSPlatform(), SysInfo::OSVersion()));
    // The label's current text is passed in so that a status code the box does not know leaves it
    // unchanged.
    Bat->setText(texteBatterie(SysInfo::BatteryStatus(), Bat->text()));
}

void APROPOS::Command3D1_Click() { Unload(); }
