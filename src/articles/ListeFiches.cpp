/*
 * Builds and drives a record list window. grille() and bouton() create the grid and the buttons,
 * each button kept with its numbered caption until legendes() sets the captions and title;
 * routeTouches() sends the keys of the given controls to the list's own handler, which calls
 * toucheListe(). Edit and delete copy the current row's key into the table's key variable in glb()
 * through the member pointer in m_table. ouvreFiche() then sets the mode variable the same way,
 * shows the edit window and reloads the list.
 */
#include "articles/ListeFiches.h"

#include <QPushButton>

#include "articles/FichierMaitre.h"
#include "core/FCT.h"
#include "core/Textes.h"
#include "data/Recordset.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/FormControls.h"

using namespace FichierMaitre;

ListeFiches::ListeFiches(QWidget* parent, Table table) : Form(parent), m_table(table) {}

void ListeFiches::grille(int x, int y, int largeur, int hauteur, std::function<void()> dblClic)
{
    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setFlexSelectionMode(flexSelectionByRow);
    FormControls::place(Grid1, x, y, largeur, hauteur);
    connect(Grid1, &FlexGrid::DblClick, this, std::move(dblClic));
}

QPushButton* ListeFiches::bouton(const char* nom, int x, int y, int texte, std::function<void()> clic)
{
    QPushButton* b = FormControls::bouton(this, nom, x, y);
    if (clic)
        connect(b, &QPushButton::clicked, this, std::move(clic));
    m_legendes.emplace_back(b, texte);
    return b;
}

void ListeFiches::routeTouches(std::initializer_list<QWidget*> controles,
                               std::function<void(int KeyCode, int Shift)> touche)
{
    for (QWidget* w : controles)
        routeKeys(w, [touche](int& k, int shift) {
            // The action is looked up on the code before k is zeroed, which stops the control from
            // acting on the key itself, and the handler still gets the original code.
            const int code = k;
            if (actionListe(code) != Action::Aucune)
                k = 0;
            touche(code, shift);
        });
}

void ListeFiches::legendes(int titre)
{
    for (const auto& [b, texte] : m_legendes)
        b->setText(TexteNumero(texte));
    setWindowTitle(TexteNumero(titre));
}

bool ListeFiches::aDesLignes() const { return FichierMaitre::aDesLignes(*Grid1); }

// Writes into glb() through the member pointer m_table.cle, so each list fills its own table's key
// variable.
void ListeFiches::litCle() { glb().*m_table.cle = cleLigneCourante(*Grid1); }

bool ListeFiches::premiereLigne()
{
    if (!aDesLignes())
        return false;
    // Row 0 is the heading, which ouvreListe() leaves alone on failure, so row 1 is the first
    // record.
    Grid1->setRow(1);
    Grid1->setCol(0);
    return true;
}

void ListeFiches::ouvreFiche(int16_t mode)
{
    glb().*m_table.mode = mode;
    montreFiche();
    rafraichit();
}

void ListeFiches::ouvreRecherche()
{
    montreRecherche();
    rafraichit();
}

bool ListeFiches::choisit(int16_t mode)
{
    // Add, mode 1, reads no key and opens even on an empty list.
    if (mode != 1) {
        if (!aDesLignes())
            return false;
        litCle();
    }
    ouvreFiche(mode);
    return true;
}

void ListeFiches::Find_Click()
{
    if (m_table.recherche)
        ouvreRecherche();
}

void ListeFiches::Grid1_DblClick()
{
    if (!aDesLignes())
        return;
    ecritMessage(messageAction(Action::Editer));
    choisit(0);
}

void ListeFiches::toucheListe(int KeyCode)
{
    const Action action = actionListe(KeyCode);
    const bool commande = action == Action::Editer || action == Action::Ajouter || action == Action::Supprimer
                          || action == Action::Fermer || (action == Action::Rechercher && m_table.recherche)
                          || (action == Action::Imprimer && m_table.impression);
    const LectureCle lecture = m_table.lecture;
    // ToutesTouches reads the key on any key and CommandesListe only on a command key, both only
    // when there are rows; EditionSeule reads nothing here and leaves it to choisit().
    if ((lecture == LectureCle::ToutesTouches || (lecture == LectureCle::CommandesListe && commande)) && aDesLignes())
        litCle();
    if (!commande)
        return;
    switch (action) {
    case Action::Editer:
    case Action::Supprimer:
        // Checked before the message so that an empty list shows nothing at all.
        if (!aDesLignes())
            return;
        ecritMessage(messageAction(action));
        choisit(action == Action::Editer ? 0 : 2);
        break;
    case Action::Ajouter:
        ecritMessage(messageAction(action));
        choisit(1);
        break;
    case Action::Rechercher:
        ecritMessage(messageAction(action));
        ouvreRecherche();
        break;
    case Action::Imprimer:
        ecritMessage(messageAction(action));
        imprime();
        break;
    case Action::Fermer: Unload(); break;
    default: break;
    }
}

bool ListeFiches::ouvreListe(const Query& requete, Recordset& rs)
{
    QString erreur;
    // When the base cannot be opened, erreur stays empty and no message is shown here; only a
    // query that fails to open is reported.
    auto db = OuvreBase(glb().GlbBase);
    if (db && !rs.open(*db, requete))
        erreur = RaisonBase(rs.reason());
    ecritCompte(QString());
    if (db && rs.isOpen())
        return true;
    Grid1->setRows(1);
    if (db)
        dialogs().MsgBox(erreur, vbCritical);
    return false;
}
