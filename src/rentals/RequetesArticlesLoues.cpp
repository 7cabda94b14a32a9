#include "rentals/RequetesArticlesLoues.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <thread>
#include <vector>

#include <QFileInfo>
#include <QHash>
#include <QLabel>

#include "data/Database.h"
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
        if (!cle.isEmpty())
            std::memcpy(reinterpret_cast<char*>(&c) + 1, cle.data(), size_t(cle.size()));
        return c;
    }
    QHash<quint64, qsizetype> m_courtes;
    QHash<QByteArray, qsizetype> m_longues;
};

// A season's sum added to a running total, rounded to the whole number, a half to even.
qint64 ajoute(qint64 total, double somme) { return qint64(std::nearbyint(double(total) + somme)); }

// The lines of the season and day contracts counted by article.
struct Comptes {
    qint64 saison = 0;
    qint64 jour = 0;
    Comptes& operator+=(const Comptes& o)
    {
        saison += o.saison;
        jour += o.jour;
        return *this;
    }
};

// The kind of each season (-1) or day (0) contract by its key: a table by key where the keys
// are close together, as the counter's running numbers are, a hash otherwise.
class GenresContrats {
public:
    enum Genre : qint8 { Aucun = 0, Saison = 1, Jour = 2 };
    bool lit(Database& base, QString& erreur)
    {
        std::vector<std::pair<qint64, Genre>> cles;
        for (const auto& [typeLoc, genre] : {std::pair{-1, Saison}, std::pair{0, Jour}}) {
            Query q(QStringLiteral("Select Cle from Zaririon"));
            q.where(QStringLiteral("TypeLoc = ?"), {typeLoc});
            Lecteur l;
            for (l.ouvre(base, q); l.ok && l.ligne; l.avance())
                cles.push_back({l.entier(0), genre});
            if (!l.ok) {
                erreur = RaisonBase(l.raison(base));
                return false;
            }
        }
        qint64 plusGrande = -1;
        bool negative = false;
        for (const auto& c : cles) {
            plusGrande = std::max(plusGrande, c.first);
            negative = negative || c.first < 0;
        }
        if (!negative && plusGrande < qint64(cles.size()) * 4 + 1'000'000) {
            m_table.assign(size_t(plusGrande + 1), Aucun);
            for (const auto& [cle, genre] : cles)
                m_table[size_t(cle)] = genre;
        } else {
            m_hash.reserve(qsizetype(cles.size()));
            for (const auto& [cle, genre] : cles)
                m_hash.insert(cle, genre);
        }
        return true;
    }
    // The kind of a contract whose TypeLoc is the row's second field.
    static Genre deTypeLoc(const Lecteur& l)
    {
        if (l.nul(1))
            return Aucun;
        const qint64 typeLoc = l.entier(1);
        return typeLoc == -1 ? Saison : typeLoc == 0 ? Jour : Aucun;
    }
    Genre genre(qint64 cle) const
    {
        if (!m_table.empty())
            return cle >= 0 && size_t(cle) < m_table.size() ? Genre(m_table[size_t(cle)]) : Aucun;
        return Genre(m_hash.value(cle, Aucun));
    }

private:
    std::vector<qint8> m_table;
    QHash<qint64, qint8> m_hash;
};

// `texte` made a copy of `octets`, keeping its room (a row's bytes last until the next step).
void copie(QByteArray& texte, QByteArrayView octets)
{
    texte.resize(octets.size());
    std::copy(octets.begin(), octets.end(), texte.begin());
}

struct Groupe {
    QString nom;  // as first met
    qint64 lignes = 0;
};

// The rented articles of one range of article numbers, from `de` up to and without `a` as
// the collation orders them (no bound: open), counted by type: season, day.
struct Tranche {
    std::optional<QString> de, a;
    QHash<QString, Groupe> parGenre[2];  // by JetSql::cle() of the type
    DataError raison;
    bool ok = true;
};

// Counts the lines of a range (all or those due back on the day `retour`, 0: all) by type.
// A line counts once for each article of its number (as a join of the lines to the articles
// does), by type, letter case aside. A season's millions of lines are read in the order of
// their numbers from an index that holds each line's contract, so that a number's lines come
// together and are counted without a lookup each; the articles, read once in the same order,
// are matched to them by walking both. Lines read in another order are put in order first;
// articles that the engine gives in another order are matched through a table instead.
void compteTranche(Database& base, const GenresContrats& genres, int retour, Tranche& t)
{
    const auto bornes = [&](Query& q, const QString& champ) {
        if (t.de)
            q.where(champ + QStringLiteral(" >= ?"), {*t.de});
        if (t.a)
            q.where(champ + QStringLiteral(" < ?"), {*t.a});
    };
    struct Numero {
        QByteArray nom;  // as first met
        Comptes comptes;
    };
    std::vector<Numero> numeros;
    bool enOrdre = true;  // numeros in the collation's order, each number once
    {
        // The few lines due back on one day take their contract's kind from it; every line of
        // the season from the table of the contracts' kinds.
        Query q(retour > 0 ? QStringLiteral("Select DetaiLoc.Article, Zaririon.TypeLoc from DetaiLoc CROSS JOIN Zaririon")
                           : QStringLiteral("Select Article, CleLoc from DetaiLoc"));
        // The stored day may carry a time of day; the whole day counts.
        if (retour > 0) {
            q.where(QStringLiteral("DetaiLoc.Au >= ? and DetaiLoc.Au < ?"), {retour, retour + 1});
            q.where(QStringLiteral("Zaririon.Cle = DetaiLoc.CleLoc"));
        } else {
            q.where(QStringLiteral("Article is not null"));
            bornes(q, QStringLiteral("Article"));
            q.orderBy(QStringLiteral("Article"));
        }
        QByteArray numero;  // the number of the lines in hand, as stored
        Comptes comptes;
        const auto range = [&] {
            if (!comptes.saison && !comptes.jour)
                return;
            const int ordre = numeros.empty() ? 1 : JetSql::compareUtf8(numero, numeros.back().nom);
            if (ordre == 0)
                numeros.back().comptes += comptes;
            else
                numeros.push_back({numero, comptes});
            enOrdre = enOrdre && ordre >= 0;
            comptes = {};
        };
        Lecteur l;
        for (l.ouvre(base, q); l.ok && l.ligne; l.avance()) {
            const GenresContrats::Genre genre = retour > 0 ? GenresContrats::deTypeLoc(l) : genres.genre(l.entier(1));
            if (genre == GenresContrats::Aucun)
                continue;
            const QByteArrayView octets = l.octets(0);
            if (octets.isEmpty() && l.nul(0))
                continue;
            if (octets != numero) {
                range();
                copie(numero, octets);
            }
            ++(genre == GenresContrats::Saison ? comptes.saison : comptes.jour);
        }
        if (!l.ok) {
            t.ok = false;
            t.raison = l.raison(base);
            return;
        }
        range();
    }
    if (numeros.empty())
        return;
    // Lines read in another order (those of one day): their numbers put in order, each once.
    if (!enOrdre) {
        std::stable_sort(numeros.begin(), numeros.end(), [](const Numero& a, const Numero& b) {
            return JetSql::compareUtf8(a.nom, b.nom) < 0;
        });
        size_t fin = 0;
        for (size_t k = 1; k < numeros.size(); ++k) {
            if (JetSql::compareUtf8(numeros[fin].nom, numeros[k].nom) == 0)
                numeros[fin].comptes += numeros[k].comptes;
            else
                numeros[++fin] = std::move(numeros[k]);
        }
        numeros.resize(fin + 1);
        enOrdre = true;
    }
    // The table of the numbers, made when the articles come in another order.
    QHash<QString, Comptes> parNumero;  // by JetSql::cle() of the number
    const auto table = [&] {
        if (enOrdre || !parNumero.isEmpty())
            return;
        parNumero.reserve(qsizetype(numeros.size()));
        for (const Numero& n : numeros)
            parNumero.insert(JetSql::cle(QString::fromUtf8(n.nom)), n.comptes);
    };
    size_t suivant = 0;  // the walk's place among numeros
    QByteArray precedent;
    // Each type as stored with its key: a shop has a few types over many articles.
    QHash<QByteArray, std::pair<QString, QString>> types;
    QByteArray typeEnMain;
    const std::pair<QString, QString>* type = nullptr;
    Query q(QStringLiteral("Select NumArticle, Type from Article"));
    bornes(q, QStringLiteral("NumArticle"));
    q.orderBy(QStringLiteral("NumArticle"));
    Lecteur l;
    for (l.ouvre(base, q); l.ok && l.ligne; l.avance()) {
        const QByteArrayView numero = l.octets(0);
        if (numero.isEmpty() && l.nul(0))
            continue;
        const Comptes* c = nullptr;
        if (enOrdre && JetSql::compareUtf8(precedent, numero) > 0) {
            enOrdre = false;
            table();
        }
        if (enOrdre) {
            while (suivant < numeros.size() && JetSql::compareUtf8(numeros[suivant].nom, numero) < 0)
                ++suivant;
            if (suivant < numeros.size() && JetSql::compareUtf8(numeros[suivant].nom, numero) == 0)
                c = &numeros[suivant].comptes;
            copie(precedent, numero);
        } else {
            const auto n = parNumero.constFind(JetSql::cle(QString::fromUtf8(numero)));
            c = n == parNumero.constEnd() ? nullptr : &n.value();
        }
        if (!c)
            continue;
        if (const QByteArrayView octets = l.octets(1); !type || octets != typeEnMain) {
            copie(typeEnMain, octets);
            auto connu = types.constFind(typeEnMain);
            if (connu == types.constEnd()) {
                const QString nom = l.texte(1);
                connu = types.insert(typeEnMain, {nom, JetSql::cle(nom)});
            }
            type = &connu.value();
        }
        for (int k = 0; k < 2; ++k) {
            const qint64 lignes = k == 0 ? c->saison : c->jour;
            if (lignes == 0)
                continue;
            Groupe& g = t.parGenre[k][type->second];
            if (g.lignes == 0)
                g.nom = type->first;
            g.lignes += lignes;
        }
    }
    if (!l.ok) {
        t.ok = false;
        t.raison = l.raison(base);
    }
}

// Up to `parts` ranges of about as many article numbers each, for as many readers.
std::vector<Tranche> tranches(Database& base, int parts)
{
    std::vector<Tranche> t(1);
    Lecteur n;
    if (parts < 2 || !n.ouvre(base, Query(QStringLiteral("Select count(*) from Article where NumArticle is not null")))
        || !n.ligne)
        return t;
    const qint64 articles = n.entier(0);
    for (int k = 1; k < parts; ++k) {
        Lecteur b;
        if (!b.ouvre(base, Query(QStringLiteral("Select NumArticle from Article where NumArticle is not null order "
                                                "by NumArticle limit 1 offset ?"),
                                 {articles * k / parts}))
            || !b.ligne)
            return std::vector<Tranche>(1);
        const QString borne = b.texte(0);
        if (t.back().de && JetSql::compareText(*t.back().de, borne) >= 0)
            continue;
        t.back().a = borne;
        t.push_back({});
        t.back().de = borne;
    }
    return t;
}

// The rented articles of the season and of the day contracts, all or those due back on the
// day `retour` (0: all), by type, each named as first met, in the order of the types. On the
// files a season is read in ranges of article numbers, each by a connection of its own on a
// thread beside the others. False when the engine fails (`erreur` then says why).
struct ParType {
    QString texteSaison, texteJour;
    qint64 saison = 0, jour = 0;
};
bool parType(Database& base, int retour, ParType& resultat, QString& erreur)
{
    std::vector<Tranche> parts(1);
    std::vector<std::shared_ptr<Database>> lecteurs{nullptr};  // range 0 reads on `base`
    if (retour == 0 && !base.onServer() && !base.isJoined()) {
        parts = tranches(base, std::clamp(int(std::thread::hardware_concurrency()), 1, 4));
        for (size_t k = 1; k < parts.size(); ++k) {
            DataError pourquoi;
            lecteurs.push_back(Database::openFileForReading(base.path(), &pourquoi));
            if (!lecteurs.back()) {  // a file being saved: one reader reads it all
                parts.assign(1, Tranche{});
                lecteurs.resize(1);
                break;
            }
        }
    }
    GenresContrats genres;
    if (retour == 0 && !genres.lit(base, erreur))
        return false;
    {
        std::vector<std::thread> fils;
        for (size_t k = 1; k < parts.size(); ++k)
            fils.emplace_back([&, k] { compteTranche(*lecteurs[k], genres, retour, parts[k]); });
        compteTranche(base, genres, retour, parts[0]);
        for (std::thread& f : fils)
            f.join();
    }
    QHash<QString, Groupe> parGenre[2];
    for (const Tranche& t : parts) {
        if (!t.ok) {
            erreur = RaisonBase(t.raison);
            return false;
        }
        for (int k = 0; k < 2; ++k)
            for (auto g = t.parGenre[k].cbegin(); g != t.parGenre[k].cend(); ++g) {
                Groupe& total = parGenre[k][g.key()];
                if (total.lignes == 0)
                    total.nom = g->nom;
                total.lignes += g->lignes;
            }
    }
    for (int k = 0; k < 2; ++k) {
        QList<Groupe> groupes = parGenre[k].values();
        std::sort(groupes.begin(), groupes.end(),
                  [](const Groupe& a, const Groupe& b) { return JetSql::compareText(a.nom, b.nom) < 0; });
        QString& texte = k == 0 ? resultat.texteSaison : resultat.texteJour;
        qint64& total = k == 0 ? resultat.saison : resultat.jour;
        for (const Groupe& g : std::as_const(groupes)) {
            texte += g.nom + kTab + QString::number(g.lignes) + kCr;
            total += g.lignes;
        }
    }
    return true;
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
    ParType lignes;
    if (!parType(*base, retour, lignes, erreur))
        return erreurRequete(erreur);
    menu.compte({});
    texte += lignes.texteSaison;
    if (lignes.saison == 0)
        texte += TexteNumero(98) + kCr;
    else
        texte += QStringLiteral("Nombre total") + kTab + QString::number(lignes.saison) + kCr + kCr;

    texte += g.GlbZaririonJournaliere + kCr + lignes.texteJour;
    if (lignes.jour == 0)
        texte += messagePasArtLocJour();
    else
        texte += TexteNumero(99) + kTab + QString::number(lignes.jour);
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
