#pragma once
// Questions about rented articles that the main window's menus answer straight from the
// contract tables, each on the main window's data controls and in one message box: the
// articles to sell second-hand over the season archives, the rented articles counted by
// type, who has an article of a brand or model, and the count of rented skis and
// snowboards.
#include <QString>

class FenetrePrincipale;

namespace RequetesArticlesLoues {

// Articles to sell second-hand (menu item MenuEssai): put on the clipboard and shown.
void MenuEssai_Click(FenetrePrincipale& menu);
// Rented articles by type, season and day blocks (MnuArtJourEnloc).
void MnuArtJourEnloc_Click(FenetrePrincipale& menu);
// The contract lines of a brand or model (MnuRechercheArt).
void MnuRechercheArt_Click(FenetrePrincipale& menu);
// Rented skis and snowboards (NbreArtLoue).
void NbreArtLoue_Click(FenetrePrincipale& menu);

// Type, brand and model of an article of the main database, separated by tabs; empty when
// the article file has no such number. Reads through the main window's Data2.
QString DetailArtEnStock(FenetrePrincipale& menu, const QString& NumArticle);

}  // namespace RequetesArticlesLoues
