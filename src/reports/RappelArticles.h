#pragma once
// Reminders of unreturned articles: one line per rental contract that still has articles
// out, with the contract's address and those articles, in a ";"-separated file of the
// program's "Rappel" folder, for a mailing to the clients concerned.
class FenetrePrincipale;

void MNUARTICLENONRENDU_Click(FenetrePrincipale& menu);  // "&Rappel des articles non rendu"
