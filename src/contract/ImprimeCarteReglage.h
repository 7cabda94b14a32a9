#pragma once
// The binding-setting cards of a contract ("Fiche mont." of the contract window): one small
// ticket per contract line that has a binding-setting sheet, printed on the binding
// workshop's printer, one print job per card.
class Zaririon;

// Prints a card for every grid line whose sheet key finds a sheet, in the order of the
// lines; a line without a sheet, or whose sheet is gone, prints nothing. Writes nothing.
void ImprimeCarteReglage(Zaririon& w);
