#include "reports/ProgressionCaisse.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include <QDate>
#include <QElapsedTimer>
#include <QStringList>
#include <QVariant>

#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/JetSql.h"
#include "data/Lecteur.h"
#include "data/tables/TillTables.h"
#include "core/FCT.h"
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

// The journal's rows of a period, read one at a time: a season's journal is never held in
// memory, and each day or period is summed as the rows pass. A failure of the file or the
// engine is told to the user.
class Lecture {
public:
    // The first row in hand; false after telling the user when the file or the query fails.
    bool ouvre(const QString& chemin, const Query& q)
    {
        m_base = OuvreBase(chemin);
        return m_base && dit(m_rs.ouvre(*m_base, q));
    }
    // The next row; false after telling the user when the engine fails.
    bool avance() { return dit(m_rs.avance()); }
    bool ligne() const { return m_rs.ligne; }
    bool nul(int col) const { return m_rs.nul(col); }
    double nombre(int col) const { return m_rs.nombre(col); }
    qint64 entier(int col) const { return m_rs.entier(col); }
    // A text field's bytes, for telling one department from the next without a copy.
    const char* octets(int col, int* taille) const
    {
        const QByteArrayView t = m_rs.octets(col);
        *taille = int(t.size());
        return t.data();
    }

private:
    bool dit(bool ok)
    {
        if (!ok)
            ErreurBase(m_rs.raison(*m_base));
        return ok;
    }
    std::shared_ptr<Database> m_base;
    Lecteur m_rs;
};

// A sum as the engine's Sum() makes it, the values added in the order they are read: no
// value at all sums to nothing, shown as 0.
struct Somme {
    double valeur = 0;
    bool vide = true;
    void ajoute(const Lecture& l, int col)
    {
        if (l.nul(col))
            return;
        valeur += l.nombre(col);
        vide = false;
    }
    double montant() const { return vide ? 0 : valeur; }
};

// The journal's days between two days, both included, as a condition. A period of more than
// a month is read whole from the index that holds every figure rather than by day and row
// (the "+" keeps the engine off the day index), as the cash result does; a short one by its
// days.
void periode(Query& q, int debut, int fin)
{
    using namespace CaisseF;
    q.whereBetween(std::abs(fin - debut) > 31 ? QStringLiteral("+") + Date : Date, debut, fin);
}

// The progression's periods of `pas` days from `debut`: the one holding `jour`, or -1 for a
// day in none (a time of day after a period's last day).
int numeroPeriode(double jour, int debut, int pas)
{
    const double k = std::floor((jour - debut) / pas);
    if (k < 0 || jour > debut + k * pas + pas - 1)
        return -1;
    return int(k);
}

}  // namespace

void MnuRecord_Click(FenetrePrincipale&)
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

    // Each day's turnover and discounts, summed as the rows pass, in the order of the days.
    using namespace CaisseF;
    const int a = numeroJour(jours[0]), b = numeroJour(jours[1]);
    Query q(QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(Date, PrixtotalPce, RabaisFr, Table));
    periode(q, a, b);
    Lecture l;
    if (!l.ouvre(glb().GlbBase, q))
        return;
    std::map<double, std::pair<Somme, Somme>> parJour;
    while (l.ligne()) {
        auto& [ca, rabais] = parJour[l.nombre(0)];
        ca.ajoute(l, 1);
        rabais.ajoute(l, 2);
        if (!l.avance())
            return;
    }

    QString liste, record;
    // Days are compared in centimes, as they are shown: of days equal to the centime the
    // first stays, whatever order their rows were added in.
    qint64 meilleur = 0;
    for (const auto& [date, sommes] : parJour) {
        const double ca = sommes.first.montant();
        const double rabais = sommes.second.montant();
        const QString jour = DateSerial::toDate(date).toString(QStringLiteral("dd.MM.yyyy"));
        const QString ligne = jour + TAB + montantSimple(ca) + TAB + montantSimple(rabais);
        liste += ligne + CR;
        // Only a strictly higher turnover beats the best day: of equal days the first stays.
        if (std::llround(ca * 100) > meilleur) {
            meilleur = std::llround(ca * 100);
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

    // One reading of the journal sums every period (and department): from the first day to
    // the last period's end, which may lie after the last day asked.
    using namespace CaisseF;
    const int finLue = periodes.last() + pas - 1;
    const qsizetype nPeriodes = periodes.size();
    // The panel names the period (and department) of the row in hand a few times a second,
    // and at the end the last one summed.
    QElapsedTimer depuis;
    depuis.start();
    const auto signe = [&](const QString& rayon, double jour) {
        if (depuis.elapsed() < 250)
            return;
        depuis.restart();
        const int k = numeroPeriode(jour, S, pas);
        if (k >= 0 && k < nPeriodes)
            affiche(rayon, periodes.at(k));
    };
    QString texte;
    if (parJour) {
        affiche(QString(), S);
        Query q(QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(Date, PrixtotalPce, RabaisFr, Table));
        periode(q, S, finLue);
        Lecture l;
        if (!l.ouvre(glb().GlbBase, q))
            return;
        std::vector<std::pair<Somme, Somme>> parPeriode(static_cast<size_t>(nPeriodes));
        while (l.ligne()) {
            const double jour = l.nombre(0);
            const int k = numeroPeriode(jour, S, pas);
            if (k >= 0 && k < nPeriodes) {
                parPeriode[size_t(k)].first.ajoute(l, 1);
                parPeriode[size_t(k)].second.ajoute(l, 2);
            }
            signe(QString(), jour);
            if (!l.avance())
                return;
        }
        affiche(QString(), periodes.last());
        texte = TexteNumero(3130) + TAB + TexteNumero(133) + TAB + TexteNumero(3131) + CR;
        for (qsizetype k = 0; k < nPeriodes; ++k)
            texte += jourTexte(periodes.at(k)) + TAB + montantSimple(parPeriode[size_t(k)].second.montant()) + TAB +
                     montantSimple(parPeriode[size_t(k)].first.montant()) + CR;
    } else {
        // The rows by department (the engine's order of their names, without department
        // first), so that each department's rows come together. The departments listed
        // are those with a row between the days asked; each is named as its earliest such
        // row names it (of one day, the first written), whichever order the rows come in.
        Query q(QStringLiteral("SELECT %1, %2, %3, rowid FROM %4").arg(Rayon, Date, PrixtotalPce, Table));
        periode(q, S, finLue);
        q.orderBy(Rayon + QStringLiteral(", ") + TypeRayon);
        Lecture l;
        if (!l.ouvre(glb().GlbBase, q))
            return;
        struct Groupe {
            bool sansRayon;
            QString cle;   // the name of its first row, to which the next rows are compared
            QString nom;   // as listed
            bool liste = false;
            double jourNom = 0;  // the day and the row that name it
            qint64 ligneNom = 0;
            std::vector<Somme> cellules;
        };
        std::vector<Groupe> groupes;
        QByteArray precedent;  // the last row's name as stored: the same bytes are the same department
        while (l.ligne()) {
            const bool sansRayon = l.nul(0);
            int n = 0;
            const char* octets = l.octets(0, &n);
            bool nouveau = groupes.empty() || groupes.back().sansRayon != sansRayon;
            if (!nouveau && !sansRayon && (n != precedent.size() || std::memcmp(octets, precedent.constData(), size_t(n)) != 0))
                nouveau = JetSql::compareText(QString::fromUtf8(octets, n), groupes.back().cle) != 0;
            if (nouveau)
                groupes.push_back({sansRayon, sansRayon ? QString() : QString::fromUtf8(octets, n), QString(), false, 0, 0,
                                   std::vector<Somme>(size_t(nPeriodes))});
            if (!sansRayon && (n != precedent.size() || std::memcmp(octets, precedent.constData(), size_t(n)) != 0))
                precedent = QByteArray(octets, n);
            Groupe& groupe = groupes.back();
            const double jour = l.nombre(1);
            if (jour >= S && jour <= E) {
                const qint64 ligne = l.entier(3);
                if (!groupe.liste || jour < groupe.jourNom || (jour == groupe.jourNom && ligne < groupe.ligneNom)) {
                    // Rows without department are listed as "0".
                    const QString nom = sansRayon ? QStringLiteral("0") : QString::fromUtf8(octets, n);
                    groupe.liste = true;
                    groupe.jourNom = jour;
                    groupe.ligneNom = ligne;
                    groupe.nom = nom;
                }
            }
            const int k = numeroPeriode(jour, S, pas);
            if (k >= 0 && k < nPeriodes)
                groupe.cellules[size_t(k)].ajoute(l, 2);
            signe(groupe.nom, jour);
            if (!l.avance())
                return;
        }

        for (int d : periodes)
            texte += TAB + jourTexte(d);
        texte += CR;
        QString dernier;
        bool unRayon = false;
        for (const Groupe& groupe : groupes) {
            if (!groupe.liste)
                continue;
            // A department's cells are the rows of the department of its listed name: the
            // rows without department, listed as "0", show those of a department "0".
            const Groupe* cellules = &groupe;
            if (groupe.sansRayon) {
                cellules = nullptr;
                for (const Groupe& autre : groupes)
                    if (!autre.sansRayon && JetSql::compareText(autre.cle, groupe.nom) == 0)
                        cellules = &autre;
            }
            texte += groupe.nom;
            for (qsizetype k = 0; k < nPeriodes; ++k)
                texte += TAB + montantSimple(cellules ? cellules->cellules[size_t(k)].montant() : 0);
            texte += CR;
            dernier = groupe.nom;
            unRayon = true;
        }
        if (unRayon)
            affiche(dernier, periodes.last());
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
