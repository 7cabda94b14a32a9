#include "parties/HotelSS.h"

#include <algorithm>

#include <QPushButton>

#include "data/Database.h"
#include "articles/FichierMaitre.h"
#include "parties/HotelED.h"
#include "parties/HotelEmployeCommun.h"
#include "parties/HotelRE.h"
#include "platform/FlexGrid.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace FicheParties;

namespace {

constexpr int kColonnes = 5;  // Cle (hidden), Residence, Telephone, Npa, Localite

}  // namespace

HotelSS::HotelSS(QWidget* parent)
    : ListeFiches(parent, {&Globals::GlbCleHotel, &Globals::GlbModeHotel, LectureCle::ToutesTouches, true, false})
{
    setObjectName(QStringLiteral("HotelSS"));
    styleFiche(this);
    setFixedSize(px(6375), px(4845));

    grille(0, 0, 6255, 3735, &HotelSS::Grid1_DblClick);
    Editer = bouton("Editer", 120, 3780, 325, &HotelSS::Editer_Click);
    Add = bouton("Add", 1380, 3780, 323, &HotelSS::Add_Click);
    Del = bouton("Del", 2640, 3780, 324, &HotelSS::Del_Click);
    Find = bouton("Find", 3900, 3780, 326, &HotelSS::Find_Click);
    Printing = bouton("Printing", 120, 4320, 327, {});
    Annuler = bouton("Annuler", 5100, 4320, 322, &HotelSS::Annuler_Click);
    routeTouches({Grid1, Editer, Add, Del, Find, Printing, Annuler},
                 [this](int KeyCode, int Shift) { ToucheListeHotel(KeyCode, Shift); });
    ordreTab({Editer, Add, Del, Find, Printing, Annuler, Grid1});
}

void HotelSS::Form_Load()
{
    legendes(368);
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
    premiereLigne();
}

void HotelSS::RafraichitListeHotel()
{
    Grid1->setRows(1);
    const Query& requete = glb().GlbSqlHotel;
    if (!requete.isEmpty()) {
        if (auto db = OuvreBase(glb().GlbBase)) {
            QString erreur;
            if (FichierMaitre::rempliGrille(*Grid1, *db, requete, &erreur) < 0)
                ErreurBase(erreur);
        }
    }
    // The grid shows the first five fields of the rows under its own headers.
    InitialisationListeHotel();
}

void HotelSS::montreFiche()
{
    HotelED fiche;
    showModal(fiche);
}

void HotelSS::montreRecherche()
{
    HotelRE recherche;
    showModal(recherche);
}

void HotelSS::ToucheListeHotel(int KeyCode, int Shift)
{
    (void)Shift;  // Shift+F4 deletes as F4 does; the list is not printed: F6 does nothing
    toucheListe(KeyCode);
}
