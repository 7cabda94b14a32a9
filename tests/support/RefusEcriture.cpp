/*
 * Sets up and takes down a trigger that makes one write on a table fail, written in the dialect of
 * the engine behind Database. On the files (not onServer) it is a single trigger whose body raises
 * ABORT with the message. On the server it is a plpgsql function named nom_table that raises the
 * message, plus a row trigger that calls it. leve drops the same pieces, so it needs the same nom
 * and table that pose was given.
 */
#include "RefusEcriture.h"

namespace {

// Delete has no return of its own: it breaks out to the final return, as does any value outside
// the three named.
QString verbe(RefusEcriture::Ecriture e)
{
    switch (e) {
    case RefusEcriture::Ecriture::Insert:
        return QStringLiteral("INSERT");
    case RefusEcriture::Ecriture::Update:
        return QStringLiteral("UPDATE");
    case RefusEcriture::Ecriture::Delete:
        break;
    }
    return QStringLiteral("DELETE");
}

}  // namespace

bool RefusEcriture::pose(Database& db, const QString& table, Ecriture ecriture, const QString& message,
                         const QString& nom)
{
    QString texte = message;
    // Each quote is doubled so the message stays a single SQL literal: "l'accès" becomes
    // "l''accès".
    texte.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (!db.onServer())
        return db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, '%4'); END")
                           .arg(nom, verbe(ecriture), table, texte));
    // The function is named from both nom and table, for example refuse_Stock, so each table gets
    // its own function; && skips the trigger when the function cannot be made.
    return db.exec(QStringLiteral("CREATE FUNCTION %1_%2() RETURNS trigger LANGUAGE plpgsql AS "
                                  "$refus$ BEGIN RAISE EXCEPTION '%3'; END $refus$")
                       .arg(nom, table, texte)) &&
           db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1_%3()")
                       .arg(nom, verbe(ecriture), table));
}

bool RefusEcriture::leve(Database& db, const QString& table, const QString& nom)
{
    if (!db.onServer())
        return db.exec(QStringLiteral("DROP TRIGGER %1").arg(nom));
    // The trigger is dropped before the function it executes; when that drop fails, the function
    // is left in place.
    return db.exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(nom, table)) &&
           db.exec(QStringLiteral("DROP FUNCTION %1_%2()").arg(nom, table));
}
