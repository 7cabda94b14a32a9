#pragma once
// A shop that kept its databases as files under its data root moves them to its database on
// the server (Database::setServer): every file, each into the schema its path maps to, in
// one transaction of the server, so that a run stopped anywhere (a kill, a lost connection,
// a check that fails) leaves nothing of it there, and a second run finds the server as the
// first found it. The files are only read: each through a reading of its own, held from its
// copy until the caller lets it go, so that no save of another workstation lands in a file
// after its copy.
//
// Before anything is written the server's shop database is looked at: one that already
// holds a shop's databases is refused, unless they are this shop's own copy made by an
// earlier run that stopped before the settings named the server, untouched since; that copy
// is made again. After the copy every table's rows, every amount field's sum and every
// counter are read back from the server and compared with the files' before the commit.
#include <functional>
#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

#include "data/DataError.h"
#include "data/Schema.h"

class Database;

namespace Demenagement {

// A database file to copy.
struct Base {
    QString montre;  // as the clerk knows it
    QString local;   // the file on this machine
    DbKind kind = DbKind::Main;
};

// How far the copy is: the base in hand of `total`, while copying (`controle` false) and
// while reading it back from the server (`controle` true); inside a large table, every
// kSigneLignes records, that table and the records copied of it so far.
struct Etape {
    int fait = 0;
    int total = 0;
    QString base;
    bool controle = false;
    QString table;
    qint64 lignes = 0;
};
constexpr qint64 kSigneLignes = 50000;

// What the server's shop database held before the copy.
enum class Occupation {
    Vide,             // no shop database: the copy goes in
    CopiePrecedente,  // this shop's own copy of an earlier run, untouched: made again
    AutreMagasin,     // a shop's databases not copied from these files: refused
    CopieChangee,     // this shop's copy of an earlier run, written to since: refused
};

// A table whose copy on the server differs from the file, or a value no field of the server
// takes: nothing is kept on the server.
struct Ecart {
    enum class Sorte {
        Aucun,
        Lignes,    // the number of records
        Somme,     // the sum of an amount field (`champ`)
        Compteur,  // the last number the counter gave
        Valeur,    // a value of `champ` that its field on the server cannot hold (`ici`)
        Champ,     // a field of the file that its table on the server lacks
    };
    Sorte sorte = Sorte::Aucun;
    QString base;  // as the clerk knows it
    QString table;
    QString champ;
    QString ici;      // in the file
    QString serveur;  // on the server
};

struct Resultat {
    bool ok = false;
    DataError raison;  // a file or the server failed: its path names it
    Occupation occupation = Occupation::Vide;
    int basesTrouvees = 0;  // the shop databases (schemas) the server held
    Ecart ecart;
    int bases = 0;       // databases copied
    qint64 lignes = 0;   // records copied
    // The files as they were read, each still held in its reading: let go (cleared) once the
    // settings name the server.
    QList<std::shared_ptr<Database>> lus;
};

// What the caller puts on the server with the copy, in its transaction, once every base is in
// and checked (the shop's common store: its settings, files and this machine's till): stored
// with the copy or not at all, and made again with it by a second run. `schemas` are the
// schemas it writes; `ecrit` false with the reason stops the copy.
struct EnPlus {
    QStringList schemas;
    std::function<bool(DataError*)> ecrit;
};

// Copies `bases` to the server set. `origine` tells this shop's files from another's (the
// machine and the data root); `avance` is told each base as its copy and its check start.
Resultat copie(const QList<Base>& bases, const QString& origine, const std::function<void(const Etape&)>& avance = {},
               const EnPlus& enPlus = {});
// Ends the readings of the files the copy holds (Resultat::lus) and lets them go.
void relache(Resultat& r);

}  // namespace Demenagement
