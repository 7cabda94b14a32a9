#pragma once
// The three languages of the shop: the number the settings store, the offset of the
// numbered texts, the language file and the print-label file of each; and the print
// language of a document, which may differ from the screen's.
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

// The print language of the documents that follow the contract's labels: the language of
// the print-label file in use, or the screen language while none is.
int16_t langueImpression();

// Numbered text n in the given language (1, 2, 3), French where that language has none:
// a printed document speaks its print language whatever the screen shows.
QString texteImprime(int n, int16_t langue);

// The weekday name of a date in the given language (Sunday "Dimanche", "Sonntag", "Sunday").
QString nomJour(const QDate& date, int16_t langue);

}  // namespace Langues
