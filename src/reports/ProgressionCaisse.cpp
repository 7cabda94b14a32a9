#include "reports/ProgressionCaisse.h"

#include <algorithm>

#include <QDate>
#include <QStringList>
#include <QVariant>

#include "data/DateSerial.h"
#include "data/tables/TillTables.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "reports/ResultatsCommun.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

using namespace Resultats;

namespace {

const QString CR = QStringLiteral("\r");
const QString TAB = QStringLiteral("\t");


// The turnover and the discounts of the journal between two days, both included.
Query sommes(int debut, int fin)
{
    using namespace CaisseF;
    Query q(QStringLiteral("SELECT Sum(%1), Sum(%2) FROM %3").arg(PrixtotalPce, RabaisFr, Table));
    q.whereBetween(Date, debut, fin);
    return q;
}

// A date box; an invalid answer is told with numbered text 121, Cancel says nothing.
bool demandeDate(const QString& question, const QString& titre, QDate* jour)
{
    const QString reponse = dialogs().InputBox(question, titre, aujourdhui());
    if (reponse.isEmpty())
        return false;
    *jour = dateSaisie(reponse);
    if (jour->isValid())
        return true;
    dialogs().MsgBox(TexteNumero(121), vbOKOnly);
    return false;
}

// What the status panel shows while a cell of the progression is summed.
void montreRequete(FenetrePrincipale& menu, const QString& texte)
{
    menu.message(texte, true);
}

}  // namespace

void MnuRecord_Click(FenetrePrincipale& menu)
{
    QDate jours[2];
    const QString questions[2] = {TexteNumero(3126), TexteNumero(27)};
    for (int i = 0; i < 2; ++i) {
        const QString reponse = dialogs().InputBox(questions[i], TexteNumero(35), aujourdhui());
        if (reponse.isEmpty())
            return;
        jours[i] = dateSaisie(reponse);
        if (!jours[i].isValid()) {
            dialogs().MsgBox(TexteNumero(121), vbOKOnly);
            return;
        }
    }

    using namespace CaisseF;
    Query q(QStringLiteral("SELECT Sum(%1), Sum(%2), %3 FROM %4").arg(PrixtotalPce, RabaisFr, Date, Table));
    q.whereBetween(Date, numeroJour(jours[0]), numeroJour(jours[1]));
    q.append(QStringLiteral(" GROUP BY ") + Date);
    q.orderBy(Date);
    if (!ouvre(menu.Data1, glb().GlbBase, q))
        return;

    QString liste, record;
    double meilleur = 0;
    for (Recordset& rs = menu.Data1.recordset(); !rs.eof(); rs.moveNext()) {
        const double ca = NombreOuZero(rs.field(0));
        const double rabais = NombreOuZero(rs.field(1));
        const QString jour = DateSerial::toDate(NombreOuZero(rs.field(2))).toString(QStringLiteral("dd.MM.yyyy"));
        const QString ligne = jour + TAB + montantSimple(ca) + TAB + montantSimple(rabais);
        liste += ligne + CR;
        // Only a strictly higher turnover beats the best day: of equal days the first stays.
        if (ca > meilleur) {
            meilleur = ca;
            record = TexteNumero(3127) + CR + TexteNumero(35) + TAB + TexteNumero(32) + TAB + TexteNumero(133) + CR + ligne;
        }
    }
    dialogs().MsgBox(record, vbOKOnly);
    dialogs().MsgBox(liste, vbOKOnly);
}

void MnuResPerProg_Click(FenetrePrincipale& menu)
{
    QDate debut, fin;
    if (!demandeDate(TexteNumero(3128), QString(), &debut))
        return;
    if (!demandeDate(TexteNumero(3129), QString(), &fin))
        return;
    DateSerial::orderPeriod(debut, fin);
    const int S = numeroJour(debut);
    const int E = numeroJour(fin);
    // A whole number of days, five the smallest step; an answer that is none is told and
    // asked again, and Cancel ends the road.
    const std::optional<double> reponsePas =
        DemandeNombre(TexteNumero(122), QString(), QStringLiteral("10"), TexteNumero(122),
                      FormesSaisie::Entre(FormesSaisie::Entier, 0, 32767));
    if (!reponsePas)
        return;
    const int pas = std::max(5, int(*reponsePas));
    const bool parJour = dialogs().MsgBox(TexteNumero(478), vbYesNo + vbQuestion, QString()) == vbYes;
    // The amounts read as the shop's amounts ("479.50", not "479.5"), as in the best day.

    QList<int> periodes;
    for (qint64 d = S; d <= E; d += pas)
        periodes << int(d);
    const auto jourTexte = [](int d) {
        return DateSerial::toDate(d).toString(QStringLiteral("dd.MM.yyyy"));
    };
    // The status panel names the period being summed (and its department), in the shop's words.
    const auto affiche = [&](const QString& rayon, int d) {
        const QString periode = TexteNumero(3743).arg(jourTexte(d), jourTexte(d + pas - 1));
        montreRequete(menu, rayon.isNull() ? periode : periode + QStringLiteral(" - ") + rayon);
    };

    const Globals& g = glb();
    QString texte;
    if (parJour) {
        texte = TexteNumero(3130) + TAB + TexteNumero(133) + TAB + TexteNumero(3131) + CR;
        for (int d : periodes) {
            affiche(QString(), d);
            if (!ouvre(menu.Data1, g.GlbBase, sommes(d, d + pas - 1)))
                return;
            Recordset& rs = menu.Data1.recordset();
            const double ca = rs.eof() ? 0 : NombreOuZero(rs.field(0));
            const double rabais = rs.eof() ? 0 : NombreOuZero(rs.field(1));
            texte += jourTexte(d) + TAB + montantSimple(rabais) + TAB + montantSimple(ca) + CR;
        }
    } else {
        using namespace CaisseF;
        Query q(QStringLiteral("SELECT %1 FROM %2").arg(Rayon, Table));
        q.whereBetween(Date, S, E);
        q.append(QStringLiteral(" GROUP BY ") + Rayon);
        if (!ouvre(menu.Data1, g.GlbBase, q))
            return;
        QStringList rayons;
        for (Recordset& rs = menu.Data1.recordset(); !rs.eof(); rs.moveNext())
            rayons << (rs.field(0).isNull() ? QStringLiteral("0") : rs.field(0).toString());

        for (int d : periodes)
            texte += TAB + jourTexte(d);
        texte += CR;
        for (const QString& rayon : rayons) {
            texte += rayon;
            for (int d : periodes) {
                affiche(rayon, d);
                // The department goes to the engine as a value: a name with a quote in it
                // is summed like any other.
                Query cellule(QStringLiteral("SELECT Sum(%1) FROM %2").arg(PrixtotalPce, Table));
                cellule.whereBetween(Date, d, d + pas - 1);
                cellule.where(Rayon + QStringLiteral(" = ?"), {rayon});
                if (!ouvre(menu.Data1, g.GlbBase, cellule))
                    return;
                Recordset& rs = menu.Data1.recordset();
                texte += TAB + montantSimple(rs.eof() ? 0 : NombreOuZero(rs.field(0)));
            }
            texte += CR;
            Clipboard::setText(texte);
        }
    }
    Clipboard::setText(texte);
    dialogs().MsgBox(texte, vbOKOnly);
}

void MnuTotalCaisse_Click(FenetrePrincipale& menu)
{
    const QDate jour = dateSaisie(dialogs().InputBox(TexteNumero(123), QStringLiteral("Total"), aujourdhui()));
    if (!jour.isValid())
        return;
    const int D = numeroJour(jour);
    if (!ouvre(menu.Data1, glb().GlbBase, sommes(D, D)))
        return;
    Recordset& rs = menu.Data1.recordset();
    const double ca = rs.eof() ? 0 : NombreOuZero(rs.field(0));
    const double rabais = rs.eof() ? 0 : NombreOuZero(rs.field(1));
    dialogs().MsgBox(TexteNumero(124) + TAB + montantGroupe(ca) + CR + CR + TexteNumero(298) + TAB +
                         montantGroupe(rabais),
                     vbOKOnly);
}
