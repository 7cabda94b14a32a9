#pragma once
// Clients added to the client file from a ";"-separated text file that the user chooses,
// one client a line (the layout of the credit-client export, plus country, e-mail and
// telephone). Imported clients carry the identity "IMP".
class FenetrePrincipale;

void ImportClient_Click(FenetrePrincipale& menu);  // "Importe client depuis fichier"
