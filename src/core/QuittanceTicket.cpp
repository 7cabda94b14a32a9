// The receipt on the ticket printer shared by the till and the contract's payment.
#include "core/QuittanceTicket.h"

#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cmath>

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
// Below this a receipt is no longer read at the counter.
constexpr double kTailleMin = 4;
constexpr int kPasMax = 30;

// The pitch of a printer-resident font named "N cpi" (N characters an inch); 0 for another.
int pasDe(const QString& nom)
{
    static const QRegularExpression cpi(QStringLiteral("^\\s*(\\d+)\\s*cpi\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = cpi.match(nom);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace

void Applique(const PrinterFont& police)
{
    Printer& p = printer();
    p.setFontName(police.name);
    p.setFontSize(police.size);
    p.setFontBold(police.bold);
    p.setFontItalic(police.italic);
    p.setFontUnderline(police.underline);
}

PrinterFont Ajustee(const PrinterFont& police, const QStringList& lignes)
{
    Printer& p = printer();
    const PrinterFont avant = p.font();
    const double largeur = p.ScaleWidth();
    PrinterFont f = police;
    auto plusLarge = [&] {
        Applique(f);
        double w = 0;
        for (const QString& l : lignes) {
            qsizetype n = l.size();
            while (n > 0 && l.at(n - 1).isSpace())
                --n;
            w = std::max(w, p.TextWidth(l.left(n)));
        }
        return w;
    };
    const double w = plusLarge();
    if (w > largeur && largeur > 0) {
        if (const int pas = pasDe(f.name); pas > 0) {
            // Characters of a pitch font are 1/N inch wide whatever the size.
            const int depart = std::min(kPasMax, std::max(pas + 1, int(std::ceil(pas * w / largeur))));
            for (int n = depart; n > pas && n <= kPasMax; ++n) {
                f.name = QString::number(n) + QStringLiteral(" cpi");
                if (plusLarge() <= largeur)
                    break;
            }
        } else if (f.size > kTailleMin) {
            // Widths grow with the size: start from the proportion, then half points down.
            f.size = std::max(kTailleMin, std::floor(police.size * largeur / w * 2) / 2);
            while (f.size > kTailleMin && plusLarge() > largeur)
                f.size = std::max(kTailleMin, f.size - 0.5);
        }
    }
    Applique(avant);
    return f;
}

void ImprimeALaLargeur(const QString& texte)
{
    Printer& p = printer();
    for (const QString& ligne : p.Wrap(texte, p.ScaleWidth()))
        p.Print(ligne);
}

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
    // A text of the shop or the customer, cut at blanks where the roll is narrower than it.
    auto libre = [&](const QString& texte) {
        ImprimeALaLargeur(texte);
        copie += texte + CR;
    };

    // The ticket's lines that carry its figures, laid out on 33 columns.
    auto prixPce = [](const Article& a) {
        const QString prix = QStringLiteral("Prix Pce : ") + a.prixPce;
        return QStringLiteral("   ") + prix + Blancs(30 - (prix.size() + a.total.size())) + a.total;
    };
    const QString nom = Fixe(g.GlbNomPlace, 25) + g.GlbMentionTest;
    const QString tva = QStringLiteral("TVA N° : ") + Fixe(g.GlbNumTVA, 20);
    const QString total = LigneMontant(QStringLiteral("Total      :"), c.total);
    QStringList chiffres{kTraits, tva, total};
    for (const Article& a : c.articles)
        chiffres << a.ligne.left(24) << prixPce(a);
    QString seule;
    if (c.ligneSeule) {
        const QString& m = c.ligneSeule->montant;
        seule = c.ligneSeule->ligne.left(24) + Blancs(9 - m.trimmed().size()) + m;
        chiffres << seule;
    }
    QString net, deduction, recu, rendu;
    if (c.deduction && g.GlbTotalDeduction == 1) {
        net = LigneMontant(QStringLiteral("Total net : "), c.deduction->totalNet);
        deduction = LigneMontant(QStringLiteral("-Déduction: "), c.deduction->rabais);
        chiffres << net << deduction;
    }
    if (c.rendu) {
        recu = LigneMontant(QStringLiteral("Total recu :"), c.rendu->recu);
        rendu = LigneMontant(QStringLiteral("Total rend.:"), c.rendu->rendu);
        chiffres << recu << rendu;
    }

    // The till prints in the ticket's fonts at the shop's size; the contract's payment in the
    // font the printer has. On a narrow roll both become as small as the figures need.
    PrinterFont voulue = p.font();
    if (c.policesTicket && g.GlbFontCaisseSize > 0)
        voulue.size = g.GlbFontCaisseSize;
    PrinterFont grande = voulue;
    PrinterFont ticket = voulue;
    ticket.bold = false;
    if (c.policesTicket) {
        grande.name = g.GlbPoliceTicketBig;
        ticket.name = g.GlbPoliceTicket;
    }
    grande = Ajustee(grande, {nom});
    ticket = Ajustee(ticket, chiffres);

    // Head
    copie.clear();
    Applique(grande);
    simple(nom);
    p.setFontBold(false);
    simple(QString());
    Applique(ticket);
    libre(g.GlbEmail);
    libre(g.GlbTelephone);
    ligne(QString(), QStringLiteral(" "));
    const QString lieu = g.GlbLieu + QStringLiteral(", le ") + ::Date().toString(QStringLiteral("dd.MM.yyyy")) +
                         QLatin1Char(' ') + ::Time().toString(QStringLiteral("hh.mm.ss"));
    libre(lieu);
    p.Print();
    simple(QStringLiteral("Quittance"));
    if (!c.client.isEmpty()) {
        simple(QString());
        libre(c.client);
        if (c.facture)
            simple(QStringLiteral("Facture : ") + *c.facture);
        simple(QString());
    }
    ligne(tva + CR, tva);
    simple(kTraits);

    // Articles
    int compteur = 0;
    for (const Article& a : c.articles) {
        if (++compteur > kArticlesParDocument) {
            p.EndDoc();
            compteur = 0;
            pause()(kPauseMs);
            Applique(ticket);
        }
        simple(a.ligne.left(24));
        if (!a.description.isEmpty()) {
            const QString retrait = QStringLiteral("   ");
            for (const QString& morceau : p.Wrap(a.description, p.ScaleWidth() - p.TextWidth(retrait)))
                p.Print(retrait + morceau);
        }
        simple(prixPce(a));
    }
    if (c.ligneSeule)
        simple(seule);

    // Totals
    Applique(ticket);
    if (!net.isEmpty()) {
        simple(kSousTotal);
        ligne(CR + net, net);
        simple(deduction);
    }
    simple(kSousTotal);
    ligne(CR + total, CR + total);
    simple(kDouble);
    if (c.rendu) {
        simple(QString());
        simple(recu);
        simple(rendu);
    }
    const QString paiement = QStringLiteral("Paiement : ") + c.paiement;
    p.Print();
    ImprimeALaLargeur(paiement);
    p.Print();
    copie += CR + paiement + CR + CR;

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
