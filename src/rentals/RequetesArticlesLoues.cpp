#include "rentals/RequetesArticlesLoues.h"

#include <cmath>
#include <vector>

#include <QFileInfo>
#include <QHash>
#include <QLabel>

#include "data/DateSerial.h"
#include "data/JetSql.h"
#include "data/Recordset.h"
#include "data/SeasonArchives.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

namespace RequetesArticlesLoues {

namespace {

const QChar kTab = QLatin1Char('\t');
const QChar kCr = QLatin1Char('\r');

// Points a data control at a database and a SELECT and reads it; false when it failed.
bool lit(DataControl& data, const QString& base, const Query& requete, QString* erreur = nullptr)
{
    data.DatabaseName = base;
    data.RecordSource.clear();
    data.RecordQuery = requete;
    return data.Refresh(erreur);
}

void erreurRequete(const QString& erreur)
{
    dialogs().MsgBox(TexteNumero(717) + erreur, vbCritical);
}

// One article of the second-hand tally: its number and the whole-number totals of the
// seasons read so far (an article rented over twenty seasons passes 16 bits easily).
struct Entree {
    QString article;
    qint64 montant = 0;
    qint64 jours = 0;
};

// A season's sum added to a running total, rounded to the whole number, a half to even.
qint64 ajoute(qint64 total, double somme) { return qint64(std::nearbyint(double(total) + somme)); }

// The rented-article rows of one contract kind (season -1, day 0), all or those due back
// on the day `retour` (0: all).
Query requeteParType(int typeLoc, int retour)
{
    Query q(QStringLiteral("Select Article.Type, DetaiLoc.Article, Zaririon.TypeLoc from Article, DetaiLoc, Zaririon "
                           "where Article.NumArticle = DetaiLoc.Article and DetaiLoc.CleLoc = Zaririon.Cle"));
    q.where(QStringLiteral("Zaririon.TypeLoc = ?"), {typeLoc});
    // The stored day may carry a time of day; the whole day counts.
    if (retour > 0)
        q.where(QStringLiteral("DetaiLoc.Au >= ? and DetaiLoc.Au < ?"), {retour, retour + 1});
    return q.orderBy(QStringLiteral("Article.Type"));
}

// The groups of the rows by type (letter case aside, named as first met), then the total.
// Returns the number of rows.
int groupes(Recordset& rs, QString& texte)
{
    int total = 0;
    int dansGroupe = 0;
    QString groupe;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++total) {
        const QString type = rs.field(0).toString();
        if (total == 0) {
            groupe = type;
        } else if (type.toUpper() != groupe.toUpper()) {
            texte += groupe + kTab + QString::number(dansGroupe) + kCr;
            groupe = type;
            dansGroupe = 0;
        }
        ++dansGroupe;
    }
    if (total > 0)
        texte += groupe + kTab + QString::number(dansGroupe) + kCr;
    return total;
}

QString messagePasArtLocJour()
{
    const QString t = LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"), QStringLiteral("MsgPasArtLocJour"));
    return t.isEmpty() ? TexteNumero(3145) : t;
}

}  // namespace

// ---------------------------------------------------------------- second-hand list

QString DetailArtEnStock(FenetrePrincipale& menu, const QString& NumArticle)
{
    Query q(QStringLiteral("Select Type, Marque, Modele from article"));
    q.where(QStringLiteral("numarticle = ?"), {NumArticle});
    if (!lit(menu.Data2, glb().GlbBase, q))
        return {};
    Recordset& rs = menu.Data2.recordset();
    if (rs.eof())
        return {};
    return rs.field(0).toString() + kTab + rs.field(1).toString() + kTab + rs.field(2).toString();
}

void MenuEssai_Click(FenetrePrincipale& menu)
{
    const Globals& g = glb();
    // A table for a spreadsheet: headings in the program's language, one row a line (CR LF).
    const QString finLigne = QStringLiteral("\r\n");
    QString texte = TexteNumero(3491) + finLigne;
    // Each minimum a number, a wrong one told and asked again; Cancel on either ends the road.
    const auto montant =
        DemandeNombre(TexteNumero(95), QString(), QStringLiteral("100"), TexteNumero(95), FormesSaisie::Nombre);
    if (!montant)
        return;
    const auto jours =
        DemandeNombre(TexteNumero(96), QString(), QStringLiteral("4"), TexteNumero(96), FormesSaisie::Entier);
    if (!jours)
        return;
    const double minimumMontant = *montant;
    const double minimumJours = *jours;

    menu.setMousePointer(11);
    // Entry 0 holds the empty article number from the start.
    std::vector<Entree> entrees(1);
    QHash<QString, qsizetype> index{{QString(), 0}};
    const Query saison(QStringLiteral("Select Article, sum(montant), Sum(NbreJours) from DetaiLoc group by Article"));
    // Every season archive present, in increasing years; a file that is no archive of
    // this program adds nothing and is named at the end.
    QList<SeasonArchives::Ignoree> ignorees;
    for (const SeasonArchives::Fichier& f : SeasonArchives::presentes(SeasonArchives::dossier(g.GlbBaseArchive))) {
        SeasonArchives::Raison raison = SeasonArchives::defaut(f.local);
        QString erreur;
        if (!raison.estArchive() || !lit(menu.Data1, f.chemin, saison, &erreur)) {
            if (raison.estArchive())
                raison = {SeasonArchives::Defaut::Ouverture, erreur};
            ignorees.append({QFileInfo(f.local).fileName(), raison});
            continue;
        }
        Recordset& rs = menu.Data1.recordset();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString article = rs.field(0).toString();
            auto it = index.constFind(article);
            if (it == index.constEnd()) {
                it = index.insert(article, qsizetype(entrees.size()));
                entrees.push_back({article, 0, 0});
            }
            Entree& e = entrees[size_t(it.value())];
            e.montant = ajoute(e.montant, rs.field(1).toDouble());
            e.jours = ajoute(e.jours, rs.field(2).toDouble());
        }
    }
    for (const Entree& e : entrees) {
        if (!(double(e.montant) > minimumMontant && double(e.jours) > minimumJours))
            continue;
        const QString detail = DetailArtEnStock(menu, e.article);
        if (detail.isEmpty())
            continue;
        texte += e.article + kTab + detail + kTab + TexteNombreSigne(double(e.jours)) + kTab +
                 TexteNombreSigne(double(e.montant)) + finLigne;
    }
    menu.setMousePointer(0);
    Clipboard::setText(texte);
    QString message = TexteNumero(564) + QStringLiteral("\r\r") + texte;
    if (!ignorees.isEmpty())
        message += kCr + MessageArchivesIgnorees(ignorees);
    dialogs().MsgBox(message, vbOKOnly);
}

// ---------------------------------------------------------------- rented articles by type

void MnuArtJourEnloc_Click(FenetrePrincipale& menu)
{
    const Globals& g = glb();
    int retour = 0;
    if (dialogs().MsgBox(TexteNumero(624), vbYesNo + vbQuestion, QString()) == vbNo) {
        const QString reponse = dialogs().InputBox(TexteNumero(623), TexteNumero(3487),
                                                   Date().toString(QStringLiteral("dd.MM.yyyy")));
        if (reponse.isEmpty())
            return;  // Cancel
        bool ok = false;
        const double jour = DateSerial::fromText(reponse.trimmed(), &ok);
        if (!ok || jour <= 0) {
            dialogs().MsgBox(TexteNumero(755), vbExclamation, TexteNumero(3487));
            return;
        }
        retour = int(std::floor(jour));
    }

    QString texte = TexteNumero(97) + kCr;
    QString erreur;
    if (!lit(menu.Data1, g.GlbBase, requeteParType(-1, retour), &erreur))
        return erreurRequete(erreur);
    menu.compte({});
    const int saison = groupes(menu.Data1.recordset(), texte);
    if (saison == 0)
        texte += TexteNumero(98) + kCr;
    else
        texte += QStringLiteral("Nombre total") + kTab + QString::number(saison) + kCr + kCr;

    if (!lit(menu.Data1, g.GlbBase, requeteParType(0, retour), &erreur))
        return erreurRequete(erreur);
    menu.compte({});
    texte += g.GlbZaririonJournaliere + kCr;
    const int jour = groupes(menu.Data1.recordset(), texte);
    if (jour == 0)
        texte += messagePasArtLocJour();
    else
        texte += TexteNumero(99) + kTab + QString::number(jour);
    dialogs().MsgBox(texte, vbOKOnly);
}

// ---------------------------------------------------------------- article search

void MnuRechercheArt_Click(FenetrePrincipale& menu)
{
    const QString cherche = dialogs().InputBox(TexteNumero(3142), TexteNumero(498), QString());
    if (cherche.isEmpty()) {
        dialogs().MsgBox(TexteNumero(118), vbOKOnly);
        return;
    }
    Query q(QStringLiteral("Select DetaiLoc.Du,DetaiLoc.Au,DetaiLoc.MarquesMod,Zaririon.Nom,Zaririon.Prenom From DetaiLoc,Zaririon"));
    q.whereLike(QStringLiteral("DetaiLoc.MarquesMod"), QLatin1Char('*') + cherche + QLatin1Char('*'));
    q.where(QStringLiteral("DetaiLoc.CleLoc=Zaririon.Cle"));
    QString erreur;
    if (!lit(menu.Data1, glb().GlbBase, q, &erreur))
        return erreurRequete(erreur);
    Recordset& rs = menu.Data1.recordset();
    auto date = [&rs](int f) {
        const QVariant v = rs.field(f);
        return v.isNull() || !v.isValid() ? QStringLiteral(" ") : DateSerial::toDate(v.toDouble()).toString(QStringLiteral("dd.MM.yyyy"));
    };
    QString texte;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        texte += rs.field(3).toString() + QStringLiteral(", ") + rs.field(4).toString() + QStringLiteral(": ") +
                 rs.field(2).toString() + QStringLiteral(" du ") + date(0) + QStringLiteral(" au ") + date(1) + kCr;
    dialogs().MsgBox(texte, vbOKOnly);
}

// ---------------------------------------------------------------- skis and snowboards

void NbreArtLoue_Click(FenetrePrincipale& menu)
{
    // The skis and boards come from the index of the articles' numbers, types and sizes alone,
    // in the order of their numbers, so that their lines are sought from one end of the lines'
    // index of articles to the other; sought through the index of types, each article's row
    // would cost a read of its own (seconds on a large shop). The type compared as a text of
    // its own keeps the shop's rule (case and accents aside) and leaves the index of types.
    const QString type = QStringLiteral("(article.type || '') Collate ") + QLatin1String(JetSql::kCollation);
    Query q(QStringLiteral("Select count(DetaiLoc.Article) from Article CROSS JOIN DetaiLoc"));
    q.where(QStringLiteral("(%1 = ? or %1 = ?)").arg(type), {QStringLiteral("Ski"), QStringLiteral("Snowboard")});
    q.where(QStringLiteral("DetaiLoc.Article = Article.NumArticle"));
    QString erreur;
    if (!lit(menu.Data1, glb().GlbBase, q, &erreur))
        return erreurRequete(erreur);
    Recordset& rs = menu.Data1.recordset();
    QString texte = TexteNumero(3143);
    if (!rs.eof())
        texte += QChar(13) + TexteNumero(3144) + kTab + TexteNombreSigne(rs.field(0).toDouble());
    dialogs().MsgBox(texte, vbOKOnly);
}

}  // namespace RequetesArticlesLoues
