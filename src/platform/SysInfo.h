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

}  // namespace SysInfo
