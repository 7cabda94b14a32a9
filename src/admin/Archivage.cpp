#include "admin/Archivage.h"

#include <QCollator>
#include <QListWidget>
#include <QLocale>

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>
#include <utility>

#include "data/ArchiveSommes.h"
#include "data/Catalogue.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/GrandsTravaux.h"
#include "data/Lecteur.h"
#include "data/Query.h"
#include "data/SeasonArchives.h"
#include "data/SeasonLock.h"
#include "data/TravailEnFond.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/Progression.h"
#include "platform/FileWrite.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/Textes.h"
#include "core/RaisonFichier.h"

namespace Archivage {

namespace {

// The list in the order a French reader expects: case and accents do not decide before the
// letters do (Amrein, de Preux, Éggli, Zoller). Sorted once by each line's collation key: a
// large season lists a million contracts, and a sorted list box would place each line by
// comparing it anew.
void trieAlphabetique(QStringList& liste)
{
    QCollator ordre(QLocale(QLocale::French, QLocale::Switzerland));
    ordre.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, qsizetype>> cles;
    cles.reserve(size_t(liste.size()));
    for (qsizetype i = 0; i < liste.size(); ++i)
        cles.emplace_back(ordre.sortKey(liste.at(i)), i);
    std::stable_sort(cles.begin(), cles.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QStringList triee;
    triee.reserve(liste.size());
    for (const auto& [cle, i] : cles)
        triee << liste.at(i);
    liste.swap(triee);
}

// The printed list tells the window how far it is every so many lines.
constexpr qsizetype kLignesParSigne = 2000;

}  // namespace

namespace {

// How a contract field reaches the archive: copied, or cut to a number of characters (an
// empty text for an empty field). Cut 0: cut to the archive field's own width.
struct Champ {
    QString nom;
    int coupe = -1;  // -1 copied
};

// Contract fields in the order the archive receives them (the key comes first, raised).
const QList<Champ>& champsContrat()
{
    using namespace ZaririonF;
    static const QList<Champ> champs = {
        {Hotel, 25}, {ZaririonF::Employe}, {Nom, 25}, {Prenom, 25}, {Adresse, 25}, {Npa, 7}, {Localite, 25},
        {Telephon, 25}, {Identite, 25}, {Pays, 25}, {Categorie}, {DateD}, {DateF}, {NbreArtL}, {NbreArtR},
        {Assurance}, {Rabais}, {Escompte}, {Encaissement}, {Commentaire, 0}, {TypeLoc}, {AEncaisse},
        {TypePaiement}, {Depot}, {Etatloc}, {Prenom1, 25}, {Prenom2, 25}, {Prenom3, 25}, {Prenom4, 25},
        {Poids1}, {Poids2}, {Poids3}, {Poids4}, {Sem1}, {Sem2}, {Sem3}, {Sem4}, {Adresse2, 50},
        {Adresse3, 50}, {NumCarteCredit, 20}, {DateEcheance, 10},
    };
    return champs;
}

// Line fields copied unchanged after Cle and CleLoc.
const QStringList& champsLigne()
{
    using namespace DetaiLocF;
    static const QStringList champs = {Rendu,  Loc,          Du,     Au,       Article,  MarquesMod, Cat,
                                       NbreJours, NbreJoursAvant, Montant, CleDetailLoc, Loueur, Consigne,
                                       Baton,  Vendu,        Test,   Assurance};
    return champs;
}

// The condition of a contract that leaves the live database: all articles back, nothing
// left to cash, not held back, and first day within the season (31 May included,
// whatever time of day a first day carries).
QString conditionContrat(bool avecRezudaz)
{
    QString c = QStringLiteral("z.NbreArtR = z.NbreArtL AND z.AEncaisse = 0");
    if (!avecRezudaz)
        c += QStringLiteral(" AND z.RezudazFlag = 0");
    c += QStringLiteral(" AND z.DateD >= :debut AND z.DateD < :fin AND z.PasArchiver = 0");
    return c;
}

using Valeurs = std::initializer_list<std::pair<const char*, qint64>>;

struct Suivi;
// The move in hand whose window is kept alive while its statements run (set for the
// length of a season's move).
Suivi* g_suivi = nullptr;
bool enFond(Suivi& suivi, const std::function<bool()>& travail);

// Runs one statement with the named values it names; false with the reason in *erreur.
// *premier takes the first column of the first row, *changes the rows written.
bool executeAvec(Database& db, const QString& sql, QString* erreur, Valeurs valeurs, qint64* premier = nullptr,
                 qint64* changes = nullptr)
{
    if (g_suivi)
        return enFond(*g_suivi, [&] {
            Suivi* suivi = std::exchange(g_suivi, nullptr);
            const bool ok = executeAvec(db, sql, erreur, valeurs, premier, changes);
            g_suivi = suivi;
            return ok;
        });
    // Only the values the statement names are bound.
    Query q(sql);
    for (const auto& [nom, valeur] : valeurs)
        if (sql.contains(QRegularExpression(QRegularExpression::escape(QLatin1String(nom)) + QStringLiteral("(?!\\w)"))))
            q.bind(QLatin1String(nom), valeur);
    Lecteur l;
    if (!l.ouvre(db, q) && !l.etapeEchouee()) {
        *erreur = RaisonBase(db.reason());
        return false;
    }
    if (l.ligne && premier)
        *premier = l.entier(0);
    while (l.ligne)
        l.avance();
    if (!l.ok) {
        *erreur = l.message;
        return false;
    }
    if (changes)
        *changes = l.lignesEcrites();
    return true;
}

// Runs one statement, with the season bounds where it names them.
bool execute(Database& db, const QString& sql, QString* erreur, int debut = 0, int fin = 0, qint64* premier = nullptr,
             qint64* changes = nullptr)
{
    return executeAvec(db, sql, erreur, {{":debut", debut}, {":fin", fin}}, premier, changes);
}

// Tells how far the move is, between two steps and from inside the long statements, and
// stops the statement in hand once the user cancels.
struct Suivi {
    const std::function<bool(const Avancement&)>& avance;
    Avancement etat;
    bool annule = false;
    Database* base = nullptr;  // the connection its statements run on
    bool commis = false;  // the season's commit went through: a late Cancel changes nothing

    QElapsedTimer depuis;  // since the last sign

    bool signale(bool pendantRequete = false)
    {
        depuis.start();
        if (!avance || annule)
            return !annule;
        etat.pendantRequete = pendantRequete;
        annule = !avance(etat);
        return !annule;
    }
    // Statements of a season's size last seconds at their end, where the engine tells
    // nothing (a sort's last merge, the commit's syncs of both files): they run on a thread
    // of their own while the window is told four times a second that work goes on, counted
    // from the last sign, so that a run of shorter statements is no silence either.
    bool pouls()
    {
        if (depuis.isValid() && depuis.elapsed() < kSigneMs)
            return !annule;
        return signale(true);
    }
    static constexpr int kSigneMs = 250;
    static constexpr int kRegardMs = 25;  // how often the calling thread looks at the clock
};

bool enFond(Suivi& suivi, const std::function<bool()>& travail)
{
    if (!suivi.avance || !suivi.base)
        return travail();
    bool ok = false;
    TravailEnFond::execute(
        *suivi.base, [&](TravailEnFond&) { ok = travail(); }, [&] { return suivi.pouls(); }, Suivi::kRegardMs);
    return ok;
}

// A move reads and writes with caches sized for a season (the archive's own cache is
// otherwise small), the season's keys and its sums per article (half a million articles in a
// large shop) kept in memory rather than in a temporary file read page by page.
constexpr int kCacheKo = 192 * 1024;
constexpr int kCacheTravailKo = 48 * 1024;

// The move's own tables on the live connection.
const QString kCles = QStringLiteral("archivage_cles");
const QString kOrphelins = QStringLiteral("archivage_orphelins");
const QString kSommes = QStringLiteral("archivage_sommes");

// The season archive is there: its file, or on the server its schema.
bool existe(const QString& winPath)
{
    const QString local = WinPath::toLocal(winPath);
    return !local.isEmpty() && Database::stored(local);
}

QString texteDate(const QVariant& v) { return v.isNull() ? QString() : DateSerial::toText(v.toDouble()); }

}  // namespace

QString prefixeArchive(const QString& baseArchive) { return SeasonArchives::dossier(baseArchive); }

QString fichierSaison(const QString& prefixe, int annee) { return SeasonArchives::fichier(prefixe, annee); }

namespace {

ResultatSaison deplaceSaison(Database& live, const QString& fichierArchive, int annee, bool avecRezudaz,
                             const std::function<bool(qint64)>& demandeListe, Suivi& suivi)
{
    using namespace ZaririonF;
    ResultatSaison r;
    QString* err = &r.erreur;
    const int debut = SeasonArchives::premierJour(annee);
    const int fin = SeasonArchives::premierJourSuivant(annee);
    const QString cond = conditionContrat(avecRezudaz);
    // The move's statements run on the live file's connection, the season file joined to it.
    const QString V = live.schema();
    const QString K = GrandsTravaux::nomTable(live, kCles);
    const QString cles = QStringLiteral("(SELECT Cle FROM %1)").arg(K);
    const QString local = WinPath::toLocal(fichierArchive);
    // From the first statement on, a long one keeps the window alive (the choice of the
    // contracts reads every live contract).
    suivi.base = &live;
    struct Pouls {
        explicit Pouls(Suivi& s) { g_suivi = &s; }
        ~Pouls() { g_suivi = nullptr; }
    } pouls{suivi};

    // The window shows before the first statement, the season being prepared: the choice of
    // the contracts reads every live contract, seconds on a large shop, and a window shown
    // only from inside a statement is never drawn.
    suivi.etat = {};
    if (!suivi.signale()) {
        r.erreur = QStringLiteral("-");
        return r;
    }

    // Nothing to move: no season file is needed. A season file already there is still
    // cleared of copies an interrupted run of an earlier version left of contracts that
    // have stayed live since.
    qint64 aDeplacer = 0;
    if (!execute(live, QStringLiteral("SELECT COUNT(*) FROM %1.Zaririon z WHERE ").arg(V) + cond, err, debut, fin,
                 &aDeplacer))
        return r;
    if (aDeplacer == 0 && (local.isEmpty() || !Database::stored(local) || !SeasonArchives::defaut(local).estArchive()))
        return r;

    // On the server the season's schema is made inside the move's own transaction: a season
    // that fails, is cancelled or is cut short by a kill leaves none behind.
    std::optional<Transaction> surServeur;
    if (live.onServer()) {
        surServeur.emplace(live);
        if (!surServeur->isActive()) {
            r.erreur = RaisonBase(live.reason());
            return r;
        }
    }

    // The season file: checked when present (a foreign file is left alone), made whole
    // when missing.
    if (local.isEmpty()) {
        r.erreur = TexteNumero(802).arg(fichierArchive);
        return r;
    }
    bool cree = false;
    if (Database::stored(local)) {
        const SeasonArchives::Raison raison = SeasonArchives::defaut(local);
        if (!raison.estArchive()) {
            r.erreur = QStringLiteral("%1 : %2").arg(WinPath::shown(fichierArchive), RaisonArchive(raison));
            return r;
        }
    } else {
        SeasonArchives::Creation creation;
        if (!SeasonArchives::cree(fichierArchive, &creation)) {
            *err = EchecArchive(fichierArchive, creation);
            return r;
        }
        cree = true;
    }
    // A season that fails leaves no season file of its own behind.
    struct Echec {
        ResultatSaison& r;
        const Suivi& suivi;
        const bool cree;
        const QString local;
        ~Echec()
        {
            if (cree && (!r.erreur.isEmpty() || (suivi.annule && !suivi.commis)))
                Catalogue::effaceFichier(local);
        }
    } efface{r, suivi, cree, local};
    QString pourquoi;
    const std::shared_ptr<Database> archive = OuvreBase(fichierArchive, &pourquoi);
    if (!archive) {
        r.erreur = pourquoi.isEmpty() ? fichierArchive : pourquoi;
        return r;
    }
    QHash<QString, int> largeurs;
    for (const FieldDef& f : archive->fields(Table))
        largeurs.insert(f.name.toLower(), f.type == FieldType::Text ? (f.size > 0 ? f.size : 255) : 0);
    const int tailleCommentaire = largeurs.value(Commentaire.toLower(), 255);

    // One commit across both files: the season file is attached to the live database's
    // connection and the engine commits both or neither, so no reader ever finds a
    // contract in both files, or in neither, whatever stops the run. From the choice of
    // the contracts to the commit nobody else writes either file: what is deleted is
    // exactly what was copied and counted.
    JointSave ensemble(live, {archive.get()});
    if (!ensemble.isActive()) {
        r.erreur = RaisonBase(ensemble.reason());
        return r;
    }
    const QString A = archive->schema();  // the season file on the live connection
    const GrandsTravaux::Reglages reglages(live, {V, A}, kCacheKo, kCacheTravailKo);
    struct Temp {
        Database& db;
        ~Temp()
        {
            for (const QString& table : {kCles, kOrphelins, kSommes})
                db.exec(GrandsTravaux::supprimeTable(db, table));
        }
    } nettoie{live};
    using Sorte = GrandsTravaux::Colonne::Sorte;
    const QString O = GrandsTravaux::nomTable(live, kOrphelins);
    const QString S = GrandsTravaux::nomTable(live, kSommes);
    Transaction t(live);
    if (!t.isActive()) {
        r.erreur = RaisonBase(live.reason());
        return r;
    }
    if (!execute(live, GrandsTravaux::supprimeTable(live, kCles), err) ||
        !execute(live, GrandsTravaux::creeTable(live, kCles, {{Cle, Sorte::CleEntiere}, {QStringLiteral("Deja"), Sorte::Entier}}),
                 err) ||
        !execute(live, QStringLiteral("INSERT INTO %1 (Cle) SELECT z.Cle FROM %2.Zaririon z WHERE ").arg(K, V) + cond, err,
                 debut, fin, nullptr, &r.contrats))
        return r;
    // The counted lines are the lines of the contracts that move, whose article is known.
    if (!execute(live,
                 QStringLiteral("SELECT COUNT(*) FROM %1.DetaiLoc d JOIN %1.Article a ON a.NumArticle = d.Article "
                                "WHERE d.CleLoc IN ").arg(V) + cles,
                 err, 0, 0, &r.lignesComptees))
        return r;

    // The list of the contracts that leave is read as the other statements run, the window
    // told that work goes on: a large season lists a million contracts.
    if (r.contrats > 0 && demandeListe && demandeListe(r.lignesComptees) &&
        !enFond(suivi, [&] {
            Lecteur st;
            for (st.ouvre(live, Query(QStringLiteral("SELECT z.Nom, z.Prenom, z.DateD, z.DateF FROM %1.Zaririon z "
                                                     "JOIN %2 k ON k.Cle = z.Cle")
                                          .arg(V, K)));
                 st.ligne; st.avance()) {
                const QString nom = st.valeur(0).toString().left(25);
                const QString prenom = st.valeur(1).toString().left(25);
                r.liste << nom + QStringLiteral(", ") + prenom + QStringLiteral(" du ") + texteDate(st.valeur(2)) +
                               QStringLiteral(" au ") + texteDate(st.valeur(3));
            }
            if (!st.ok) {
                r.erreur = st.etapeEchouee() ? st.message : RaisonBase(live.reason());
                return false;
            }
            return true;
        }))
        return r;

    // A contract already in the season file with the same first day and the same lines was
    // copied by an interrupted run of an earlier version: it is not copied again.
    qint64 conflit = -1;
    const QString decalage = QString::number(kDecalageCle);
    // The archived contract a and the live contract z are the same: same first day, same lines.
    const QString identiques =
        QStringLiteral("a.DateD IS z.DateD "
                       "AND NOT EXISTS (SELECT 1 FROM %2.DetaiLoc d WHERE d.CleLoc = z.Cle AND NOT EXISTS (SELECT 1 FROM "
                       "%1.DetaiLoc ad WHERE ad.CleDetailLoc = d.CleDetailLoc AND ad.CleLoc = a.Cle)) "
                       "AND NOT EXISTS (SELECT 1 FROM %1.DetaiLoc ad WHERE ad.CleLoc = a.Cle AND NOT EXISTS (SELECT 1 "
                       "FROM %2.DetaiLoc d WHERE d.CleDetailLoc = ad.CleDetailLoc AND d.CleLoc = z.Cle))")
            .arg(A, V);
    // Such a copy whose contract stayed live and no longer leaves (reopened since) goes:
    // the live contract is the one that counts.
    const QString orphelins = QStringLiteral("(SELECT Cle FROM %1)").arg(O);
    const bool ok =
        execute(live, GrandsTravaux::supprimeTable(live, kOrphelins), err) &&
        execute(live, GrandsTravaux::creeTable(live, kOrphelins, {{Cle, Sorte::CleEntiere}}), err) &&
        execute(live,
                QStringLiteral("INSERT INTO %1 SELECT a.Cle FROM %2.Zaririon a JOIN %3.Zaririon z "
                               "ON z.Cle = a.Cle - %4 WHERE NOT COALESCE(%5, FALSE) AND %6")
                    .arg(O, A, V, decalage, QLatin1Char('(') + cond + QLatin1Char(')'), identiques),
                err, debut, fin) &&
        execute(live, QStringLiteral("DELETE FROM %1.DetaiLoc WHERE CleLoc IN ").arg(A) + orphelins, err) &&
        execute(live, QStringLiteral("DELETE FROM %1.Zaririon WHERE Cle IN ").arg(A) + orphelins, err) &&
        execute(live,
                QStringLiteral("UPDATE %1 SET Deja = 1 WHERE EXISTS (SELECT 1 FROM %2.Zaririon a "
                               "WHERE a.Cle = %3.Cle + %4)")
                    .arg(K, A, kCles, decalage),
                err, 0, 0, nullptr, &r.dejaCopies) &&
        execute(live,
                QStringLiteral("SELECT k.Cle FROM %1 k JOIN %2.Zaririon z ON z.Cle = k.Cle "
                               "JOIN %3.Zaririon a ON a.Cle = k.Cle + %4 WHERE k.Deja = 1 AND NOT (%5) LIMIT 1")
                    .arg(K, V, A, decalage, identiques),
                err, 0, 0, &conflit);
    if (!ok)
        return r;
    if (conflit >= 0) {
        r.erreur = TexteNumero(793).arg(conflit).arg(conflit + kDecalageCle);
        return r;
    }

    QStringList cibles{Cle};
    QStringList valeurs{QStringLiteral("z.Cle + ") + decalage};
    for (const Champ& c : champsContrat()) {
        cibles << c.nom;
        if (c.coupe < 0) {
            valeurs << QStringLiteral("z.") + c.nom;
            continue;
        }
        int n = c.coupe == 0 ? tailleCommentaire : c.coupe;
        if (const int largeur = largeurs.value(c.nom.toLower(), 0); largeur > 0 && largeur < n)
            n = largeur;
        valeurs << QStringLiteral("COALESCE(substr(z.%1, 1, %2), '')").arg(c.nom).arg(n);
    }
    QStringList ciblesLigne{DetaiLocF::Cle, DetaiLocF::CleLoc};
    QStringList valeursLigne{QStringLiteral("d.Cle"), QStringLiteral("d.CleLoc + ") + decalage};
    for (const QString& c : champsLigne()) {
        ciblesLigne << c;
        valeursLigne << QStringLiteral("d.") + c;
    }
    // The indexes of contracts and lines are built anew after the move when a large season
    // brings about as many lines as the season file holds, or takes about as many as the live
    // file holds: one sort each of what stays instead of an insertion or a deletion at a
    // random place of every index for every row, which once the indexes outgrow the cache
    // costs a read and a write of a page each and makes the move grow faster than its data.
    // The live lines keep the indexes that find a contract's lines (the slices read them).
    QStringList indexes;           // the statements that make them again
    bool archiveRefaite = false;   // the season file's indexes among them
    {
        // A few thousand lines go into the indexes as they are: rebuilding is worth it only
        // for a large season.
        constexpr qint64 kLignesReconstruction = 50000;
        const auto retire = [&](const QString& schema, bool vivant) {
            qint64 lignes = 0;
            if (!execute(live,
                         vivant ? QStringLiteral("SELECT COUNT(*) FROM %1.DetaiLoc").arg(schema)
                              : QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1.DetaiLoc").arg(schema),
                         err, 0, 0, &lignes))
                return false;
            if (r.lignesComptees < kLignesReconstruction || r.lignesComptees < lignes / 2)
                return true;
            QList<Catalogue::Index> ici;
            if (!Catalogue::indexes(live, schema, {Table, DetaiLocF::Table}, &ici)) {
                r.erreur = RaisonBase(live.reason());
                return false;
            }
            for (const Catalogue::Index& ix : std::as_const(ici)) {
                if (vivant && ix.premierChamp.compare(DetaiLocF::CleLoc, Qt::CaseInsensitive) == 0)
                    continue;
                if (!execute(live, ix.supprime, err))
                    return false;
                indexes << ix.refait;
                archiveRefaite = archiveRefaite || !vivant;
            }
            return true;
        };
        if (!retire(A, false) || !retire(V, true))
            return r;
    }

    // The season moves a slice of contracts at a time, in the order of their keys, so that
    // the window tells how far it is between two slices; a slice lasts a fraction of a
    // second. The lines' sums per article wait in a table of their own for the counters.
    // The season file's own sums are emptied: each line written would otherwise pass
    // through them one at a time; they are filled once at the end.
    if (!execute(live, GrandsTravaux::supprimeTable(live, kSommes), err) ||
        !execute(live,
                 GrandsTravaux::creeTable(live, kSommes, {{QStringLiteral("num"), Sorte::CleTexte},
                                                    {QStringLiteral("t"), Sorte::Nombre},
                                                    {QStringLiteral("a"), Sorte::Nombre},
                                                    {QStringLiteral("j"), Sorte::Nombre}}),
                 err) ||
        !ArchiveSommes::vide(*archive, err))
        return r;
    const QString tranche = QStringLiteral("(SELECT Cle FROM %1 WHERE Cle > :apres AND Cle <= :jusqua)").arg(K);
    const QString copieContrats =
        QStringLiteral("INSERT INTO %1.Zaririon (%2) SELECT %3 FROM %4 k JOIN %5.Zaririon z "
                       "ON z.Cle = k.Cle WHERE k.Deja = 0 AND k.Cle > :apres AND k.Cle <= :jusqua ORDER BY k.Cle")
            .arg(A, cibles.join(QStringLiteral(", ")), valeurs.join(QStringLiteral(", ")), K, V);
    const QString copieLignes =
        QStringLiteral("INSERT INTO %1.DetaiLoc (%2) SELECT %3 FROM %4 k JOIN %5.DetaiLoc d "
                       "ON d.CleLoc = k.Cle WHERE k.Deja = 0 AND k.Cle > :apres AND k.Cle <= :jusqua ORDER BY d.rowid")
            .arg(A, ciblesLigne.join(QStringLiteral(", ")), valeursLigne.join(QStringLiteral(", ")), K, V);
    // An empty counter counts from 0; a sum of no amount is 0.
    const QString sommes =
        QStringLiteral("INSERT INTO %1 (num, t, a, j) SELECT d.Article, "
                       "COALESCE(SUM(CASE WHEN COALESCE(d.Test, 0) <> 0 THEN d.Montant END), 0.0), "
                       "COALESCE(SUM(CASE WHEN COALESCE(d.Test, 0) <> 0 THEN NULL ELSE d.Montant END), 0.0), "
                       "COALESCE(SUM(d.NbreJours), 0.0) "
                       "FROM %2.DetaiLoc d WHERE d.CleLoc IN %3 AND d.Article IS NOT NULL GROUP BY d.Article "
                       "ON CONFLICT (num) DO UPDATE SET t = %4.t + excluded.t, a = %4.a + excluded.a, "
                       "j = %4.j + excluded.j")
            .arg(S, V, tranche, kSommes);
    suivi.etat = {0, r.contrats, false, false};
    if (!suivi.signale()) {
        r.erreur = QStringLiteral("-");
        return r;
    }
    qint64 apres = std::numeric_limits<qint64>::min();
    qint64 taille = 1000;
    for (bool fini = r.contrats == 0; !fini;) {
        qint64 jusqua = std::numeric_limits<qint64>::max();
        bool dernier = true;
        {
            Lecteur st;
            if (!st.ouvre(live, Query(QStringLiteral("SELECT Cle FROM %1 WHERE Cle > :apres ORDER BY Cle "
                                                     "LIMIT 1 OFFSET :n")
                                          .arg(K))
                                    .bind(QStringLiteral("apres"), apres)
                                    .bind(QStringLiteral("n"), taille - 1)) &&
                !st.etapeEchouee()) {
                r.erreur = RaisonBase(live.reason());
                return r;
            }
            if (st.ligne) {
                jusqua = st.entier(0);
                dernier = false;
            }
        }
        QElapsedTimer duree;
        duree.start();
        const Valeurs bornes{{":apres", apres}, {":jusqua", jusqua}};
        qint64 lignes = 0, contrats = 0;
        if (!executeAvec(live, sommes, err, bornes) || !executeAvec(live, copieContrats, err, bornes) ||
            !executeAvec(live, copieLignes, err, bornes) ||
            !executeAvec(live, QStringLiteral("DELETE FROM %1.DetaiLoc WHERE CleLoc IN ").arg(V) + tranche, err, bornes,
                         nullptr, &lignes) ||
            !executeAvec(live, QStringLiteral("DELETE FROM %1.Zaririon WHERE Cle IN ").arg(V) + tranche, err, bornes, nullptr,
                         &contrats))
            return r;
        r.lignes += lignes;
        suivi.etat.deplaces += contrats;
        apres = jusqua;
        fini = dernier;
        // Slices of about a quarter of a second.
        const qint64 ms = duree.elapsed();
        if (ms < 120)
            taille = std::min<qint64>(taille * 2, 200000);
        else if (ms > 500)
            taille = std::max<qint64>(taille / 2, 50);
        if (!suivi.signale()) {
            r.erreur = QStringLiteral("-");
            return r;
        }
    }
    suivi.etat.finition = true;
    if (!suivi.signale()) {
        r.erreur = QStringLiteral("-");
        return r;
    }
    // The indexes, the counters and the season file's sums per article (emptied before the
    // lines were written, filled again), in the same commit.
    for (const QString& sql : std::as_const(indexes))
        if (!execute(live, sql, err))
            return r;
    const bool deplace =
        execute(live,
                QStringLiteral("UPDATE %1.Article SET MontantTest = COALESCE(MontantTest, 0) + s.t, "
                               "Montantrap = COALESCE(Montantrap, 0) + s.a, JoursLoc = COALESCE(JoursLoc, 0) + s.j "
                               "FROM %2 AS s WHERE Article.NumArticle = s.num")
                    .arg(V, S),
                err) &&
        enFond(suivi, [&] { return ArchiveSommes::complete(*archive, err); }) &&
        execute(live, GrandsTravaux::supprimeTable(live, kSommes), err) &&
        execute(live, GrandsTravaux::supprimeTable(live, kCles), err) &&
        execute(live, GrandsTravaux::supprimeTable(live, kOrphelins), err) &&
        enFond(suivi, [&] { return suivi.commis = t.commit() && (!surServeur || surServeur->commit()); });
    if (!deplace && r.erreur.isEmpty())
        r.erreur = RaisonBase(live.reason());
    // A season file whose indexes were built anew holds them on the pages the old ones
    // freed, scattered over the file; the season's reports, read in a program just started,
    // then take a page fault for nearly every page of an index. Compacted, each table and
    // index lies in one piece. The season is stored already: a compaction that fails (a full
    // disk, another workstation reading the file) or is cancelled leaves the file as it was.
    if (deplace && archiveRefaite && !suivi.annule) {
        QString ignore;
        // The server lays its tables out itself; it is told what the season's tables now hold.
        if (archive->onServer())
            enFond(suivi, [&] { return archive->compact(); });
        else
            execute(live, Catalogue::compaction(A), &ignore);
    }
    return r;
}

}  // namespace

ResultatSaison archiveSaison(Database& live, const QString& fichierArchive, int annee, bool avecRezudaz,
                             const std::function<bool(qint64)>& demandeListe,
                             const std::function<bool(const Avancement&)>& avance)
{
    // One workstation at a time archives a season: it holds the season's lock for the whole
    // run; another workstation started at the same moment is told who archives and leaves
    // both databases alone. The lock goes with its holder's process, so a run that stopped
    // anywhere leaves nothing that refuses the next one.
    const QString local = WinPath::toLocal(fichierArchive);
    SeasonLock saison(live, local);
    FileWrite::Failure occupe;
    if (!saison.prend(&occupe)) {
        ResultatSaison r;
        r.autrePoste = occupe.fault == FileWrite::Fault::Busy;
        r.erreur = !r.autrePoste               ? TexteFichierNonEcrit(fichierArchive, occupe)
                   : occupe.system.isEmpty() ? TexteNumero(3304).arg(annee)
                                             : TexteNumero(3303).arg(annee).arg(occupe.system);
        return r;
    }
    Suivi suivi{avance, {}, false, nullptr, false, {}};
    ResultatSaison r = deplaceSaison(live, fichierArchive, annee, avecRezudaz, demandeListe, suivi);
    if (suivi.annule && !suivi.commis) {
        // Stopped by the user: the rollback left both files as they were.
        r = ResultatSaison{};
        r.annule = true;
    }
    return r;
}

void ArchivageZaririons(FenetrePrincipale& menu)
{
    Globals& g = glb();
    const bool avecRezudaz = dialogs().MsgBox(TexteNumero(3102),
                                              vbYesNo + vbQuestion, QStringLiteral("REZUDAZ")) == vbYes;
    dialogs().MsgBox(TexteNumero(3744).arg(WinPath::shown(g.GlbBaseArchive)), vbOKOnly);

    const QString prefixe = prefixeArchive(g.GlbBaseArchive);
    if (prefixe.isEmpty() || WinPath::toLocal(prefixe).isEmpty()) {
        dialogs().MsgBox(TexteNumero(785)
                             .arg(g.GlbBaseArchive),
                         vbExclamation);
        return;
    }
    QString erreur;
    const std::shared_ptr<Database> live = OuvreBase(g.GlbBase, &erreur);
    if (!live) {
        dialogs().MsgBox(TexteNumero(761)
                             .arg(g.GlbBase, erreur),
                         vbExclamation);
        return;
    }

    // From the season of the oldest live contract up to today's season.
    const int saisonDuJour = SeasonArchives::saisonDe(Date());
    int premiere = saisonDuJour;
    {
        qint64 plusAncien = 0;
        QString e;
        if (execute(*live, QStringLiteral("SELECT CAST(MIN(DateD) AS INTEGER) FROM %1.Zaririon WHERE DateD IS NOT NULL").arg(live->schema()),
                    &e, 0, 0, &plusAncien) &&
            plusAncien != 0) {
            const QDate jour = DateSerial::toDate(double(plusAncien));
            if (jour.isValid())
                premiere = std::min(premiere, SeasonArchives::saisonDe(jour));
        }
    }

    // The window tells which season moves and how far; its Cancel stops the season in
    // hand, which then stays as it was (the seasons before it have moved).
    Progression fenetre(TexteNumero(3581), TexteNumero(322), dynamic_cast<QWidget*>(&menu));
    QString probleme;
    qint64 deplaces = 0;
    QStringList saisonsDeplacees;
    const QString avant = g.GlbBaseArchive;
    QString dernier = avant;
    for (int annee = premiere; annee <= saisonDuJour; ++annee) {
        menu.LstArchive->clear();
        g.GlbBaseArchive = fichierSaison(prefixe, annee);
        menu.setMousePointer(11);
        menu.message(TexteNumero(611));
        menu.Data1.DatabaseName = g.GlbBase;
        menu.Data2.DatabaseName = g.GlbBaseArchive;
        menu.message(TexteNumero(595));

        bool imprime = false;
        const auto demande = [&](qint64 lignes) {
            menu.message(TexteNumero(612));
            if (lignes <= 1)
                return false;
            imprime = g.GlbArchivageAuto == 1 ||
                      dialogs().MsgBox(TexteNumero(93), vbYesNo + vbQuestion, QString()) == vbYes;
            return imprime;
        };
        const auto avance = [&](const Avancement& a) {
            // Before the count of the contracts that leave is known: the season is being prepared.
            const QString texte = a.finition     ? TexteNumero(3582).arg(annee).arg(a.deplaces)
                                  : a.total == 0 ? TexteNumero(3579).arg(annee)
                                                 : TexteNumero(3580).arg(annee).arg(a.deplaces).arg(a.total);
            return fenetre.avance(texte, a.deplaces, a.finition ? 0 : a.total, !a.pendantRequete);
        };
        const ResultatSaison r = archiveSaison(*live, g.GlbBaseArchive, annee, avecRezudaz, demande, avance);
        if (r.annule) {
            probleme = TexteNumero(3583).arg(annee);
            g.GlbBaseArchive = dernier;
            break;
        }
        if (!r.erreur.isEmpty()) {
            // The later seasons wait for the next run; a season another workstation archives
            // is said as such.
            probleme = r.autrePoste ? r.erreur : TexteNumero(803).arg(annee).arg(r.erreur);
            g.GlbBaseArchive = dernier;
            break;
        }
        if (existe(g.GlbBaseArchive))
            dernier = g.GlbBaseArchive;
        if (r.contrats > 0) {
            deplaces += r.contrats;
            saisonsDeplacees << QString::number(annee);
        }
        if (imprime && r.contrats > 0) {
            Printer& p = printer();
            p.Print();
            p.setFontSize(16);
            p.Print(TexteNumero(479) + Date().toString(QStringLiteral("dd.MM.yyyy")));
            p.Print();
            p.setFontSize(13);
            QStringList liste = r.liste;
            trieAlphabetique(liste);
            // The window goes on telling how far the printing is, a large list taking seconds.
            for (qsizetype i = 0; i < liste.size(); ++i) {
                if (i % kLignesParSigne == 0)
                    fenetre.avance(TexteNumero(3720).arg(annee), i, liste.size());
                p.Print(liste.at(i));
            }
            p.EndDoc();
        }
    }
    // The archive in use stays a file that exists (a season without contracts to move
    // makes none): the last season handled that has one, else the archive used before,
    // else the newest season file of the folder.
    if (!existe(g.GlbBaseArchive))
        g.GlbBaseArchive = dernier;
    if (!existe(g.GlbBaseArchive)) {
        const QList<SeasonArchives::Fichier> saisons = SeasonArchives::presentes(prefixe);
        if (!saisons.isEmpty())
            g.GlbBaseArchive = saisons.last().chemin;
    }
    fenetre.hide();
    menu.message(TexteNumero(613));
    menu.Data1.Close();
    menu.Data2.Close();
    menu.setMousePointer(0);
    // The run ends by saying what it did: how many contracts of which seasons, and the archive now in use.
    if (!probleme.isEmpty())
        dialogs().MsgBox(probleme, vbExclamation);
    else
        dialogs().MsgBox(TexteNumero(863)
                             .arg(deplaces)
                             .arg(saisonsDeplacees.isEmpty() ? QStringLiteral("-") : saisonsDeplacees.join(QStringLiteral(", ")))
                             .arg(g.GlbBaseArchive.mid(g.GlbBaseArchive.lastIndexOf(u'\\') + 1)),
                         vbInformation);
}

void Command3D10_Click(FenetrePrincipale& menu)
{
    if (dialogs().MsgBox(TexteNumero(3103), vbYesNo + vbQuestion, QString()) !=
        vbYes)
        return;
    const QString imprimante = glb().GlbImprimanteLoc;
    EcritImprimanteDefaut(imprimante);
    ChoisitImprimante(imprimante);
    ArchivageZaririons(menu);
}

void MNUARCHIVAGE_Click(FenetrePrincipale& menu)
{
    // The menu moves contracts as the button does: only once the clerk has said yes. Esc,
    // No or closing the question leaves everything where it is.
    if (dialogs().MsgBox(TexteNumero(3103), vbYesNo + vbQuestion, TexteNumero(611)) != vbYes)
        return;
    menu.message(TexteNumero(611));
    ArchivageZaririons(menu);
}

}  // namespace Archivage
