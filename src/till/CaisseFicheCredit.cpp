// The credit and approval sheets at the till: loading a sheet into the till, saving the
// till as a sheet (new, or appended to the customer's open sheet) with its deposit and
// confirmation ticket, settling, cancelling and printing a sheet, the deposit figures and
// the comment and print-text panels.
#include "till/Caisse.h"

#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "till/CaisseCredit.h"
#include "credit/RecherchePret.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "data/tables/SheetTables.h"
#include "invoicing/FichierPrint.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Printer.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/QuittanceTicket.h"
#include "core/SaisieNombre.h"
#include "core/FenetrePrincipale.h"
#include "core/Textes.h"
#include "till/CaisseFormat.h"

using CaisseFormat::fmt;

namespace {

const QChar CR(13);
const QString kAcompte = QStringLiteral("Acompte");
const QString kSousTotal = QString(20, QLatin1Char(' ')) + QString(13, QLatin1Char('-'));

QString entree(const QListWidget* l, int i) { return i >= 0 && i < l->count() ? l->item(i)->text() : QString(); }

QList<QListWidget*> listes(const Caisse& c)
{
    return {c.DetailArticle, c.ListDesc,  c.Totaux,          c.Listrabais,   c.StockList,
            c.ListNet,       c.LstDate,   c.DetailTypeRayon, c.ListAcheteur, c.DetailArticle2};
}

// One till line kept off the lists meanwhile: its entries, one per list in the order of
// listes(), and its numbers.
struct LigneRetenue {
    QStringList textes;
    QVariant nombres;
};

void ajouteLigne(Caisse& c, const LigneRetenue& t)
{
    const QList<QListWidget*> l = listes(c);
    for (int k = 0; k < l.size(); ++k)
        l[k]->addItem(t.textes.value(k));
    c.DetailArticle->item(c.DetailArticle->count() - 1)->setData(Caisse::kNombresLigne, t.nombres);
}

// Takes the last line off the lists, leaving the totals as they are.
LigneRetenue retireDerniereLigne(Caisse& c)
{
    const int i = c.DetailArticle->count() - 1;
    LigneRetenue t{{}, c.DetailArticle->item(i)->data(Caisse::kNombresLigne)};
    for (QListWidget* l : listes(c))
        t.textes << entree(l, i);
    for (QListWidget* l : listes(c))
        delete l->takeItem(i);
    return t;
}

// Writes one line of the sale into a new DetailPretClient row of the sheet, its amounts as
// the till's lists show them.
bool ecritLigne(Database& base, const LigneVente& l, int32_t cle, QString* erreur)
{
    namespace D = DetailPretClientF;
    Recordset rs(base, Query(QStringLiteral("Select * from DetailPretClient where 0 = 1")));
    bool okDate = false;
    const double serial = DateSerial::fromText(l.date, &okDate);
    const bool ok = rs.isOpen() && rs.addNew() && rs.setField(D::CleClient, cle) &&
                    rs.setField(D::DetailRubrique, l.texte) &&
                    rs.setField(D::DetailMarqMod, l.description.left(50)) &&
                    rs.setField(D::DetailPrixNet, fmt(l.total, "#0.00")) &&
                    rs.setField(D::DetailRabais, fmt(l.rabais, "0.00")) && rs.setField(D::ListStock, l.stock) &&
                    rs.setField(D::ListNet, fmt(l.prix, "#0.00")) &&
                    rs.setField(D::ListDate, okDate ? QVariant(serial) : QVariant()) &&
                    rs.setField(D::DetailRubriqueLng, l.texteLong) && rs.setField(D::Acheteur, l.acheteur) &&
                    rs.setField(D::TypeRayon, l.typeRayon) && rs.update();
    if (!ok)
        *erreur = RaisonBase(rs.reason());
    return ok;
}

bool ecritLignes(Database& base, const Vente& v, int32_t cle, QString* erreur)
{
    for (const LigneVente& l : v.lignes)
        if (!ecritLigne(base, l, cle, erreur))
            return false;
    return true;
}

// Sets Actif to 0 on a sheet, inside the caller's transaction, while the sheet the till
// loaded is stored as it was; true when there was nothing to close.
bool fermeFiche(const Caisse& c, Database& base, int32_t cle, QString* erreur)
{
    if (!c.FicheInchangee(base, cle, erreur))
        return false;
    Recordset rs(base, Query(QStringLiteral("Select actif from PretClient where cle = ?"), {cle}));
    if (!rs.isOpen()) {
        *erreur = RaisonBase(rs.reason());
        return false;
    }
    if (rs.eof())
        return true;
    if (rs.edit() && rs.setField(PretClientF::Actif, 0) && rs.update())
        return true;
    *erreur = RaisonBase(rs.reason());
    return false;
}

// A sheet and its lines as stored.
bool etatFiche(Database& base, int32_t cle, StoredState::Loaded* etat)
{
    etat->clear();
    const QString numero = QString::number(cle);
    return etat->load(base, PretClientF::Table, numero, Query(QStringLiteral("Select * from PretClient where cle = ?"), {cle}))
           && etat->load(base, DetailPretClientF::Table, numero,
                         Query(QStringLiteral("Select * from DetailPretClient where CleClient = ? order by rowid"), {cle}));
}

void echecEnregistrement(const QString& erreur)
{
    dialogs().MsgBox(TexteNumero(815) + CR + CR + erreur, vbCritical, TexteNumero(710));
}

// ---- Confirmation ticket of a new sheet

class Ticket {
public:
    explicit Ticket(Printer& p) : m_p(p) {}
    // Prints one line and keeps its copy for "Dernier ticket".
    void ligne(const QString& imprime) { ligne(imprime, imprime); }
    void ligne(const QString& imprime, const QString& copie, bool copier = true)
    {
        m_p.Print(imprime);
        if (copier)
            glb().GlbDernierTicket += copie + CR;
    }
    // A text of the shop or the customer, cut at blanks where the roll is narrower than it.
    void libre(const QString& texte)
    {
        QuittanceTicket::ImprimeALaLargeur(texte);
        glb().GlbDernierTicket += texte + CR;
    }

private:
    Printer& m_p;
};

void imprimeTicket(const Vente& v)
{
    Globals& g = glb();
    EcritImprimanteDefaut(g.GlbImprimanteCaisse);
    ChoisitImprimante(g.GlbImprimanteCaisse);
    Printer& p = printer();
    if (!g.GlbPoliceTicket.isEmpty())
        p.setFontName(g.GlbPoliceTicket);
    p.setOrientation(vbPRORPortrait);
    if (v.lignes.isEmpty())
        return;

    // The lines that carry the ticket's figures, on 33 columns: on a narrow roll the fonts
    // become as small as they need, so that every amount prints whole.
    auto prixPce = [](const LigneVente& l) {
        const QString N = fmt(l.prix, "#0.00");
        const QString T = fmt(l.total, "#0.00");
        return QStringLiteral("   Prix Pce : ") + N + Blancs(19 - N.size() - T.size()) + T;
    };
    auto acompte = [](const LigneVente& l) {
        const QString net = fmt(l.prix, "#0.00");
        return l.texte.left(11) + l.date + QStringLiteral("   ") + Blancs(9 - net.size()) + net;
    };
    const QString net = Caisse::LigneMontant(QStringLiteral("Total net : "), FormateMontant(v.totalNet));
    const QString deduction = Caisse::LigneMontant(QStringLiteral("-Déduction: "), FormateMontant(v.totalRabais));
    const QString total = Caisse::LigneMontant(QStringLiteral("Total      :"), FormateMontant(v.totalAEncaisser));
    // In the program's language, twelve characters wide as every label of the ticket.
    const QString reste = Caisse::LigneMontant(TexteNumero(3975), fmt(v.resteDu, "#0.00"));
    const QString carte = v.carte;  // the card number is only ever shown masked
    QStringList chiffres{QString(33, QLatin1Char('-')), net, deduction, total, reste,
                         QStringLiteral("Carte  : ") + carte, QStringLiteral("Echeance : ") + v.echeance};
    for (const LigneVente& l : v.lignes)
        chiffres << (l.acompte ? acompte(l) : l.texte.left(24)) << (l.acompte ? QString() : prixPce(l));
    const QString nom = g.GlbNomPlace + g.GlbMentionTest;
    PrinterFont grande = p.font();
    grande.name = g.GlbPoliceTicketBig;
    PrinterFont ticket = p.font();
    ticket.name = g.GlbPoliceTicket;
    ticket.bold = false;
    grande = QuittanceTicket::Ajustee(grande, {nom});
    ticket = QuittanceTicket::Ajustee(ticket, chiffres);

    g.GlbDernierTicket.clear();
    Ticket t(p);
    QuittanceTicket::Applique(grande);
    t.ligne(nom);
    QuittanceTicket::Applique(ticket);
    t.ligne(QString());
    t.libre(g.GlbEmail);
    t.libre(g.GlbTelephone);
    t.ligne(QString());
    const QDateTime maintenant = ::Now();
    const QString lieu = g.GlbLieu + QStringLiteral(", le ") + maintenant.toString(QStringLiteral("dd.MM.yyyy")) +
                         QLatin1Char(' ') + maintenant.toString(QStringLiteral("hh.mm.ss"));
    t.libre(lieu + CR);
    t.libre(QStringLiteral("Crédit : ") + v.client.nom + QLatin1Char(' ') + v.client.prenom);
    if (!carte.isEmpty()) {
        t.ligne(QStringLiteral("Carte  : ") + carte);
        t.ligne(QStringLiteral("Echeance : ") + v.echeance);
    }
    t.ligne(QString());
    t.ligne(QString(33, QLatin1Char('-')));

    const bool duJour = dialogs().MsgBox(TexteNumero(535), vbYesNo + vbQuestion,
                                         TexteNumero(3480)) == vbYes;
    const QString aujourdhui = ::Date().toString(QStringLiteral("dd.MM.yyyy"));
    int compte = 0;
    for (const LigneVente& l : v.lignes) {
        if (l.acompte)
            continue;
        if (duJour && l.date != aujourdhui)
            continue;
        t.ligne(l.texte.left(24));
        if (!duJour && ++compte > 20) {
            // The ticket printer's buffer holds about ten articles: a new document after a pause.
            p.EndDoc();
            compte = 0;
            Caisse::pauseTicket()(6912);
            QuittanceTicket::Applique(ticket);
        }
        t.ligne(prixPce(l));
        if (!duJour)
            ++compte;
    }
    if (g.GlbTotalDeduction == 1 && v.totalRabais > 0) {
        t.ligne(kSousTotal);
        t.ligne(CR + net, net);
        t.ligne(deduction);
    }
    t.ligne(kSousTotal);
    t.ligne(CR + total, total);
    bool acomptes = false;
    for (const LigneVente& l : v.lignes) {
        if (!l.acompte)
            continue;
        if (!acomptes) {
            // Kept as printed: the dashes and one carriage return.
            p.Print(kSousTotal + CR);
            g.GlbDernierTicket += kSousTotal + CR;
            acomptes = true;
        }
        t.ligne(acompte(l));
    }
    if (acomptes) {
        t.ligne(kSousTotal);
        t.ligne(CR + reste, reste);
    }
    t.ligne(QString(20, QLatin1Char(' ')) + QString(13, QLatin1Char('=')));
    t.ligne(QString(), QString(), false);
    if (!carte.isEmpty()) {
        t.ligne(QString());
        t.ligne(QString());
        // The rule to sign on is as long as the roll lets it: 25 strokes, fewer on a narrow roll.
        QString signature = QStringLiteral("Signature : ") + QString(25, QLatin1Char('_'));
        while (signature.endsWith(QLatin1Char('_')) && p.TextWidth(signature) > p.ScaleWidth())
            signature.chop(1);
        t.ligne(signature);
    }
    // Two lines of paper feed past the cutter; the kept copy holds them as before, the
    // printed ticket leaves them blank instead of two lone full stops.
    t.ligne(QString(), QStringLiteral("."));
    t.ligne(QString(), QStringLiteral("."));
    p.EndDoc();
}

}  // namespace

// ---------------------------------------------------------------- loading a sheet

int16_t Caisse::RempliCaisseFiche()
{
    CaisseCredit::connecte(*this);
    const Globals& g = glb();
    const int32_t cle = g.GlbClePret;
    if (cle <= 0) {
        Command2->show();
        return 0;
    }

    auto basePret = OuvreBase(g.GlbBasePret, TexteNumero(710));
    if (!basePret)
        return 0;
    namespace P = PretClientF;
    Recordset fiche(*basePret, Query(QStringLiteral("Select * from pretclient where cle = ?"), {cle}));
    if (!fiche.isOpen() || fiche.eof()) {
        // A sheet deleted meanwhile: the till keeps what it shows.
        dialogs().MsgBox(TexteNumero(816).arg(cle), vbExclamation, TexteNumero(3484));
        return 0;
    }
    Command2->hide();

    auto blocClient = [this](const Recordset& rs, const QString& telephone) {
        MontreTexteListe(ComboTitre, rs.fieldText(P::Titre));
        Text1->setText(rs.fieldText(P::Nom));
        Text2->setText(rs.fieldText(P::Prenom));
        Text3->setText(rs.fieldText(P::Adresse));
        TxtAdresse2->setText(rs.fieldText(P::Adresse2));
        TxtAdresse3->setText(rs.fieldText(P::Adresse3));
        Text4->setText(rs.fieldText(P::Npa));
        Text5->setEditText(rs.fieldText(P::Localite));
        Text6->setText(rs.fieldText(telephone));
        Text7->setText(rs.fieldText(P::Identite));
        Combo1->setEditText(rs.fieldText(P::Pays));
    };
    blocClient(fiche, P::Telephone);
    const QVariant numero = fiche.field(P::NumeroClient);
    EcritNumClient(numero.isNull() ? QString() : QString::number(qRound64(numero.toDouble())),
                   numero.isNull() ? 0 : qRound64(numero.toDouble()));
    if (NumeroClient() > 0) {
        if (auto base = OuvreBase(g.GlbBase, TexteNumero(710))) {
            Recordset client(*base, Query(QStringLiteral("Select * from Client where Cle = ?"), {NumeroClient()}));
            if (!client.isOpen() || client.eof())
                EcritNumClient(QStringLiteral("0"), 0);
            else
                blocClient(client, ClientF::Telephon);
            RetientClient();
        }
    }

    // The stored totals, as numbers for the sale and shown to the cent.
    auto total = [&fiche](QLabel* label, const QString& champ) {
        const QVariant v = fiche.field(champ);
        return MontreMontant(label, v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()));
    };
    m_totaux.net = total(TotalNet, P::TotalNet);
    m_totaux.rabais = total(TotalRabais, P::TotalRabais);
    m_totaux.aEncaisser = total(TotalAEncaisser, P::TotalFrs);
    // The sheet's total in the chosen currency at today's rate, whatever rate it was stored at.
    ConvertitTotal();
    m_totaux.acompteDirect = total(MontantAcompteDirect, P::TotalAcompte);
    const QVariant acompte = fiche.field(P::TotalAcompte);
    MontreAcompteStocke(acompte.isNull() ? std::nullopt : std::optional<double>(acompte.toDouble()));
    MontreNbreImpression(fiche.fieldDouble(P::NbreImpression));
    const QVariant derniere = fiche.field(P::DateDerniereImpression);
    DateDerniereImpression->setText(derniere.isNull() ? QString()
                                                      : DateSerial::toText(derniere.toDouble()));

    MontreTexteListe(ComboFacTitre, fiche.fieldText(P::FacTitre));
    TxtFacNom->setText(fiche.fieldText(P::FacNom));
    TxtFacPrenom->setText(fiche.fieldText(P::FacPrenom));
    TxtFacAdresse->setText(fiche.fieldText(P::FacAdresse1));
    TxtFacAdresse2->setText(fiche.fieldText(P::FacAdresse2));
    TxtFacAdresse3->setText(fiche.fieldText(P::FacAdresse3));
    TxtFacNpa->setText(fiche.fieldText(P::FacNpa));
    TxtFacLocalite->setEditText(fiche.fieldText(P::FacLocalite));
    ComboTxtFacPays->setEditText(fiche.fieldText(P::FacPays));

    const QString commentaire = fiche.fieldText(P::Commentaire);
    Commentaire->setText(commentaire);
    QFont f = Command10->font();
    f.setItalic(!commentaire.isEmpty());
    Command10->setFont(f);

    m_totaux.resteDu = MontreMontant(AcompteResteDu, fiche.fieldDouble(P::TotalFrs) - fiche.fieldDouble(P::TotalAcompte));
    MontreClePret(cle);
    NumCarteCredit->setText(MasqueCarte(fiche.fieldText(P::NumCarteCredit)));
    TxtDateEcheance->setText(fiche.fieldText(P::DateEcheance));
    const QVariant rabais = fiche.field(P::Rabais);
    TextRabais->setText(rabais.isNull() ? QStringLiteral("0") : TexteNombre(rabais.toDouble(), FormesNombre::Quinze));
    MontantRecu_Change();  // the change due of the sheet's total, not of the former one

    // Lines of the same day come back in the order they were written.
    namespace D = DetailPretClientF;
    Recordset lignes(*basePret, Query(QStringLiteral("Select * from detailpretclient where cleclient = ? "
                                                     "order by ListDate, rowid"),
                                      {cle}));
    for (QListWidget* l : listes(*this))
        l->clear();
    for (; lignes.isOpen() && !lignes.eof(); lignes.moveNext()) {
        const QString texte = lignes.fieldText(D::DetailRubrique);
        DetailArticle->addItem(texte);
        // The line's numbers, read once from the stored line for the sale handed on.
        const QVariant type = lignes.field(D::TypeRayon);
        DetailArticle->item(DetailArticle->count() - 1)
            ->setData(kNombresLigne,
                      QVariantList{QuantiteLigne(texte), PrixLigne(texte), RabaisLigne(texte), TotalLigne(texte),
                                   LitNombreSaisi(lignes.fieldText(D::DetailRabais).trimmed()).value_or(0),
                                   type.toDouble()});
        ListDesc->addItem(lignes.fieldText(D::DetailMarqMod));
        Totaux->addItem(lignes.fieldText(D::DetailPrixNet));
        Listrabais->addItem(lignes.fieldText(D::DetailRabais));
        StockList->addItem(lignes.fieldText(D::ListStock));
        ListNet->addItem(lignes.fieldText(D::ListNet));
        const QVariant jour = lignes.field(D::ListDate);
        LstDate->addItem(jour.isNull() ? QStringLiteral("01.01.1997") : DateSerial::toText(jour.toDouble()));
        DetailTypeRayon->addItem(type.isNull() ? QString() : TexteNombre(type.toDouble(), FormesNombre::Quinze));
        ListAcheteur->addItem(lignes.fieldText(D::Acheteur));
        DetailArticle2->addItem(lignes.fieldText(D::DetailRubriqueLng));
    }
    m_cleLignesFiche = cle;
    RetientFiche(*basePret, cle);

    const double n = m_marques.nbreImpression;
    ChargeTexteImpression(n == 0 ? 0 : n == 1 ? 1 : 2);
    ControleClientLoc(Text1->text(), Text2->text());
    return 0;
}

void Caisse::RetientFiche(Database& basePret, int32_t cle)
{
    m_cleEtatFiche = etatFiche(basePret, cle, &m_etatFiche) ? cle : 0;
}

bool Caisse::FicheInchangee(Database& basePret, int32_t cle, QString* erreur) const
{
    if (cle <= 0 || cle != m_cleEtatFiche)
        return true;
    DataError change;
    if (m_etatFiche.check(basePret, &change))
        return true;
    *erreur = change.code == DataCode::ChangedElsewhere ? TexteNumero(333).arg(cle) : RaisonBase(change);
    return false;
}

void Caisse::ChargeTexteImpression(int16_t Nombre)
{
    const QString n = Nombre == 0 ? QStringLiteral("1") : Nombre == 1 ? QStringLiteral("2") : QStringLiteral("3");
    const QString ini = glb().GlbCheminIni;
    const QString section = QStringLiteral("IMPFACTURE");
    auto lis = [&](const QString& cle) {
        QString texte = CoupeAuNul(IniFile::readProfileString(ini, section, cle + n));
        while (texte.startsWith(QLatin1Char(' ')))
            texte.remove(0, 1);
        return texte;
    };
    TextTitre->setText(lis(QStringLiteral("TxtTitre_")) + QLatin1Char(' ') +
                       ::Date().toString(QStringLiteral("dd.MM.yyyy")));
    TextPar1->setText(lis(QStringLiteral("TxtPar1_")));
    TextPar2->setText(lis(QStringLiteral("TxtPar2_")));
}

// ---------------------------------------------------------------- saving a sheet

void Caisse::FichedeCredit(int16_t Payee)
{
    Globals& g = glb();
    if (!ControleMontants())
        return;
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        dialogs().MsgBox(TexteNumero(533), vbCritical, QStringLiteral("Info"));
        return;
    }
    const int32_t chargee = ClePretChargee();
    const std::optional<int32_t> choix =
        chargee == 0 ? CaisseCredit::ChercheFicheOuverte(Text1->text(), Text2->text()) : 0;
    if (!choix)
        return;  // the clerk cancelled the choice of the sheet: nothing is saved
    const int32_t cible = *choix;
    if (cible >= 1 && cible == m_cleLignesFiche) {
        // The till shows that sheet's own lines: appended to it they would be owed twice.
        dialogs().MsgBox(TexteNumero(817).arg(cible), vbExclamation, TexteNumero(3484));
        return;
    }

    const double acompte = NombreCourant(TextAcompte);
    // Paid in full: the deposit line joins the sheet but not the sale, so it is kept off the
    // lists (and the receipt) until the sale is stored.
    std::optional<LigneRetenue> acompteRetenu;
    std::optional<LigneVente> acompteFiche;
    if (acompte != 0) {
        if (!CaisseCredit::AjouteLigneAcompte(*this, acompte, g.GlbTypeRayonGroupe))
            return;
        Description->clear();
        if (Payee == 1) {
            acompteFiche = ligneVente(DetailArticle->count() - 1);
            acompteRetenu = retireDerniereLigne(*this);
        } else
            CalculeTotauxCaisse();
    }
    const bool posteAcompte = acompte != 0 && Payee != 1;

    if (cible < 1 && DetailArticle->count() == 0 && !acompteRetenu) {
        // Nothing to put on a sheet (and nothing to print on its ticket).
        dialogs().MsgBox(TexteNumero(534), vbYesNo + vbQuestion, QString());
        dialogs().MsgBox(TexteNumero(536), vbCritical, QString());
        return;
    }

    // Append: the sheet's totals raised and the till's lines added.
    auto ajoute = [&](Database& base, const Vente& v, QString& erreur) -> bool {
        Recordset rs(base, Query(QStringLiteral("Select TotalFrs, TotalAcompte, TotalNet, TotalRabais, TotalEuro "
                                                "from PretClient where cle = ?"),
                                 {cible}));
        if (!rs.isOpen()) {
            erreur = RaisonBase(rs.reason());
            return false;
        }
        if (rs.eof()) {
            erreur = TexteNumero(816).arg(cible);
            return false;
        }
        // Every total of the sheet grows with its lines, so a sheet loaded later shows
        // figures that match them; added to the totals as stored, whatever another
        // workstation added meanwhile.
        namespace P = PretClientF;
        DataError pourquoi;
        if (!StoredState::addTo(base, P::Table, P::Cle, cible,
                                {{P::TotalFrs, v.totalAEncaisser}, {P::TotalAcompte, v.acompteDirect},
                                 {P::TotalNet, v.totalNet}, {P::TotalRabais, v.totalRabais}},
                                &pourquoi)) {
            erreur = RaisonBase(pourquoi);
            return false;
        }
        // The foreign-currency total is the whole sheet at today's rate: amounts converted at
        // other rates are never added up.
        if (!rs.requery() || rs.eof()
            || !(rs.edit() && rs.setField(P::TotalEuro, EnDevise(rs.fieldDouble(P::TotalFrs))) && rs.update())) {
            erreur = RaisonBase(rs.reason());
            return false;
        }
        return ecritLignes(base, v, cible, &erreur);
    };
    // New sheet, replacing the one the till showed.
    auto cree = [&](Database& base, const Vente& v, QString& erreur) -> bool {
        if (chargee > 0 && !fermeFiche(*this, base, chargee, &erreur))
            return false;
        namespace P = PretClientF;
        Recordset rs(base, Query(QStringLiteral("Select * from PretClient where 0 = 1")));
        const ClientVente& c = v.client;
        const ClientVente& f = v.facturation;
        const bool ok =
            rs.isOpen() && rs.addNew() && rs.setField(P::Titre, c.titre) && rs.setField(P::Nom, c.nom) &&
            rs.setField(P::Prenom, c.prenom) && rs.setField(P::Adresse, c.adresse1) &&
            rs.setField(P::Adresse2, c.adresse2) && rs.setField(P::Adresse3, c.adresse3) &&
            rs.setField(P::Npa, c.npa) && rs.setField(P::Localite, c.localite) &&
            rs.setField(P::Telephone, c.telephone) && rs.setField(P::Identite, c.identite) &&
            rs.setField(P::Pays, c.pays) && rs.setField(P::FacTitre, f.titre) && rs.setField(P::FacNom, f.nom) &&
            rs.setField(P::FacPrenom, f.prenom) && rs.setField(P::FacAdresse1, f.adresse1) &&
            rs.setField(P::FacAdresse2, f.adresse2) && rs.setField(P::FacAdresse3, f.adresse3) &&
            rs.setField(P::FacNpa, f.npa) && rs.setField(P::FacLocalite, f.localite) &&
            rs.setField(P::FacPays, f.pays) && rs.setField(P::TotalNet, v.totalNet) &&
            rs.setField(P::TotalRabais, v.totalRabais) && rs.setField(P::TotalFrs, v.totalAEncaisser) &&
            rs.setField(P::TotalEuro, EnDevise(v.totalAEncaisser)) && rs.setField(P::Rabais, v.rabaisClient) &&
            rs.setField(P::TotalAcompte, v.acompteDirect) && rs.setField(P::NbreImpression, v.nbreImpression) &&
            (!v.derniereImpression.isValid() ||
             rs.setField(P::DateDerniereImpression, DateSerial::toSerial(v.derniereImpression))) &&
            rs.setField(P::Commentaire, v.commentaire.trimmed()) && rs.setField(P::NumCarteCredit, v.carte) &&
            rs.setField(P::DateEcheance, v.echeance) && rs.setField(P::NumeroClient, v.numeroClient) &&
            rs.setField(P::Actif, -1) && rs.update();
        if (!ok) {
            erreur = RaisonBase(rs.reason());
            return false;
        }
        // The key the database gave this row, not the highest key of the table.
        const auto cle = int32_t(rs.lastInsertId());
        return ecritLignes(base, v, cle, &erreur);
    };
    // The sale as the till holds it at the write, with the deposit kept off its lists.
    auto ecritFiche = [&](Database& base, QString& erreur) {
        Vente v = vente();
        if (acompteFiche)
            v.lignes << *acompteFiche;
        return cible >= 1 ? ajoute(base, v, erreur) : cree(base, v, erreur);
    };

    if (Payee == 1 || posteAcompte) {
        // The sale or the deposit goes to the cash journal in the same commit as the sheet
        // (and the stock of a sale): a failure, or a stop of the program, leaves neither.
        const FicheJointe jointe{
            ecritFiche,
            Payee == 1 ? TexteNumero(818) : TexteNumero(819)};
        m_ficheJointe = &jointe;
        const bool enregistre = Payee == 1 ? EnregistreVente(1, QStringLiteral("0"), 1, 0)
                                           : EnregistreVente(2, fmt(acompte, "#0.00"), 1, 1);
        m_ficheJointe = nullptr;
        if (!enregistre) {
            // The deposit was not cashed: it is not on the till either.
            if (posteAcompte)
                SupprimeLigne(DetailArticle->count() - 1);
            return;
        }
        if (acompteRetenu)
            ajouteLigne(*this, *acompteRetenu);
        if (posteAcompte)
            TextAcheteur->clear();
    } else {
        auto base = OuvreBase(g.GlbBasePret, TexteNumero(710));
        if (!base)
            return;
        QString erreur;
        Transaction t(*base);
        if (!(ecritFiche(*base, erreur) && t.commit())) {
            t.rollback();
            echecEnregistrement(erreur.isEmpty() ? RaisonBase(base->reason()) : erreur);
            return;
        }
    }

    if (cible >= 1) {
        // The till shows the whole extended sheet; no ticket on this road.
        g.GlbClePret = cible;
        RempliCaisseFiche();
        return;
    }
    // The confirmation ticket of a stored sheet only.
    if (dialogs().MsgBox(TexteNumero(534), vbYesNo + vbQuestion, QString()) == vbYes)
        imprimeTicket(vente());
    Unload();
}

void Caisse::SoldeFichedeCredit()
{
    const double reste = m_totaux.resteDu;
    TextAcompte->setText(fmt(reste, "#0.00"));
    if (!CaisseCredit::AjouteLigneAcompte(*this, reste, m_marques.typeRayon))
        return;
    CalculeTotauxCaisse();
    // The settling payment, the closed sheet and the stock of its lines: one commit.
    m_soldeFiche = true;
    const bool enregistre = EnregistreVente(2, fmt(reste, "#0.00"), 1, 1);
    m_soldeFiche = false;
    if (!enregistre) {
        SupprimeLigne(DetailArticle->count() - 1);
        return;
    }
    controleZaririon();
    Unload();
}

// ---------------------------------------------------------------- "Fiche de crédit / A choix"

void Caisse::Command4_Click()
{
    if (!ControleMontants())
        return;
    if (dialogs().MsgBox(TexteNumero(539), vbYesNo + vbQuestion, TexteNumero(3481)) == vbYes) {
        const double acompte = NombreCourant(TextAcompte);
        if (!(acompte > 0)) {
            dialogs().MsgBox(TexteNumero(540), vbCritical, QString());
            return;
        }
        if (m_totaux.aEncaisser == acompte) {
            if (!Text1->text().isEmpty() && !Text2->text().isEmpty()) {
                FichedeCredit(1);  // the sale and its sheet, stored together
            } else if (!Text1->text().isEmpty()) {
                // No sheet without a first name: the sale alone, then the reason.
                if (EnregistreVente(1, QStringLiteral("0"), 1, 0))
                    FichedeCredit(1);
            } else {
                EnregistreVente(1, QStringLiteral("0"), 1, 1);
            }
            return;
        }
    }
    if (!Text1->text().isEmpty() || !Text2->text().isEmpty())
        EnregistreModifieClient();
    FichedeCredit(0);
}

// ---------------------------------------------------------------- the other credit-sheet controls

namespace CaisseCredit {

void connecte(Caisse& c)
{
    if (c.property("creditConnecte").toBool())
        return;
    c.setProperty("creditConnecte", true);
    // "&Facturation" opens the debtor ledger, which the till never shows.
    c.Command3->hide();
    c.Command5->setText(TexteNumero(940));
    c.Command6->setText(TexteNumero(941));
    c.Command7->setText(TexteNumero(942));
    c.Command10->setText(TexteNumero(943));
    c.Command11->setText(TexteNumero(944));
    // Between the line lists and the payment frame, the only free strip of the window.
    c.Command10->setGeometry(440, 394, 120, 16);
    c.Command11->setGeometry(564, 394, 122, 16);
    c.Command10->show();
    c.Command11->show();
    c.Commentaire->setGeometry(4, 410, 390, 100);
    for (QPushButton* b : {c.Command4, c.Command5, c.Command6, c.Command7, c.Command10, c.Command11})
        b->setEnabled(true);
    QObject::connect(c.TextAcompte, &QLineEdit::textChanged, &c, [&c] { TextAcompte_Change(c); });
    QObject::connect(c.Command5, &QPushButton::clicked, &c, [&c] { Command5_Click(c); });
    QObject::connect(c.Command6, &QPushButton::clicked, &c, [&c] { Command6_Click(c); });
    QObject::connect(c.Command7, &QPushButton::clicked, &c, [&c] { Command7_Click(c); });
    QObject::connect(c.Command10, &QPushButton::clicked, &c, [&c] { Command10_Click(c); });
    QObject::connect(c.Command11, &QPushButton::clicked, &c, [&c] { Command11_Click(c); });
}

void TextAcompte_Change(Caisse& c)
{
    const double acomptes = c.AcompteStocke() + NombreCourant(c.TextAcompte);
    c.MontreAcomptes(acomptes, c.MontantAEncaisser() - acomptes);
}

void Command5_Click(Caisse& c)
{
    RecherchePret w;
    showModal(w);
    if (glb().GlbClePret > 0 && !c.isUnloaded()) {
        c.RempliCaisseFiche();
        c.CalculeTotauxCaisse();
    }
    glb().GlbClePret = 0;
}

void Command6_Click(Caisse& c)
{
    if (dialogs().MsgBox(TexteNumero(541), vbYesNo + vbQuestion, QString()) != vbYes)
        return;
    const int32_t cle = c.ClePretChargee();
    if (cle > 0) {
        auto base = OuvreBase(glb().GlbBasePret, TexteNumero(710));
        if (!base)
            return;
        // A sheet another workstation changed since the till loaded it is not closed.
        QString erreur;
        Transaction t(*base);
        if (!fermeFiche(c, *base, cle, &erreur) || !t.commit()) {
            t.rollback();
            dialogs().MsgBox(TexteNumero(820) + CR + CR + (erreur.isEmpty() ? RaisonBase(base->reason()) : erreur),
                             vbCritical, TexteNumero(710));
            return;
        }
    }
    c.Unload();
}

void Command7_Click(Caisse& c)
{
    if (c.Text1->text().isEmpty() && c.Text2->text().isEmpty()) {
        dialogs().MsgBox(TexteNumero(543), vbCritical, QString());
        return;
    }
    const int32_t cle = c.ClePretChargee();
    // A data file that could not be written has been reported: nothing to print from.
    if (EcritFichierPrint(c.vente(), cle, 0) != 0)
        return;
    if (dialogs().MsgBox(TexteNumero(542), vbYesNo + vbQuestion, TexteNumero(3480)) == vbYes) {
        c.MontreNbreImpression(c.vente().nbreImpression + 1);
        if (cle > 0) {
            if (auto base = OuvreBase(glb().GlbBasePret, TexteNumero(710))) {
                // The count grows from what is stored, whoever else printed the sheet
                // meanwhile; the date is the command's own.
                Transaction t(*base);
                QString ignore;
                const bool inchangee = c.FicheInchangee(*base, cle, &ignore);
                DataError pourquoi;
                int comptees = 0;
                const bool ok = StoredState::addTo(*base, PretClientF::Table, PretClientF::Cle, cle,
                                                   {{PretClientF::NbreImpression, 1}}, &pourquoi, &comptees)
                                && (comptees == 0
                                    || base->exec(QStringLiteral("UPDATE PretClient SET DateDerniereImpression = ? "
                                                                 "WHERE cle = ?"),
                                                  {DateSerial::toSerial(::Date()), cle}))
                                && t.commit();
                if (!ok) {
                    t.rollback();
                    dialogs().MsgBox(RaisonBase(!pourquoi.isNull() ? pourquoi : base->reason()), vbCritical,
                                     TexteNumero(710));
                } else if (inchangee) {
                    c.RetientFiche(*base, cle);  // the till's own change
                }
            }
        }
    }
    principale().ouvre(QStringLiteral("ImpressionFacture"));
}

void Command10_Click(Caisse& c)
{
    if (c.Command10->text() == TexteNumero(3152)) {
        c.Commentaire->hide();
        c.Command10->setText(TexteNumero(943));
        return;
    }
    c.TextImpression->hide();
    c.Commentaire->show();
    c.Commentaire->raise();
    c.Commentaire->setFocus();
    c.Command10->setText(TexteNumero(3152));
    c.Command11->setText(TexteNumero(944));
}

void Command11_Click(Caisse& c)
{
    if (c.Command11->text() == TexteNumero(3153)) {
        c.TextImpression->hide();
        c.Command11->setText(TexteNumero(944));
        return;
    }
    c.TextImpression->show();
    c.TextImpression->raise();
    c.Commentaire->hide();
    c.Command10->setText(TexteNumero(943));
    c.Command11->setText(TexteNumero(3153));
}

std::optional<int32_t> ChercheFicheOuverte(const QString& Nom, const QString& Prenom)
{
    auto base = OuvreBase(glb().GlbBasePret, TexteNumero(710));
    if (!base)
        return 0;
    namespace P = PretClientF;
    Recordset rs(*base, Query(QStringLiteral("Select * from PretClient where nom = ? and prenom = ? and actif = -1 "
                                             "and (TotalAcompte<>TotalFRS) order by cle"),
                              {Nom.trimmed(), Prenom.trimmed()}));
    if (!rs.isOpen() || rs.eof())
        return 0;
    if (rs.recordCount() == 1) {
        const int n = rs.fieldInt(P::NbreImpression);
        const auto cle = int32_t(rs.fieldLong(P::Cle));
        if (n == 0)
            return cle;
        return dialogs().MsgBox(TexteNumero(538), vbYesNo + vbQuestion, TexteNumero(3086)) == vbYes ? cle : 0;
    }
    QString prompt = TexteNumero(3093) + CR + CR;
    QList<qlonglong> cles;
    for (; !rs.eof(); rs.moveNext()) {
        cles << rs.fieldLong(P::Cle);
        prompt += QString::number(rs.fieldLong(P::Cle)) + QStringLiteral(" : ") + rs.fieldText(P::Prenom) +
                  QLatin1Char(' ') + rs.fieldText(P::Nom) + QStringLiteral(", ") + rs.fieldText(P::Adresse) +
                  QStringLiteral(", ") + rs.fieldText(P::Npa) + QLatin1Char(' ') + rs.fieldText(P::Localite) +
                  QLatin1Char(' ') + TexteNumero(3095) + QString::number(rs.fieldInt(P::NbreImpression)) + CR + CR;
    }
    prompt += TexteNumero(3096);
    // Only one of the sheets listed can be extended; another number makes a new sheet, an
    // answer that is no number is told and asked again, and Cancel ends the road.
    const std::optional<double> choix = DemandeNombre(prompt, TexteNumero(3094), QString::number(cles.first()),
                                                      TexteNumero(3094), FormesSaisie::Entier);
    if (!choix)
        return std::nullopt;
    return cles.contains(qlonglong(*choix)) ? int32_t(*choix) : 0;
}

bool AjouteLigneAcompte(Caisse& c, double Montant, double TypeRay)
{
    if (!Caisse::LigneDansLimites(1, Montant, 0))
        return false;
    const QString A = fmt(Montant, "#0.00");
    const QString fin = QLatin1Char(' ') + Caisse::CompleteEspaces(A, 7) + Caisse::CompleteEspaces(QStringLiteral("0"), 3) +
                        QLatin1Char(' ') + Caisse::CompleteEspaces(A, 7);
    c.DetailArticle->addItem(QStringLiteral("01 ") + kAcompte.leftJustified(20, QLatin1Char(' ')) + fin);
    // The deposit to the cent, as its line shows it.
    const double a = Caisse::AuCentime(Montant);
    c.DetailArticle->item(c.DetailArticle->count() - 1)
        ->setData(Caisse::kNombresLigne, QVariantList{1, a, 0, a, 0, TypeRay});
    c.DetailTypeRayon->addItem(TexteNombre(TypeRay, FormesNombre::Quinze));
    c.ListAcheteur->addItem(QStringLiteral(" "));
    c.DetailArticle2->addItem(QStringLiteral("01 ") + kAcompte.leftJustified(50, QLatin1Char(' ')) + fin);
    bool ok = false;
    const double jour = DateSerial::fromText(c.ComboDateAcompte->currentText(), &ok);
    c.LstDate->addItem(ok ? DateSerial::toText(jour) : c.ComboDateAcompte->currentText());
    c.Listrabais->addItem(QStringLiteral("0.00"));
    c.Totaux->addItem(A);
    c.ListNet->addItem(A);
    c.StockList->addItem(QStringLiteral(" "));
    c.ListDesc->addItem(kAcompte);
    return true;
}

}  // namespace CaisseCredit
