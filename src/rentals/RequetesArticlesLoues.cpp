#include "rentals/RequetesArticlesLoues.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>

#include <QFileInfo>
#include <QHash>
#include <QLabel>

#include "data/DateSerial.h"
#include "data/Lecteur.h"
#include "data/ArchiveSommes.h"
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

bool ascii(QByteArrayView octets)
{
    return std::all_of(octets.begin(), octets.end(), [](char b) { return uchar(b) < 0x80; });
}

// One article of the second-hand tally: the whole-number totals of the seasons read so far
// (an article rented over twenty seasons passes 16 bits easily), its number as first met, and
// its type, brand and model once found listed in the article file. A large shop lists half a
// million articles, so the texts stay in the bytes they were read into and the entry tells
// where: a plain ASCII text by its bytes, any other as the text read.
struct Entree {
    qint64 montant = 0;
    qint64 jours = 0;
    qsizetype nom = 0;        // the number's start in the numbers read, or its place in the other names
    qsizetype detail = -1;    // the detail's start in the ASCII details or in the others; -1 before it is found
    qint32 tailleNom = 0;     // the number's length in bytes; -1 for one of the other names
    qint32 tailleDetail = 0;  // the detail's length, in bytes when ASCII, negated for one of the others
};

// The entries of the tally by the key of their number. A short key (most article numbers) is
// held as one whole number, with its length, so that half a million numbers are found without
// a key's bytes being read on the way; a longer one by its bytes.
class Index {
public:
    void reserve(qsizetype n) { m_courtes.reserve(n); }
    // The entry of `cle`, -1 for none.
    qsizetype trouve(QByteArrayView cle) const
    {
        if (const auto c = courte(cle))
            return m_courtes.value(*c) - 1;
        return m_longues.value(QByteArray::fromRawData(cle.data(), cle.size())) - 1;
    }
    // The entry of `cle`, or `nouvelle` as its entry from now on when it has none.
    qsizetype trouveOuAjoute(QByteArrayView cle, qsizetype nouvelle)
    {
        // Sought once: the entry is held plus one, so that a new place holds 0.
        const auto c = courte(cle);
        qsizetype& place = c ? m_courtes[*c] : m_longues[cle.toByteArray()];
        if (place == 0)
            place = nouvelle + 1;
        return place - 1;
    }

private:
    static std::optional<quint64> courte(QByteArrayView cle)
    {
        if (cle.size() >= qsizetype(sizeof(quint64)))
            return std::nullopt;
        quint64 c = quint64(cle.size());
        std::memcpy(reinterpret_cast<char*>(&c) + 1, cle.data(), size_t(cle.size()));
        return c;
    }
    QHash<quint64, qsizetype> m_courtes;
    QHash<QByteArray, qsizetype> m_longues;
};

// A season's sum added to a running total, rounded to the whole number, a half to even.
qint64 ajoute(qint64 total, double somme) { return qint64(std::nearbyint(double(total) + somme)); }

// The rented articles of one contract kind (season -1, day 0), all or those due back on the
// day `retour` (0: all), counted by type: a line counts once for each article of its number
// (as a join of the lines to the articles does), by type, letter case aside, named as first
// met, in the order of the types. The lines are counted by number first, then the articles
// read once from the index of their numbers and types: joining a season's million lines to
// their articles one by one takes seconds. Returns the number of lines counted, or nothing
// when the engine fails (`erreur` then says why).
std::optional<qint64> parType(Database& base, int typeLoc, int retour, QString& texte, QString& erreur)
{
    QHash<QString, qint64> parNumero;  // by JetSql::cle() of the number
    {
        Query q(QStringLiteral("Select DetaiLoc.Article from Zaririon CROSS JOIN DetaiLoc"));
        q.where(QStringLiteral("Zaririon.TypeLoc = ?"), {typeLoc});
        q.where(QStringLiteral("DetaiLoc.CleLoc = Zaririon.Cle"));
        // The stored day may carry a time of day; the whole day counts.
        if (retour > 0)
            q.where(QStringLiteral("DetaiLoc.Au >= ? and DetaiLoc.Au < ?"), {retour, retour + 1});
        Lecteur l;
        for (l.ouvre(base, q); l.ok && l.ligne; l.avance())
            if (!l.nul(0))
                ++parNumero[JetSql::cle(l.texte(0))];
        if (!l.ok) {
            erreur = RaisonBase(l.raison(base));
            return std::nullopt;
        }
    }
    struct Groupe {
        QString nom;
        qint64 lignes = 0;
    };
    QHash<QString, Groupe> parGenre;  // by JetSql::cle() of the type
    if (!parNumero.isEmpty()) {
        Lecteur l;
        for (l.ouvre(base, Query(QStringLiteral("Select NumArticle, Type from Article"))); l.ok && l.ligne; l.avance()) {
            if (l.nul(0))
                continue;
            const auto n = parNumero.constFind(JetSql::cle(l.texte(0)));
            if (n == parNumero.constEnd())
                continue;
            const QString type = l.texte(1);
            Groupe& g = parGenre[JetSql::cle(type)];
            if (g.lignes == 0)
                g.nom = type;
            g.lignes += n.value();
        }
        if (!l.ok) {
            erreur = RaisonBase(l.raison(base));
            return std::nullopt;
        }
    }
    QList<Groupe> groupes = parGenre.values();
    std::sort(groupes.begin(), groupes.end(),
              [](const Groupe& a, const Groupe& b) { return JetSql::compareText(a.nom, b.nom) < 0; });
    qint64 total = 0;
    for (const Groupe& g : std::as_const(groupes)) {
        texte += g.nom + kTab + QString::number(g.lignes) + kCr;
        total += g.lignes;
    }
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
    // Entry 0 holds the empty article number from the start. An article is one entry over
    // every season, its number compared by the shop's rule (case aside) as the engine does
    // within a season, named as first met.
    std::vector<Entree> entrees(1);
    Index index;
    index.trouveOuAjoute({}, 0);
    QByteArray numeros;  // the numbers of the seasons read, one after the other
    QStringList noms;    // the numbers met first in another spelling than plain ASCII
    // Every season archive present, in increasing years, each read from its sums per article
    // (a season of a large shop holds millions of lines); a file that is no archive of this
    // program, or cannot be read, adds nothing and is named at the end.
    QList<SeasonArchives::Ignoree> ignorees;
    for (const SeasonArchives::Fichier& f : SeasonArchives::presentes(SeasonArchives::dossier(g.GlbBaseArchive))) {
        SeasonArchives::Raison raison = SeasonArchives::defaut(f.local);
        // The season's rows, each number's end in `numeros` with its sums, and the texts of
        // the numbers that are not plain ASCII, in their order: nothing is added before the
        // whole season has been read.
        const qsizetype debutSaison = numeros.size();
        std::deque<std::pair<qsizetype, ArchiveSommes::Sommes>> saison;
        QStringList autres;
        if (raison.estArchive()) {
            QString erreur;
            bool lu = false;
            if (const std::shared_ptr<Database> archive = OuvreBase(f.chemin, &erreur)) {
                Lecteur rs;
                for (rs.ouvre(*archive, ArchiveSommes::parArticle(*archive)); rs.ok && rs.ligne; rs.avance()) {
                    const QByteArrayView numero = rs.octets(0);
                    numeros.append(numero);
                    if (!ascii(numero))
                        autres.append(rs.texte(0));
                    saison.push_back({numeros.size(), {rs.nombre(1), rs.nombre(2)}});
                }
                lu = rs.ok;
                if (!lu)
                    erreur = RaisonBase(rs.raison(*archive));
            }
            if (!lu)
                raison = {SeasonArchives::Defaut::Ouverture, erreur};
        }
        if (!raison.estArchive()) {
            numeros.truncate(debutSaison);
            ignorees.append({QFileInfo(f.local).fileName(), raison});
            continue;
        }
        // Room for every row of the season as a new article, at least doubled when it grows,
        // so that the seasons after the first do not each move the entries.
        if (const size_t place = entrees.size() + saison.size(); place > entrees.capacity())
            entrees.reserve(std::max(place, 2 * entrees.capacity()));
        index.reserve(qsizetype(entrees.size() + saison.size()));
        QByteArray cle;
        qsizetype debut = debutSaison;
        qsizetype autre = 0;
        for (const auto& [fin, sommes] : saison) {
            const QByteArrayView numero = QByteArrayView(numeros).sliced(debut, fin - debut);
            cle.resize(0);
            JetSql::cleOctets(cle, numero);
            const bool enTexte = !ascii(numero);
            const qsizetype n = index.trouveOuAjoute(cle, qsizetype(entrees.size()));
            if (n == qsizetype(entrees.size())) {
                if (enTexte) {
                    entrees.push_back({.nom = noms.size(), .tailleNom = -1});
                    noms.append(autres.at(autre));
                } else {
                    entrees.push_back({.nom = debut, .tailleNom = qint32(numero.size())});
                }
            }
            if (enTexte)
                ++autre;
            Entree& e = entrees[size_t(n)];
            e.montant = ajoute(e.montant, sommes.montant);
            e.jours = ajoute(e.jours, sommes.jours);
            debut = fin;
        }
    }
    // The type, brand and model of the articles listed, read in one pass over the article
    // file: the first article of each number, as a search by number finds it.
    QByteArray detailsAscii;
    QString autresDetails;
    qsizetype taille = 0;
    {
        const auto base = OuvreBase(g.GlbBase);
        if (!base) {
            menu.setMousePointer(0);
            return;
        }
        QByteArray cle;
        Lecteur rs;
        for (rs.ouvre(*base, Query(QStringLiteral("Select NumArticle, Type, Marque, Modele from Article order by Cle")));
             rs.ok && rs.ligne; rs.avance()) {
            cle.resize(0);
            JetSql::cleOctets(cle, rs.octets(0));
            const qsizetype n = index.trouve(cle);
            if (n < 0)
                continue;
            Entree& e = entrees[size_t(n)];
            if (e.detail >= 0 || !(double(e.montant) > minimumMontant && double(e.jours) > minimumJours))
                continue;
            const QByteArrayView type = rs.octets(1), marque = rs.octets(2), modele = rs.octets(3);
            if (ascii(type) && ascii(marque) && ascii(modele)) {
                e.detail = detailsAscii.size();
                detailsAscii.append(type).append('\t').append(marque).append('\t').append(modele);
                e.tailleDetail = qint32(detailsAscii.size() - e.detail);
            } else {
                e.detail = autresDetails.size();
                autresDetails += rs.texte(1) + kTab + rs.texte(2) + kTab + rs.texte(3);
                e.tailleDetail = -qint32(autresDetails.size() - e.detail);
            }
            // The line at its longest: the number, the detail and two numbers of a sign and 19 digits.
            taille += (e.tailleNom < 0 ? noms.at(e.nom).size() : e.tailleNom) + std::abs(e.tailleDetail) + 2 * 20 + 5;
        }
        if (!rs.ok) {
            menu.setMousePointer(0);
            return erreurRequete(RaisonBase(rs.raison(*base)));
        }
    }
    // The box shows the table under a heading, and the clipboard takes the table alone: some
    // 30 million characters on a large shop, each written once into its place, and held once.
    const QString titre = TexteNumero(564) + QStringLiteral("\r\r");
    const QString entete = TexteNumero(3491) + QStringLiteral("\r\n");
    const QString fin = ignorees.isEmpty() ? QString() : kCr + MessageArchivesIgnorees(ignorees);
    QString message;
    message.reserve(titre.size() + entete.size() + taille + fin.size());
    message += titre;
    message += entete;
    for (const Entree& e : entrees) {
        if (e.detail < 0)
            continue;
        if (e.tailleNom < 0)
            message += noms.at(e.nom);
        else
            message += QLatin1StringView(numeros.constData() + e.nom, e.tailleNom);
        message += kTab;
        if (e.tailleDetail < 0)
            message += QStringView(autresDetails).sliced(e.detail, -e.tailleDetail);
        else
            message += QLatin1StringView(detailsAscii.constData() + e.detail, e.tailleDetail);
        message += kTab;
        AjouteNombreSigne(message, double(e.jours));
        message += kTab;
        AjouteNombreSigne(message, double(e.montant));
        message += QLatin1StringView("\r\n");
    }
    const qsizetype tailleTable = message.size() - titre.size();
    message += fin;
    menu.setMousePointer(0);
    Clipboard::setText(message, titre.size(), tailleTable);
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
    const auto base = OuvreBase(g.GlbBase);
    if (!base)
        return;
    const std::optional<qint64> saison = parType(*base, -1, retour, texte, erreur);
    if (!saison)
        return erreurRequete(erreur);
    menu.compte({});
    if (*saison == 0)
        texte += TexteNumero(98) + kCr;
    else
        texte += QStringLiteral("Nombre total") + kTab + QString::number(*saison) + kCr + kCr;

    texte += g.GlbZaririonJournaliere + kCr;
    const std::optional<qint64> jour = parType(*base, 0, retour, texte, erreur);
    if (!jour)
        return erreurRequete(erreur);
    menu.compte({});
    if (*jour == 0)
        texte += messagePasArtLocJour();
    else
        texte += TexteNumero(99) + kTab + QString::number(*jour);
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
    const QString type = JetSql::horsIndex(QStringLiteral("article.type"));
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
