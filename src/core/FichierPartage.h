#pragma once
// The shop's files that several workstations edit through a window (the pick lists, the
// print-label files, the settings file Zariri.INI) are saved as the tables are: only what
// the clerk changed since the window loaded the file (an entry added or removed, a key
// changed) is merged into the file as it is now, under a lock from the reading to the
// replacement. An entry or key changed meanwhile on another workstation as well refuses
// the save with the tables' words ("… modifié sur un autre poste …"): nothing is written,
// and the clerk may reload the window. Every such save goes through this file; the whole-
// file write (WholeFile.h) is for files a window makes itself.
#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/IniFileSave.h"

namespace FichierPartage {

// What a window loaded of settings keys: the keys its save writes, each with the value the
// file held at the load and the value the window would write had the clerk changed nothing.
class Reglages {
public:
    // Right after the window filled its boxes: `affiche` is what its save would write now.
    void charge(const QList<IniFile::FileEntries>& affiche);
    // The save of what the window shows now. False after the message: a key changed on both
    // sides (with the question whether to reload; yes calls `recharge`), or a file that could
    // not be written (text 701). Afterwards what was saved is what the window has loaded.
    bool enregistre(const QList<IniFile::FileEntries>& affiche, const std::function<void()>& recharge = {},
                    const QString& titre = {});
    bool isEmpty() const { return m_charges.isEmpty(); }

private:
    struct Cle {
        QString fichier, section, cle, fichierValeur, affichee;
    };
    QList<Cle> m_charges;
};

// A pick list (items read from the file's text by `elements`): the items the window
// loaded and those it leaves. Each item added or removed by the clerk is added to or
// removed from the file as it is now; the list is written in order, letter case ignored.
// An item the clerk added or removed that another workstation added or removed meanwhile as
// well (both changed it, renamed or deleted) refuses the save: false after the message as
// above. Also false after the message of a file that could not
// be written.
bool EnregistreListe(const QString& winPath, const QStringList& charges, const QStringList& voulus,
                     const std::function<QStringList(const QString& texte)>& elements,
                     const std::function<void()>& recharge = {}, const QString& titre = {});
// Creates a missing list with its single item, under its lock: a list another workstation
// has just made is left as it is. False with the reason when it cannot be written.
bool CreeListe(const QString& winPath, const QString& element, QString* raison = nullptr);

// The message of a save refused for what another workstation changed (the file, the
// entries or keys changed on both sides), with the question whether to reload.
bool DemandeRecharge(const QString& winPath, const QStringList& changes, const QString& titre = {});

}  // namespace FichierPartage
