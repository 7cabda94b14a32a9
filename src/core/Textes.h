#pragma once
// The numbered texts of the screen: captions, messages, status texts and the grid marks.
// Numbered text n is the table's entry GlbDecalageLangue + n (French from 0, German from
// 1000, English from 2000), looked up at each call so that a text read after a language
// change is in the new language. Numbers run 1-999 and 3000-3999: the second block keeps
// the same offsets (German 4000-4999, English 5000-5999).
#include <QHash>
#include <QString>

// Numbered text n in the current language. A number the current language lacks (German
// and English have gaps) gives the French text, so a screen never shows an empty caption.
QString TexteNumero(int n);

// Whether `texte` is numbered text n in any of the three languages: a setting saved as a
// caption by the French, German or English program keeps its meaning in the others.
bool EstTexteNumero(int n, const QString& texte);

namespace Textes {

// The table entry itself (offset included by the caller); "" when the table has none.
QString entree(int numero);
bool existe(int numero);

// Reads the table text: one entry per line, number TAB text TAB origin; "#" starts a
// comment line; \t, \n and \\ in a text stand for a tab, a line end and a backslash.
QHash<int, QString> lisTable(const QString& contenu);

// Tests: replaces the shipped table (an empty hash goes back to the shipped one).
void remplaceTablePourTest(const QHash<int, QString>& table);

}  // namespace Textes
