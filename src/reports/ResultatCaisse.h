#pragma once
// The cash result: what the tills took on one day or over a period, for one till or for
// all, per department (grouped by department type) and per payment type, from the cash
// journal. It prints the report when asked, writes "Resultat caisse.txt", and puts the
// figures on the clipboard. Gift vouchers are left out: they are no takings.
#include <cstdint>

class FenetrePrincipale;

// Mode 1 the result of one day, 2 the result of a period.
void ResultatCaisse(FenetrePrincipale& menu, int16_t Mode);
void MnuResultat_Click(FenetrePrincipale& menu);         // "&Résultat journalier"
void MnuResultarperiode_Click(FenetrePrincipale& menu);  // "Résultat &période"
