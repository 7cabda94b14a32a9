#include "pricing/CategorieSS.h"

#include <QLocale>
#include <QPushButton>

#include "articles/FichierMaitre.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Printer.h"
#include "pricing/CategorieED.h"
#include "pricing/CategorieRE.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace FichierMaitre;

namespace {

constexpr int kTwips = 15;

}  // namespace

CategorieSS::CategorieSS(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("CategorieSS"));
    setFixedSize(6420 / kTwips, 4995 / kTwips);

    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(60 / kTwips, 60 / kTwips, 6255 / kTwips, 3735 / kTwips);
    Grid1->setFlexSelectionMode(flexSelectionByRow);

    auto bouton = [&](const char* nom, int x, int y, void (CategorieSS::*clic)()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAutoDefault(false);
        b->setGeometry(x / kTwips, y / kTwips, 1215 / kTwips, 495 / kTwips);
        connect(b, &QPushButton::clicked, this, clic);
        return b;
    };
    Editer = bouton("Editer", 120, 3840, &CategorieSS::Editer_Click);
    Add = bouton("Add", 1380, 3840, &CategorieSS::Add_Click);
    Del = bouton("Del", 2640, 3840, &CategorieSS::Del_Click);
    Find = bouton("Find", 3900, 3840, &CategorieSS::Find_Click);
    Printing = bouton("Printing", 120, 4380, &CategorieSS::Printing_Click);
    Annuler = bouton("Annuler", 5160, 4380, &CategorieSS::Annuler_Click);

    connect(Grid1, &FlexGrid::DblClick, this, &CategorieSS::Grid1_DblClick);
    for (QWidget* w : std::initializer_list<QWidget*>{Grid1, Editer, Add, Del, Find, Printing, Annuler})
        routeKeys(w, [this](int& k, int s) {
            const int code = k;
            // A key the list acts on goes no further (Enter would press the button).
            if (actionListe(code) != Action::Aucune)
                k = 0;
            ToucheListeCategorie(code, s);
        });
}

CategorieSS::~CategorieSS() = default;

void CategorieSS::Form_Load()
{
    Annuler->setText(TexteNumero(322));
    Add->setText(TexteNumero(323));
    Del->setText(TexteNumero(324));
    Editer->setText(TexteNumero(325));
    Find->setText(TexteNumero(326));
    Printing->setText(TexteNumero(327));
    setWindowTitle(TexteNumero(386));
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
    QString t = QString::number(valeur, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point < 0)
        return t + QStringLiteral(".00");
    const qsizetype decimales = t.size() - point - 1;
    if (decimales < 2)
        t += QString(2 - decimales, QLatin1Char('0'));
    return t;
}

void CategorieSS::RafraichitListeCategorie()
{
    using namespace CategorieF;
    const Query& requete = glb().GlbSqlCategorie;
    if (requete.isEmpty()) {
        Grid1->setRows(1);
        return;
    }
    QString erreur;
    auto db = OuvreBase(glb().GlbBase);
    Recordset rs;
    if (db && !rs.open(*db, requete))
        erreur = rs.lastError();
    ecritCompte(QString());
    if (!db || !rs.isOpen()) {
        Grid1->setRows(1);
        if (db)
            dialogs().MsgBox(erreur, vbCritical);
        return;
    }
    Grid1->setUpdatesEnabled(false);
    Grid1->setRows(rs.recordCount() + 1);
    int r = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ++r;
        Grid1->setTextMatrix(r, 0, QString::number(rs.fieldLong(Cle)));
        Grid1->setTextMatrix(r, 1, rs.fieldText(Nom));
        Grid1->setTextMatrix(r, 2, CompleteDeuxDecimales(rs.fieldDouble(Rabais)));
        Grid1->setTextMatrix(r, 3, CompleteDeuxDecimales(rs.fieldDouble(Escompte)));
    }
    Grid1->setRows(r + 1);
    Grid1->setUpdatesEnabled(true);
    ecritCompte(QStringLiteral("No enr. : ") + QLatin1Char(' ') + QString::number(r));
    if (r > 0) {
        Grid1->setRow(1);
        Grid1->setCol(0);
        glb().GlbCleCategorie = cleLigneCourante(*Grid1);
        Grid1->setFixedRows(1);
    }
}

bool CategorieSS::ouvreEdition(int16_t mode)
{
    if (mode != 1 && !aDesLignes(*Grid1))
        return false;
    glb().GlbModeCategorie = mode;
    if (mode != 1)
        glb().GlbCleCategorie = cleLigneCourante(*Grid1);
    CategorieED fiche;
    showModal(fiche);
    RafraichitListeCategorie();
    return true;
}

void CategorieSS::ouvreRecherche()
{
    CategorieRE recherche;
    showModal(recherche);
    RafraichitListeCategorie();
}

void CategorieSS::ToucheListeCategorie(int KeyCode, int Shift)
{
    (void)Shift;
    const Action action = actionListe(KeyCode);
    // Only the list's own keys: F7 and F8 belong to the article list.
    if (action == Action::Aucune || action == Action::EffaceListe || action == Action::ChangeCategorie)
        return;
    if (aDesLignes(*Grid1))
        glb().GlbCleCategorie = cleLigneCourante(*Grid1);
    const bool besoinLigne = action == Action::Editer || action == Action::Supprimer;
    if (besoinLigne && !aDesLignes(*Grid1))
        return;
    const QString message = messageAction(action);
    if (!message.isEmpty())
        ecritMessage(message);
    switch (action) {
    case Action::Editer: ouvreEdition(0); break;
    case Action::Ajouter: ouvreEdition(1); break;
    case Action::Supprimer: ouvreEdition(2); break;
    case Action::Rechercher: ouvreRecherche(); break;
    case Action::Imprimer: ImprimeListeCategorie(); break;
    case Action::Fermer: Unload(); break;
    default: break;
    }
}

void CategorieSS::Editer_Click() { ouvreEdition(0); }
void CategorieSS::Add_Click() { ouvreEdition(1); }
void CategorieSS::Del_Click() { ouvreEdition(2); }
void CategorieSS::Find_Click() { ouvreRecherche(); }
void CategorieSS::Printing_Click() { ImprimeListeCategorie(); }
void CategorieSS::Annuler_Click() { Unload(); }

void CategorieSS::Grid1_DblClick()
{
    if (!aDesLignes(*Grid1))
        return;
    ecritMessage(messageAction(Action::Editer));
    ouvreEdition(0);
}

void CategorieSS::ImprimeListeCategorie()
{
    // The rows of the grid, as the clerk sees them.
    const Globals& g = glb();
    EcritImprimanteDefaut(g.GlbImprimanteLoc);
    ChoisitImprimante(g.GlbImprimanteLoc);
    Printer& p = printer();
    const double gauche = 600;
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
            p.Print(titres[c], false);
        }
        p.Print();
        p.setFontBold(false);
    };
    entete();
    for (int r = 1; r < Grid1->Rows() && aDesLignes(*Grid1); ++r) {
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
