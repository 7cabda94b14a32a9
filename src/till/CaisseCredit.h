#pragma once
// The till's credit-sheet buttons and panels beyond the members the till window declares:
// the deposit figures, the comment and print-text panels, the search, cancel and print
// buttons, and the search for an open sheet of the same customer. They work on the till's
// own controls; Caisse::RempliCaisseFiche wires them to the till's buttons at each load.
#include <cstdint>
#include <optional>

#include <QString>

class Caisse;
class QWidget;

namespace CaisseCredit {

// Connects the handlers below to the till's controls (once per till).
void connecte(Caisse& c);

void TextAcompte_Change(Caisse& c);
void Command5_Click(Caisse& c);   // search a sheet and load it
void Command6_Click(Caisse& c);   // cancel the loaded sheet, close the till
void Command7_Click(Caisse& c);   // write the invoice data file, count the print, print window
void Command10_Click(Caisse& c);  // comment box
void Command11_Click(Caisse& c);  // print-text frame

// The open sheet (Actif -1, something still due) of this surname and first name to extend:
// its key, or 0 for a new sheet (none, declined, or an answer naming no such sheet); nothing
// when the clerk cancels the choice among several, which ends the save.
std::optional<int32_t> ChercheFicheOuverte(const QString& Nom, const QString& Prenom);

// Appends the deposit line of amount A ("#0.00") with department type TypeRay to the ten
// lists. False, after a message, when the amount does not fit the line layout.
bool AjouteLigneAcompte(Caisse& c, double Montant, double TypeRay);

}  // namespace CaisseCredit
