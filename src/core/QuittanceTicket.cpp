// The receipt on the ticket printer shared by the till and the contract's payment.
#include "core/QuittanceTicket.h"

#include <QThread>

#include "platform/Clock.h"
#include "platform/Printer.h"
#include "core/FCT.h"
#include "core/Globals.h"

namespace QuittanceTicket {

namespace {

const QChar CR(13);
// The ticket is 33 characters wide; the amounts end in its last column.
const QString kTraits(33, QLatin1Char('-'));
const QString kSousTotal = QString(20, QLatin1Char(' ')) + QString(13, QLatin1Char('-'));
const QString kDouble = QString(20, QLatin1Char(' ')) + QString(13, QLatin1Char('='));
// The ticket printer's buffer: a new document after this many articles, once it has had
// the time to print them.
constexpr int kArticlesParDocument = 20;
constexpr int kPauseMs = 5184;

}  // namespace

std::function<void(int)>& pause()
{
    // Nothing else runs meanwhile: the sale is stored, the clerk waits for the ticket.
    static std::function<void(int)> p = [](int ms) { QThread::msleep(ulong(ms)); };
    return p;
}

QString LigneMontant(const QString& Libelle, const QString& Montant)
{
    const QString m = Montant.trimmed();
    return Libelle + Blancs(21 - m.size()) + Montant;
}

void ChoisitImprimante()
{
    const Globals& g = glb();
    EcritImprimanteDefaut(g.GlbImprimanteCaisse);
    ::ChoisitImprimante(g.GlbImprimanteCaisse);
    Printer& p = printer();
    if (!g.GlbPoliceTicket.isEmpty() && g.GlbOuvertureCaisse == 1)
        p.setFontName(g.GlbPoliceTicket);
    if (g.GlbOuvertureCaisse == 1)
        p.setOrientation(vbPRORPortrait);
}

void OuvreTiroir(const QString& policeApres, bool quittanceSuit)
{
    if (glb().GlbOuvertureCaisse == 1)
        ImpulsionTiroir(policeApres);
    if (!quittanceSuit)
        printer().EndDoc();
}

void RetourImprimanteNormale()
{
    const Globals& g = glb();
    EcritImprimanteDefaut(g.GlbImprimanteLoc);
    ::ChoisitImprimante(g.GlbImprimanteLoc);
}

void Imprime(const Contenu& c)
{
    const Globals& g = glb();
    Printer& p = printer();
    QString& copie = glb().GlbDernierTicket;
    auto ligne = [&](const QString& imprime, const QString& garde) {
        p.Print(imprime);
        copie += garde + CR;
    };
    auto simple = [&](const QString& texte) { ligne(texte, texte); };
    auto taille = [&] {
        if (c.policesTicket && g.GlbFontCaisseSize > 0)
            p.setFontSize(g.GlbFontCaisseSize);
    };

    // Head
    copie.clear();
    if (c.policesTicket) {
        taille();
        p.setFontName(g.GlbPoliceTicketBig);
    }
    simple(Fixe(g.GlbNomPlace, 25) + g.GlbMentionTest);
    p.setFontBold(false);
    simple(QString());
    if (c.policesTicket)
        p.setFontName(g.GlbPoliceTicket);
    simple(g.GlbEmail);
    simple(g.GlbTelephone);
    ligne(QString(), QStringLiteral(" "));
    const QString lieu = g.GlbLieu + QStringLiteral(", le ") + ::Date().toString(QStringLiteral("dd.MM.yyyy")) +
                         QLatin1Char(' ') + ::Time().toString(QStringLiteral("hh.mm.ss"));
    ligne(lieu + CR, lieu);
    simple(QStringLiteral("Quittance"));
    if (!c.client.isEmpty()) {
        simple(QString());
        simple(c.client);
        if (c.facture)
            simple(QStringLiteral("Facture : ") + *c.facture);
        simple(QString());
    }
    const QString tva = QStringLiteral("TVA N° : ") + Fixe(g.GlbNumTVA, 20);
    ligne(tva + CR, tva);
    simple(kTraits);

    // Articles
    int compteur = 0;
    for (const Article& a : c.articles) {
        if (++compteur > kArticlesParDocument) {
            p.EndDoc();
            taille();
            compteur = 0;
            pause()(kPauseMs);
            p.setFontName(g.GlbPoliceTicket);
        }
        simple(a.ligne.left(24));
        if (!a.description.isEmpty())
            p.Print(QStringLiteral("   ") + a.description);
        const QString prix = QStringLiteral("Prix Pce : ") + a.prixPce;
        simple(QStringLiteral("   ") + prix + Blancs(30 - (prix.size() + a.total.size())) + a.total);
    }
    if (c.ligneSeule) {
        const QString& m = c.ligneSeule->montant;
        simple(c.ligneSeule->ligne.left(24) + Blancs(9 - m.trimmed().size()) + m);
    }

    // Totals
    taille();
    if (c.deduction && g.GlbTotalDeduction == 1) {
        simple(kSousTotal);
        const QString net = LigneMontant(QStringLiteral("Total net : "), c.deduction->totalNet);
        ligne(CR + net, net);
        simple(LigneMontant(QStringLiteral("-Déduction: "), c.deduction->rabais));
    }
    simple(kSousTotal);
    const QString total = LigneMontant(QStringLiteral("Total      :"), c.total);
    ligne(CR + total, CR + total);
    simple(kDouble);
    if (c.rendu) {
        simple(QString());
        simple(LigneMontant(QStringLiteral("Total recu :"), c.rendu->recu));
        simple(LigneMontant(QStringLiteral("Total rend.:"), c.rendu->rendu));
    }
    const QString paiement = QStringLiteral("Paiement : ") + c.paiement;
    ligne(CR + paiement + CR, CR + paiement + CR);

    // Footer
    const QString message = Fixe(g.GlbMsgCaisse, 20);
    const QString fin = message + CR + QLatin1Char(' ') + CR + QLatin1Char(' ') + CR;
    p.Print(fin);
    copie += fin;
    if (c.copieLigneVideFinale)
        copie += CR;
    p.EndDoc();
}

}  // namespace QuittanceTicket
