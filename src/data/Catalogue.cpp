#include "data/Catalogue.h"

#include <QFile>
#include <QRegularExpression>
#include <functional>

#include "data/Database.h"
#include "data/Lecteur.h"
#include "data/Query.h"

// The files' road: SQLite keeps its catalogue in the table sqlite_master of each file
// (sqlite_sequence for the counters). A database server's road reads its own catalogue in
// these same functions.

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

QString guillemets(const QString& nom)
{
    QString n = nom;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

}  // namespace

bool tables(Database& db, QList<Table>* out)
{
    out->clear();
    return lit(db, Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")),
               [&](const Lecteur& l) {
                   const QString nom = l.texte(0);
                   out->append({nom, nom.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)});
               });
}

qint64 dernierCompteur(Database& db, const QString& table)
{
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
                   const QString nom = guillemets(l.texte(0));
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
