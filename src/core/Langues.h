#pragma once
// The three languages of the shop: the number the settings store, the offset of the
// numbered texts, the language file and the print-label file of each; and the language a
// printed document speaks, which may differ from the screen's.
#include <cstdint>

#include <QDate>
#include <QString>

namespace Langues {

struct Langue {
    int16_t numero;             // 1 French, 2 German, 3 English (Langue of PREFERENCES, GlbLangue)
    int16_t decalage;           // 0, 1000, 2000 (GlbDecalageLangue)
    QString fichierLangue;      // key=value language file
    QString fichierImpression;  // print-label file of the contract
};

// The language of number 1, 2 or 3; nullptr for any other number.
const Langue* parNumero(int numero);

// The language a print-label file is written in: 2 for the German file, 3 for the English
// one, 1 for any other (the French file, the Italian one, none).
int16_t langueDuFichierImpression(const QString& fichier);

// The shop's language as its settings give it (Langue of PREFERENCES, as the program
// holds it; French when it names none): the language of the documents that keep one
// language all day, whatever a contract was last printed in.
int16_t langueBoutique();

// Numbered text n in the given language (1, 2, 3), French where that language has none:
// a printed document speaks its print language whatever the screen shows.
QString texteImprime(int n, int16_t langue);

// The weekday name of a date in the given language (Sunday "Dimanche", "Sonntag", "Sunday").
QString nomJour(const QDate& date, int16_t langue);

}  // namespace Langues
