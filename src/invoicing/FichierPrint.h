#pragma once
// The invoice data file print.txt: one invoice or credit-sheet statement carried from the
// till to the invoice print. Two lines of 797 fields, each field followed by ";": the field
// names, then the values; readers skip the names and take the values by position.
// The file lies under the shop's root, where every workstation writes it; it is kept for the
// tools outside the program. The print of this program takes the same two lines from its own
// run (FactureAImprimer(), core/DocumentPoste.h), so a workstation never prints another's customer.
#include <cstdint>

#include <QString>
#include <QStringList>

#include "core/Vente.h"

inline const QString kFichierPrint = QStringLiteral("C:\\USERDAT\\MAGASIN\\Facture Magasin\\print.txt");

// Room of the file: 100 sale-line groups and 10 deposit groups of 7 fields each.
inline constexpr int kGroupesVente = 100;
inline constexpr int kGroupesAcompte = 10;
inline constexpr int kChampsEntete = 25;
inline constexpr int kChampsGroupe = 7;

// Prepares the document from what the till shows (the customer block, the invoice texts,
// the sale and deposit lines and the amounts) for this run's print and writes print.txt
// anew. 0 when done; -1 after a message when the sale does not fit the file (more than 100
// sale lines or 10 deposits) or the file cannot be written. On failure no earlier document
// of this run is left behind to be printed in its place.
int16_t EcritFichierPrint(const Vente& Sale, const int32_t& NumAbonne, const int32_t& NumFacture);
// The same from the till open at this moment (-1 after a message when none is open).
int16_t EcritFichierPrint(const int32_t& NumAbonne, const int32_t& NumFacture);

// The two lines of the file (names, values), without their line ends; for the writer and tests.
QStringList LignesFichierPrint(const Vente& Sale, const int32_t& NumAbonne, const int32_t& NumFacture);

// The slip's amount due as francs and centimes: the amount on the 0.05 step, halves up.
void DecoupeMontantBvr(double Montant, QString* Francs, QString* Centimes);
