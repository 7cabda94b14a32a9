#include "data/FormesSql.h"

#include <QJsonArray>
#include <QJsonDocument>

// The files' road: SQLite reads a list bound as one JSON text with json_each, and its cast
// of a text to a number takes the number the text begins with. A database server's road
// gives its own forms in these same functions.

namespace FormesSql {

Query listeDeTextes(const QStringList& textes, const QString& place, const QString& texte)
{
    QJsonArray liste;
    for (const QString& t : textes)
        liste.append(t);
    return Query(QStringLiteral("Select key As %1, value As %2 From json_each(?)").arg(place, texte),
                 {QString::fromUtf8(QJsonDocument(liste).toJson(QJsonDocument::Compact))});
}

QString nombreEnTete(const QString& expression) { return QStringLiteral("CAST(Trim(%1) AS REAL)").arg(expression); }

}  // namespace FormesSql
