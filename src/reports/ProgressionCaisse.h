#pragma once
// Quick views of the turnover in the cash journal for the manager: the best day of a
// period, the turnover of consecutive periods (as a whole or by department) and the day
// total. Every row counts here, whatever the till or the payment type.
class FenetrePrincipale;

void MnuRecord_Click(FenetrePrincipale& menu);       // "Record": the best day of a period
void MnuResPerProg_Click(FenetrePrincipale& menu);   // "Résultat périodique avec progression"
void MnuTotalCaisse_Click(FenetrePrincipale& menu);  // "&Total caisse": turnover and discounts of one day
