#pragma once
// The workstation's operating system and battery, with the codes the about box shows.
#include <QString>

namespace SysInfo {

// 0 unidentified (any system other than Windows), 1 Windows 95 family, 2 Windows NT family.
int OSPlatform();
// The system's version as a number ("10.0" gives 10); 0 when unknown.
float OSVersion();
// The system's own name ("Debian GNU/Linux 12 (bookworm)").
QString osName();

// 1 battery OK, 2 low (under a third), 4 critical (under 5 %), 8 charging,
// 128 no battery, 255 unknown (a battery whose state cannot be read).
int BatteryStatus();

// Tests: read the power supplies from this folder instead of /sys/class/power_supply.
void setPowerSupplyFolderForTest(const QString& folder);

// This run of the program: the workstation's name (the machine's), the process number and
// when the process started as the system counts it (with the machine's boot), so a later
// run that happens to get the same number is told apart; empty where the system does not say.
struct Processus {
    QString poste;
    qint64 numero = 0;
    QString depuis;
};
Processus ceProcessus();
// False only when the run `numero` started `depuis` is provably gone from this machine (no
// such process, or one of that number started at another time); true when it runs or when
// the system cannot tell.
bool processusVivant(qint64 numero, const QString& depuis);
// Tests: this workstation's name instead of the machine's (empty: the machine's again).
void setNomPosteForTest(const QString& nom);

}  // namespace SysInfo
