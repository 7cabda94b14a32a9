/*
 * Lists the ski men of GlbSqlEmploye on the shared ListeFiches base, which is given the ski man's
 * key and mode globals. montreFiche opens the edit window and rafraichit refills the grid. Unlike
 * the client list, every record is read into the grid at once.
 */
#include "parties/EmployeSS.h"

#include <QPushButton>

#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "articles/FichierMaitre.h"
#include "parties/EmployeED.h"
#include "parties/HotelEmployeCommun.h"
#include "platform/FlexGrid.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace FicheParties;

EmployeSS::EmployeSS(QWidget* parent)
    : ListeFiches(parent, {&Globals::GlbCleEmploye, &Globals::GlbModeEmploye, LectureCle::EditionSeule, false, false})
{
    setObjectName(QStringLiteral("EmployeSS"));
    styleFiche(this);
    setWindowTitle(TexteNumero(895));
    setFixedSize(px(4800), px(4905));

    grille(60, 60, 4695, 3675, &EmployeSS::Grid1_DblClick);
    Editer = bouton("Editer", 60, 3780, 325, &EmployeSS::Editer_Click);
    Add = bouton("Add", 1320, 3780, 323, &EmployeSS::Add_Click);
    Del = bouton("Del", 2580, 3780, 324, &EmployeSS::Del_Click);
    Annuler = bouton("Annuler", 3420, 4380, 322, &EmployeSS::Annuler_Click);
    routeTouches({Grid1, Editer, Add, Del, Annuler},
                 [this](int KeyCode, int Shift) { ToucheListeEmploye(KeyCode, Shift); });
    ordreTab({Grid1, Editer, Add, Del, Annuler});
}

void EmployeSS::Form_Load()
{
    legendes(455);
    InitialiseListeEmploye();
    // The key is 1 until a listed ski man's key replaces it after the refresh.
    glb().GlbCleEmploye = 1;
    RafraichitListeEmploye();
    Grid1->setFocus();
}

void EmployeSS::InitialiseListeEmploye()
{
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    Grid1->setCols(3);
    Grid1->setRow(0);
    Grid1->setColWidth(0, 1);
    Grid1->setColWidth(1, 2100);
    Grid1->setColWidth(2, 2100);
    Grid1->setTextMatrix(0, 1, TexteNumero(388));
    Grid1->setTextMatrix(0, 2, TexteNumero(380));
}

void EmployeSS::RafraichitListeEmploye()
{
    // The grid is emptied to the header first, so an empty query, a base that does not open or a
    // failed query leaves no rows.
    Grid1->setRows(1);
    const Query& requete = glb().GlbSqlEmploye;
    if (requete.isEmpty())
        return;
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    Recordset rs(*db, requete);
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return;
    }
    // One grid row per record after the header: three ski men give rows 1 to 3 of four.
    Grid1->setRows(rs.recordCount() + 1);
    int ligne = 1;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++ligne) {
        // Column 0, one unit wide, keeps the key both as a number and as text.
        Grid1->setNumberMatrix(ligne, 0, rs.fieldLong(EmployeF::Cle), QString::number(rs.fieldLong(EmployeF::Cle)));
        Grid1->setTextMatrix(ligne, 1, rs.fieldText(EmployeF::Nom));
        Grid1->setTextMatrix(ligne, 2, rs.fieldText(EmployeF::Prenom));
    }
    // The key is read only when a first ski man row exists.
    if (premiereLigne())
        litCle();
}

void EmployeSS::montreFiche()
{
    EmployeED fiche;
    showModal(fiche);
}

void EmployeSS::ToucheListeEmploye(int KeyCode, int Shift)
{
    (void)Shift;  // Shift+F4 deletes as F4 does; ski men have no search and no printing
    // Every key goes to the shared toucheListe of ListeFiches.
    toucheListe(KeyCode);
}
