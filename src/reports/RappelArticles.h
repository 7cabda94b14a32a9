#pragma once
// Reminders of unreturned articles: one line per rental contract that still has articles
// out, with the contract's address and those articles, in a ";"-separated file of the
// program's "Rappel" folder, for a mailing to the clients concerned.
class MENU1;

void MNUARTICLENONRENDU_Click(MENU1& menu);  // "&Rappel des articles non rendu"
