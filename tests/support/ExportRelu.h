#pragma once
// Reading back what the shop's exports hand to other programs, as a spreadsheet reads a
// CSV file (quoted fields, "" for a quote, CR LF between records), independently of the
// program's own reader, with the texts a record holds to try them: the separator, a double
// quote, CR, LF and a letter of the code page.
#include <QList>
#include <QString>
#include <QStringList>

namespace ExportRelu {

// Fits the shortest text field the exports write (20 characters).
inline const QString kTexte = QStringLiteral("Lac 4; \"B\"\r\n2\n\u00e9t\u00e9");  // Lac 4; "B" CR LF 2 LF été

// The records of a file (local path), its bytes read as Windows-1252. A malformed file (a
// quote inside an unquoted field, text after a closing quote, an unclosed quote, a line not
// ended by CR LF) fails the calling test and gives what was read until there.
QList<QStringList> lit(const QString& localPath, QChar separateur);

// The field under the header `nom` in record `ligne` (the header being record 0).
QString sous(const QList<QStringList>& enregistrements, int ligne, const QString& nom);

}  // namespace ExportRelu
