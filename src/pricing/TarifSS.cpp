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
#include "core/WholeFile.h"
#include "platform/WinPath.h"
#include "pricing/TarifED.h"
#include "pricing/TarifRE.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "core/NumberText.h"
#include "core/Textes.h"

using namespace FichierMaitre;

namespace {

constexpr int kTwips = 15;

// The field of grid column c (1 to 34).
QString champColonne(int c)
{
    if (c == 1)
        return TarifF::NomCat;
    if (c == 2)
        return TarifF::CategoriePrix;
    return TarifF::jour(c - 3);
}

}  // namespace

TarifSS::TarifSS(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("TarifSS"));
    setFixedSize(7935 / kTwips, 4350 / kTwips);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont gras(QStringLiteral("MS Sans Serif"));
    gras.setPointSizeF(8.25);
    gras.setBold(true);
    setFont(gras);
    QFont normal = gras;
    normal.setBold(false);

    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(0, 0, 7815 / kTwips, 3735 / kTwips);
    Grid1->setFlexSelectionMode(flexSelectionByRow);

    auto bouton = [&](const char* nom, int x, void (TarifSS::*clic)()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setFont(normal);
        b->setAutoDefault(false);
        b->setGeometry(x / kTwips, 3780 / kTwips, 1215 / kTwips, 495 / kTwips);
        connect(b, &QPushButton::clicked, this, clic);
        return b;
    };
    Editer = bouton("Editer", 120, &TarifSS::Editer_Click);
    Add = bouton("Add", 1380, &TarifSS::Add_Click);
    del = bouton("del", 2640, &TarifSS::Del_Click);
    Find = bouton("Find", 3900, &TarifSS::Find_Click);
    Printing = bouton("Printing", 5160, &TarifSS::Printing_Click);
    Annuler = bouton("Annuler", 6660, &TarifSS::Annuler_Click);

    connect(Grid1, &FlexGrid::DblClick, this, &TarifSS::Grid1_DblClick);
    routeKeys(Grid1, [this](int& k, int s) {
        int code = k;
        if (actionListe(code) != Action::Aucune)
            k = 0;
        Grid1_KeyDown(code, s);
    });
    for (QPushButton* b : {Editer, Add, del, Find, Printing, Annuler})
        routeKeys(b, [this](int& k, int s) {
            const int code = k;
            // A key the list acts on goes no further (Enter would press the button).
            if (actionListe(code) != Action::Aucune)
                k = 0;
            ToucheListeTarif(code, s);
        });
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
    g.GlbSqlTarif = Query(QStringLiteral("select * from tarif where CatAssurance = ?"), {int(g.GlbTarifAssurance)});
    move((menu1().Width() / 2 - WidthTwips() / 2) / kTwips, (menu1().Height() / 2 - HeightTwips() / 2) / kTwips);

    Annuler->setText(TexteNumero(322));
    Add->setText(TexteNumero(323));
    del->setText(TexteNumero(324));
    Editer->setText(TexteNumero(325));
    Find->setText(TexteNumero(326));
    Printing->setText(TexteNumero(327));
    setWindowTitle(TexteNumero(393));

    InitialiseListeTarif();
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
    if (requete.isEmpty()) {
        Grid1->setRows(1);
        return;
    }
    Grid1->hide();
    QString erreur;
    auto db = Database::open(glb().GlbBase, &erreur);
    Recordset rs;
    if (db && !rs.open(*db, requete))
        erreur = rs.lastError();
    ecritCompte(QString());
    if (!db || !rs.isOpen()) {
        Grid1->setRows(1);
        dialogs().MsgBox(erreur, vbCritical);
        return;
    }
    Grid1->setRows(rs.recordCount() + 1);
    int r = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ++r;
        Grid1->setTextMatrix(r, 0, texteSimple(rs.fieldDouble(TarifF::Cle)));
        Grid1->setTextMatrix(r, 1, rs.fieldText(TarifF::NomCat));
        Grid1->setTextMatrix(r, 2, rs.fieldText(TarifF::CategoriePrix));
        for (int c = 3; c < kColonnes; ++c)
            Grid1->setTextMatrix(r, c, texteSimple(rs.fieldDouble(TarifF::jour(c - 3))));
    }
    ecritCompte(QStringLiteral("No. enr. : ") + texteSigne(r));
    Grid1->setRows(r + 1);
    if (r > 0) {
        Grid1->setRow(1);
        Grid1->setCol(0);
        glb().GlbCleTarif = CLng32(Val(Grid1->TextMatrix(1, 0)));
        Grid1->setFixedRows(1);
        Grid1->show();
    }
}

void TarifSS::prendCle()
{
    glb().GlbCleTarif = cleLigneCourante(*Grid1);
}

void TarifSS::ouvreEdition(int16_t mode)
{
    glb().GlbModeTarif = mode;
    TarifED fiche;
    showModal(fiche);
    RafraichitListeTarif();
}

void TarifSS::ouvreRecherche()
{
    TarifRE recherche;
    showModal(recherche);
    RafraichitListeTarif();
}

void TarifSS::ToucheListeTarif(int KeyCode, int Shift)
{
    (void)Shift;
    const bool lignes = aDesLignes(*Grid1);
    if (lignes)
        prendCle();
    const Action action = actionListe(KeyCode);
    switch (action) {
    case Action::Editer:
    case Action::Supprimer:
        if (!lignes)
            return;
        ecritMessage(messageAction(action));
        ouvreEdition(action == Action::Editer ? 0 : 2);
        break;
    case Action::Ajouter:
        ecritMessage(messageAction(action));
        ouvreEdition(1);
        break;
    case Action::Rechercher:
        ecritMessage(messageAction(action));
        ouvreRecherche();
        break;
    case Action::Imprimer:
        // The list has no paper print: its print command is the export of the button.
        ecritMessage(messageAction(action));
        break;
    case Action::Fermer: Unload(); break;
    default: break;
    }
}

void TarifSS::Grid1_KeyDown(int& KeyCode, int Shift)
{
    if (aDesLignes(*Grid1))
        prendCle();
    ToucheListeTarif(KeyCode, Shift);
}

void TarifSS::Editer_Click()
{
    glb().GlbModeTarif = 0;
    if (!aDesLignes(*Grid1))
        return;
    prendCle();
    ouvreEdition(0);
}

void TarifSS::Add_Click() { ouvreEdition(1); }

void TarifSS::Del_Click()
{
    glb().GlbModeTarif = 2;
    if (!aDesLignes(*Grid1))
        return;
    prendCle();
    ouvreEdition(2);
}

void TarifSS::Find_Click() { ouvreRecherche(); }
void TarifSS::Annuler_Click() { Unload(); }

void TarifSS::Grid1_DblClick()
{
    // The double click opens the tariff of a data row only, never a key no row shows.
    if (!aDesLignes(*Grid1) || Grid1->Row() < 1)
        return;
    glb().GlbCleTarif = CLng32(Val(Grid1->TextMatrix(Grid1->Row(), 0)));
    ecritMessage(messageAction(Action::Editer));
    ouvreEdition(0);
}

void TarifSS::Printing_Click()
{
    const QString fichier = fichierExport();
    QString erreur;
    auto db = Database::open(glb().GlbBase, &erreur);
    Recordset rs;
    if (db && !rs.open(*db, glb().GlbSqlTarif))
        erreur = rs.lastError();
    if (!db || !rs.isOpen()) {
        dialogs().MsgBox(erreur, vbCritical);
        return;
    }
    QStringList lignes;
    for (; !rs.eof(); rs.moveNext()) {
        QString ligne;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QString nom = rs.fieldName(i);
            // The kind of the tariff stays out of the file.
            if (nom == TarifF::CatAssurance)
                continue;
            const QVariant v = rs.field(i);
            const FieldType type = rs.fieldType(nom);
            if (!v.isNull() && v.isValid())
                ligne += (type == FieldType::Text || type == FieldType::Memo) ? v.toString()
                                                                               : texteSigne(v.toDouble());
            ligne += QLatin1Char(';');
        }
        lignes << ligne;
    }
    // The clerk hears of a file that was not written, never of one that was.
    if (!EcritFichierOuDit(fichier, lignes))
        return;
    dialogs().MsgBox(TexteNumero(563) + QStringLiteral(" : ") + WinPath::shown(fichier), vbOKOnly);
}

void TarifSS::paintEvent(QPaintEvent* e)
{
    Form::paintEvent(e);
    // The etched rule under the grid's top, covered while the grid shows.
    QPainter p(this);
    const int fin = (WidthTwips() - 200) / kTwips;
    p.setPen(Qt::white);
    p.drawLine(120 / kTwips, 915 / kTwips, fin, 915 / kTwips);
    p.setPen(QColor(150, 150, 150));
    p.drawLine(120 / kTwips, 900 / kTwips, fin, 900 / kTwips);
}
