#pragma once
// The program speaks Windows paths ("c:\userdat\magasin\zaririon\francais.txt", a bare
// "Rezedif.ini" for the Windows folder). They all live under one data root on this machine:
//   c:\x\y        -> <root>/c/x/y      (any drive letter d: -> <root>/d/)
//   \x\y          -> <root>/c/x/y
//   Rezedif.ini   -> <root>/windows/Rezedif.ini   (a bare name is the Windows folder)
// Each component is matched case-insensitively against what exists, because the shop's
// files are named in several cases. Nothing may leave the root: ".." that would climb
// out of it, or a symbolic link inside it that leads elsewhere, gives an empty result.
#include <QString>

class WinPath {
public:
    // The data root: VELMORA_ROOT when set, else the user's data folder.
    static QString defaultRoot();
    static void setRoot(const QString& localRoot);
    static QString root();

    // Local path for a Windows path; empty when the path would leave the root, also by
    // following a symbolic link.
    static QString toLocal(const QString& winPath);
    // The Windows folder ("<root>/windows").
    static QString windowsFolder();
    // Windows form ("c:\...") of a local path under the root; empty outside it.
    static QString toWin(const QString& localPath);
    // Local path of a file the user picked in a file dialog: a Windows path of the root
    // is mapped as above; a local absolute path ("/tmp/clients.txt", a file outside the
    // root that the user chose on purpose) is taken where it is, to be read only.
    static QString chosenFile(const QString& path);
    // How a message names a file for the user: its real path on this machine.
    static QString shown(const QString& winPath);
};
