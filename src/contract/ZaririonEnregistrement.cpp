// Saving a contract: a new one (F9 in the new mode) or one loaded from the database (edit
// and return modes), with its lines, its client, its payment records and the hand-over of
// the payment. Everything a save writes goes into the main database and, for sold
// articles, the article database in one commit: a save that fails on the way leaves both
// databases as they were, tells why, and the window stays open with what it shows. The receipt, the cash drawer and the till come after the data is stored.
#include <algorithm>
#include <functional>
#include <memory>
#include "contract/ZaririonEnregistrement.h"

#include "contract/Zaririon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "data/ArticleMove.h"
#include "data/Catalogue.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Query.h"
#include "data/Recordset.h"
#include "data/JetSql.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "data/tables/SheetTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/FenetrePrincipale.h"
#include "core/Textes.h"

namespace Enregistrement {

QString texteLangue(const QString& cle, const QString& defaut)
{
    const QString t = LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"), cle);
    return t.isEmpty() ? defaut : t;
}

bool etatContrat(Database& base, int32_t cle, StoredState::Loaded* etat, QString* erreur)
{
    DataError pourquoi;
    etat->clear();
    const QString numero = QString::number(cle);
    if (!etat->load(base, ZaririonF::Table, numero, Query(QStringLiteral("SELECT * FROM Zaririon WHERE Cle = ?"), {cle}),
                    &pourquoi, {ZaririonF::FicheOuverte})
        || !etat->load(base, DetaiLocF::Table, numero,
                       Query(QStringLiteral("SELECT * FROM DetaiLoc WHERE CleLoc = ? ORDER BY CleDetailLoc"), {cle}),
                       &pourquoi)) {
        if (erreur)
            *erreur = RaisonBase(pourquoi);
        return false;
    }
    return true;
}

Champs& Champs::operator()(const QString& champ, const QVariant& valeur)
{
    if (m_ok && !m_rs.setField(champ, valeur)) {
        m_ok = false;
        m_erreur = champ + QStringLiteral(" : ") + RaisonBase(m_rs.reason());
    }
    return *this;
}

}  // namespace Enregistrement

using Enregistrement::Champs;

namespace {

const QChar CR(13);

// The amount cashed by this save: what the window shows as cashed, less what was cashed
// when it opened.
double encaisseMaintenant(const Zaririon& w) { return NombreCourant(w.Text14) - NombreCourant(w.Text19); }

// The day a date box or a line cell shows; false when it holds no date.
bool dateTexte(const QString& texte, QDate* date)
{
    bool ok = false;
    const double serial = DateSerial::fromText(texte.trimmed(), &ok);
    if (ok)
        *date = DateSerial::toDate(serial);
    return ok;
}

// The till window comes with the cash register; until this build holds it, a setting
// that asks for it hands nothing over.
bool caisseDisponible() { return principale().controleDisponible(QStringLiteral("MnuCaisse")); }

// An empty record of a table to add to, without reading the table.
Query ajoutDans(const QString& table) { return Query(QStringLiteral("Select * from ") + table + QStringLiteral(" where 0 = 1")); }

// The value the contract counter gives next: one above the highest it ever gave.
qint64 prochainCompteur(Database& base)
{
    return std::max<qint64>(Catalogue::dernierCompteur(base, ZaririonF::Table), 0) + 1;
}

}  // namespace

// ---------------------------------------------------------------- counts and key check

int16_t Zaririon::CompteArticles()
{
    int16_t n = 0;
    for (int r = 0; r < Grid1->Rows(); ++r)
        if (!Grid1->TextMatrix(r, DetaiLocGrid::Article).isEmpty())
            ++n;
    return n;
}

int16_t Zaririon::CompteRendus()
{
    int16_t n = 0;
    for (int r = 0; r < Grid1->Rows(); ++r)
        if (!Grid1->TextMatrix(r, DetaiLocGrid::Article).isEmpty()
            && Grid1->TextMatrix(r, DetaiLocGrid::Rendu) == glb().GlbOui)
            ++n;
    return n;
}

int32_t Zaririon::ControleCle(int32_t& cle)
{
    auto base = OuvreBase(glb().GlbBase);
    if (!base)
        return cle;
    for (;;) {
        Recordset rs(*base, Query(QStringLiteral("Select cle from zaririon where cle = ?"), {cle}));
        if (rs.eof())
            return cle;
        ++cle;
    }
}

// ---------------------------------------------------------------- lines

namespace {

// Stores one grid row into the record being added or edited. The returned mark of a
// loaded contract is read without its surrounding blanks.
bool ecritLigne(Zaririon& w, Recordset& rs, int r, bool renduSansBlancs, QString* erreur)
{
    using namespace DetaiLocGrid;
    const Globals& g = glb();
    const FlexGrid& grille = *w.Grid1;
    auto cellule = [&](int c) { return grille.TextMatrix(r, c); };
    auto marque = [&](int c) {
        const QString t = (c == Rendu && renduSansBlancs) ? cellule(c).trimmed() : cellule(c);
        return detaiLocMarkToStored(c, t, g.GlbOui, g.GlbNon);
    };
    QDate du, au;
    if (!dateTexte(cellule(Du), &du) || !dateTexte(cellule(Au), &au)) {
        *erreur = TexteNumero(789)
                      .arg(cellule(Article), cellule(Du), cellule(Au));
        return false;
    }
    Champs champs(rs);
    champs(DetaiLocF::Rendu, marque(Rendu))(DetaiLocF::Loc, marque(Loc))(DetaiLocF::Du, du)(DetaiLocF::Au, au)
        (DetaiLocF::Article, cellule(Article))(DetaiLocF::MarquesMod, cellule(MarquesMod))
        (DetaiLocF::Cat, cellule(Cat))(DetaiLocF::NbreJours, w.NombreLigne(r, NbreJours))
        (DetaiLocF::NbreJoursAvant, w.NombreLigne(r, NbreJoursAvant))(DetaiLocF::Montant, w.MontantLigne(r, Montant))
        (DetaiLocF::Loueur, cellule(Loueur))(DetaiLocF::Consigne, cellule(Consigne))
        (DetaiLocF::Assurance, marque(Assurance))(DetaiLocF::Baton, marque(Baton))(DetaiLocF::Vendu, marque(Vendu))
        (DetaiLocF::Test, marque(Test))(DetaiLocF::CatAss, cellule(CatAss).trimmed())
        (DetaiLocF::MontantCatAss, w.MontantLigne(r, MontantCatAss))(DetaiLocF::DateFiche, w.NombreLigne(r, DateFiche))
        (DetaiLocF::DateFicheCours, w.NombreLigne(r, DateFicheCours))
        (DetaiLocF::MontantLocVente, w.MontantLigne(r, MontantLocVente));
    if (!champs.ok()) {
        *erreur = champs.erreur();
        return false;
    }
    if (!rs.update()) {
        *erreur = RaisonBase(rs.reason());
        return false;
    }
    return true;
}

// Adds grid row r as a line of the contract GlbCleZaririon.
bool ajouteLigne(Zaririon& w, Database& base, int r, bool renduSansBlancs, QString* erreur)
{
    Recordset rs(base, ajoutDans(DetaiLocF::Table));
    if (!rs.isOpen() || !rs.addNew() || !rs.setField(DetaiLocF::CleLoc, glb().GlbCleZaririon)) {
        *erreur = RaisonBase(rs.reason());
        return false;
    }
    return ecritLigne(w, rs, r, renduSansBlancs, erreur);
}

}  // namespace

bool Zaririon::EnregistreLignes()
{
    auto base = OuvreBase(glb().GlbBase);
    if (!base)
        return false;
    for (int r = 0; r < Grid1->Rows(); ++r) {
        if (Grid1->TextMatrix(r, DetaiLocGrid::Article).isEmpty())
            continue;
        if (!ajouteLigne(*this, *base, r, false, &m_erreurEnregistrement))
            return false;
    }
    return true;
}

bool Zaririon::EnregistreLigneCourante()
{
    auto base = OuvreBase(glb().GlbBase);
    return base && ajouteLigne(*this, *base, Grid1->Row(), true, &m_erreurEnregistrement);
}

bool Zaririon::EnregistreDetailLoc()
{
    using namespace DetaiLocGrid;
    const Globals& g = glb();
    auto base = OuvreBase(g.GlbBase);
    if (!base)
        return false;

    // Lines taken off the grid since the load: their records go with this save.
    for (const int32_t cle : LignesEffacees) {
        Recordset rs(*base, Query(QStringLiteral("Select * from Detailoc where CleDetailLoc = ? and CleLoc = ?"),
                                  {cle, g.GlbCleZaririon}));
        if (!rs.eof() && !rs.remove()) {
            m_erreurEnregistrement = RaisonBase(rs.reason());
            return false;
        }
    }

    // Whatever lines were deleted or added since the load, each line that came from the
    // database is edited and each new one is added.
    for (int r = 0; r < Grid1->Rows(); ++r) {
        const QString article = Grid1->TextMatrix(r, Article);
        if (article.isEmpty())
            continue;
        const qint64 cle = CLng32(NombreLigne(r, CleDetailLoc));
        bool ecrite = false;
        if (cle > 0) {
            Recordset rs(*base, Query(QStringLiteral("Select * from Detailoc where CleDetailLoc = ? and CleLoc = ?"),
                                      {cle, g.GlbCleZaririon}));
            if (!rs.eof()) {
                if (!rs.edit() || !ecritLigne(*this, rs, r, true, &m_erreurEnregistrement)) {
                    if (m_erreurEnregistrement.isEmpty())
                        m_erreurEnregistrement = RaisonBase(rs.reason());
                    return false;
                }
                ecrite = true;
            }
        }
        // A new line, or one whose record is gone: it is stored anew rather than lost.
        if (!ecrite && !ajouteLigne(*this, *base, r, true, &m_erreurEnregistrement))
            return false;

        if (Grid1->TextMatrix(r, Vendu) != g.GlbNon && g.GlbArticleVenduAuto == 1) {
            const double montant = MontantLigne(r, Montant);
            const bool enTest = Grid1->TextMatrix(r, Test) == g.GlbOui;
            const int16_t jours = JoursLigne(r, NbreJours);
            if (!ArchiveArticleVendu(article, enTest ? 0 : montant, jours, enTest ? montant : 0))
                return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- sold article

bool Zaririon::ArchiveArticleVendu(const QString& NumArticle, double Montant, int16_t Jours, double MontantTest)
{
    const Globals& g = glb();
    auto base = OuvreBase(g.GlbBase);
    if (!base)
        return false;
    Recordset article(*base, Query(QStringLiteral("Select * from Article where numArticle = ?"), {NumArticle.trimmed()}));
    if (article.eof())
        return true;  // already gone from the fleet

    if (dialogs().MsgBox(TexteNumero(555) + NumArticle, vbYesNo + vbQuestion, QString()) != vbYes)
        return true;
    // The sale price is read as a typed amount ("12,50" is 12.50), asked again until it is one.
    const std::optional<double> prix =
        DemandeNombre(TexteNumero(556), QString(), QStringLiteral("0"), TexteNumero(556), FormesSaisie::Positif);
    if (!prix)
        return true;
    const QString remarque =
        dialogs().InputBox(TexteNumero(557), QString(), Text1->text() + QLatin1Char(' ') + text2->currentText());
    if (remarque.isEmpty())
        return true;

    // An empty counter counts as 0, so the line's days and amounts reach the sold article;
    // a counter another workstation raised meanwhile keeps its value.
    if ((article.field(ArticleF::JoursLoc).isNull() || article.field(ArticleF::Montantrap).isNull()
         || article.field(ArticleF::MontantTest).isNull())
        && !base->exec(QStringLiteral("UPDATE Article SET JoursLoc = COALESCE(JoursLoc, 0), "
                                      "Montantrap = COALESCE(Montantrap, 0), MontantTest = COALESCE(MontantTest, 0) "
                                      "WHERE Cle = ?"),
                       {article.fieldLong(ArticleF::Cle)})) {
        m_erreurEnregistrement = RaisonBase(base->reason());
        return false;
    }

    if (!m_baseArticleSave) {
        QString erreur;
        m_baseArticleSave = OuvreBase(g.GlbBaseDonneearticle, &erreur);
        if (!m_baseArticleSave) {
            m_erreurEnregistrement = erreur.isEmpty() ? g.GlbBaseDonneearticle : erreur;
            return false;
        }
        // Within a save the copy waits for the save's end, so that a later failure takes it back.
        if (m_enregistrementEnCours && !m_baseArticleSave->transaction()) {
            m_erreurEnregistrement = RaisonBase(m_baseArticleSave->reason());
            m_baseArticleSave.reset();
            return false;
        }
    }
    const ArticleSale vente{*prix, ::Date(), remarque};
    const ArticleMoveResult r = moveArticle(*base, *m_baseArticleSave, article.fieldLong(ArticleF::Cle), vente,
                                            ArticleTotalsAdded{Jours, Montant, MontantTest});
    if (!m_enregistrementEnCours)
        m_baseArticleSave.reset();
    if (r.status == ArticleMoveResult::CopyFailed) {
        m_erreurEnregistrement = r.error;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- open credits

std::optional<int32_t> Zaririon::RechercheCreditsClient(const QString& Nom, const QString& Prenom)
{
    (void)Prenom;  // sheets are found by the name alone
    auto base = OuvreBase(glb().GlbBasePret);
    if (!base)
        return 0;
    // Open sheets, not written off, with more than 3 centimes unpaid, whose name begins
    // with the contract's name (as the engine compares: letter case ignored).
    const QString debut = Nom.trimmed();
    Query q(QStringLiteral("Select cle, nom, prenom from PretClient where actif = -1 and "
                           "PerteDeb = 0 and (totalFrs - TotalAcompte) > .03"));
    // Only the names of this stretch of the names' index can begin with it: the sheets are
    // read from there, not all of them.
    if (const auto r = JetSql::likePrefixRange(debut + QLatin1Char('*')))
        q.where(QStringLiteral("nom >= ? AND nom < ?"), {r->first, r->second});
    Recordset rs(*base, q);
    QList<int32_t> cles;
    QString liste = TexteNumero(3084) + CR + CR + TexteNumero(3085);
    for (; !rs.eof(); rs.moveNext()) {
        const QString nom = rs.fieldText(PretClientF::Nom);
        if (nom.size() < debut.size() || JetSql::compareText(QStringView(nom).left(debut.size()), debut) != 0)
            continue;
        const int32_t cle = int32_t(rs.fieldLong(PretClientF::Cle));
        cles << cle;
        liste += CR + QString::number(cle) + QLatin1Char(' ') + nom + QLatin1Char(' ')
                 + rs.fieldText(PretClientF::Prenom);
    }
    if (cles.isEmpty())
        return 0;

    // Only a sheet of the list (or none) may go to the till: a mistyped number must not
    // load another client's sheet.
    for (;;) {
        const QString reponse = dialogs().InputBox(liste, TexteNumero(3086), QString::number(cles.last()));
        // Cancel (no answer) stops the save; "0" takes no sheet; an answer that is no sheet
        // number is told and asked again.
        if (reponse.trimmed().isEmpty())
            return std::nullopt;
        const FormeSaisie forme = FormesSaisie::Entre(FormesSaisie::Entier, 0, 2147483647);
        const std::optional<double> n = LitNombreSaisi(reponse, forme);
        if (!n) {
            dialogs().MsgBox(MessageNombre(reponse, TexteNumero(3086), forme), vbExclamation, TexteNumero(3086));
            continue;
        }
        const int32_t cle = int32_t(*n);
        if (cle == 0 || cles.contains(cle))
            return cle;
        dialogs().MsgBox(TexteNumero(744).arg(reponse.trimmed()),
                         vbExclamation, TexteNumero(3086));
    }
}

// ---------------------------------------------------------------- the two saves

namespace {

// What a save changes in the window and the shared variables before it knows whether it
// stores; put back when it fails.
struct EtatAvantEnregistrement {
    QString numClient;
    qint64 cleClient = 0;
    int32_t numFiche = 0;
    int32_t cleZaririon = 0;
    int32_t clePret = 0;
    int32_t cleEmploye = 0;
    int16_t typeAppel = 0;

    explicit EtatAvantEnregistrement(const Zaririon& w)
    {
        const Globals& g = glb();
        numClient = w.TextNumClient->text();
        cleClient = w.m_cleClient;
        numFiche = w.m_numFiche;
        cleZaririon = g.GlbCleZaririon;
        clePret = g.GlbClePret;
        cleEmploye = g.GlbCleEmploye;
        typeAppel = g.GlbTypeAppel;
    }
    void remet(Zaririon& w) const
    {
        Globals& g = glb();
        w.m_cleClient = cleClient;
        w.TextNumClient->setText(numClient);
        w.m_numFiche = numFiche;
        g.GlbCleZaririon = cleZaririon;
        g.GlbClePret = clePret;
        g.GlbCleEmploye = cleEmploye;
        g.GlbTypeAppel = typeAppel;
    }
};

// The hourglass while the save runs.
class Sablier {
public:
    explicit Sablier(QWidget* w) : m_w(w) { m_w->setCursor(Qt::WaitCursor); }
    ~Sablier() { m_w->unsetCursor(); }

private:
    QWidget* m_w;
};

// The seller named by the payment history when the window knows none: the user picks one
// from the seller list by its number. False when the answer names no entry.
bool demandeVendeur(const Zaririon& w, QString* vendeur)
{
    const QComboBox* liste = w.ComboVendeur;
    if (liste->count() == 0)
        return false;
    QString prompt = TexteNumero(3072) + CR + CR;
    for (int i = 0; i < liste->count(); ++i)
        prompt += QLatin1Char(' ') + QString::number(i) + QLatin1Char(' ') + liste->itemText(i) + CR;
    // Asked again until the answer is a number of the list: never seller 0 for a wrong answer.
    const std::optional<double> n = DemandeNombre(prompt, TexteNumero(3073), QStringLiteral("0"), TexteNumero(3073),
                                                  FormesSaisie::Entre(FormesSaisie::Entier, 0, liste->count() - 1));
    if (!n)
        return false;
    *vendeur = liste->itemText(int(*n));
    return true;
}

}  // namespace

namespace {

// The payment history row of a save, when the settings ask for one.
bool historiqueEncaissement(Zaririon& w, double d)
{
    const Globals& g = glb();
    if (g.GlbHistoriqueEnc != 1 || (d == 0 && g.GlbHistoriqueTotal != 1))
        return true;
    const QString typePaiement = w.Combo5->currentText();
    QString vendeur = g.GlbHistoriqueTotal == 1 ? g.GlbVendeurFiche : w.ComboVendeur->currentText();
    if (vendeur.size() < 3 && !demandeVendeur(w, &vendeur))
        return true;
    if (!w.EncaisseHistorique(d, vendeur, typePaiement, g.GlbCleZaririon)) {
        if (w.m_erreurEnregistrement.isEmpty())
            w.m_erreurEnregistrement = TexteNumero(550);
        return false;
    }
    return true;
}

// The payment booked at once into the cash journal, when the settings ask for it.
bool encaissementImmediat(Zaririon& w, double d)
{
    const Globals& g = glb();
    if (g.GlbOptionCaisse != 1 || g.GlbEncaisLocAuto != 2 || d == 0)
        return true;
    dialogs().MsgBox(TexteNumero(551), vbOKOnly);
    const bool saison = g.GlbTypeLoc == 1;
    const int pos = w.Combo5->currentIndex();
    const double pourcent = pos >= 0 && pos < w.ComboFraisCaisse->count() ? w.ComboFraisCaisse->itemData(pos).toDouble() : 0;
    return w.EncaisseQuittance(saison ? g.GlbZaririonSaison : g.GlbZaririonJournaliere, 0, 0, d, d,
                               d * pourcent / 100, w.Combo5->currentText(), saison ? 6 : 5);
}

// Whether the save hands the payment to the till, and with which credit sheet; false with
// the save marked cancelled when the clerk cancels the choice of the sheet.
bool caisseAMontrer(Zaririon& w, double d, bool& montrer)
{
    Globals& g = glb();
    montrer = false;
    if (g.GlbOptionCaisse != 1 || g.GlbEncaisLocAuto != 1 || !caisseDisponible())
        return true;
    if (!w.Text1->text().isEmpty() && !w.text2->currentText().isEmpty()) {
        const std::optional<int32_t> pret = w.RechercheCreditsClient(w.Text1->text(), w.text2->currentText());
        if (!pret) {
            w.m_enregistrementAnnule = true;
            return false;
        }
        g.GlbClePret = *pret;
        montrer = g.GlbClePret > 0;
    }
    montrer = montrer || d != 0;
    return true;
}

// Header fields that both saves write the same way.
void champsCommuns(Zaririon& w, Champs& c)
{
    using namespace ZaririonF;
    Globals& g = glb();
    g.GlbCleEmploye = ExtraitNumero(w.ComboEmploye->currentText());
    c(MontantNull, w.CheckLocMN->isChecked())(RezudazFlag, w.CheckRezudaz->isChecked())(Hotel, w.Text9->text())
        (ZaririonF::Employe, g.GlbCleEmploye);
    c(Nom, w.Text1->text())(Prenom, w.text2->currentText())(Adresse, w.Text3->text())(Adresse2, w.Text22->text())
        (Adresse3, w.Text23->text())(NumCarteCredit, MasqueCarte(w.TextCarteCredit->text()))
        (DateEcheance, w.TextEcheance->text());
}

void champsSuite(Zaririon& w, Champs& c, const QDate& du, const QDate& au)
{
    using namespace ZaririonF;
    c(Npa, w.Text4->text())(Localite, w.Text5->currentText())(Telephon, w.Text6->text())(Identite, w.Text7->text())
        (Pays, w.Combo1->currentText())(Categorie, w.Combo2->currentText())(DateD, du)(DateF, au);
}

void champsFamille(Zaririon& w, Champs& c)
{
    for (int i = 0; i < 4; ++i)
        c(ZaririonF::prenom(i + 1), w.PrenomInfo[i]->text());
    for (int i = 0; i < 4; ++i)
        c(ZaririonF::poids(i + 1), NombreCourant(w.Poids[i]));
    for (int i = 0; i < 4; ++i)
        c(ZaririonF::sem(i + 1), NombreCourant(w.Semelle[i]));
}

void champsPaiement(Zaririon& w, Champs& c)
{
    using namespace ZaririonF;
    c(NbreArtL, w.CompteArticles())(NbreArtR, w.CompteRendus())(Assurance, NombreCourant(w.Text11))
        (Rabais, NombreCourant(w.Text13))(Escompte, NombreCourant(w.Text12))(Encaissement, NombreCourant(w.Text14))
        (Commentaire, w.Text15->toPlainText());
}

// The period of the header; false, with the reason, when a box holds no date.
bool periode(const Zaririon& w, QDate* du, QDate* au, QString* erreur)
{
    if (dateTexte(w.MaskedEditDateD->Text(), du) && dateTexte(w.MaskedEditDateF->Text(), au))
        return true;
    *erreur = TexteNumero(805)
                  .arg(w.MaskedEditDateD->Text(), w.MaskedEditDateF->Text());
    return false;
}

}  // namespace

namespace {

// Runs the steps of a save in one transaction of the main database. The article database
// is joined to it for the save, so that a sold article leaves the one file and reaches the
// other in the same commit, whatever stops the program on the way.
template <class Etapes>
bool enTransaction(Zaririon& w, Database& base, Etapes etapes)
{
    w.m_erreurEnregistrement.clear();
    w.m_enregistrementAnnule = false;
    w.m_quittanceEnAttente = false;
    w.m_baseArticleSave.reset();
    const std::shared_ptr<Database> articles = OuvreBase(glb().GlbBaseDonneearticle, Silencieux);
    JointSave ensemble(base, {articles.get()});
    if (!ensemble.isActive()) {
        w.m_erreurEnregistrement = RaisonBase(ensemble.reason());
        return false;
    }
    w.m_enregistrementEnCours = true;
    bool ok = base.transaction();
    if (!ok)
        w.m_erreurEnregistrement = RaisonBase(base.reason());
    ok = ok && etapes();
    if (ok && w.m_baseArticleSave && !w.m_baseArticleSave->commit()) {
        w.m_erreurEnregistrement = RaisonBase(w.m_baseArticleSave->reason());
        ok = false;
    }
    if (ok && !base.commit()) {
        w.m_erreurEnregistrement = RaisonBase(base.reason());
        ok = false;
    }
    if (!ok) {
        if (w.m_baseArticleSave && w.m_baseArticleSave->inTransaction())
            w.m_baseArticleSave->rollback();
        if (base.inTransaction())
            base.rollback();
        w.m_quittanceEnAttente = false;
    }
    w.m_baseArticleSave.reset();
    w.m_enregistrementEnCours = false;
    return ok;
}

void montreEchec(const Zaririon& w)
{
    const QString raison = w.m_erreurEnregistrement.isEmpty() ? TexteNumero(695) : w.m_erreurEnregistrement;
    dialogs().MsgBox(TexteNumero(694) + CR + CR + raison,
                     vbCritical, TexteNumero(809));
}

// After the data is stored: the contract's print, the receipt and the drawer of a booked
// payment, then the till. True when the contract went to the printer; `quandImprimee` runs
// once the print system took it.
bool apresEnregistrement(Zaririon& w, bool montrerCaisse, const std::function<void()>& quandImprimee)
{
    bool imprime = false;
    if (w.m_imprimeApresEnregistrement || (w.m_questionImpression && w.m_questionImpression())) {
        w.m_numFiche = glb().GlbCleZaririon;
        w.LabelNumFiche->setText(QString::number(glb().GlbCleZaririon));
        imprime = w.ImprimeFiche(quandImprimee);
    }
    if (w.m_quittanceEnAttente) {
        w.m_quittanceEnAttente = false;
        w.ImprimeQuittance(w.m_quittance);
    }
    if (montrerCaisse) {
        glb().GlbTypeAppel = 1;
        principale().ouvre(QStringLiteral("Caisse"));
    }
    return imprime;
}

// The note that the contract is being printed comes only once the print system took it:
// after the save's other steps when it answered at once, else when its answer comes. After a
// print the print system refused, the clerk is told where the file is instead.
struct NoteImpression {
    bool prise = false;     // the print system took the contract
    bool finSauve = false;  // the save's steps are over
    static void dit()
    {
        dialogs().MsgBox(Enregistrement::texteLangue(QStringLiteral("MsgFicheCrsImp"),
                                                     QStringLiteral("Fiche en cours d'impression")),
                         vbInformation + vbOKOnly, QStringLiteral("Info"));
    }
};

// The end of a save: F9 closes the window, Shift+F9 leaves the closing to its caller and
// says the contract is being printed.
void termine(Zaririon& w, int16_t fin, const std::shared_ptr<NoteImpression>& note)
{
    note->finSauve = true;
    if (fin == 0)
        w.Unload();
    else if (note->prise)
        NoteImpression::dit();
}

}  // namespace

namespace {

// The frame both saves share: the journal snapshot, the live database, the window's state to
// put back on a failure, one transaction around the save's own steps, and what follows once
// the save is stored. The steps get the database, the amount cashed now and whether the
// till must be shown afterwards.
void enregistreAvec(Zaririon& w, int16_t& fin, int16_t modeHistorique,
                    const std::function<bool(Database&, double, bool&)>& etapes)
{
    Globals& g = glb();
    w.m_enregistrementReussi = false;
    if (w.archive())
        return;
    auto base = OuvreBase(g.GlbBase);
    if (!base)
        return;
    // A name longer than its field is refused before anything is written, never cut.
    if (const QString trop = w.TexteClientTropLong(*base); !trop.isEmpty()) {
        w.m_erreurEnregistrement = trop;
        montreEchec(w);
        return;
    }
    if (g.GlbSuiviLog == 1)
        w.EcritHistorique(modeHistorique);
    const EtatAvantEnregistrement avant(w);
    const double d = encaisseMaintenant(w);
    bool montrerCaisse = false;

    bool ok;
    {
        Sablier sablier(&w);
        ok = enTransaction(w, *base, [&] { return etapes(*base, d, montrerCaisse); });
    }
    if (!ok) {
        avant.remet(w);
        // Cancelled by the clerk: nothing is stored and the window stays as it was.
        if (!w.m_enregistrementAnnule)
            montreEchec(w);
        return;
    }
    w.LignesEffacees.clear();  // their records went with the save
    w.m_enregistrementReussi = true;
    auto note = std::make_shared<NoteImpression>();
    std::function<void()> quandImprimee;
    if (fin != 0)
        quandImprimee = [note] {
            note->prise = true;
            if (note->finSauve)
                NoteImpression::dit();
        };
    apresEnregistrement(w, montrerCaisse, quandImprimee);
    termine(w, fin, note);
}

}  // namespace

void Zaririon::EnregistreNouvelleFiche(int16_t& fin)
{
    enregistreAvec(*this, fin, 1, [&](Database& base, double d, bool& montrerCaisse) {
        Globals& g = glb();
        QDate du, au;
        if (!periode(*this, &du, &au, &m_erreurEnregistrement))
            return false;

        // Identity code: a client whose identity box holds one is recorded without a question.
        bool codeEnreg = false;
        for (int i = 1; i <= g.GlbNbreCodeEnreg && i < int(g.GlbCodeEnreg.size()); ++i)
            if (Text7->text() == g.GlbCodeEnreg[size_t(i)])
                codeEnreg = true;
        if (g.GlbClientRec == 1 && !Enregistrement::etapeClient(*this, codeEnreg))
            return false;

        Recordset rs(base, ajoutDans(ZaririonF::Table));
        if (!rs.isOpen() || !rs.addNew()) {
            m_erreurEnregistrement = RaisonBase(rs.reason());
            return false;
        }
        using namespace ZaririonF;
        Champs c(rs);
        champsCommuns(*this, c);
        c(Titre, ComboTitre->currentText())(NumClient, double(m_cleClient));
        champsSuite(*this, c, du, au);
        champsPaiement(*this, c);
        c(Email, TextEmail->text())(TypeLoc, !CheckTypeLoc->isChecked())(AEncaisse, m_totaux.reste)
            (PasArchiver, CheckPasArchiver->isChecked())(TypePaiement, Combo5->currentText())
            (Depot, NombreCourant(Text18))(Etatloc, false);
        champsFamille(*this, c);
        c(DateModification, ::Date());
        // With the key check the contract takes the first free key from the counter's
        // value up; otherwise the counter gives it.
        if (g.GlbControleCle == 1) {
            int32_t cle = int32_t(prochainCompteur(base));
            const int32_t libre = ControleCle(cle);
            if (libre > 0)
                c(Cle, libre);
        }
        if (!c.ok()) {
            m_erreurEnregistrement = c.erreur();
            return false;
        }
        if (!rs.update()) {
            m_erreurEnregistrement = RaisonBase(rs.reason());
            return false;
        }
        g.GlbCleZaririon = int32_t(rs.fieldLong(Cle));

        return historiqueEncaissement(*this, d) && EnregistreLignes()
               && [&] {
                      return caisseAMontrer(*this, d, montrerCaisse) && encaissementImmediat(*this, d);
                  }()
               && (g.GlbEncUnivers != 1 || d == 0 || EnregistreEncaissement(d));
    });
}

void Zaririon::EnregistreFiche(int16_t& fin)
{
    m_conflitEnregistrement = false;
    const auto etapes = [&](Database& base, double d, bool& montrerCaisse) {
        Globals& g = glb();
        using namespace ZaririonF;
        Recordset rs(base, Query(QStringLiteral("Select * from Zaririon where cle = ?"), {g.GlbCleZaririon}));
        if (rs.eof()) {
            m_erreurEnregistrement = rs.lastError().isEmpty()
                                         ? TexteNumero(790).arg(g.GlbCleZaririon)
                                         : RaisonBase(rs.reason());
            return false;
        }
        // Another workstation saved the contract since this window loaded it: nothing it
        // stored is written over. Read inside the save's transaction, so nobody else can
        // write between this check and the save.
        DataError change;
        if (!m_etatCharge.check(base, &change)) {
            m_conflitEnregistrement = change.code == DataCode::ChangedElsewhere;
            m_erreurEnregistrement = RaisonBase(change);
            return false;
        }
        QDate du, au;
        if (!periode(*this, &du, &au, &m_erreurEnregistrement))
            return false;
        if (g.GlbEncUnivers == 1 && d != 0 && !EnregistreEncaissement(d))
            return false;
        if (!historiqueEncaissement(*this, d))
            return false;
        if (!caisseAMontrer(*this, d, montrerCaisse))
            return false;

        Champs c(rs);
        rs.edit();
        champsCommuns(*this, c);
        champsSuite(*this, c, du, au);
        champsFamille(*this, c);
        c(DateModification, ::Date())(Email, TextEmail->text());
        champsPaiement(*this, c);
        c(TypeLoc, !CheckTypeLoc->isChecked())(AEncaisse, m_totaux.reste)
            (TypePaiement, Combo5->currentText())(Depot, NombreCourant(Text18))
            (PasArchiver, CheckPasArchiver->isChecked());
        if (!c.ok() || !rs.update()) {
            m_erreurEnregistrement = c.ok() ? RaisonBase(rs.reason()) : c.erreur();
            return false;
        }

        if (!encaissementImmediat(*this, d) || !EnregistreDetailLoc())
            return false;

        // The client, unless the till took the payment with the client's data.
        if (montrerCaisse)
            return true;
        const bool client = g.GlbEnrClientIdentite == 1 ? !Text7->text().isEmpty() : m_cleClient > 0;
        if (!client)
            return true;
        const qint64 avantClient = m_cleClient;
        if (!ModifieInfoClient())
            return false;
        // A client just added becomes the contract's client, so the next save updates it
        // instead of adding it again.
        if (m_cleClient != avantClient) {
            Recordset fiche(base, Query(QStringLiteral("Select * from Zaririon where cle = ?"), {g.GlbCleZaririon}));
            if (fiche.eof() || !fiche.edit() || !fiche.setField(NumClient, double(m_cleClient))
                || !fiche.update()) {
                m_erreurEnregistrement = RaisonBase(fiche.reason());
                return false;
            }
        }
        return true;
    };
    StoredState::Loaded apres = m_etatCharge;
    enregistreAvec(*this, fin, 0, [&](Database& base, double d, bool& montrerCaisse) {
        // What is stored once the save commits: the window's next save compares with it.
        return etapes(base, d, montrerCaisse)
               && [&] {
                      DataError pourquoi;
                      if (apres.reread(base, &pourquoi))
                          return true;
                      m_erreurEnregistrement = RaisonBase(pourquoi);
                      return false;
                  }();
    });
    if (m_enregistrementReussi)
        m_etatCharge = apres;
    // The clerk may take the contract as the other workstation left it.
    if (m_conflitEnregistrement && dialogs().MsgBox(TexteNumero(332), vbYesNo + vbQuestion, TexteNumero(809)) == vbYes)
        RechargeFiche();
}

void Zaririon::RechargeFiche()
{
    LignesEffacees.clear();
    ChargeFiche();
    ecritJoursSemaine();
    ChargePrenoms();
}
