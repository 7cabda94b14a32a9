#pragma once
// What the machines of a shop share beyond its databases, kept on the shop's database server
// (Database::setServer) in a schema of its own: the shop's settings keys (file, section, key,
// value), the shop's files that are read whole (pick lists, language texts), and the machines
// that joined the shop with their till numbers. Each machine keeps a copy of the keys and files
// under its data root, which the core writes from here (ReglagesMagasin.h).
// A change goes one of the data layer's roads inside the store's own transaction, which takes
// the store's writer lock: a key or file is compared with what the machine loaded (compare),
// a machine's till number is given once (command).
#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

#include "data/DataError.h"

class Database;

namespace MagasinServeur {

struct Cle {
    QString fichier;  // the file's name as the shop knows it ("Zariri.INI", "impFrn.txt")
    QString section;
    QString cle;
    QString valeur;
};

// A key as the machine loaded it and as it is to be stored; an absent key reads "".
struct Changement {
    QString fichier, section, cle, lue, nouvelle;
};

struct Fichier {
    QString nom;      // as the shop knows it ("pays.dat")
    QString contenu;  // its text
};

struct Poste {
    int caisse = 0;   // its till number
    QString nom;      // the machine's name
};

// The store on the server of the current connection; with `cree` made when missing. Null with
// the reason when the server does not answer or (without `cree`) holds no store.
std::shared_ptr<Database> ouvre(bool cree, DataError* error);

// Everything the store holds; false with the reason when it cannot be read.
bool cles(Database& db, QList<Cle>* out, DataError* error);
bool fichiers(Database& db, QList<Fichier>* out, DataError* error);
bool postes(Database& db, QList<Poste>* out, DataError* error);

// Inside the caller's transaction on `db`: the keys whose stored value differs from what the
// machine loaded (`lue`), by their names, in *conflits; then, when none
// differs, stores the new values. False with the reason when the engine refuses; true with
// *conflits not empty when nothing was written for that.
bool ecritCles(Database& db, const QList<Changement>& changements, QStringList* conflits, DataError* error);
// The stored text of one file; false when it is not stored (or cannot be read: *error set).
bool fichier(Database& db, const QString& nom, QString* contenu, DataError* error);
// Inside the caller's transaction: stores a file's whole text (the caller has merged it with
// what fichier() gave in the same transaction).
bool ecritFichier(Database& db, const QString& nom, const QString& contenu, DataError* error);

// Gives a machine its till number in one transaction of its own: `voulue` when no machine
// has it (0: the lowest one no machine uses). 0 with *prise set when `voulue` is taken,
// -1 with the reason when the engine refuses.
int prendCaisse(Database& db, int voulue, const QString& nom, bool* prise, DataError* error);

// Gives a till number back (a machine whose laying out failed).
bool rendCaisse(Database& db, int caisse, DataError* error);

// A machine's till number changed from `ancienne` to `nouvelle` (its settings window), in a
// transaction of its own inside the caller's, whose end the store's writer lock then waits for:
// refused (0, *qui naming the machine) when another machine has `nouvelle`; otherwise, with
// `inscrit`, `ancienne` given back and `nouvelle` taken under the name `nom` (1). -1 with the
// reason when the engine refuses.
int changeCaisse(Database& db, int ancienne, int nouvelle, const QString& nom, bool inscrit, QString* qui,
                 DataError* error);

// The store's schema on the server (a copy that puts the store there with the shop's
// databases names it).
QString schema();

}  // namespace MagasinServeur
