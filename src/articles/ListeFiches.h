#pragma once
// The list window of a table (hotels, ski men, client categories, tariffs): the grid of its
// records with the key in the hidden column 0, the buttons under it with their numbered
// captions, the function keys of both (see FichierMaitre::actionListe), and the record an
// edit or a delete acts on, always one the grid shows.
//
// A list derives from ListeFiches, names its table's key and mode variables, draws its grid
// and buttons with grille() and bouton() in its constructor, routes the keys of its
// controls with routeTouches() to its dispatcher (which calls toucheListe()), and gives the
// edit window, the reload and, where it has them, the search window and the print.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/Globals.h"
#include "platform/Modal.h"

class FlexGrid;
class Query;
class Recordset;
class QPushButton;

class ListeFiches : public Form {
    Q_OBJECT
public:
    // ---- Controls
    FlexGrid* Grid1 = nullptr;

    // ---- Events shared by the lists
    // Edit and delete act on the record of the current row, and on nothing in an empty list;
    // add opens the edit window on whichever key was read last.
    void Editer_Click() { choisit(0); }
    void Add_Click() { choisit(1); }
    void Del_Click() { choisit(2); }
    void Find_Click();
    void Annuler_Click() { Unload(); }
    // Names the edit function and edits the record of the row.
    void Grid1_DblClick();

protected:
    // When a key reads the key of the current row into the table's key variable.
    enum class LectureCle {
        ToutesTouches,   // every key pressed in the list
        CommandesListe,  // a key the list acts on
        EditionSeule,    // only the edit and delete keys, as they open the edit window
    };

    struct Table {
        int32_t Globals::*cle;
        int16_t Globals::*mode;
        LectureCle lecture;
        bool recherche;   // F5 and Find open the search window
        bool impression;  // F6 names the print function and runs imprime()
    };

    ListeFiches(QWidget* parent, Table table);

    // Grid1, selected by whole rows, placed in twips; `dblClic` runs on its double click.
    template <class Fenetre>
    void grille(int x, int y, int largeur, int hauteur, void (Fenetre::*dblClic)())
    {
        grille(x, y, largeur, hauteur, gestionnaire(dblClic));
    }
    // A button placed in twips (see FormControls::bouton), captioned with numbered text
    // `texte` by legendes(); `clic` runs on its click (none: the button does nothing).
    template <class Fenetre>
    QPushButton* bouton(const char* nom, int x, int y, int texte, void (Fenetre::*clic)())
    {
        return bouton(nom, x, y, texte, gestionnaire(clic));
    }
    QPushButton* bouton(const char* nom, int x, int y, int texte, std::function<void()> clic);
    // The keys of the controls go to `touche`; a key the list acts on goes no further (Enter
    // would press the button).
    static void routeTouches(std::initializer_list<QWidget*> controles, std::function<void(int KeyCode, int Shift)> touche);
    // The buttons' captions and the window's title, in the clerk's language.
    void legendes(int titre);

    // The dispatcher of the function keys (Shift+F4 deletes as F4 does).
    void toucheListe(int KeyCode);
    // Opens the edit window in mode 0 edit, 1 add or 2 delete. Edit and delete first read the
    // key of the current row, and do nothing (false) when the list has no record.
    bool choisit(int16_t mode);
    // The edit window in a mode on the key already read, then the reload.
    void ouvreFiche(int16_t mode);
    bool aDesLignes() const;
    // The table's key variable from the key column of the current row.
    void litCle();
    // Row 1 current, at the key column, when the list has a record (false otherwise).
    bool premiereLigne();
    // The rows of the list's query from the main database, the count emptied. On failure the
    // grid keeps only its heading, a query that cannot be read is named in a message (a base
    // that cannot be opened already was), and the answer is false.
    bool ouvreListe(const Query& requete, Recordset& rs);

    // The table's edit window, shown modally (its mode is set).
    virtual void montreFiche() = 0;
    // The table's search window, shown modally.
    virtual void montreRecherche() {}
    // The print of F6.
    virtual void imprime() {}
    // The reload of the list after an edit or a search.
    virtual void rafraichit() = 0;

private:
    void grille(int x, int y, int largeur, int hauteur, std::function<void()> dblClic);
    template <class Fenetre>
    std::function<void()> gestionnaire(void (Fenetre::*evenement)())
    {
        Fenetre* f = static_cast<Fenetre*>(this);
        return [f, evenement] { (f->*evenement)(); };
    }
    void ouvreRecherche();

    Table m_table;
    std::vector<std::pair<QPushButton*, int>> m_legendes;
};
