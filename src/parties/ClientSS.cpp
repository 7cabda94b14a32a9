/*
 * Lists the clients that the shared query GlbSqlClient selects, in a grid whose cells are read a
 * page of records at a time, and opens the client edit or search window from the buttons, a double
 * click or the keys. Before the edit window opens, GlbModeClient gets the mode (0 edit, 1 add, 2
 * delete) and GlbCleClient the chosen row's key. After each modal window the list is reread from
 * whatever GlbSqlClient then holds.
 */
#include "parties/ClientSS.h"

#include <array>
#include <memory>

#include <QLabel>
#include <QPushButton>

#include "data/Database.h"
#include "data/RecordPages.h"
#include "core/PagesGrille.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "articles/FichierMaitre.h"
#include "parties/ClientED.h"
#include "parties/ClientRE.h"
#include "parties/HotelEmployeCommun.h"
#include "platform/FlexGrid.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/Textes.h"

using namespace FicheParties;
using FichierMaitre::Action;

namespace {

void message(Action action) { principale().message(FichierMaitre::messageAction(action)); }

}  // namespace

ClientSS::ClientSS(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("ClientSS"));
    setFixedSize(px(10110), px(6075));
    styleFiche(this);
    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    place(Grid1, 60, 60, 9975, 5445);
    Grid1->setFixedCols(0);
    Grid1->setRows(1);
    Grid1->setFlexSelectionMode(flexSelectionByRow);
    Editer = bouton(this, "Editer", 60, 5550);
    Add = bouton(this, "Add", 1320, 5550);
    Del = bouton(this, "Del", 2580, 5550);
    Find = bouton(this, "Find", 3840, 5550);
    Printing = bouton(this, "Printing", 5100, 5550);
    Annuler = bouton(this, "Annuler", 8820, 5550);
    connect(Editer, &QPushButton::clicked, this, &ClientSS::Editer_Click);
    connect(Add, &QPushButton::clicked, this, &ClientSS::Add_Click);
    connect(Del, &QPushButton::clicked, this, &ClientSS::Del_Click);
    connect(Find, &QPushButton::clicked, this, &ClientSS::Find_Click);
    connect(Printing, &QPushButton::clicked, this, &ClientSS::Printing_Click);
    connect(Annuler, &QPushButton::clicked, this, &ClientSS::Annuler_Click);
    connect(Grid1, &FlexGrid::DblClick, this, &ClientSS::Grid1_DblClick);
    // The grid and the export button pass through Grid1_KeyDown, which reads the current row's key
    // first; the other buttons go straight to ToucheListeClient.
    routeKeys(Grid1, [this](int& k, int s) { Grid1_KeyDown(k, s); });
    routeKeys(Printing, [this](int& k, int s) { Printing_KeyDown(k, s); });
    for (QPushButton* b : {Add, Annuler, Del, Editer, Find})
        routeKeys(b, [this](int& k, int) { ToucheListeClient(k); });
}

void ClientSS::Form_Load()
{
    Annuler->setText(TexteNumero(329));
    Add->setText(TexteNumero(323));
    Del->setText(TexteNumero(324));
    Editer->setText(TexteNumero(325));
    Find->setText(TexteNumero(326));
    Printing->setText(TexteNumero(311));
    setWindowTitle(TexteNumero(377));
    glb().GlbCleClient = 1;
    RafraichitListeClient();
}

void ClientSS::Form_Activate() { InitialiseListe(); }

void ClientSS::InitialiseListe()
{
    // Six headings for grid columns 1 to 6; column 0, the key column, gets none.
    Entete[0] = TexteNumero(388);
    Entete[1] = TexteNumero(380);
    Entete[2] = TexteNumero(373);
    Entete[3] = TexteNumero(287);
    Entete[4] = TexteNumero(489);
    Entete[5] = TexteNumero(894);
    Grid1->setCols(7);
    const int largeurs[] = {1, 1800, 1500, 1800, 600, 1500, 1500};
    for (int c = 0; c < 7; ++c)
        Grid1->setColWidth(c, largeurs[c]);
    for (int c = 1; c <= 6; ++c)
        Grid1->setTextMatrix(0, c, Entete[size_t(c - 1)]);
    Grid1->setCol(0);
}

void ClientSS::RafraichitListeClient()
{
    // The query is copied before the grid is emptied; an empty query gives an empty list.
    const Query q = glb().GlbSqlClient;
    Grid1->setRows(1);
    // The old pages and key position are dropped first, so after a failed open or an empty query
    // cleLigne returns 0.
    m_lignes.reset();
    m_champCle = -1;
    if (!q.isEmpty()) {
        if (auto db = OuvreBase(glb().GlbBase)) {
            auto rs = std::make_shared<RecordPages>();
            if (!rs->open(db, q)) {
                ErreurBase(rs->reason());
            } else {
                const QString champs[] = {ClientF::Cle,      ClientF::Nom,      ClientF::Prenom,  ClientF::Adresse,
                                          ClientF::Npa,      ClientF::Localite, ClientF::Identite};
                // A field the query does not give stays empty.
                std::array<int, 7> index{};
                for (size_t c = 0; c < index.size(); ++c)
                    index[c] = rs->fieldIndex(champs[c]);
                Grid1->setCols(std::max(Grid1->Cols(), 7));
                m_lignes = rs;
                // Position of Cle in the records: -1 when the query does not give it, and then
                // every row's key reads as 0.
                m_champCle = index[0];
                // The grid writes a cell's text when it is shown or asked for, from the page of
                // rows that holds it, read then.
                PagesGrille::montre(*Grid1, rs, [index](const Recordset& ligne, int c) {
                    // Column c shows field champs[c]; a column past the seventh, a field the query
                    // lacks or a Null value shows empty text.
                    if (c < 0 || size_t(c) >= index.size() || index[size_t(c)] < 0)
                        return QString();
                    const QVariant v = ligne.field(index[size_t(c)]);
                    return v.isNull() ? QString() : v.toString();
                });
            }
        }
    }
    // The layout stands after every refresh, as after the window's activation.
    InitialiseListe();
    // The header is current after a refresh, so a one-client command then falls to the first
    // listed client through prendPremiereLigne.
    Grid1->setRow(0);
}

void ClientSS::litCleLigne()
{
    Grid1->setCol(0);
    if (Grid1->Row() > 0)
        glb().GlbCleClient = cleLigne(Grid1->Row());
}

int32_t ClientSS::cleLigne(int Ligne) const
{
    // Key 0 when nothing is loaded, when the query has no Cle, or when the row is a header row.
    if (!m_lignes || m_champCle < 0 || Ligne < Grid1->FixedRows())
        return 0;
    // Grid rows count from the header and records from zero: with one fixed row, grid row 3 is
    // record 2.
    const Recordset* r = m_lignes->at(Ligne - Grid1->FixedRows());
    // A record that cannot be had, or a key that is not a number, gives 0.
    return r ? CLng32(NombreOuZero(r->field(m_champCle))) : 0;
}

// A command for one client while the header row is current acts on the first listed
// client, made current so that the clerk sees which one: never on a client number that
// no row shows.
void ClientSS::prendPremiereLigne()
{
    if (Grid1->Row() == 0 && Grid1->Rows() > 1) {
        Grid1->setRow(1);
        Grid1->setCol(0);
    }
    litCleLigne();
}

void ClientSS::ouvreFiche()
{
    ClientED fiche;
    // The edit window reads GlbModeClient and GlbCleClient; the list is reread after it closes,
    // whatever it did.
    showModal(fiche);
    RafraichitListeClient();
}

void ClientSS::editeOuSupprime(int16_t mode)
{
    glb().GlbModeClient = mode;
    // With only the header row there is no client to change or delete, though the mode is already
    // set.
    if (Grid1->Rows() < 2)
        return;
    prendPremiereLigne();
    ouvreFiche();
}

void ClientSS::Editer_Click() { editeOuSupprime(0); }
void ClientSS::Del_Click() { editeOuSupprime(2); }

void ClientSS::Add_Click()
{
    glb().GlbModeClient = 1;
    ouvreFiche();
}

void ClientSS::Find_Click()
{
    ClientRE recherche;
    // The search window may leave a new GlbSqlClient; the list is reread either way.
    showModal(recherche);
    RafraichitListeClient();
}

void ClientSS::Annuler_Click() { Unload(); }

void ClientSS::Grid1_DblClick()
{
    // Unlike the Editer button, a double click on the header row or on an empty list opens
    // nothing.
    if (Grid1->Rows() < 2 || Grid1->Row() < 1)
        return;
    message(Action::Editer);
    litCleLigne();
    glb().GlbModeClient = 0;
    ouvreFiche();
}

void ClientSS::Grid1_KeyDown(int& KeyCode, int /*Shift*/)
{
    // The 1 is overwritten by the current row's key when that row is a record row.
    glb().GlbCleClient = 1;
    litCleLigne();
    ToucheListeClient(KeyCode);
}

void ClientSS::Printing_KeyDown(int& KeyCode, int Shift) { Grid1_KeyDown(KeyCode, Shift); }

void ClientSS::ToucheListeClient(int& KeyCode)
{
    Globals& g = glb();
    const int code = KeyCode;
    // With clients listed, any key, even one left unhandled below, shows the edit message and sets
    // GlbCleClient from the current row (0 on the header row). Edit and delete then read the key
    // again after prendPremiereLigne.
    if (Grid1->Rows() > 1) {
        message(Action::Editer);
        Grid1->setCol(0);
        g.GlbCleClient = cleLigne(Grid1->Row());
    }
    Action statut = Action::Aucune;
    int16_t mode = 0;
    switch (code) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        // KeyCode is zeroed so the control that raised it sees the key as handled.
        KeyCode = 0;
        if (Grid1->Rows() < 2)
            return;
        statut = Action::Editer;
        prendPremiereLigne();
        mode = 0;
        break;
    case Qt::Key_Insert:
    case Qt::Key_F3:
        KeyCode = 0;
        statut = Action::Ajouter;
        mode = 1;
        break;
    case Qt::Key_Delete:
    case Qt::Key_F4:
        KeyCode = 0;
        if (Grid1->Rows() < 2)
            return;
        statut = Action::Supprimer;
        prendPremiereLigne();
        mode = 2;
        break;
    case Qt::Key_F5: {
        KeyCode = 0;
        message(Action::Rechercher);
        ClientRE recherche;
        showModal(recherche);
        RafraichitListeClient();
        return;
    }
    case Qt::Key_Escape:
        KeyCode = 0;
        Unload();
        return;
    default:
        return;
    }
    message(statut);
    g.GlbModeClient = mode;
    ouvreFiche();
}
