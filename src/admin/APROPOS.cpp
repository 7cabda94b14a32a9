#include "admin/APROPOS.h"

#include <QApplication>
#include <QVBoxLayout>

#include "platform/SysInfo.h"

APROPOS::APROPOS(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("A Propos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    OS = new QLabel(this);
    Bat = new QLabel(this);
    Command3d1 = new QPushButton(QStringLiteral("&Ok"), this);
    Command3d1->setPalette(QApplication::palette());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OS);
    layout->addWidget(Bat);
    layout->addStretch();
    layout->addWidget(Command3d1, 0, Qt::AlignHCenter);
    setFixedSize(420, 150);

    connect(Command3d1, &QPushButton::clicked, this, &APROPOS::Command3D1_Click);
}

QString APROPOS::texteSysteme(int plateforme, float version)
{
    switch (plateforme) {
    case 0: return QStringLiteral("Operating system : Unidentified");
    case 1: return QStringLiteral("Operating system : Windows 95, ver. ") + QString::number(version);
    case 2: return QStringLiteral("Operating system : Windows NT, ver. ") + QString::number(version);
    default: return {};
    }
}

QString APROPOS::texteBatterie(int etat, const QString& avant)
{
    switch (etat) {
    case 1: return QStringLiteral("Battery state : Battery OK");
    case 2: return QStringLiteral("Battery state : Battery Low");
    case 4: return QStringLiteral("Battery state : Battery Critical");
    case 8: return QStringLiteral("Battery state : Battery Charging");
    case 128:
    case 255: return QStringLiteral("Battery state : No Battery Status");
    default: return avant;
    }
}

void APROPOS::Form_Load()
{
    OS->setText(texteSysteme(SysInfo::OSPlatform(), SysInfo::OSVersion()));
    Bat->setText(texteBatterie(SysInfo::BatteryStatus(), Bat->text()));
}

void APROPOS::Command3D1_Click() { Unload(); }
