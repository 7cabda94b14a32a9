#pragma once
// What belongs to the shop and what to one machine, when the shop's databases are on a
// server and its counters stand on several machines (docs/workstations.md lists it key by
// key and file by file). The shop's settings keys and files are kept on the server
// (MagasinServeur.h), and each machine holds a copy of them under its data root, which its
// windows read as ever; a machine's own keys (its till and shop numbers, its printers, its
// language, its way to the server) stay in its own settings file alone.
// On a machine whose settings name no server nothing here changes anything: its files are the
// shop's and the machine's at once.
#include <functional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "data/DataError.h"
#include "platform/IniFileSave.h"

namespace ReglagesMagasin {

// A file of the shop: its name as the server keeps it, where it lies on this machine (under
// the current settings), and whether it is kept key by key (settings and label files) or whole.
struct Fichier {
    QString nom;
    QString winPath;
    bool parCles = true;
};
QList<Fichier> fichiers();
// The shop's name of a file this machine names by `winPath`; empty when it is not the shop's.
QString nomDuMagasin(const QString& winPath, bool* parCles = nullptr);
// True when a key of a settings file belongs to the machine, not to the shop: every key of a
// file that is not the shop's, and the machine's keys of the main settings files.
bool cleDuPoste(const QString& nomFichier, const QString& section, const QString& cle);

// True when this machine's settings name the shop's server (the road below is taken).
bool surServeur();

// Puts on the server each of the shop's files it does not hold yet, as this machine has it
// (the first machine of a shop on its server, whichever command put it there), and this
// machine's till number as taken when no machine has it. Null, or why the server refused.
DataError publie();
// Writes this machine's copy of every key and file the server holds for the shop (the
// machine's own keys untouched). Null, or why: the server does not answer (the copy stays as
// it was), or a file could not be written (*fichier then names it).
DataError copieLocale(QString* fichier = nullptr);

// The save of keys a window loaded (FichierPartage::Reglages): the shop's keys among them are
// compared with the server's and stored there in one transaction with the writing of the
// local files. Returns false when the caller must go its usual way (no shop key, or no server).
// Otherwise *ok tells whether all was written; on a refusal *conflits names the keys changed on
// another machine (the copy is brought up to the server first, so a reload shows them), and
// *raison says why it failed otherwise with *fichierEnEchec naming the file.
bool enregistreCles(const QList<IniFile::FileChanges>& changes, bool* ok, QStringList* conflits, QString* raison,
                    QString* fichierEnEchec);

// Keys set anew, from nothing the machine read (a command: the manager's passwords): the
// shop's ones stored on the server in one transaction with the local file. Returns false when
// the caller must go its usual way; otherwise *ok whether all was written.
bool ecritCles(const QString& winFile, const QList<IniFile::Entry>& entries, bool* ok);

// The till number (`NumCaisse`) of this machine's settings file `winFile` changed in its
// configuration window from `avant` to `apres`, as typed. On the server road, inside the window's
// save (its transaction on the shop's databases, so that all of it is stored or none): a number
// that is none, or that another machine of the shop has, is refused; a change of the live
// settings is recorded for this machine on the server. True when the save may go on; false with
// the clerk's message in *refus. On the files' road, or unchanged, true at once.
bool changeCaisse(const QString& winFile, const QString& avant, const QString& apres, QString* refus);

// A merge of one of the shop's whole files (a pick list) into its text as the server holds it,
// then the local copy written whole. Returns false when the caller must go its usual way;
// otherwise *ok as above (the merge's refusal: *ok false and *raison empty).
bool fusionneFichier(const QString& winPath, const std::function<bool(const QByteArray* now, QByteArray* out)>& fusion,
                     bool* ok, QString* raison);

}  // namespace ReglagesMagasin
