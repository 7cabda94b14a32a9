#include "data/FormesSql.h"

#include "data/Database.h"
#include "data/PgDialect.h"

#include <QJsonArray>
#include <QJsonDocument>

// The files' road: SQLite reads a list bound as one JSON text with json_each, and its cast
// of a text to a number takes the number the text begins with. The server's road reads the
// list as an array of texts with its places; its casts are the files' own (PgDialect).

namespace FormesSql {

Query listeDeTextes(const Database& db, const QStringList& textes, const QString& place, const QString& texte)
{
    // The server reads the list as one array of texts, each compared by the shop's rule.
    if (db.onServer())
        return Query(QStringLiteral("Select l.o - 1 As %1, l.t COLLATE jet As %2 From unnest(?::text ARRAY) WITH ORDINALITY AS l(t, o)")
                         .arg(place, texte),
                     {PgDialect::textArray(textes)});
    QJsonArray liste;
    for (const QString& t : textes)
        liste.append(t);
    return Query(QStringLiteral("Select key As %1, value As %2 From json_each(?)").arg(place, texte),
                 {QString::fromUtf8(QJsonDocument(liste).toJson(QJsonDocument::Compact))});
}

QString nombreEnTete(const QString& expression) { return QStringLiteral("CAST(Trim(%1) AS REAL)").arg(expression); }

}  // namespace FormesSql
