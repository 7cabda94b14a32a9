#include "parties/HotelSS.h"

#include <algorithm>

#include <QPushButton>

#include "data/Database.h"
#include "articles/FichierMaitre.h"
#include "parties/HotelED.h"
#include "parties/HotelEmployeCommun.h"
#include "parties/HotelRE.h"
#include "platform/FlexGrid.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace FicheParties;
using FichierMaitre::Action;

namespace {

constexpr int kColonnes = 5;  // Cle (hidden), Residence, Telephone, Npa, Localite

}  // namespace

HotelSS::HotelSS(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("HotelSS"));
    styleFiche(this);
    setFixedSize(px(6375), px(4845));

    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setFlexSelectionMode(flexSelectionByRow);
    place(Grid1, 0, 0, 6255, 3735);
    Editer = bouton(this, "Editer", 120, 3780);
    Add = bouton(this, "Add", 1380, 3780);
    Del = bouton(this, "Del", 2640, 3780);
    Find = bouton(this, "Find", 3900, 3780);
    Printing = bouton(this, "Printing", 120, 4320);
    Annuler = bouton(this, "Annuler", 5100, 4320);

    connect(Editer, &QPushButton::clicked, this, &HotelSS::Editer_Click);
    connect(Add, &QPushButton::clicked, this, &HotelSS::Add_Click);
    connect(Del, &QPushButton::clicked, this, &HotelSS::Del_Click);
    connect(Find, &QPushButton::clicked, this, &HotelSS::Find_Click);
    connect(Annuler, &QPushButton::clicked, this, &HotelSS::Annuler_Click);
    connect(Grid1, &FlexGrid::DblClick, this, &HotelSS::Grid1_DblClick);
    for (QWidget* w : std::initializer_list<QWidget*>{Grid1, Editer, Add, Del, Find, Printing, Annuler})
        routeKeys(w, [this](int& k, int shift) {
            const int code = k;
            if (FichierMaitre::actionListe(code) != Action::Aucune)
                k = 0;
            ToucheListeHotel(code, shift);
        });
    ordreTab({Editer, Add, Del, Find, Printing, Annuler, Grid1});
}

void HotelSS::Form_Load()
{
    Annuler->setText(TexteNumero(322));
    Add->setText(TexteNumero(323));
    Del->setText(TexteNumero(324));
    Editer->setText(TexteNumero(325));
    Find->setText(TexteNumero(326));
    Printing->setText(TexteNumero(327));
    setWindowTitle(TexteNumero(368));
    glb().GlbCleHotel = 1;
    InitialisationListeHotel();
    RafraichitListeHotel();
    Editer->setFocus();
}

void HotelSS::Form_Activate() { InitialisationListeHotel(); }

void HotelSS::InitialisationListeHotel()
{
    const int entetes[] = {370, 371, 374, 375};
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    Grid1->setCols(kColonnes);
    Grid1->setRow(0);
    Grid1->setColWidth(0, 1);
    Grid1->setTextMatrix(0, 0, QString());
    for (int c = 1; c < kColonnes; ++c) {
        Grid1->setColWidth(c, 1500);
        Grid1->setTextMatrix(0, c, TexteNumero(entetes[c - 1]));
    }
    // The first hotel is the current row, so that edit and delete act on a hotel the
    // clerk sees highlighted, never on a key the list does not show.
    if (aDesHotels()) {
        Grid1->setRow(1);
        Grid1->setCol(0);
    }
}

void HotelSS::RafraichitListeHotel()
{
    Grid1->setRows(1);
    const Query& requete = glb().GlbSqlHotel;
    if (!requete.isEmpty()) {
        if (auto db = ouvreBase()) {
            QString erreur;
            if (FichierMaitre::rempliGrille(*Grid1, *db, requete, &erreur) < 0)
                ErreurBase(erreur);
        }
    }
    // The grid shows the first five fields of the rows under its own headers.
    InitialisationListeHotel();
}

bool HotelSS::aDesHotels() const { return FichierMaitre::aDesLignes(*Grid1); }

void HotelSS::litCle() { glb().GlbCleHotel = FichierMaitre::cleLigneCourante(*Grid1); }

void HotelSS::ouvreFiche(int16_t mode)
{
    glb().GlbModeHotel = mode;
    HotelED fiche;
    showModal(fiche);
    RafraichitListeHotel();
}

void HotelSS::ouvreRecherche()
{
    HotelRE recherche;
    showModal(recherche);
    RafraichitListeHotel();
}

void HotelSS::Editer_Click()
{
    if (!aDesHotels())
        return;
    litCle();
    ouvreFiche(0);
}

void HotelSS::Add_Click() { ouvreFiche(1); }

void HotelSS::Del_Click()
{
    if (!aDesHotels())
        return;
    litCle();
    ouvreFiche(2);
}

void HotelSS::Find_Click() { ouvreRecherche(); }

void HotelSS::Grid1_DblClick()
{
    if (!aDesHotels())
        return;
    litCle();
    FichierMaitre::ecritMessage(FichierMaitre::messageAction(Action::Editer));
    ouvreFiche(0);
}

void HotelSS::Annuler_Click() { Unload(); }

void HotelSS::ToucheListeHotel(int KeyCode, int Shift)
{
    (void)Shift;  // Shift+F4 deletes as F4 does
    if (aDesHotels())
        litCle();
    const Action action = FichierMaitre::actionListe(KeyCode);
    switch (action) {
    case Action::Editer:
    case Action::Supprimer:
        if (!aDesHotels())
            return;
        FichierMaitre::ecritMessage(FichierMaitre::messageAction(action));
        ouvreFiche(action == Action::Editer ? 0 : 2);
        break;
    case Action::Ajouter:
        FichierMaitre::ecritMessage(FichierMaitre::messageAction(action));
        ouvreFiche(1);
        break;
    case Action::Rechercher:
        FichierMaitre::ecritMessage(FichierMaitre::messageAction(action));
        ouvreRecherche();
        break;
    case Action::Fermer: Unload(); break;
    default: break;  // the list is not printed: F6 does nothing
    }
}
