#pragma once
// Small tools of the main window's menus: the rental-card codes for the label program, the
// inventory of the articles out on season contracts, the bar-code list of the till
// departments and the date of Easter. Each asks what it needs and ends with one message.
#include <cstdint>

#include <QString>

class FenetrePrincipale;

namespace OutilsMenu {

inline const QString kFichierCartes = QStringLiteral("c:\\userdat\\magasin\\zaririon\\ListCarte.txt");
inline const QString kFichierCodesBarres = QStringLiteral("c:\\userdat\\magasin\\zaririon\\Liste des codes barres.txt");

void MnListCartLoc_Click(FenetrePrincipale& menu);
void MnuInventaireZaririonSaison_Click(FenetrePrincipale& menu);
// How the season rental inventory reads: the first screen's lines, shown at once (the rest
// is read when the box is scrolled past them or the clipboard's text is pasted); the season
// contracts from which that screen is found by walking the articles in the list's order
// rather than by reading every line; the article numbers up to which the articles are sought
// one by one rather than read all.
struct LectureInventaire {
    qsizetype premierEcran = 200;
    qint64 saisonsParcourues = 5000;
    qsizetype numerosCherches = 2000;
};
void InventaireZaririonSaison(const LectureInventaire& lecture);
void MnuListeCodeBarre_Click(FenetrePrincipale& menu);
void MnuPaques_Click(FenetrePrincipale& menu);

// Easter Sunday of a year as "dd.mm.yyyy" (Gauss's rule, Gregorian calendar); empty for a
// year below 1.
QString DatePaques(int16_t Annee);

}  // namespace OutilsMenu
