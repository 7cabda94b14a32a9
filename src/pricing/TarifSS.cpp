/*
 * Shows the tariffs of GlbSqlTarif in a 35-column grid and routes the list's buttons and keys to
 * the tariff edit and search windows. Form_Load first resets the query to the current kind, builds
 * the headings and fills the grid. The fill leaves the first row's key in GlbCleTarif, which the
 * edit window reads together with GlbModeTarif. The search window replaces GlbSqlTarif and
 * rafraichit reruns the fill, while Printing_Click writes the rows of that same query to the
 * export file.
 */
#include "pricing/TarifSS.h"

#include <cmath>

#include <QPainter>
#include <QPushButton>

#include "articles/FichierMaitre.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/FormControls.h"
#include "core/FichierExport.h"
#include "platform/WinPath.h"
#include "pricing/TarifED.h"
#include "pricing/TarifRE.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/Textes.h"

using namespace FichierMaitre;

namespace {

// Twips per pixel: window sizes and positions are given in twips and divided by this, e.g. 7935 /
// 15 = 529 pixels wide.
constexpr int kTwips = 15;

// The field of grid column c (1 to 34).
QString champColonne(int c)
{
    if (c == 1)
        return TarifF::NomCat;
    if (c == 2)
        return TarifF::CategoriePrix;
    // Price columns start at 3, so column 3 holds jour(0) and column 34 holds jour(31).
    return TarifF::jour(c - 3);
}

}  // namespace

TarifSS::TarifSS(QWidget* parent)
    : ListeFiches(parent, {&Globals::GlbCleTarif, &Globals::GlbModeTarif, LectureCle::ToutesTouches, true, true})
{
    setObjectName(QStringLiteral("TarifSS"));
    setFixedSize(7935 / kTwips, 4350 / kTwips);
    FormControls::styleFiche(this);

    grille(0, 0, 7815, 3735, &TarifSS::Grid1_DblClick);
    Editer = bouton("Editer", 120, 3780, 325, &TarifSS::Editer_Click);
    Add = bouton("Add", 1380, 3780, 323, &TarifSS::Add_Click);
    del = bouton("del", 2640, 3780, 324, &TarifSS::Del_Click);
    Find = bouton("Find", 3900, 3780, 326, &TarifSS::Find_Click);
    Printing = bouton("Printing", 5160, 3780, 327, &TarifSS::Printing_Click);
    Annuler = bouton("Annuler", 6660, 3780, 322, &TarifSS::Annuler_Click);
    // Keys pressed in the grid first read the key of the current row; keys pressed on the buttons
    // go straight to the list key handler.
    routeTouches({Grid1}, [this](int KeyCode, int Shift) { Grid1_KeyDown(KeyCode, Shift); });
    routeTouches({Editer, Add, del, Find, Printing, Annuler},
                 [this](int KeyCode, int Shift) { ToucheListeTarif(KeyCode, Shift); });
}

TarifSS::~TarifSS() = default;

QString TarifSS::texteSigne(double valeur)
{
    return TexteNombre(valeur, {.chiffres = FormeNombre::Chiffres::Exacts, .placeDuSigne = true});
}

QString TarifSS::texteSimple(double valeur)
{
    return TexteNombre(valeur, {.chiffres = FormeNombre::Chiffres::Exacts, .ecriture = FormeNombre::Ecriture::Poste});
}

void TarifSS::Form_Load()
{
    Globals& g = glb();
    // The list opens on the kind in GlbTarifAssurance alone, whatever query an earlier search left
    // behind.
    g.GlbSqlTarif = Query(QStringLiteral("select * from tarif where CatAssurance = ?"), {int(g.GlbTarifAssurance)});
    // Centres the window on the main window: half the main width minus half its own, worked out in
    // twips and then converted to pixels.
    move((principale().Width() / 2 - WidthTwips() / 2) / kTwips, (principale().Height() / 2 - HeightTwips() / 2) / kTwips);

    legendes(393);

    InitialiseListeTarif();
    // The refresh overwrites this key whenever it reads a row, so 1 remains only for an empty
    // list.
    g.GlbCleTarif = 1;
    RafraichitListeTarif();
}

void TarifSS::InitialiseListeTarif()
{
    for (int c = 1; c < kColonnes; ++c)
        m_entetes[size_t(c)] = LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"), champColonne(c));
    Grid1->setCols(kColonnes);
    Grid1->setRows(1);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    // Column 0 holds the key at a width of 1, so code can read it but the clerk barely sees it.
    Grid1->setColWidth(0, 1);
    Grid1->setColWidth(1, 2000);
    Grid1->setColWidth(2, 1500);
    for (int c = 3; c < kColonnes; ++c) {
        Grid1->setColWidth(c, 800);
        Grid1->setColAlignment(c, flexAlignLeftCenter);
    }
    for (int c = 1; c < kColonnes; ++c)
        Grid1->setTextMatrix(0, c, m_entetes[size_t(c)]);
}

void TarifSS::RafraichitListeTarif()
{
    const Query& requete = glb().GlbSqlTarif;
    // With no query, the grid keeps only its heading row.
    if (requete.isEmpty()) {
        Grid1->setRows(1);
        return;
    }
    // The grid stays hidden while it fills and is shown again only when at least one row was read.
    Grid1->hide();
    Recordset rs;
    if (!ouvreListe(requete, rs))
        return;
    // The count from recordCount is only a first size; after the loop the grid is cut to the rows
    // actually read, r + 1.
    Grid1->setRows(rs.recordCount() + 1);
    int r = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ++r;
        // Each cell keeps both the number and its text, so the key can be read back as a number
        // through NumberMatrix.
        Grid1->setNumberMatrix(r, 0, rs.fieldDouble(TarifF::Cle), texteSimple(rs.fieldDouble(TarifF::Cle)));
        Grid1->setTextMatrix(r, 1, rs.fieldText(TarifF::NomCat));
        Grid1->setTextMatrix(r, 2, rs.fieldText(TarifF::CategoriePrix));
        for (int c = 3; c < kColonnes; ++c)
            Grid1->setNumberMatrix(r, c, rs.fieldDouble(TarifF::jour(c - 3)), texteSimple(rs.fieldDouble(TarifF::jour(c - 3))));
    }
    ecritNombreFiches(3640, r);
    Grid1->setRows(r + 1);
    if (r > 0) {
        Grid1->setRow(1);
        Grid1->setCol(0);
        // The first data row becomes current and its key goes to GlbCleTarif; a cell without a
        // number gives 0.
        glb().GlbCleTarif = CLng32(Grid1->NumberMatrix(1, 0).value_or(0));
        Grid1->setFixedRows(1);
        Grid1->show();
    }
}

void TarifSS::montreFiche()
{
    TarifED fiche;
    showModal(fiche);
}

void TarifSS::montreRecherche()
{
    TarifRE recherche;
    showModal(recherche);
}

void TarifSS::ToucheListeTarif(int KeyCode, int Shift)
{
    (void)Shift;
    toucheListe(KeyCode);
}

void TarifSS::Grid1_KeyDown(int& KeyCode, int Shift)
{
    // In an empty list no key is read, so GlbCleTarif keeps its earlier value.
    if (aDesLignes())
        litCle();
    ToucheListeTarif(KeyCode, Shift);
}

void TarifSS::Editer_Click()
{
    // The mode is set before the base handler opens the window: 0 here, and 2 in Del_Click.
    glb().GlbModeTarif = 0;
    ListeFiches::Editer_Click();
}

void TarifSS::Del_Click()
{
    glb().GlbModeTarif = 2;
    ListeFiches::Del_Click();
}

void TarifSS::Grid1_DblClick()
{
    // The double click opens the tariff of a data row only, never a key no row shows.
    if (!aDesLignes() || Grid1->Row() < 1)
        return;
    glb().GlbCleTarif = CLng32(Grid1->NumberMatrix(Grid1->Row(), 0).value_or(0));
    ecritMessage(messageAction(Action::Editer));
    ouvreFiche(0);
}

void TarifSS::Printing_Click()
{
    const QString fichier = fichierExport();
    QString erreur;
    auto db = OuvreBase(glb().GlbBase);
    Recordset rs;
    // A base that does not open ends the export with no message from here; a query that fails to
    // open shows its reason.
    if (db && !rs.open(*db, glb().GlbSqlTarif))
        erreur = RaisonBase(rs.reason());
    if (!db || !rs.isOpen()) {
        if (db)
            dialogs().MsgBox(erreur, vbCritical);
        return;
    }
    // Every value is followed by ";".
    FichierExport lignes(QLatin1Char(';'), true);
    for (; !rs.eof(); rs.moveNext()) {
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QString nom = rs.fieldName(i);
            // The kind of the tariff stays out of the file.
            if (nom == TarifF::CatAssurance)
                continue;
            const QVariant v = rs.field(i);
            // Text and memo fields go out as they are; any other type goes through texteSigne,
            // e.g. 12.5 becomes " 12.5".
            const FieldType type = rs.fieldType(nom);
            // A null field still writes its separator, so every line keeps one column for each
            // exported field.
            if (v.isNull() || !v.isValid())
                lignes.champ({});
            else
                lignes.champ((type == FieldType::Text || type == FieldType::Memo) ? v.toString() : texteSigne(v.toDouble()));
        }
        lignes.finLigne();
    }
    // The clerk hears of a file that was not written, never of one that was.
    if (!lignes.ecritOuDit(fichier))
        return;
    dialogs().MsgBox(TexteNumero(563) + QStringLiteral(" : ") + WinPath::shown(fichier), vbOKOnly);
}

void TarifSS::paintEvent(QPaintEvent* e)
{
    Form::paintEvent(e);
    // The etched rule under the grid's top, covered while the grid shows.
    QPainter p(this);
    // The rule runs from 8 pixels to 200 twips short of the right edge; the grey line at 900 / 15
    // = 60 and the white one at 915 / 15 = 61 pixels lie one pixel apart.
    const int fin = (WidthTwips() - 200) / kTwips;
    p.setPen(Qt::white);
    p.drawLine(120 / kTwips, 915 / kTwips, fin, 915 / kTwips);
    p.setPen(QColor(150, 150, 150));
    p.drawLine(120 / kTwips, 900 / kTwips, fin, 900 / kTwips);
}
