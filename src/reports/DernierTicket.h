#pragma once
// The cashier's commands at the receipt printer: the last receipt of this run printed
// again as a copy, and the cash drawer opened without a sale.
class FenetrePrincipale;

void MnuDernierTicket_Click(FenetrePrincipale& menu);    // "&Dernier ticket"
void Command3_Click(FenetrePrincipale& menu);            // "Ouverture de la caisse"
void MnuOuvTiroirCaisse_Click(FenetrePrincipale& menu);  // "Ouverture du tiroir caisse"
