#pragma once
// The first track of a swiped credit card, as a keyboard card reader types it into a name
// field: format code and number, "^", the holder's name, "^", the expiry (YYMM) and the
// rest. The contract's surname field decodes it; the card number is only ever handed on
// masked.
#include <QString>

namespace PisteCarte {

// Each pair "^^" folded into one "^" (readers that type every caret twice).
QString EnleveDblChap(const QString& Texte);
// The country of the card's issuer from the start of the track (up to its first caret):
// four-, then five-, then six-character prefixes; "" when none matches.
QString PaysCarteCredit(const QString& Debut);
// The card type from the first three characters of the track.
QString TypeCarte(const QString& Debut);

struct Piste {
    QString numero;     // format code, number and caret, masked
    QString pays;       // "" when no prefix matches
    QString nom;        // surname, letters only
    QString prenom;     // first name, letters only
    bool avecPrenom = false;  // false: the name part held one word, the first name stays
    QString echeance;   // "MM-YY"; empty when the track has no expiry part
    QString typeCarte;
};

// True when the text is a track: it holds a caret after its 12th character. A text of a
// name typed by hand is no track.
bool EstPiste(const QString& Texte);
// Decodes a track (EstPiste true).
Piste Decode(const QString& Texte);

}  // namespace PisteCarte
