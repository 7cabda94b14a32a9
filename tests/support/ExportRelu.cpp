/*
 * Parses a CSV export character by character into records of fields, then looks a field up by its
 * header. lit walks the decoded text with one index, building the current field in champ and the
 * current record in champs. A quote opens a quoted field that runs to an unpaired quote, the
 * separator ends a field, and CR LF ends a record. Each malformed spot adds a gtest failure and
 * returns the records completed before it. sous reads lit's output with the header as record 0.
 */
#include "ExportRelu.h"

#include <QFile>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace ExportRelu {

QList<QStringList> lit(const QString& localPath, QChar separateur)
{
    QList<QStringList> out;
    QFile f(localPath);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << localPath.toStdString();
        return out;
    }
    // Each Windows-1252 byte decodes to one UTF-16 unit, so the positions in the failure messages
    // are also byte offsets in the file.
    QStringDecoder cp1252("windows-1252");
    const QString t = cp1252(f.readAll());
    const qsizetype n = t.size();
    qsizetype i = 0;
    QStringList champs;
    QString champ;
    while (i < n) {
        if (t[i] == u'"') {
            // A quote may only open a field; text already read before it, as in ab"c, makes the
            // file malformed.
            if (!champ.isEmpty()) {
                ADD_FAILURE() << "quote inside an unquoted field at " << i << " of " << localPath.toStdString();
                return out;
            }
            ++i;
            bool ferme = false;
            while (i < n) {
                if (t[i] == u'"') {
                    // A doubled quote inside a quoted field stands for one quote, so "a""b" gives
                    // a"b.
                    if (i + 1 < n && t[i + 1] == u'"') {
                        champ += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    ferme = true;
                    break;
                }
                champ += t[i++];
            }
            if (!ferme) {
                ADD_FAILURE() << "unclosed quote in " << localPath.toStdString();
                return out;
            }
            // Only the separator, CR or the end of the text may follow a closing quote; the loop
            // then goes round with champ holding the quoted text, and the next branch stores it.
            if (i < n && t[i] != separateur && t[i] != u'\r') {
                ADD_FAILURE() << "text after a closing quote at " << i << " of " << localPath.toStdString();
                return out;
            }
            continue;
        }
        if (t[i] == separateur) {
            champs << champ;
            champ.clear();
            ++i;
            continue;
        }
        if (t[i] == u'\r' || t[i] == u'\n') {
            // A lone LF or a CR without LF fails, so a line break inside a field is accepted only
            // when quoted.
            if (t[i] != u'\r' || i + 1 >= n || t[i + 1] != u'\n') {
                ADD_FAILURE() << "a line end other than CR LF at " << i << " of " << localPath.toStdString();
                return out;
            }
            // The last field is stored even when empty, so a;b; CR LF gives three fields, the
            // third "".
            champs << champ;
            out << champs;
            champs.clear();
            champ.clear();
            i += 2;
            continue;
        }
        champ += t[i++];
    }
    // An empty file gives no records and no failure.
    if (!champs.isEmpty() || !champ.isEmpty())
        ADD_FAILURE() << "last line without CR LF in " << localPath.toStdString();
    return out;
}

QString sous(const QList<QStringList>& enregistrements, int ligne, const QString& nom)
{
    if (enregistrements.isEmpty() || ligne >= enregistrements.size()) {
        ADD_FAILURE() << "no record " << ligne;
        return {};
    }
    // indexOf takes the first matching header, so a duplicated header name reads its first column.
    const qsizetype colonne = enregistrements.first().indexOf(nom);
    EXPECT_GE(colonne, 0) << nom.toStdString();
    EXPECT_EQ(enregistrements.at(ligne).size(), enregistrements.first().size()) << "record " << ligne;
    // value() gives an empty string past a short record's end, besides the failure above.
    return colonne < 0 ? QString() : enregistrements.at(ligne).value(colonne);
}

}  // namespace ExportRelu
