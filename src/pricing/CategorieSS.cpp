/*
 * Lists the client categories read by the query in GlbSqlCategorie in a four-column grid, and
 * routes the buttons and keys to edit, add, delete, search and print. ListeFiches is given the key
 * and mode globals that CategorieED reads, and it calls back montreFiche, montreRecherche, imprime
 * and rafraichit. Form_Load must set the headers before the first fill. Printing reads the grid's
 * cells, not the database, so the paper shows exactly what the list shows.
 */
#include "pricing/CategorieSS.h"

#include <QPushButton>

#include "articles/FichierMaitre.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "pricing/CategorieED.h"
#include "pricing/CategorieRE.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Textes.h"

using namespace FichierMaitre;

CategorieSS::CategorieSS(QWidget* parent)
    : ListeFiches(parent,
                  {&Globals::GlbCleCategorie, &Globals::GlbModeCategorie, LectureCle::CommandesListe, true, true})
{
    setObjectName(QStringLiteral("CategorieSS"));
    setFixedSize(Twips::px(6420), Twips::px(4995));

    grille(60, 60, 6255, 3735, &CategorieSS::Grid1_DblClick);
    Editer = bouton("Editer", 120, 3840, 325, &CategorieSS::Editer_Click);
    Add = bouton("Add", 1380, 3840, 323, &CategorieSS::Add_Click);
    Del = bouton("Del", 2640, 3840, 324, &CategorieSS::Del_Click);
    Find = bouton("Find", 3900, 3840, 326, &CategorieSS::Find_Click);
    Printing = bouton("Printing", 120, 4380, 327, &CategorieSS::Printing_Click);
    Annuler = bouton("Annuler", 5160, 4380, 322, &CategorieSS::Annuler_Click);
    routeTouches({Grid1, Editer, Add, Del, Find, Printing, Annuler},
                 [this](int KeyCode, int Shift) { ToucheListeCategorie(KeyCode, Shift); });
}

CategorieSS::~CategorieSS() = default;

void CategorieSS::Form_Load()
{
    legendes(386);
    InitialiseListeCategorie();
    glb().GlbCleCategorie = 1;
    RafraichitListeCategorie();
}

void CategorieSS::InitialiseListeCategorie()
{
    Grid1->setCols(4);
    Grid1->setRows(1);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    // Column 0 holds the key at a width of one, so each row carries its key without showing it;
    // columns 2 and 3 are the discount and the cash discount.
    static const int largeurs[] = {1, 2500, 1200, 1200};
    for (int c = 0; c < 4; ++c)
        Grid1->setColWidth(c, largeurs[c]);
    Grid1->setColAlignment(2, flexAlignLeftCenter);
    Grid1->setColAlignment(3, flexAlignLeftCenter);
    Grid1->setTextMatrix(0, 0, QString());
    Grid1->setTextMatrix(0, 1, TexteNumero(379));
    Grid1->setTextMatrix(0, 2, TexteNumero(390));
    Grid1->setTextMatrix(0, 3, TexteNumero(391));
}

QString CategorieSS::CompleteDeuxDecimales(double valeur)
{
    return TexteNombre(valeur, {.chiffres = FormeNombre::Chiffres::Exacts, .decimalesMin = 2});
}

void CategorieSS::RafraichitListeCategorie()
{
    using namespace CategorieF;
    const Query& requete = glb().GlbSqlCategorie;
    // An empty query leaves only the header row and opens nothing.
    if (requete.isEmpty()) {
        Grid1->setRows(1);
        return;
    }
    Recordset rs;
    // When the list cannot be opened, the grid keeps the rows it already had.
    if (!ouvreListe(requete, rs))
        return;
    // Rows are sized from recordCount before the loop, then set again from the rows actually read,
    // so the grid ends with exactly one row per record read.
    Grid1->setUpdatesEnabled(false);
    Grid1->setRows(rs.recordCount() + 1);
    int r = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ++r;
        Grid1->setNumberMatrix(r, 0, rs.fieldLong(Cle), QString::number(rs.fieldLong(Cle)));
        Grid1->setTextMatrix(r, 1, rs.fieldText(Nom));
        Grid1->setTextMatrix(r, 2, CompleteDeuxDecimales(rs.fieldDouble(Rabais)));
        Grid1->setTextMatrix(r, 3, CompleteDeuxDecimales(rs.fieldDouble(Escompte)));
    }
    Grid1->setRows(r + 1);
    Grid1->setUpdatesEnabled(true);
    ecritNombreFiches(3154, r);
    if (premiereLigne()) {
        litCle();
        Grid1->setFixedRows(1);
    }
}

void CategorieSS::montreFiche()
{
    CategorieED fiche;
    showModal(fiche);
}

void CategorieSS::montreRecherche()
{
    CategorieRE recherche;
    showModal(recherche);
}

void CategorieSS::ToucheListeCategorie(int KeyCode, int Shift)
{
    // Only the list's own keys: F7 and F8 belong to the article list.
    (void)Shift;
    toucheListe(KeyCode);
}

void CategorieSS::Printing_Click() { ImprimeListeCategorie(); }

void CategorieSS::ImprimeListeCategorie()
{
    // The rows of the grid, as the clerk sees them.
    const Globals& g = glb();
    // The rental printer is made the default and then chosen before printer() is taken, so the
    // whole document goes to it.
    EcritImprimanteDefaut(g.GlbImprimanteLoc);
    ChoisitImprimante(g.GlbImprimanteLoc);
    Printer& p = printer();
    const double gauche = 600;
    // Left edges of the three printed columns: 600, 4200 and 6000, in the printer's scale.
    const double colonnes[] = {gauche, gauche + 3600, gauche + 5400};
    auto entete = [&] {
        p.setCurrentY(600);
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(14);
        p.setFontBold(true);
        p.setCurrentX(gauche);
        p.Print(TexteNumero(386));
        p.setFontSize(10);
        p.setCurrentY(p.CurrentY() + 200);
        const double y = p.CurrentY();
        const QString titres[] = {TexteNumero(379), TexteNumero(390), TexteNumero(391)};
        for (int c = 0; c < 3; ++c) {
            p.setCurrentX(colonnes[c]);
            p.setCurrentY(y);
            // Print with false stays on the line so the three titles share y; the bare Print()
            // then ends the line.
            p.Print(titres[c], false);
        }
        p.Print();
        p.setFontBold(false);
    };
    entete();
    // Grid columns 1 to 3 are printed and the hidden key column is not. A row within 1000 of
    // ScaleHeight's bottom starts a new page with the header again, and aDesLignes() can also end
    // the loop.
    for (int r = 1; r < Grid1->Rows() && aDesLignes(); ++r) {
        if (p.CurrentY() > p.ScaleHeight() - 1000) {
            p.NewPage();
            entete();
        }
        const double y = p.CurrentY();
        for (int c = 0; c < 3; ++c) {
            p.setCurrentX(colonnes[c]);
            p.setCurrentY(y);
            p.Print(Grid1->TextMatrix(r, c + 1), false);
        }
        p.Print();
    }
    p.EndDoc();
}
