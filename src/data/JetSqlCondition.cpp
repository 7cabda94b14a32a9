#include "data/JetSqlCondition.h"

#include <QList>

namespace {

// Positions of the keyword in `upper`, outside literals and bracketed names.
QList<qsizetype> horsLitteraux(const QString& upper, QStringView mot)
{
    QList<qsizetype> out;
    const qsizetype n = upper.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = upper.at(i);
        if (c == u'\'' || c == u'"') {
            // A literal ends at its quote; a doubled quote stays inside it.
            qsizetype j = i + 1;
            while (j < n) {
                if (upper.at(j) == c) {
                    if (j + 1 < n && upper.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            i = j + 1;
            continue;
        }
        if (c == u'[') {
            const qsizetype fin = upper.indexOf(u']', i + 1);
            i = fin < 0 ? n : fin + 1;
            continue;
        }
        if (QStringView(upper).mid(i).startsWith(mot))
            out << i;
        ++i;
    }
    return out;
}

}  // namespace

std::optional<QString> JetSql::storedCondition(const QString& query)
{
    const QString q = query.toUpper();
    const QList<qsizetype> wheres = horsLitteraux(q, u"WHERE");
    if (wheres.isEmpty() || wheres.first() < 1)
        return std::nullopt;
    const qsizetype w = wheres.first();
    for (qsizetype o : horsLitteraux(q, u"ORDER")) {
        if (o < w + 5)
            continue;
        // The clause runs from the character before WHERE to the one before the blank that
        // precedes ORDER; its condition follows that character and WHERE.
        const qsizetype debut = w + 5;
        const qsizetype fin = o - 1;
        return fin > debut ? q.mid(debut, fin - debut) : QString();
    }
    return std::nullopt;
}
