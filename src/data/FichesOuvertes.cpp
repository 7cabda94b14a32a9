/*
 * Records a hold row in FicheOuvertePoste for each contract window and keeps each contract's
 * FicheOuverte mark in step with the holds left. ouvre() and ferme() pair up around one window:
 * ouvre returns the new hold's key, and ferme must be given that key to remove exactly that row.
 * libereArretees() runs at start. Each entry point works inside one Transaction and first makes
 * sure the hold table exists. Stale holds are found by arretees(), which judges only this
 * workstation's holds, by asking whether the run that took each one is still alive.
 */
#include "data/FichesOuvertes.h"

#include <QList>
#include <QSet>

#include "data/DataError.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Query.h"
#include "data/Recordset.h"
#include "data/Schema.h"
#include "data/tables/ContractTables.h"
#include "platform/Clock.h"
#include "platform/SysInfo.h"

namespace FichesOuvertes {

namespace {

using namespace FicheOuvertePosteF;

// Always returns false, so a step can end with `return tx.commit() || echec(...)`. A given reason
// wins over the database's own, a null one falls back to db.reason(), and a null erreur is
// allowed.
bool echec(Database& db, DataError* erreur, const DataError& raison = {})
{
    if (erreur)
        *erreur = raison.isNull() ? db.reason() : raison;
    return false;
}

// A file made before the holds were recorded lacks their table (it is empty at first anyway).
bool tablePrete(Database& db, DataError* erreur)
{
    return db.exists(Table) || Schema::addTable(db, DbKind::Main, Table, erreur);
}

// The holds among those `requete` reads that runs of this workstation took and that are
// gone: (hold, contract).
bool arretees(Database& db, const Query& requete, QList<std::pair<qint64, int32_t>>* prises, DataError* erreur)
{
    // The workstation is compared on its first 64 characters because that is all ouvre stores of
    // it.
    const SysInfo::Processus moi = SysInfo::ceProcessus();
    Recordset rs(db, requete);
    if (!rs.isOpen())
        return echec(db, erreur, rs.reason());
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.fieldText(Poste) != moi.poste.left(64))
            continue;  // another machine's run: only it can tell
        const qint64 numero = rs.fieldLong(Processus);
        const QString depuis = rs.fieldText(Depuis);
        // A hold counts as this run's own only when both the process number and depuis match.
        // Every other run of this workstation is checked with that same pair.
        if (numero == moi.numero && depuis == moi.depuis)
            continue;  // this run's own
        if (!SysInfo::processusVivant(numero, depuis))
            prises->append({rs.fieldLong(Cle), int32_t(rs.fieldLong(CleLoc))});
    }
    return true;
}

// The contract's mark from the holds left: Yes while one is.
bool remarque(Database& db, int32_t cle)
{
    // The mark is computed again from the table rather than cleared, so a close that leaves other
    // holds keeps -1. The contract key is bound twice, once for the subquery and once for the row.
    return db.exec(QStringLiteral("UPDATE Zaririon SET FicheOuverte = CASE WHEN EXISTS "
                                  "(SELECT 1 FROM FicheOuvertePoste WHERE CleLoc = ?) THEN -1 ELSE 0 END "
                                  "WHERE Cle = ?"),
                   {cle, cle});
}

}  // namespace

bool ouvre(Database& db, int32_t cle, Ouverture* ouverture, DataError* erreur)
{
    *ouverture = {};
    Transaction tx(db);
    if (!tx.isActive() || !tablePrete(db, erreur))
        return echec(db, erreur);
    Recordset marque(db, Query(QStringLiteral("SELECT FicheOuverte FROM Zaririon WHERE Cle = ?"), {cle}));
    if (!marque.isOpen())
        return echec(db, erreur, marque.reason());
    // A contract missing from Zaririon takes no hold: the transaction commits and prise stays 0.
    if (marque.eof())
        return tx.commit() || echec(db, erreur);
    const QVariant stocke = marque.field(ZaririonF::FicheOuverte);
    const bool marqueeOuverte = !stocke.isNull() && stocke.toDouble() != 0;

    const Query prisesDuContrat(QStringLiteral("SELECT * FROM FicheOuvertePoste WHERE CleLoc = ?"), {cle});
    int avant = 0;
    {
        Recordset rs(db, prisesDuContrat);
        if (!rs.isOpen())
            return echec(db, erreur, rs.reason());
        // avant counts every hold of the contract, from any workstation, before the stale ones go.
        // For example, 3 holds with 1 stale leave 2, so dejaOuverte is true.
        avant = rs.recordCount();
    }
    QList<std::pair<qint64, int32_t>> perimees;
    if (!arretees(db, prisesDuContrat, &perimees, erreur))
        return false;
    for (const auto& [prise, contrat] : std::as_const(perimees))
        if (!db.exec(QStringLiteral("DELETE FROM FicheOuvertePoste WHERE Cle = ?"), {prise}))
            return echec(db, erreur);
    // A mark with no hold recorded at all was set by an earlier version of the program:
    // nothing tells that its window has gone, so it warns (and this window's close clears it).
    ouverture->dejaOuverte = avant > perimees.size() || (avant == 0 && marqueeOuverte);

    const SysInfo::Processus moi = SysInfo::ceProcessus();
    Recordset ajout(db, Table);
    // Depuis is cut to 80 characters, and the opening time is stored as a date serial of the
    // clock's Now().
    if (!ajout.addNew() || !ajout.setField(CleLoc, cle) || !ajout.setField(Poste, moi.poste.left(64))
        || !ajout.setField(Processus, moi.numero) || !ajout.setField(Depuis, moi.depuis.left(80))
        || !ajout.setField(FicheOuvertePosteF::Ouverture, DateSerial::toSerial(Now())) || !ajout.update())
        return echec(db, erreur, ajout.reason());
    // The mark is set to -1 whatever it was, since this hold now exists.
    if (!db.exec(QStringLiteral("UPDATE Zaririon SET FicheOuverte = -1 WHERE Cle = ?"), {cle}) || !tx.commit())
        return echec(db, erreur);
    // The key of the row just added is read after the commit; ferme needs it to take this hold
    // away and no other.
    ouverture->prise = ajout.lastInsertId();
    return true;
}

// Deletes by the hold's key alone; cle only serves to mark the contract again from what is left.
// So a prise of 0 removes nothing and just recomputes the mark.
bool ferme(Database& db, int32_t cle, qint64 prise, DataError* erreur)
{
    Transaction tx(db);
    if (!tx.isActive() || !tablePrete(db, erreur))
        return echec(db, erreur);
    if (!db.exec(QStringLiteral("DELETE FROM FicheOuvertePoste WHERE Cle = ?"), {prise}) || !remarque(db, cle)
        || !tx.commit())
        return echec(db, erreur);
    return true;
}

// Reads only this workstation's holds; those of other machines stay until those machines start
// again. The contracts are gathered in a set, so one held by several stale runs is marked once,
// after all of its stale holds are gone.
bool libereArretees(Database& db, DataError* erreur)
{
    Transaction tx(db);
    if (!tx.isActive() || !tablePrete(db, erreur))
        return echec(db, erreur);
    QList<std::pair<qint64, int32_t>> perimees;
    if (!arretees(db,
                  Query(QStringLiteral("SELECT * FROM FicheOuvertePoste WHERE Poste = ?"),
                        {SysInfo::ceProcessus().poste.left(64)}),
                  &perimees, erreur))
        return false;
    QSet<int32_t> contrats;
    for (const auto& [prise, contrat] : std::as_const(perimees)) {
        if (!db.exec(QStringLiteral("DELETE FROM FicheOuvertePoste WHERE Cle = ?"), {prise}))
            return echec(db, erreur);
        contrats.insert(contrat);
    }
    for (const int32_t cle : std::as_const(contrats))
        if (!remarque(db, cle))
            return echec(db, erreur);
    return tx.commit() || echec(db, erreur);
}

}  // namespace FichesOuvertes
