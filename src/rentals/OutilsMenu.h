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
void MnuListeCodeBarre_Click(FenetrePrincipale& menu);
void MnuPaques_Click(FenetrePrincipale& menu);

// Easter Sunday of a year as "dd.mm.yyyy" (Gauss's rule, Gregorian calendar); empty for a
// year below 1.
QString DatePaques(int16_t Annee);

}  // namespace OutilsMenu
