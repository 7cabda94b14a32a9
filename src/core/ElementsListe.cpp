/*
 * Splits the text of a pick list into items, line by line, and writes one item back as a line that
 * reads back as that same item. The reader walks each line with an index. It skips the blanks
 * before an item, copies a quoted item up to its closing quote and a plain one up to the comma
 * with its trailing blanks cut. The writer quotes an item whenever that reading would lose part of
 * it.
 */
#include "core/ElementsListe.h"

#include "platform/LegacyText.h"

namespace {

// Only space and tab count as blanks; any other whitespace stays inside an item.
bool blanc(QChar c) { return c == u' ' || c == u'\t'; }

void elementsLigne(const QString& ligne, QStringList* out, QList<bool>* cites)
{
    qsizetype i = 0;
    const qsizetype n = ligne.size();
    while (i < n) {
        while (i < n && blanc(ligne[i]))
            ++i;
        if (i >= n)
            break;
        QString item;
        const bool cite = ligne[i] == u'"';
        // Example: the line "a,""b""" x, c gives the item a,"b" (the x is dropped) and then the
        // item c.
        if (cite) {
            // To the closing quote ("" stands for one quote), or the line end when it has none.
            for (++i; i < n; ++i) {
                if (ligne[i] == u'"') {
                    if (i + 1 < n && ligne[i + 1] == u'"') {
                        item += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += ligne[i];
            }
            // What follows the closing quote up to the comma is dropped.
            const qsizetype virgule = ligne.indexOf(u',', i);
            i = virgule < 0 ? n : virgule + 1;
        } else {
            const qsizetype virgule = ligne.indexOf(u',', i);
            // A comma at the very start of a line yields an empty item. A comma at the line end
            // yields none, since the index then reaches the end and the scan stops.
            item = ligne.mid(i, virgule < 0 ? -1 : virgule - i);
            while (!item.isEmpty() && blanc(item.back()))
                item.chop(1);
            i = virgule < 0 ? n : virgule + 1;
        }
        out->append(item);
        if (cites)
            cites->append(cite);
    }
}

}  // namespace

QStringList ElementsListe(const QString& texte, QList<bool>* cites)
{
    QStringList items;
    for (const QString& ligne : LegacyText::splitLines(texte))
        elementsLigne(ligne, &items, cites);
    return items;
}

QString LigneElementListe(const QString& element)
{
    // Example: He said "hi" is written as "He said ""hi""", and an empty item as "", which reads
    // back as one empty quoted item.
    const bool aCiter = element.isEmpty() || element.contains(u',') || element.contains(u'"') ||
                        blanc(element.front()) || blanc(element.back());
    if (!aCiter)
        return element;
    QString cite = element;
    cite.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + cite + QLatin1Char('"');
}
