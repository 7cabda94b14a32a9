#include "reports/ResultatCaisse.h"
#include <cstdlib>

#include <QDate>
#include <QStringList>
#include <QVariant>

#include "data/FormesSql.h"
#include "data/tables/TillTables.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "core/FichierExport.h"
#include "platform/Printer.h"
#include "reports/ResultatsCommun.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

using namespace Resultats;

namespace {

const QString kFichierResultat = QStringLiteral("c:\\userdat\\magasin\\zaririon\\Resultat caisse.txt");
const QString CR = QStringLiteral("\r");
const QString TAB = QStringLiteral("\t");

// Which journal rows the result covers.
struct Selection {
    bool toutesCaisses = true;
    double numeroCaisse = 0;
    bool periode = false;
    int debut = 0;  // the day, or the first day of the period
    int fin = 0;    // the end of the period
};

// The journal rows of the selection, gift vouchers left out. The till number is kept
// blank-padded to its 20 characters: it is compared by the number it holds.
Query requete(const QString& colonnes, const Selection& s, const QString& groupe)
{
    using namespace CaisseF;
    Query q(QStringLiteral("SELECT ") + colonnes + QStringLiteral(" FROM ") + Table);
    q.where(TypePaiement + QStringLiteral(" <> ?"), {QStringLiteral("Bon Cadeau")});
    if (!s.toutesCaisses)
        q.where(QStringLiteral("Trim(%1) <> '' AND %2 = ?").arg(NumCaisse, FormesSql::nombreEnTete(NumCaisse)),
                {s.numeroCaisse});
    // A period of more than a month is read in department order from the index that holds
    // every figure, rather than by day and sorted: the "+" keeps the engine off the day
    // index. A day or a short period is read by its days.
    if (s.periode)
        q.whereBetween(std::abs(s.fin - s.debut) > 31 ? QStringLiteral("+") + CaisseF::Date : CaisseF::Date, s.debut,
                       s.fin);
    else
        q.where(CaisseF::Date + QStringLiteral(" = ?"), {s.debut});
    q.append(QStringLiteral(" GROUP BY ") + groupe);
    return q;
}


// The three outputs of one run: the printed report (only when asked), the text file
// (only when printing) and the clipboard text (always).
class Rapport {
public:
    // `ligneImprimee` heads the paper; the file keeps `ligneDate`, its own form.
    // `ligneCaisse` names the till the paper covers, or all of them.
    Rapport(bool imprime, const QString& ligneDate, const QString& ligneDatePresse, const QString& ligneImprimee,
            const QString& ligneCaisse)
        : m_imprime(imprime), m_ligneDate(ligneDate), m_ligneDatePresse(ligneDatePresse), m_ligneImprimee(ligneImprimee),
          m_ligneCaisse(ligneCaisse)
    {
        const Globals& g = glb();
        m_titre = g.GlbNomPlace.leftJustified(25, QLatin1Char(' '), true) + g.GlbMentionTest;
    }

    void enteteRayons()
    {
        if (m_imprime) {
            Printer& p = printer();
            p.setFontSize(25);
            p.Print(m_titre);
            p.setFontSize(12);
            p.Print(m_ligneImprimee);
            // The shop's machines each have their till: a paper of one till says which.
            p.Print(m_ligneCaisse);
            p.setFontSize(10);
            p.Print(CR + TexteNumero(131) + CR);
            // The column headings stand by the width of the French words in every language.
            const double y = p.CurrentY();
            p.setCurrentX(finColonne(40) - p.TextWidth(QStringLiteral("Rabais")));
            p.Print(TexteNumero(133), false);
            p.setCurrentY(y);
            p.setCurrentX(finColonne(60) - p.TextWidth(QStringLiteral("Encaissé")));
            p.Print(TexteNumero(134));
            p.Print();
            p.setFontSize(8);
            m_fichier.ligne({m_titre});
            m_fichier.ligne({m_ligneDate});
        }
        m_presse << m_titre << m_ligneDatePresse << TexteNumero(131)
                 << TexteNumero(132) + TAB + TexteNumero(133) + TAB + TexteNumero(134);
    }

    void ligneRayon(const QVariant& montant, const QString& rayon, double pieces, int typeRayon, double rabais,
                    bool premiere)
    {
        const double mnt = NombreOuZero(montant);
        if (m_imprime) {
            Printer& p = printer();
            p.setFontBold(!p.FontBold());
            double y = p.CurrentY();
            if (typeRayon != m_typeGroupe) {
                p.setFontSize(10);
                if (!premiere)
                    sousTotal();
                if (typeRayon >= 1 && typeRayon <= 12)
                    p.Print(glb().GlbTypeArticle[size_t(typeRayon)]);
                p.Print();
                y = p.CurrentY();
                p.setFontSize(8);
            }
            p.setCurrentX(0);
            p.Print(TexteNombre(pieces, FormesNombre::QuinzeBlancDevant) + QLatin1Char(' ') + rayon, false);
            aDroite(montantGroupe(rabais), 40, y, false);
            aDroite(montantGroupe(mnt), 60, y, true);
            regleDePage(y);
            m_fichier.ligne({TexteNombre(pieces, FormesNombre::QuinzeBlancDevant), rayon, montantGroupe(rabais),
                             montantGroupe(mnt)});
        }
        if (typeRayon != m_typeGroupe) {
            m_typeGroupe = typeRayon;
            m_rabaisGroupe = m_montantGroupe = 0;
        }
        m_rabaisGroupe += rabais;
        m_montantGroupe += mnt;
        m_presse << rayon + TAB + montantGroupe(rabais) + TAB + (montant.isNull() ? QString() : montantGroupe(mnt));
    }

    void finRayons(double totalRabais, double totalMontant)
    {
        if (m_imprime) {
            Printer& p = printer();
            p.setFontSize(10);
            sousTotal();
            p.setFontBold(true);
            p.setFontSize(12);
            p.Print();
            const double y = p.CurrentY();
            aDroite(montantGroupe(totalMontant), 60, y, false);
            aDroite(montantGroupe(totalRabais), 40, y, true);
            p.Print();
            p.setFontBold(false);
            p.setFontSize(8);
        }
        m_presse << QStringLiteral("Total") + TAB + montantGroupe(totalRabais) + TAB + montantGroupe(totalMontant)
                 << QString();
    }

    void entetePaiements()
    {
        if (m_imprime) {
            Printer& p = printer();
            p.setFontSize(10);
            p.Print(CR + TexteNumero(135) + CR);
            p.Print();
            const double y = p.CurrentY();
            p.setCurrentX(0);
            p.Print(TexteNumero(136), false);
            p.setCurrentY(y);
            p.setCurrentX(finColonne(40) - p.TextWidth(QStringLiteral("Frais")));
            p.Print(TexteNumero(137), false);
            p.setCurrentY(y);
            p.setCurrentX(finColonne(60) - p.TextWidth(QStringLiteral("Total brut")));
            p.Print(QStringLiteral("Sub Total"), false);
            p.setCurrentY(y);
            p.setCurrentX(finColonne(80) - p.TextWidth(QStringLiteral("Total net")));
            p.Print(QStringLiteral("Total"));
            p.Print();
            p.setFontSize(8);
        }
        m_presse << TexteNumero(135) << TexteNumero(136) + TAB + TexteNumero(137) + TAB + TexteNumero(134);
    }

    void lignePaiement(const QVariant& nom, const QVariant& montant, double frais)
    {
        const double mnt = NombreOuZero(montant);
        if (m_imprime) {
            Printer& p = printer();
            p.setFontBold(!p.FontBold());
            const double y = p.CurrentY();
            p.setCurrentX(0);
            p.Print(nom.isNull() ? QStringLiteral("0") : nom.toString(), false);
            aDroite(montantGroupe(frais), 40, y, false);
            aDroite(montantGroupe(mnt), 60, y, false);
            aDroite(montantGroupe(mnt - frais), 80, y, true);
            regleDePage(y);
        }
        m_presse << (nom.isNull() ? QStringLiteral("???") : nom.toString()) + TAB + montantGroupe(frais) + TAB +
                        (montant.isNull() ? QString() : montantGroupe(mnt));
    }

    void finPaiementsPresse(double totalFrais, double totalMontant)
    {
        m_presse << QStringLiteral("Total") + TAB + montantGroupe(totalFrais) + TAB + montantGroupe(totalMontant)
                 << QString();
    }

    void finPaiementsImprime(double totalFrais, double totalMontant)
    {
        if (!m_imprime)
            return;
        Printer& p = printer();
        p.setFontBold(true);
        p.setFontSize(12);
        p.Print();
        const double y = p.CurrentY();
        aDroite(montantGroupe(totalMontant), 60, y, false);
        aDroite(montantGroupe(totalFrais), 40, y, false);
        aDroite(montantGroupe(totalMontant - totalFrais), 80, y, true);
        p.Print();
        p.setFontBold(false);
        p.setFontSize(8);
        p.EndDoc();
    }

    // Every line of the clipboard text ends with a carriage return alone.
    QString textePresse() const { return m_presse.join(CR) + CR; }
    const FichierExport& fichier() const { return m_fichier; }

private:
    double finColonne(int pourcent) const { return printer().Width() * pourcent / 100.0; }

    // A figure whose end stands at `pourcent` of the page width, on the line of height y.
    void aDroite(const QString& texte, int pourcent, double y, bool finLigne)
    {
        Printer& p = printer();
        p.setCurrentY(y);
        p.setCurrentX(finColonne(pourcent) - p.TextWidth(texte));
        p.Print(texte, finLigne);
    }

    void sousTotal()
    {
        Printer& p = printer();
        const double y = p.CurrentY();
        aDroite(montantSimple(m_rabaisGroupe), 40, y, false);
        aDroite(montantSimple(m_montantGroupe), 60, y, true);
    }

    // A long result goes on to a new page between two lines only.
    void regleDePage(double hautLigne)
    {
        Printer& p = printer();
        if (hautLigne > p.Height() * 0.9) {
            p.NewPage();
            p.setCurrentY(p.Height() * 0.05);
        }
    }

    bool m_imprime;
    QString m_ligneDate;
    QString m_ligneDatePresse;
    QString m_ligneImprimee;
    QString m_ligneCaisse;
    QString m_titre;
    QStringList m_presse;
    FichierExport m_fichier{QLatin1Char(';')};
    int m_typeGroupe = 0;
    double m_rabaisGroupe = 0;
    double m_montantGroupe = 0;
};

void choisitImprimanteResultat()
{
    const Globals& g = glb();
    if (g.GlbFixeImprimanteResCaisse == 1) {
        const QString choix = dialogs().ChoosePrinter(Printer::installedPrinters(), printer().DeviceName());
        if (!choix.isEmpty())
            printer().selectDevice(choix);
    } else {
        EcritImprimanteDefaut(g.GlbImprimanteLoc);
        ChoisitImprimante(g.GlbImprimanteLoc);
    }
    printer().setOrientation(vbPRORPortrait);
}

}  // namespace

void ResultatCaisse(FenetrePrincipale& menu, int16_t Mode)
{
    const Globals& g = glb();
    Selection s;
    // Cancel on any question of the road ends it: nothing is asked after it.
    // The till's number, 0 for every till; an answer that is no number is told and asked again.
    const std::optional<double> caisse =
        DemandeNombre(TexteNumero(3122), TexteNumero(3123), QStringLiteral("0"), TexteNumero(3123),
                      FormesSaisie::Entier);
    if (!caisse)
        return;
    s.toutesCaisses = *caisse == 0;
    s.numeroCaisse = *caisse;

    // The file of the last result is emptied at every run, printed or not (written whole:
    // the run's own write at its end says when the disk refuses).
    FichierExport(QLatin1Char(';')).ecrit(kFichierResultat);

    choisitImprimanteResultat();

    QString saisie1, saisie2;
    QDate jour, debut, fin;
    if (Mode == 1) {
        saisie1 = dialogs().InputBox(TexteNumero(123), QString(), aujourdhui());
        if (saisie1.isEmpty())
            return;
        jour = dateSaisie(saisie1);
    } else {
        saisie1 = dialogs().InputBox(TexteNumero(125), QStringLiteral("Total"), aujourdhui());
        if (saisie1.isEmpty())
            return;
        saisie2 = dialogs().InputBox(TexteNumero(126), QStringLiteral("Total"), aujourdhui());
        if (saisie2.isEmpty())
            return;
        fin = dateSaisie(saisie2);
        if (!fin.isValid())
            return;
        debut = dateSaisie(saisie1);
        if (!debut.isValid()) {
            dialogs().MsgBox(TexteNumero(127), vbCritical, TexteNumero(3177));
            return;
        }
    }
    const bool imprime = dialogs().MsgBox(TexteNumero(128), vbYesNo + vbQuestion, QString()) == vbYes;
    if (Mode == 1 && !jour.isValid())
        return;

    QString ligneDate, ligneDatePresse, ligneImprimee;
    if (Mode == 1) {
        s.periode = false;
        s.debut = numeroJour(jour);
        ligneDate = jour.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                    ::Time().toString(QStringLiteral("hh:mm:ss"));
        ligneDatePresse = jour.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                          ::Time().toString(QStringLiteral("hh.mm.ss"));
        // On paper the day of the result is named as such, apart from the time of printing.
        ligneImprimee = TexteNumero(3203).arg(jour.toString(QStringLiteral("dd.MM.yyyy")),
                                              ::Date().toString(QStringLiteral("dd.MM.yyyy")),
                                              ::Time().toString(QStringLiteral("hh:mm:ss")));
    } else {
        s.periode = true;
        s.debut = numeroJour(debut);
        s.fin = numeroJour(fin);
        // One day asked as a period covers it and the day after.
        if (s.fin == s.debut)
            s.fin = s.debut + 1;
        ligneDate = TexteNumero(129) + QLatin1Char(' ') + saisie1 + TexteNumero(130) + QLatin1Char(' ') + saisie2;
        ligneDatePresse = TexteNumero(129) + saisie1 + TexteNumero(130) + saisie2;
        ligneImprimee = ligneDate;
    }

    using namespace CaisseF;
    const QString signe =
        QStringLiteral("CASE WHEN %1 > 0 THEN 1 WHEN %1 < 0 THEN -1 ELSE 0 END").arg(PrixtotalPce);
    // Both halves from one reading of the journal: its rows summed by department, kind and
    // payment type (read in that order from the index that holds every figure), then those
    // few sums by department and kind (rows marked 0, in the order of kind and department)
    // and by payment type (rows marked 1, in the order of the payment types). Discounts and fees
    // are summed with their own department or payment row, so each row always carries its
    // own figures.
    const Query sommes = requete(QStringLiteral("%1, %2, %3, Sum(%4) AS p, Sum(%5 * %6) AS n, Sum(%7) AS r, Sum(%8) AS f")
                                     .arg(Rayon, TypeRayon, TypePaiement, PrixtotalPce, nbrePce, signe, RabaisFr, FraisCaisse),
                                 s, QStringList{Rayon, TypeRayon, TypePaiement}.join(QStringLiteral(", ")));
    const Query resultat =
        Query(QStringLiteral("WITH g AS MATERIALIZED (")).append(sommes).append(
            QStringLiteral(") SELECT 0, Sum(p), %1, Sum(n), %2, Sum(r) FROM g GROUP BY %1, %2 UNION ALL "
                           "SELECT 1, Sum(p), %3, Sum(f), NULL, NULL FROM g GROUP BY %3 ORDER BY 1, 5, 3")
                .arg(Rayon, TypeRayon, TypePaiement));

    Rapport r(imprime, ligneDate, ligneDatePresse, ligneImprimee,
              s.toutesCaisses ? TexteNumero(3776) : TexteNumero(3775).arg(qlonglong(s.numeroCaisse)));
    if (!ouvre(menu.Data1, g.GlbBase, resultat))
        return;
    Recordset& rs = menu.Data1.recordset();
    r.enteteRayons();
    double totalRabais = 0, totalMontant = 0;
    bool premiere = true;
    for (; !rs.eof() && rs.field(0).toInt() == 0; rs.moveNext()) {
        const QVariant montant = rs.field(1);
        const double rabais = NombreOuZero(rs.field(5));
        r.ligneRayon(montant, rs.field(2).toString(), NombreOuZero(rs.field(3)), int(NombreOuZero(rs.field(4))), rabais,
                     premiere);
        premiere = false;
        totalMontant += NombreOuZero(montant);
        totalRabais += rabais;
    }
    r.finRayons(totalRabais, totalMontant);

    r.entetePaiements();
    double totalFrais = 0;
    totalMontant = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant montant = rs.field(1);
        const double frais = NombreOuZero(rs.field(3));
        r.lignePaiement(rs.field(2), montant, frais);
        totalMontant += NombreOuZero(montant);
        totalFrais += frais;
    }
    r.finPaiementsPresse(totalFrais, totalMontant);

    const QString texte = r.textePresse();
    Clipboard::setText(texte);
    dialogs().MsgBox(TexteNumero(138) + CR + CR + texte, vbOKOnly);

    r.finPaiementsImprime(totalFrais, totalMontant);
    if (imprime)
        r.fichier().ecritOuDit(kFichierResultat, vbExclamation);
}

void MnuResultat_Click(FenetrePrincipale& menu) { ResultatCaisse(menu, 1); }
void MnuResultarperiode_Click(FenetrePrincipale& menu) { ResultatCaisse(menu, 2); }
