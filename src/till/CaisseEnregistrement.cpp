// Posting a sale: the cash-journal rows, the closing of a loaded credit sheet, the customer
// and the till customer row, the stock decrement with its export records, all stored
// together or not at all; then the receipt with the cash drawer, and the warning that the
// customer still has an open rental.
#include "till/Caisse.h"

#include <cmath>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtEndian>

#include "core/FCT.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/SheetTables.h"
#include "data/tables/TillTables.h"
#include "core/RaisonFichier.h"
#include "platform/Clock.h"
#include "platform/FileWrite.h"
#include "platform/SharedFile.h"
#include "platform/Dialogs.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"
#include "till/CaisseFormat.h"

namespace {

const QChar CR(13);

QString fixe20(const QString& texte) { return texte.leftJustified(20, QLatin1Char(' '), true); }

// Writes the fields of a record being added or edited; remembers the first refusal.
struct Ecriture {
    Recordset& rs;
    bool ok = true;
    Ecriture& operator()(const QString& champ, const QVariant& valeur)
    {
        if (ok && !rs.setField(champ, valeur))
            ok = false;
        return *this;
    }
};

// A line of the sale as its text shows it, whole pieces and percent, amounts to the cent
// (halves away from zero): the journal and the stock record what the receipt printed.
struct LigneAffichee {
    double quantite, prix, rabaisPc, total;
    explicit LigneAffichee(const LigneVente& l)
        : quantite(arrondi(l.quantite, 0)), prix(arrondi(l.prix, 2)), rabaisPc(arrondi(l.rabaisPc, 0)),
          total(arrondi(l.total, 2))
    {
    }
    static double arrondi(double valeur, int decimales)
    {
        const double echelle = std::pow(10.0, decimales);
        const double r = std::floor(std::fabs(valeur) * echelle + 0.5 + 1e-9) / echelle;
        return valeur < 0 ? -r : r;
    }
};

// The digits of a stock key (shop, article, size), as the code typed or scanned holds them;
// a line without a stock key (a blank) has none.
double numeroStock(const QString& Chiffres)
{
    return LitNombreSaisi(Chiffres.trimmed(), FormesSaisie::Entier).value_or(0);
}

}  // namespace

// ---------------------------------------------------------------- "&Enregistrer"

void Caisse::Command2_Click()
{
    if (!ControleMontants())
        return;
    if (m_marques.clePret != 0) {
        // Settling a credit sheet: the turnover is raised only once the settling is agreed,
        // and in the settling's own commit, so that a failed settling followed by a retry
        // counts the sheet once.
        if (dialogs().MsgBox(TexteNumero(532), vbYesNo + vbQuestion, TexteNumero(3486)) != vbYes)
            return;
        m_ajouteCA = !Text1->text().isEmpty() || !Text2->text().isEmpty();
        SoldeFichedeCredit();
        m_ajouteCA = false;
        return;
    }
    m_ajouteCA = !Text1->text().isEmpty() || !Text2->text().isEmpty();
    EnregistreVente(1, QStringLiteral("0"), 1, 1);
    m_ajouteCA = false;
}

// ---------------------------------------------------------------- posting

bool Caisse::EnregistreVente(int16_t Mode, const QString& Acompte, int16_t Drapeau, int16_t Fermer)
{
    Globals& g = glb();
    if (!ControleMontants())
        return false;
    m_ticketVoulu = QuestionTicket();
    if (NombreLignes() == 0) {
        dialogs().MsgBox(TexteNumero(58), vbCritical, TexteNumero(710));
        RetourImprimanteNormale();
        return false;
    }
    // The sale as the till holds it, its lines and totals as numbers: what is posted.
    const Vente v = vente();

    auto base = OuvreBase(g.GlbBase, TexteNumero(710));
    if (!base)
        return false;
    const int32_t cleFiche = v.cleFiche;
    const bool toutesLignes = Mode == 1 || m_soldeFiche;
    const bool fermeFiche = toutesLignes && cleFiche > 0;
    std::shared_ptr<Database> basePret;
    if ((fermeFiche || m_ficheJointe) && !(basePret = OuvreBase(g.GlbBasePret, TexteNumero(710))))
        return false;
    QList<int> lignesStock;
    if (toutesLignes)
        for (int i = 0; i < v.lignes.size(); ++i)
            if (v.lignes[i].stock.trimmed().size() > 5)
                lignesStock << i;
    std::shared_ptr<Database> baseStock;
    if (!lignesStock.isEmpty() && !(baseStock = OuvreBase(g.GlbBaseDonneeStock, TexteNumero(710))))
        return false;

    // Everything the sale changes is stored together: a refusal anywhere undoes it all,
    // and the sale, the closed sheet and the stock reach their files in one commit (no
    // stock lowered without its sale, whatever stops the program on the way).
    const QString echecVente = m_ficheJointe ? m_ficheJointe->echec
                               : m_soldeFiche ? TexteNumero(330)
                                              : TexteNumero(693);
    JointSave ensemble(*base, {basePret.get(), baseStock.get()});
    if (!ensemble.isActive()) {
        dialogs().MsgBox(echecVente + CR + CR + RaisonBase(ensemble.reason()),
                         vbCritical, TexteNumero(710));
        return false;
    }
    Transaction tBase(*base);
    std::unique_ptr<Transaction> tPret = basePret ? std::make_unique<Transaction>(*basePret) : nullptr;
    std::unique_ptr<Transaction> tStock = baseStock ? std::make_unique<Transaction>(*baseStock) : nullptr;
    const QString caAvant = TextCAClient->text();
    const QString numClientAvant = TextNumClient->text();
    const int32_t numeroClientAvant = NumeroClient();
    const StoredState::Loaded clientAvant = m_clientCharge;
    const qint64 cleClientAvant = m_cleClientCharge;
    m_conflitClient = DataError();
    QString erreur;
    auto echec = [&](const QString& raison) {
        erreur = raison.isEmpty() ? TexteNumero(695) : raison;
        return false;
    };

    auto ecrit = [&]() -> bool {
        if (fermeFiche) {
            QString raison;
            if (!FicheInchangee(*basePret, cleFiche, &raison))
                return echec(raison);
            Recordset rs(*basePret, Query(QStringLiteral("Select actif from PretClient where cle = ?"), {cleFiche}));
            if (!rs.isOpen())
                return echec(RaisonBase(rs.reason()));
            if (!rs.eof() && !(rs.edit() && rs.setField(PretClientF::Actif, 0) && rs.update()))
                return echec(RaisonBase(rs.reason()));
        }
        if ((Mode == 1 || m_soldeFiche) && m_ajouteCA) {
            // The client's data as the till shows it, then the sale added to the turnover
            // as stored now: a raise by another till meanwhile is kept.
            if (!EditAddClient(NumeroClient() > 0 ? 1 : 2) || !AjouteCAClient(*base, v.totalAEncaisser))
                return echec(m_erreurClient);
        }

        const double pourcent = m_marques.pourcentFrais;
        const QString paiement = v.paiement.left(50);
        const qsizetype premiere = Mode == 1 ? 0 : v.lignes.size() - 1;
        for (qsizetype i = premiere; i < v.lignes.size(); ++i) {
            const LigneVente& l = v.lignes[i];
            const LigneAffichee n(l);
            Recordset rs(*base, Query(QStringLiteral("Select * from Caisse where 0 = 1")));
            if (!rs.isOpen() || !rs.addNew())
                return echec(RaisonBase(rs.reason()));
            namespace F = CaisseF;
            Ecriture e{rs};
            e(F::Date, ::Date())(F::Heure, ::Now())(F::NumMagasin, fixe20(g.GlbNumStock))
                (F::NumCaisse, fixe20(g.GlbNumCaisse))(F::TypePaiement, paiement)
                (F::Encaissementtotal, v.totalAEncaisser)
                (F::nbrePce, n.quantite)(F::Rayon, l.rubrique)(F::PrixPce, n.prix)(F::RabaisPourcent, n.rabaisPc)
                (F::RabaisFr, Arrondi20(n.prix * n.quantite * n.rabaisPc / 100))(F::PrixtotalPce, n.total)
                (F::FraisCaisse, n.total * pourcent / 100)(F::Drapeau, Drapeau)
                (F::TypeRayon, l.typeRayon)(F::NumArtStock, numeroStock(Mode == 1 ? l.stock.right(10) : l.stock));
            if (!e.ok || !rs.update())
                return echec(RaisonBase(rs.reason()));
        }

        m_exportsEnAttente.clear();
        m_exportsDifferes = true;
        for (int i : lignesStock) {
            const LigneAffichee n(v.lignes[i]);
            const QString cle = v.lignes[i].stock.trimmed();
            const bool ok = MajStockVente(int16_t(numeroStock(cle.left(1))), int32_t(numeroStock(cle.mid(1, 9))),
                                          int32_t(numeroStock(cle.mid(10, 2))), n.total, CInt16(n.quantite)) == 0;
            if (!ok) {
                m_exportsDifferes = false;
                return echec(m_erreurStock);
            }
        }
        m_exportsDifferes = false;

        const ClientVente& c = v.client;
        if (Mode == 1 && !c.nom.isEmpty() && !c.prenom.isEmpty()) {
            Recordset rs(*base, Query(QStringLiteral("Select * from CaisseClient where 0 = 1")));
            if (!rs.isOpen() || !rs.addNew())
                return echec(RaisonBase(rs.reason()));
            namespace C = CaisseClientF;
            Ecriture e{rs};
            e(C::Titre, c.titre.left(25))(C::Nom, c.nom.left(25))(C::Prenom, c.prenom.left(25))
                (C::Adresse, c.adresse1.left(25))(C::Adresse2, c.adresse2.left(25))(C::Adresse3, c.adresse3.left(25))
                (C::Npa, c.npa.left(7))(C::Localite, c.localite.left(25))(C::Telephone, c.telephone.left(15))
                (C::Identite, c.identite.left(25))(C::Pays, c.pays.left(25))(C::Date, ::Date())(C::Heure, ::Now())
                (C::NumCarteCredit, v.carte)(C::DateEcheance, v.echeance)
                (C::TypePaiement, paiement)(C::Encaissementtotal, Arrondi20(v.totalAEncaisser));
            if (!e.ok || !rs.update())
                return echec(RaisonBase(rs.reason()));
        }
        if (m_ficheJointe) {
            QString raison;
            if (!m_ficheJointe->ecrit(*basePret, raison))
                return echec(raison);
        }
        if (tStock && !tStock->commit())
            return echec(RaisonBase(baseStock->reason()));
        if (tPret && !tPret->commit())
            return echec(RaisonBase(basePret->reason()));
        if (!tBase.commit())
            return echec(RaisonBase(base->reason()));
        return true;
    };

    if (!ecrit()) {
        if (tStock)
            tStock->rollback();
        if (tPret)
            tPret->rollback();
        tBase.rollback();
        m_exportsEnAttente.clear();
        TextCAClient->setText(caAvant);
        EcritNumClient(numClientAvant, numeroClientAvant);
        m_clientCharge = clientAvant;
        m_cleClientCharge = cleClientAvant;
        if (!m_conflitClient.isNull()) {
            if (DemandeRecharge(m_conflitClient, TexteNumero(710), echecVente))
                RechargeClient();
            return false;
        }
        dialogs().MsgBox(echecVente + CR + CR + erreur, vbCritical, TexteNumero(710));
        return false;
    }

    // The day's export file follows the stored decrements.
    const QList<ExportStock> exports = m_exportsEnAttente;
    m_exportsEnAttente.clear();
    // A file that cannot be written has been said once: the sale itself is stored.
    AjouteExportsStock(exports);

    // Receipt and drawer once the sale is stored for good.
    ChoisitImprimanteTicket();
    OuvreTiroir();
    if (m_ticketVoulu)
        ImprimeTicket(Mode, Acompte);
    RetourImprimanteNormale();

    if (Mode == 1) {
        controleZaririon();
        if (Fermer == 1)
            Unload();
    }
    return true;
}

// ---------------------------------------------------------------- open rentals

void Caisse::controleZaririon()
{
    if (glb().GlbTypeAppel == 1)
        return;
    if (Text1->text().isEmpty() || Text2->text().isEmpty())
        return;
    auto base = OuvreBase(glb().GlbBase, TexteNumero(710));
    if (!base)
        return;
    Recordset rs(*base, Query(QStringLiteral("Select Nom, Prenom, AEncaisse from Zaririon where Nom = ? and "
                                             "Prenom = ? and (AEncaisse > 0 or NbreArtL <> NbreArtR)"),
                              {Text1->text(), Text2->text()}));
    if (!rs.isOpen() || rs.eof())
        return;
    dialogs().MsgBox(TexteNumero(3092) +
                         CR + CR + rs.fieldText(QStringLiteral("Nom")) + QLatin1Char(' ') +
                         rs.fieldText(QStringLiteral("Prenom")) + CR,
                     vbInformation, TexteNumero(3643));
}

// ---------------------------------------------------------------- stock

int16_t Caisse::MajStockVente(int16_t Magasin, int32_t Article, int32_t Taille, double Total, int16_t Quantite)
{
    m_erreurStock.clear();
    const QString jour = ::Date().toString(QStringLiteral("dd.MM.yyyy"));
    QList<ExportStock> pieces;
    for (int i = 1; i <= Quantite; ++i)
        pieces.append({jour, Magasin, Article, Taille});
    if (m_exportsDifferes)
        m_exportsEnAttente.append(pieces);
    else
        AjouteExportsStock(pieces);

    auto base = OuvreBase(glb().GlbBaseDonneeStock, &m_erreurStock);
    if (!base)
        return -1;
    // The counters move from what is stored at the sale's commit (another till may have
    // sold the same article meanwhile): the stock down, the quantity sold up and the
    // average price over both; a Null count stays Null. An article gone from the stock since
    // its line was entered has no counters to move.
    if (!base->exec(QStringLiteral(
                        "UPDATE Stock SET Stock1 = Stock1 - ?, QuantiteVendue = COALESCE(QuantiteVendue, 0) + ?, "
                        "PrixMoyenVente = CASE WHEN COALESCE(QuantiteVendue, 0) + ? <= 0 THEN 0 ELSE "
                        "(COALESCE(PrixMoyenVente, 0) * COALESCE(QuantiteVendue, 0) + ?) / (COALESCE(QuantiteVendue, 0) + ?) END "
                        "WHERE rowid = (SELECT rowid FROM Stock WHERE numero = ? ORDER BY rowid LIMIT 1)"),
                    {Quantite, Quantite, Quantite, Total, Quantite, Article})) {
        m_erreurStock = RaisonBase(base->reason());
        return -1;
    }
    Recordset rs(*base, Query(QStringLiteral("Select Taille, Stock, mag1, mag2, mag3, QV from DetailStock where "
                                             "proprietaire = ? and NoTaille = ? and numMagasin = ?"),
                              {Article, Taille, Magasin}));
    if (!rs.isOpen()) {
        m_erreurStock = RaisonBase(rs.reason());
        return -1;
    }
    if (rs.eof())
        return 0;
    namespace D = DetailStockF;
    QString compteur;
    if (rs.fieldDouble(D::Stock) > 0)
        compteur = D::Stock;
    else
        for (const QString& m : {D::mag1, D::mag2, D::mag3})
            if (rs.fieldDouble(m) > 0) {
                compteur = m;
                break;
            }
    if (compteur.isEmpty())
        return 0;
    if (!base->exec(QStringLiteral("UPDATE DetailStock SET %1 = %1 - ?, QV = QV + ? WHERE rowid = (SELECT rowid FROM "
                                   "DetailStock WHERE proprietaire = ? AND NoTaille = ? AND numMagasin = ? "
                                   "ORDER BY rowid LIMIT 1)")
                        .arg(compteur),
                    {Quantite, Quantite, Article, Taille, Magasin})) {
        m_erreurStock = RaisonBase(base->reason());
        return -1;
    }
    return 0;
}

int16_t Caisse::AjouteExportStock(const QString& Jour, int16_t Magasin, int32_t Article, int32_t Taille)
{
    return AjouteExportsStock({{Jour, Magasin, Article, Taille}});
}

int16_t Caisse::AjouteExportsStock(const QList<ExportStock>& Exports)
{
    // The records of one day go into the day's file together.
    for (qsizetype debut = 0; debut < Exports.size();) {
        const QString jour = Exports[debut].jour;
        qsizetype fin = debut;
        while (fin < Exports.size() && Exports[fin].jour == jour)
            ++fin;
        const QString fichier =
            glb().GlbEmplacementProgramme + QStringLiteral("\\Importe\\VtStockFN") + jour + QStringLiteral(".lst");
        const QString chemin = WinPath::toLocal(fichier);
        if (chemin.isEmpty())
            return 0;
        // Every till of the shop adds to the same day's file, which the stock system reads as
        // one: the records are added to the file as it stands now, under its lock, so a sale
        // of another workstation in between is kept; the whole is written through the one
        // routine, so a full disk keeps the file as it was instead of a header counting a
        // lost record.
        bool abime = false;
        const SharedFile::Merge ajout{chemin, [&](const QByteArray* maintenant, QByteArray* sortie) {
            QByteArray contenu = maintenant ? *maintenant : QByteArray();
            const QByteArray entete = contenu.size() < 12 ? QByteArray(12, '\0') : contenu.left(12);
            qint32 N = qFromLittleEndian<qint32>(entete.constData() + 2);
            if (N == 0)
                N = 1;
            // A count no day reaches is a damaged header: nothing is written over it.
            constexpr qint32 kRecordsMax = 1 << 22;
            if (N < 1 || N > kRecordsMax - (fin - debut)) {
                abime = true;
                return false;
            }
            for (qsizetype i = debut; i < fin; ++i) {
                const ExportStock& x = Exports[i];
                N = N + 1;
                QByteArray r(12, '\0');
                qToLittleEndian<qint16>(x.magasin, r.data());
                qToLittleEndian<qint32>(x.article, r.data() + 2);
                qToLittleEndian<qint32>(x.taille, r.data() + 6);
                // Records between the end of the file and record N (a header ahead of the
                // file) stay zero.
                const qsizetype place = qsizetype(N - 1) * 12;
                if (contenu.size() < place + 12)
                    contenu.append(QByteArray(place + 12 - contenu.size(), '\0'));
                contenu.replace(place, 12, r);
            }
            QByteArray h(12, '\0');
            qToLittleEndian<qint32>(N, h.data() + 2);
            h[10] = entete[10];
            h[11] = entete[11];
            contenu.replace(0, 12, h);
            *sortie = contenu;
            return true;
        }};
        FileWrite::Failure echec;
        if (!SharedFile::mergeFiles({ajout}, &echec)) {
            if (abime)
                echec = FileWrite::fromErrno(EINVAL, chemin);
            dialogs().MsgBox(TexteFichierNonEcrit(fichier, echec), vbCritical, TexteNumero(710));
            return -1;
        }
        debut = fin;
    }
    return 0;
}
