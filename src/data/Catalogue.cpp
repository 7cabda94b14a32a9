#include "data/Catalogue.h"

#include <QFile>
#include <QRegularExpression>
#include <functional>

#include "data/Database.h"
#include "data/JetSql.h"
#include "data/Lecteur.h"
#include "data/PgConnection.h"
#include "data/PgDialect.h"
#include "data/Query.h"
#include "data/ServerAccess.h"

// The files' road: SQLite keeps its catalogue in the table sqlite_master of each file
// (sqlite_sequence for the counters). The server's road reads its own catalogue: a file is
// a schema there, a counter a sequence owned by its column, and the layout's spelling of a
// table or field lies in its comment.

namespace Catalogue {

namespace {

// Reads every row of `q`; false with the reason in db.reason() when a step fails.
bool lit(Database& db, const Query& q, const std::function<void(const Lecteur&)>& ligne)
{
    Lecteur l;
    if (!l.ouvre(db, q)) {
        if (l.etapeEchouee())
            db.setLastError(l.raison(db));
        return false;
    }
    for (; l.ligne; l.avance())
        ligne(l);
    if (!l.ok) {
        db.setLastError(l.raison(db));
        return false;
    }
    return true;
}

// Runs a statement of the server's own catalogue; false with the reason in db.reason().
bool litServeur(Database& db, const Query& q, PgRows* rows) { return ServerAccess::runNative(db, q, rows); }

// The layout's spelling of a field kept in its column's comment ("Nom|type|taille|requis"),
// else the server's name.
QString nomDeNote(const QString& note, const QString& nom)
{
    const QString champ = note.section(u'|', 0, 0);
    return champ.compare(nom, Qt::CaseInsensitive) == 0 ? champ : nom;
}

// The sequence of `table`'s counter in the database's schema, with what it last gave.
const char* const kCompteurServeur =
    "SELECT q.oid::regclass::text, coalesce(s.last_value, 0) FROM pg_class t "
    "JOIN pg_namespace n ON n.oid = t.relnamespace "
    "JOIN pg_depend d ON d.refobjid = t.oid AND d.classid = 'pg_class'::regclass "
    "AND d.refclassid = 'pg_class'::regclass AND d.deptype IN ('a', 'i') "
    "JOIN pg_class q ON q.oid = d.objid AND q.relkind = 'S' "
    "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = d.refobjsubid AND a.attname <> 'rowid' "
    "JOIN pg_sequences s ON s.schemaname = n.nspname AND s.sequencename = q.relname "
    "WHERE n.nspname = ? AND t.relname = lower(?)";

}  // namespace

bool tables(Database& db, QList<Table>* out)
{
    out->clear();
    if (db.onServer()) {
        // The server keeps its counters in sequences, no table of the schema.
        PgRows r;
        if (!litServeur(db, Query(QStringLiteral("SELECT 1")), &r))
            return false;
        for (const QString& nom : db.tableNames())
            out->append({nom, false});
        return true;
    }
    return lit(db, Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")),
               [&](const Lecteur& l) {
                   const QString nom = l.texte(0);
                   out->append({nom, nom.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)});
               });
}

qint64 dernierCompteur(Database& db, const QString& table)
{
    if (db.onServer()) {
        PgRows r;
        if (!litServeur(db, Query(QString::fromLatin1(kCompteurServeur), {db.schema(), table}), &r))
            return -1;
        return r.rows.isEmpty() ? 0 : r.rows.first().value(1).toLongLong();
    }
    // The counters' table is made with the first counter that gives a number.
    bool compteurs = false;
    if (!lit(db, Query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'")),
             [&](const Lecteur&) { compteurs = true; }))
        return -1;
    qint64 dernier = 0;
    if (compteurs && !lit(db, Query(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table}),
                          [&](const Lecteur& l) { dernier = l.entier(0); }))
        return -1;
    return dernier;
}

bool fixeCompteur(Database& db, const QString& table, qint64 dernier)
{
    if (db.onServer()) {
        PgRows r;
        if (!litServeur(db, Query(QString::fromLatin1(kCompteurServeur), {db.schema(), table}), &r))
            return false;
        if (r.rows.isEmpty())
            return true;  // no counter: nothing to set
        // Before its first number a sequence gives 1 next, as a counter that gave 0.
        return litServeur(db,
                          Query(QStringLiteral("SELECT setval(?::regclass, greatest(?::bigint, 1), ?::bigint >= 1)"),
                                {r.rows.first().value(0), dernier, dernier}),
                          nullptr);
    }
    if (dernierCompteur(db, table) < 0)
        return false;
    Transaction t(db);
    return t.isActive() && db.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {table}) &&
           db.exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, dernier}) && t.commit();
}

bool indexes(Database& connexion, const QString& schema, const QStringList& tables, QList<Index>* out)
{
    out->clear();
    static const QRegularExpression forme(QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s.*?\\sON\\s+(.*)$"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression premier(QStringLiteral("^[^(]*\\(\\s*[\"`\\[]?(\\w+)"));
    QStringList marques;
    QVariantList noms;
    for (const QString& t : tables) {
        marques << QStringLiteral("?");
        noms << t.toLower();
    }
    if (tables.isEmpty())
        return true;
    if (connexion.onServer()) {
        // An index of a key or unique constraint goes with its table, as the files' own do.
        PgRows r;
        if (!litServeur(connexion,
                        Query(QStringLiteral("SELECT ic.relname, t.relname, obj_description(t.oid, 'pg_class'), "
                                             "a.attname, col_description(t.oid, a.attnum), pg_get_indexdef(ic.oid) "
                                             "FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid "
                                             "JOIN pg_class t ON t.oid = i.indrelid "
                                             "JOIN pg_namespace n ON n.oid = t.relnamespace "
                                             "LEFT JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = i.indkey[0] "
                                             "WHERE n.nspname = ? AND t.relname = ANY(?::text[]) "
                                             "AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = ic.oid) "
                                             "ORDER BY ic.oid"),
                              {schema, PgDialect::textArray(tables).toLower()}),
                        &r))
            return false;
        for (const QVariantList& row : std::as_const(r.rows)) {
            const QString nom = row.value(0).toString();
            out->append({nom, nomDeNote(row.value(2).toString(), row.value(1).toString()),
                         nomDeNote(row.value(4).toString(), row.value(3).toString()),
                         QStringLiteral("DROP INDEX %1.%2").arg(schema, JetSql::quoteName(nom)), row.value(5).toString()});
        }
        return true;
    }
    // Indexes the engine makes itself for a key have no statement: they go with their table.
    return lit(connexion,
               Query(QStringLiteral("SELECT name, tbl_name, sql FROM %1.sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                    "AND lower(tbl_name) IN (%2)")
                         .arg(schema, marques.join(QStringLiteral(", "))),
                     noms),
               [&](const Lecteur& l) {
                   const QRegularExpressionMatch m = forme.match(l.texte(2));
                   if (!m.hasMatch())
                       return;
                   const QString nom = JetSql::quoteName(l.texte(0));
                   out->append({l.texte(0), l.texte(1), premier.match(m.captured(2)).captured(1),
                                QStringLiteral("DROP INDEX %1.%2").arg(schema, nom),
                                QStringLiteral("CREATE %1INDEX %2.%3 ON %4")
                                    .arg(m.captured(1).isEmpty() ? QString() : QStringLiteral("UNIQUE "), schema, nom,
                                         m.captured(2))});
               });
}

QString compaction(const QString& schema) { return QStringLiteral("VACUUM ") + schema; }

void effaceFichier(const QString& localPath)
{
    Database::closeLocal(localPath);
    for (const char* s : {"", "-wal", "-shm", "-journal"})
        QFile::remove(localPath + QLatin1String(s));
}

}  // namespace Catalogue
