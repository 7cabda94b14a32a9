/*
 * Shows the clients of the shared client query in a grid, one row per client with its key hidden
 * in column 0. On Enter it reads the chosen client again from the database and hands a full copy
 * to the window that opened the list. Form_Load centres the window on the main window, writes the
 * headings, resets GlbCleClient to 1 and fills the grid, and the filling makes the first client
 * current. Reading the record again at Enter gives the copy the fields as stored now rather than
 * the six the grid shows.
 */
#include "parties/LocClient.h"

#include "core/ChoixListe.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "platform/Dialogs.h"
#include "parties/ListeChoix.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/Textes.h"

namespace {

// A field as the copy writes it: the stored text, numbers without needless decimals,
// the empty text for Null.
QString texteChamp(const Recordset& rs, const QString& champ)
{
    const QVariant v = rs.field(champ);
    // Null and invalid values give the empty text; only Double fields go through TexteNombre, so
    // other types keep QVariant's own text.
    if (v.isNull() || !v.isValid())
        return {};
    if (rs.fieldType(champ) == FieldType::Double)
        return TexteNombre(v.toDouble());
    return v.toString();
}

// The chosen client as its copy writes it.
ClientChoisi lisClient(const Recordset& rs, const QString& cle, qint64 numero)
{
    using namespace ClientF;
    ClientChoisi c;
    c.Cle = cle;
    c.NumeroCle = numero;
    c.Titre = texteChamp(rs, Titre);
    c.Nom = texteChamp(rs, Nom);
    c.Prenom = texteChamp(rs, Prenom);
    c.Adresse = texteChamp(rs, Adresse);
    c.Adresse2 = texteChamp(rs, Adresse2);
    c.Adresse3 = texteChamp(rs, Adresse3);
    c.Npa = texteChamp(rs, Npa);
    c.Localite = texteChamp(rs, Localite);
    c.Telephone = texteChamp(rs, Telephon);
    c.Identite = texteChamp(rs, Identite);
    c.Pays = texteChamp(rs, Pays);
    // A Null discount becomes "0" rather than the empty text texteChamp would give.
    c.Rabais = rs.field(Rabais).isNull() ? QStringLiteral("0") : texteChamp(rs, Rabais);
    // The stored card number reaches the copy only as MasqueCarte's result.
    c.CarteMasquee = MasqueCarte(texteChamp(rs, NumCarteCredit));
    c.DateEcheance = texteChamp(rs, DateEcheance);
    // The turnover is read with fieldDouble and formatted as an amount, unlike the fields read
    // through texteChamp.
    c.CAClient = FormateMontant(rs.fieldDouble(CAClient));
    c.FacTitre = texteChamp(rs, FacTitre);
    c.FacNom = texteChamp(rs, FacNom);
    c.FacPrenom = texteChamp(rs, FacPrenom);
    c.FacAdresse1 = texteChamp(rs, FacAdresse1);
    c.FacAdresse2 = texteChamp(rs, FacAdresse2);
    c.FacAdresse3 = texteChamp(rs, FacAdresse3);
    c.FacNpa = texteChamp(rs, FacNpa);
    c.FacLocalite = texteChamp(rs, FacLocalite);
    c.FacPays = texteChamp(rs, FacPays);
    // The numbered fields 1 to 4 from prenom, poids and sem go into array slots 0 to 3.
    for (int i = 0; i < 4; ++i) {
        c.Prenoms[size_t(i)] = texteChamp(rs, prenom(i + 1));
        c.Poids[size_t(i)] = texteChamp(rs, poids(i + 1));
        c.Semelles[size_t(i)] = texteChamp(rs, sem(i + 1));
    }
    return c;
}

}  // namespace

LocClient::LocClient(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("LocClient"));
    setWindowTitle(TexteNumero(899));
    setFixedSize(Twips::px(9930), Twips::px(7785));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(p);
    Grid1 = GrilleChoix(*this, 0, 0, 9885, 7755);
    routeKeys(Grid1, [this](int& k, int s) { Grid1_KeyDown(k, s); });
}

void LocClient::Form_Load()
{
    const QWidget& m = principale().widget();
    // Only the sizes are used, not the main window's position: a main window of 1000 by 800 and a
    // list of 660 by 520 give a move to 170, 140.
    move(int(m.width() / 2.0 - width() / 2.0), int(m.height() / 2.0 - height() / 2.0));
    EnteteGrilleClient();
    // Set to 1 before filling; RempliGrilleClient replaces it with the first row's key when there
    // is a row.
    glb().GlbCleClient = 1;
    RempliGrilleClient();
}

void LocClient::EnteteGrilleClient()
{
    // Seven widths for six headings: column 0, width 1, keeps the key out of sight.
    EnteteChoix(*Grid1, {"Nom", "Prenom", "Adresse", "Npa", "Localite", "Identite"},
                {1, 1800, 1500, 1800, 750, 1500, 1500}, Entete.data());
}

QString LocClient::baseListe() const
{
    const Globals& g = glb();
    // The client search database is used when it is set. Both the filling and the re-read at Enter
    // call this, so the key is looked up where it was listed.
    return g.GlbBaseClientRecherche.isEmpty() ? g.GlbBase : g.GlbBaseClientRecherche;
}

void LocClient::RempliGrilleClient()
{
    const bool rempli = RempliListeChoix(*Grid1, baseListe(), glb().GlbSqlClient, [this](const Recordset& rs, int r) {
        // The key is stored both as a number and as text; Grid1_KeyDown checks the number and
        // passes the text on.
        Grid1->setNumberMatrix(r, 0, rs.fieldLong(ClientF::Cle), QString::number(rs.fieldLong(ClientF::Cle)));
        const QString champs[] = {ClientF::Nom, ClientF::Prenom, ClientF::Adresse,
                                  ClientF::Npa, ClientF::Localite, ClientF::Identite};
        for (int c = 1; c <= 6; ++c)
            Grid1->setTextMatrix(r, c, rs.fieldText(champs[c - 1]));
    });
    // Without a query, the grid keeps its header only and GlbCleClient stays 1.
    if (!rempli)
        return;
    Grid1->setCol(0);
    // One client found is current at once too, so F6 then Enter picks it.
    if (Grid1->Rows() >= 2) {
        Grid1->setRow(1);
        Grid1->setCol(0);
        // A row whose number is missing gives key 0.
        glb().GlbCleClient = CLng32(Grid1->NumberMatrix(1, 0).value_or(0));
    } else {
        Grid1->setRow(0);
        Grid1->setCol(0);
    }
}

void LocClient::Grid1_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (!ToucheChoix(*this, KeyCode))
        return;
    Grid1->setCol(0);
    const QString cle = Grid1->TextMatrix(Grid1->Row(), 0);
    const double valeur = Grid1->NumberMatrix(Grid1->Row(), 0).value_or(0);
    // On the header row, or on a row without a numeric key, Enter is used up but nothing is copied
    // and the list stays open.
    if (Grid1->Row() < 1 || valeur == 0)
        return;
    auto base = OuvreBase(baseListe());
    if (!base)
        return;
    // The key goes in as a bound parameter.
    Recordset rs(*base, Query(QStringLiteral("Select * from Client where Cle = ?"), {valeur}));
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return;
    }
    // Deleted since the list was filled: nothing to copy, the clerk picks again.
    if (rs.eof()) {
        dialogs().MsgBox(TexteNumero(713), vbExclamation, windowTitle());
        return;
    }
    // The caller: the till (1) or the contract (2).
    const int16_t appel = glb().GlbAppelListeClient;
    // Any other value of GlbAppelListeClient gives no class, and the list then closes without
    // copying.
    const QString classe = appel == 1 ? QStringLiteral("Caisse") : appel == 2 ? QStringLiteral("Zaririon") : QString();
    // Only a caller that is a DestinataireClient receives the copy; a caller that is closed or of
    // another type is passed over without a message.
    if (auto* destinataire = dynamic_cast<DestinataireClient*>(classe.isEmpty() ? nullptr : FenetreAppelante(classe)))
        destinataire->RecoitClient(lisClient(rs, cle, qint64(valeur)));
    // Reached for every client found, whether or not it was copied.
    Unload();
}
