#pragma once
// The "already open" mark of a contract, held per window. Each contract window that opens a
// contract of the live database takes a hold of its own (table FicheOuvertePoste: the
// contract, the workstation, the run of the program); its close takes away that hold and no
// other. The contract's own FicheOuverte is Yes (-1) while any hold is left and No (0) once
// none is, so every reader of the contract sees the mark as before.
//
// A run that ends without closing (killed, a power cut) leaves its holds behind. They are
// cleared as soon as they are provably stale: by any run on the same workstation once that
// process is gone (the next opening of the contract there, or the program's next start),
// and by the workstation's next start for a hold of another machine's run.
#include <cstdint>

#include <QtGlobal>

class Database;
struct DataError;

namespace FichesOuvertes {

struct Ouverture {
    qint64 prise = 0;          // this window's hold, for its close
    bool dejaOuverte = false;  // another window holds the contract (or a mark of unknown holder stands)
};

// Takes this run's hold on contract `cle` of the live database `db` and marks it open, as one
// transaction; the stale holds of this workstation on it go first. A contract marked open
// with no hold recorded (set by an earlier version of the program) counts as already open.
// False with the reason in *erreur when the file refuses the write.
bool ouvre(Database& db, int32_t cle, Ouverture* ouverture, DataError* erreur);

// Takes away the hold `prise` of contract `cle`; the contract stays marked open while another
// hold is left.
bool ferme(Database& db, int32_t cle, qint64 prise, DataError* erreur);

// At the program's start: the holds of this workstation's runs that are gone are taken away,
// and the contracts they held are marked again from the holds left.
bool libereArretees(Database& db, DataError* erreur);

}  // namespace FichesOuvertes
