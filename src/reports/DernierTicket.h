#pragma once
// The cashier's commands at the receipt printer: the last receipt of this run printed
// again as a copy, and the cash drawer opened without a sale.
class MENU1;

void MnuDernierTicket_Click(MENU1& menu);    // "&Dernier ticket"
void Command3_Click(MENU1& menu);            // "Ouverture de la caisse"
void MnuOuvTiroirCaisse_Click(MENU1& menu);  // "Ouverture du tiroir caisse"
