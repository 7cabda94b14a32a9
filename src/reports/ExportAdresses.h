#pragma once
// Address exports of the tools menu, for mailings or another program: the customers who
// owe on an open credit sheet ("Credit Exporte.txt") and the customers of the rental sales
// of a period with their amounts ("LVExporte.txt").
class FenetrePrincipale;

void ExportCredit_Click(FenetrePrincipale& menu);     // "Export Adresse Client Credit"
void ListeAdLocVente_Click(FenetrePrincipale& menu);  // "Liste Adresse Zaririon Vente"
