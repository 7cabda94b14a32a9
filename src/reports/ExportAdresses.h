#pragma once
// Address exports of the tools menu, for mailings or another program: the customers who
// owe on an open credit sheet ("Credit Exporte.txt") and the customers of the rental sales
// of a period with their amounts ("LVExporte.txt").
class MENU1;

void ExportCredit_Click(MENU1& menu);     // "Export Adresse Client Credit"
void ListeAdLocVente_Click(MENU1& menu);  // "Liste Adresse Zaririon Vente"
