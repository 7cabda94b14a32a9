#pragma once
// What a window tells or asks the main window of the run: its message panel and its record
// panel, its title, the hourglass, its size, whether the manager lock is open, and the
// opening of another window by its name. The main window implements it; a window reaches
// it through principale(), never through the main window's class. The main window's own
// commands carried out by other subsystems (archiving, results, exports) also use its
// data controls and its sorted list, kept here with it.
#include <functional>

#include <QString>

#include "core/DataControl.h"

class QListWidget;
class QWidget;

class FenetrePrincipale {
public:
    virtual ~FenetrePrincipale() = default;

    // The message panel (Panel3D2) and the record panel (Panel3D4); `repeint` draws the
    // text at once, for a long task that does not return to the event loop.
    virtual void message(const QString& texte, bool repeint = false) = 0;
    virtual void compte(const QString& texte) = 0;
    virtual void setTitre(const QString& titre) = 0;
    // The main window's own caption again, once the contract or the till that named its
    // customer there has closed.
    virtual void rendsTitre() = 0;
    // 11 the hourglass over the main window, 0 the normal pointer.
    virtual void setMousePointer(int pointer) = 0;
    // The main window itself, for placing a window over it; its size in twips.
    virtual const QWidget& widget() const = 0;
    int Width() const;
    int Height() const;
    // True while the manager lock is open.
    virtual bool verrouOuvert() const = 0;
    // The password typed in the password window, handed to the lock.
    virtual void reponseMotPasse(const QString& reponse) = 0;
    // Opens a window by its name (through the openers); false when not in this build.
    virtual bool ouvre(const QString& fenetre) = 0;
    // Whether the window, or the control of the main window, leads somewhere in this build.
    virtual bool fenetreDisponible(const QString& fenetre) const = 0;
    virtual bool controleDisponible(const QString& controle) const = 0;

    DataControl Data1, Data2, Data3, Data4;
    QListWidget* LstArchive = nullptr;  // sorted list of the season archiving

    // The main window sets how it is reached (made on first use when none is open).
    static void installe(std::function<FenetrePrincipale&()> acces);
};

// The main window of the run; a quiet stand-in where the program has none.
FenetrePrincipale& principale();
