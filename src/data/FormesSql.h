#pragma once
// Pieces of statements each engine writes its own way, for the windows and reports that
// need what the engines' common SQL does not say alike: a long list of texts handed to one
// statement, a text read by the number it begins with. Written once per engine here.
#include <QString>
#include <QStringList>

#include "data/Query.h"

class Database;

namespace FormesSql {

// A list of texts as rows of a statement, each with its place in the list from 0: the
// query "Select <place>, <texte> From ..." to put in a statement's From in parentheses,
// with the list bound as one value, so that a list of any length is one statement.
Query listeDeTextes(const Database& db, const QStringList& textes, const QString& place, const QString& texte);

// The number the text `expression` holds, blanks around it left out, as a number compared
// with a number: the digits it begins with ("12" and " 12 " read 12, "12b" reads 12), and 0
// for a text that begins with none. Never a failure, whatever the text.
QString nombreEnTete(const QString& expression);

}  // namespace FormesSql
