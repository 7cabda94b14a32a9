#pragma once
// What the client and hotel pick lists share: finding the window that opened them, their
// keys, and filling their grid from the caller's query.
#include <functional>
#include <initializer_list>

#include <QString>

#include "platform/Modal.h"

class FlexGrid;
class Query;
class Recordset;

// The caller's window still open under a pick list, found by its class name ("Zaririon",
// "Caisse"); null when none is open.
Form* FenetreAppelante(const QString& Classe);

// The grid of a pick list, "Grid1", placed in twips; key 0 of a row sits in column 0.
FlexGrid* GrilleChoix(Form& Liste, int x, int y, int Largeur, int Hauteur);

// The headings of a pick list: the texts of `Cles` in the language file, kept in `Entete`
// and shown over columns 1 onwards; the grid gets one column per width (in twips).
void EnteteChoix(FlexGrid& Grille, std::initializer_list<const char*> Cles, std::initializer_list<int> Largeurs,
                 QString* Entete);

// The keys of a pick list: Esc closes it, Enter picks its current row. True for Enter; Esc
// and Enter are used up (KeyCode 0), any other key is left alone.
bool ToucheChoix(Form& Liste, int& KeyCode);

// Fills a pick list's grid below its header row from the query, read in the database at
// `Base`: `Ligne` writes row r (from 1) from the current record. The count goes to the main
// window's record panel. False, the grid left with its header only, when there is no query.
bool RempliListeChoix(FlexGrid& Grille, const QString& Base, const Query& Requete,
                      const std::function<void(const Recordset&, int)>& Ligne);
