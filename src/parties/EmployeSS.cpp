#include "parties/EmployeSS.h"

#include <QPushButton>

#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "articles/FichierMaitre.h"
#include "parties/EmployeED.h"
#include "parties/HotelEmployeCommun.h"
#include "platform/FlexGrid.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace FicheParties;
using FichierMaitre::Action;

EmployeSS::EmployeSS(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("EmployeSS"));
    styleFiche(this);
    setWindowTitle(QStringLiteral("Skimen"));
    setFixedSize(px(4800), px(4905));

    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setFlexSelectionMode(flexSelectionByRow);
    place(Grid1, 60, 60, 4695, 3675);
    Editer = bouton(this, "Editer", 60, 3780);
    Add = bouton(this, "Add", 1320, 3780);
    Del = bouton(this, "Del", 2580, 3780);
    Annuler = bouton(this, "Annuler", 3420, 4380);

    connect(Editer, &QPushButton::clicked, this, &EmployeSS::Editer_Click);
    connect(Add, &QPushButton::clicked, this, &EmployeSS::Add_Click);
    connect(Del, &QPushButton::clicked, this, &EmployeSS::Del_Click);
    connect(Annuler, &QPushButton::clicked, this, &EmployeSS::Annuler_Click);
    connect(Grid1, &FlexGrid::DblClick, this, &EmployeSS::Grid1_DblClick);
    for (QWidget* w : std::initializer_list<QWidget*>{Grid1, Editer, Add, Del, Annuler})
        routeKeys(w, [this](int& k, int shift) {
            const int code = k;
            if (FichierMaitre::actionListe(code) != Action::Aucune)
                k = 0;
            ToucheListeEmploye(code, shift);
        });
    ordreTab({Grid1, Editer, Add, Del, Annuler});
}

void EmployeSS::Form_Load()
{
    Annuler->setText(TexteNumero(322));
    Add->setText(TexteNumero(323));
    Del->setText(TexteNumero(324));
    Editer->setText(TexteNumero(325));
    setWindowTitle(TexteNumero(455));
    InitialiseListeEmploye();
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
    Grid1->setRows(1);
    const Query& requete = glb().GlbSqlEmploye;
    if (requete.isEmpty())
        return;
    auto db = ouvreBase();
    if (!db)
        return;
    Recordset rs(*db, requete);
    if (!rs.isOpen()) {
        ErreurBase(rs.lastError());
        return;
    }
    Grid1->setRows(rs.recordCount() + 1);
    int ligne = 1;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++ligne) {
        Grid1->setTextMatrix(ligne, 0, QString::number(rs.fieldLong(EmployeF::Cle)));
        Grid1->setTextMatrix(ligne, 1, rs.fieldText(EmployeF::Nom));
        Grid1->setTextMatrix(ligne, 2, rs.fieldText(EmployeF::Prenom));
    }
    if (aDesEmployes()) {
        Grid1->setRow(1);
        Grid1->setCol(0);
        glb().GlbCleEmploye = FichierMaitre::cleLigneCourante(*Grid1);
    }
}

bool EmployeSS::aDesEmployes() const { return FichierMaitre::aDesLignes(*Grid1); }

void EmployeSS::litCle() { glb().GlbCleEmploye = FichierMaitre::cleLigneCourante(*Grid1); }

void EmployeSS::ouvreFiche(int16_t mode)
{
    glb().GlbModeEmploye = mode;
    EmployeED fiche;
    showModal(fiche);
    RafraichitListeEmploye();
}

void EmployeSS::Editer_Click()
{
    if (!aDesEmployes())
        return;
    litCle();
    ouvreFiche(0);
}

void EmployeSS::Add_Click() { ouvreFiche(1); }

void EmployeSS::Del_Click()
{
    if (!aDesEmployes())
        return;
    litCle();
    ouvreFiche(2);
}

void EmployeSS::Grid1_DblClick()
{
    if (!aDesEmployes())
        return;
    FichierMaitre::ecritMessage(FichierMaitre::messageAction(Action::Editer));
    litCle();
    ouvreFiche(0);
}

void EmployeSS::Annuler_Click() { Unload(); }

void EmployeSS::ToucheListeEmploye(int KeyCode, int Shift)
{
    (void)Shift;  // Shift+F4 deletes as F4 does
    const Action action = FichierMaitre::actionListe(KeyCode);
    switch (action) {
    case Action::Editer:
    case Action::Supprimer:
        if (!aDesEmployes())
            return;
        FichierMaitre::ecritMessage(FichierMaitre::messageAction(action));
        litCle();
        ouvreFiche(action == Action::Editer ? 0 : 2);
        break;
    case Action::Ajouter:
        FichierMaitre::ecritMessage(FichierMaitre::messageAction(action));
        ouvreFiche(1);
        break;
    case Action::Fermer: Unload(); break;
    default: break;  // ski men have no search and no printing
    }
}
