#pragma once
// The items of a pick list (countries, brands, article types, first names, client origins
// and activities, payment types), read and written by one rule so that every window that
// fills a list from the file reads back what the editor saved: one item per line; an item
// ends at a comma or the line end, blanks around it dropped; an item in double quotes may
// hold commas and blanks, a quote in it doubled, and loses its quotes. Empty lines give no
// item.
#include <QList>
#include <QString>
#include <QStringList>

// The items of a pick list's text; `cites` (when given) tells for each whether it was quoted.
QStringList ElementsListe(const QString& texte, QList<bool>* cites = nullptr);
// One item as its line in the file: quoted when it would not read back whole otherwise (a
// comma, a quote, blanks at either end, or no text at all).
QString LigneElementListe(const QString& element);
