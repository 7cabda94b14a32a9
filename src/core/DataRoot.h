#pragma once
// Lays out a fresh data root: the Windows folder with the shipped settings files, the
// program folder with its working folders and sounds, the shop's language and print-label
// files, and the empty databases at the paths the settings name. Never overwrites a file.
#include <cstdint>
#include <functional>

#include <QString>
#include <QStringList>

#include "data/DataError.h"
#include "data/Schema.h"

namespace DataRoot {

struct Result {
    bool ok = true;
    QStringList created;   // files and folders made (local paths)
    DataError reason;      // why it stopped, as a code RaisonBase words
    int demoRows = 0;      // records of the demo data set added
    bool demoPassword = false;  // the demo's manager password went into a settings file
};

// From now on every file and folder the program makes (settings, databases and their
// journals, exports, print-outs) is readable by its owner only: the settings hold the
// manager passwords' hashes, the databases the shop's clients.
void ownerOnly();
// Closes a root laid out before (by an earlier build, a copy, a restore) to other users:
// every folder and file under it loses the group's and others' rights. Links are not
// followed. Done at every start, so no root stays open because only --init closed it.
void closeToOthers(const QString& root);

// Lays out `root` (a local folder), owner-only; with `demo` also loads the demo data set (DemoData.h)
// into each database whose demo tables are all empty.
// With `server` (a libpq connection string or URI) the shop's databases are laid out as schemas
// of that server's database, and the settings of the root name it (section BASEDONNEE, key
// Serveur); the server is asked first, and one that does not answer stops it before anything
// is made.
// `avantLesBases`, when given, runs once the settings files are laid out and before the
// databases they name are made (a joining machine takes the shop's settings there); false
// from it stops the laying out with the reason it put in the result.
Result init(const QString& root, bool demo = false, const QString& server = {},
            const std::function<bool(Result&)>& avantLesBases = {});
// True when the root already holds the workstation settings file.
bool isLaidOut(const QString& root);
// The numbered texts' offset of the language the root's settings name (Langue of section
// PREFERENCES of the main settings file: 2 German, 3 English, anything else French); French
// on a root not laid out. The command line speaks it; the window starts in French and
// changes only through its language menu.
int16_t decalageDesReglages(const QString& root);
// `velmora --init [--demo]`: lays out `root` and says what it made, or why it stopped, in
// the language of the root's settings. The lines for the terminal go to *sortie (what was
// made) and *erreurs (why it stopped); the result is the program's exit status.
// With `server`, `velmora --init [--demo] --server <connection>`: a root laid out before keeps
// where its databases are (the files, or the server it names) and is refused another.
int initEnLigneDeCommande(const QString& root, bool demo, QString* sortie, QString* erreurs);
int initEnLigneDeCommande(const QString& root, bool demo, const QString& server, QString* sortie, QString* erreurs);
// `velmora --join-server <connection> [--till N]`: lays out `root` as a further machine of the
// shop whose databases are on that server: its own settings with till number `caisse` (0: the
// lowest no machine of the shop has), the shop's settings keys, pick lists and label files as the
// server keeps them, the shop's databases on the server. Refused before anything is made, in the
// language of the shop's settings: a root laid out before, a server that does not answer or holds
// no shop, a connection string with a password, a till number another machine has.
int rejointEnLigneDeCommande(const QString& root, const QString& server, int caisse, QString* sortie,
                             QString* erreurs);
// What stops the program before any window: a settings file (the workstation, stock and
// invoicing files, the main and test settings) that stands there but is no regular file or
// cannot be read; with `manquants` (the command line's run) also one missing (the test
// settings only when the workstation asks for them). Each in the program's language, naming
// the file; empty when all can be read. The root must be set (WinPath::setRoot).
QStringList reglagesRefuses(bool manquants);
// The settings files' Windows names and the database of each kind under the current settings.
QStringList databasePaths();
// The same with each database's kind (the client search copy only when the settings name one).
struct BaseReglee {
    DbKind kind;
    QString chemin;  // Windows path
};
QList<BaseReglee> basesReglees();

// `velmora --move-to-server <connection>`: the databases of a shop kept as files under `root`
// (those the live and the test settings name, and every season archive of their archive
// folders) go to the shop's database on the server `server`, checked there, and only then
// the settings (Zariri.INI and TEST.INI, section BASEDONNEE, key Serveur) name the server.
// Stopped anywhere, the shop keeps its files and its settings as they were, and the run can
// be made again. Refused: a root not laid out or whose databases are on a server already, a
// server that does not answer or a connection string holding a password, a server whose
// shop database holds another shop's databases. Each step is told to `sortie` as it starts,
// in the language of the root's settings, the reasons it stops on *erreurs; the files stay
// where they were, named by the last line. The result is the program's exit status.
int demenageEnLigneDeCommande(const QString& root, const QString& server, const std::function<void(const QString&)>& sortie,
                              QString* erreurs);

// What bringing a database file up to this layout did to it.
struct MiseAJour {
    enum class Etat { AJour, MiseAJour, Echec };
    QString fichier;  // as shown
    Etat etat = Etat::AJour;
    QString raison;   // why it failed
};
// Brings every database that the live and the test settings of the current root name up to
// this program's layout, before any window opens (the season archives other than the
// current one are brought up at their first opening). Each file of an earlier layout is
// opened, which brings it up with the progress told to Database::setAvanceMiseAJour();
// files missing or of this layout are left as they are. The settings are read for it and
// the globals reset after. With `controle` (the command line's run) a file left by a power
// cut with an unfinished save is recovered first, and every file named that cannot be read,
// holds no layout of the program or is damaged fails with its reason.
QList<MiseAJour> metAJour(bool controle = false);
// A step of the bringing up as Database tells it (its code, see Schema::upgrade), in the
// program's language: what is indexed, the season's sums, the writing to the disk.
QString etapeMiseAJour(const QString& code);
// `velmora --upgrade`: the same without a window, each step said on *sortie and each
// failure on *erreurs in the language of the root's settings; the exit status.
int metAJourEnLigneDeCommande(const QString& root, QString* sortie, QString* erreurs);

}  // namespace DataRoot
