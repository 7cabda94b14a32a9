// The counter lists, the reports and the charts of a large shop, each beside the raw SQL it runs:
// 50,000 articles, 20,000 clients, 50,000 contracts with 500,000 lines in one season (and a
// season archive of the same size), 150,000 till rows over 150 days, 400 hotels, 15,000
// course sheets of several seasons, a cash float a day for each till and 40,000 credit sheets
// (open, paid and written off); VELMORA_ECHELLE=10 makes it ten times larger. Every benchmark reports
// the program's time, the raw SQL's time (all rows stepped, every column read) and their
// ratio. Budgets, at ten times the shop in a program just started: a list's first screen
// under 100 ms, whatever its option, and within 1.5 times its own SQL; a report or an export
// under 1 s; a list's peak memory the same whatever its number of rows.
// VELMORA_MAGASIN=<folder> keeps the shop there and uses it again on the next run of the same
// scale (the ten times larger shop takes minutes to make).
// Every benchmark also reports first_ms, its first run in the process: run one benchmark per
// process (bench/premiers.py) for the figures of a program just started, beside the SQL its
// first run stepped, replayed in a process of its own (SqlRejoue.h).
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <memory>
#include <sqlite3.h>

#include "MagasinSql.h"
#include "PointeMemoire.h"
#include "SqlRejoue.h"
#include "articles/ArticleSS.h"
#include "articles/FichierMaitre.h"
#include "courses/FicheCoursSS.h"
#include "credit/LstCredit.h"
#include "data/ArchiveSommes.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/FormesSql.h"
#include "data/SqliteAccess.h"
#include "data/Schema.h"
#include "parties/ClientSS.h"
#include "parties/HotelSS.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Clipboard.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "rentals/OutilsMenu.h"
#include "rentals/RequetesArticlesLoues.h"
#include "rentals/zaririonSS.h"
#include "reports/ExportAdresses.h"
#include "reports/Graphiques.h"
#include "reports/MailingCA.h"
#include "reports/ProgressionCaisse.h"
#include "reports/RappelArticles.h"
#include "reports/ResultatCaisse.h"
#include "reports/Statistiques.h"
#include "core/DataRoot.h"
#include "core/MotDePasse.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "core/Settings.h"
#include "core/Textes.h"

namespace {

// The shop's size: VELMORA_ECHELLE=10 makes every table ten times larger (1 by default).
int echelle()
{
    const int e = qEnvironmentVariableIntValue("VELMORA_ECHELLE");
    return e > 0 ? e : 1;
}

// Raised when the shop's data change, so that a kept shop of before is made anew.
constexpr int kGeneration = 5;
const int kArticles = 50000 * echelle();
const int kClients = 20000 * echelle();
const int kContrats = 50000 * echelle();
const int kContratsJour = 35000 * echelle();  // the others are season contracts
const int kLignes = 500000 * echelle();
constexpr int kJoursCaisse = 150;
const int kLignesCaisse = 150000 * echelle();
constexpr int kPremierJour = 46300;  // 5 October 2026, the first day of the season (kDebutSaison)
// The season's first day as a clerk types it: a period typed from it holds every line.
const QString kDebutSaison = QStringLiteral("05.10.2026");
const int kHotels = 400 * echelle();
const int kFichesCours = 15000 * echelle();
const int kFichesCredit = 40000 * echelle();  // half of them open, 2 in 5 paid, 1 in 10 written off

void sql(Database& db, const QString& texte) { executeOuArrete(db, texte, "large shop"); }

void lignes(Database& db, const QString& table);

// Contracts and their lines, the same in the live database and in the season archive.
void contrats(Database& db)
{
    sql(db, kSuite.arg(kContrats) +
                QStringLiteral(
                    "INSERT INTO Zaririon (Cle, Nom, Prenom, Adresse, Npa, Localite, Telephon, Hotel, DateD, DateF, "
                    "NbreArtL, NbreArtR, Assurance, Encaissement, AEncaisse, TypeLoc, RezudazFlag, Etatloc, Commentaire, "
                    "Pays, Categorie, TypePaiement) "
                    "SELECT i, 'Client' || (i % %1), 'Prenom' || (i % 97), 'Rue des Alpes ' || (i % 50), '1936', "
                    "'Verbier', '027 771 ' || (i % 100), 'Hotel ' || (i % 40), %2 + i % 150, %2 + i % 150 + 6, "
                    "10, CASE WHEN i % 3 = 0 THEN 8 ELSE 10 END, CASE WHEN i % 2 = 0 THEN 10 ELSE 0 END, 250, "
                    "CASE WHEN i % 5 = 0 THEN 40 ELSE 0 END, CASE WHEN i <= %3 THEN 0 ELSE -1 END, 0, 0, "
                    "'remarque', 'Pays' || (i % 12), 'Categorie' || (i % 6), CASE i % 3 WHEN 0 THEN 'Facturation' "
                    "WHEN 1 THEN 'Carte de crédit' ELSE 'Paiement comptant' END FROM n")
                    .arg(kClients)
                    .arg(kPremierJour)
                    .arg(kContratsJour));
    lignes(db, QStringLiteral("DetaiLoc"));
}

// The lines of the contracts, in the given table (the archived lines of the main database
// are a season's lines too). Five price categories, A to E.
void lignes(Database& db, const QString& table)
{
    sql(db, kSuite.arg(kLignes) +
                QStringLiteral("INSERT INTO %3 (CleDetailLoc, CleLoc, Article, Montant, NbreJours, Du, Au, Assurance, Rendu, "
                               "Loc, Cat) SELECT i, (i - 1) / 10 + 1, 'A' || (i % %1 + 1), 30, 6, %2 + i % 150, "
                               "%2 + i % 150 + 6, CASE WHEN i % 4 = 0 THEN -1 ELSE 0 END, -1, -1, char(65 + i % 5) FROM n")
                    .arg(kArticles)
                    .arg(kPremierJour)
                    .arg(table));
}

// The scripted answers, and, while `boiteReelle` holds (the windows of the menus), the box
// of many lines as the program shows it: its first screen is what the clerk waits for.
struct Reponses : ScriptedDialogs {
    bool boiteReelle = false;
    int MsgBoxLignes(TexteEnLignes& texte, int flags, const QString& title) override
    {
        if (!boiteReelle)
            return ScriptedDialogs::MsgBoxLignes(texte, flags, title);
        QtDialogs boite;
        return boite.MsgBoxLignes(texte, flags, title);
    }
};

Reponses& reponses()
{
    static Reponses& d = [] () -> Reponses& {
        auto r = std::make_unique<Reponses>();
        Reponses& ref = *r;
        setDialogs(std::move(r));
        return ref;
    }();
    return d;
}

ScriptedDialogs& scripted() { return reponses(); }

struct GrandMagasin {
    QTemporaryDir temporaire;
    QString dossier;
    std::unique_ptr<MENU1> menu;
    GrandMagasin()
    {
        const QString garde = qEnvironmentVariable("VELMORA_MAGASIN");
        dossier = garde.isEmpty() ? temporaire.path() : garde;
        // The mark names the scale the kept shop was made at.
        const QString marque = dossier + QStringLiteral("/magasin-%1-%2.pret").arg(echelle()).arg(kGeneration);
        const bool pret = !garde.isEmpty() && QFile::exists(marque);
        if (!garde.isEmpty() && !pret) {
            QDir(dossier).removeRecursively();
            QDir().mkpath(dossier);
        }
        entre(!pret);
        scripted();
        usePrinterRecorder();
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        setModalTestMode(true);
        if (pret) {
            // A shop kept from an earlier layout is brought up to this one here, not in a
            // timed run.
            QElapsedTimer t;
            t.start();
            if (!Database::open(glb().GlbBase) || !Database::open(glb().GlbBaseArchive))
                qFatal("large shop: the kept shop does not open");
            if (t.elapsed() > 100)
                qInfo("large shop: opening the kept shop took %lld ms", t.elapsed());
            menu = std::make_unique<MENU1>();
            return;
        }
        auto db = Database::open(glb().GlbBase);
        QString err;
        auto archive = Database::open(glb().GlbBaseArchive, &err);
        if (!archive) {
            archive = Database::createLocal(WinPath::toLocal(glb().GlbBaseArchive), &err);
            if (!archive || !Schema::create(*archive, DbKind::Archive, &err))
                qFatal("large shop: %s", qPrintable(err));
        }
        if (!db)
            qFatal("large shop: no main database");
        {
            Transaction t(*db);
            sql(*db, kSuite.arg(kArticles) +
                         QStringLiteral("INSERT INTO Article (NumArticle, Type, Marque, Modele, Grandeur, CatPrix, "
                                        "NumSerie, Fixation, EtatArticle, Montantrap) SELECT 'A' || i, "
                                        "CASE i % 4 WHEN 0 THEN 'SKI' WHEN 1 THEN 'SNOW' WHEN 2 THEN 'BOOT' ELSE 'POLE' "
                                        "END, 'Marque' || (i % 12), 'Modele' || (i % 30), 100 + i % 100, 'A', "
                                        "'SN' || i, 'Fix' || (i % 5), 'Bon', 0 FROM n"));
            sql(*db, kSuite.arg(kClients) +
                         QStringLiteral("INSERT INTO Client (Nom, Prenom, Adresse, Npa, Localite, Identite) SELECT "
                                        "'Client' || i, 'Prenom' || (i % 97), 'Rue des Alpes ' || (i % 50), '1936', "
                                        "'Verbier', 'ID' || i FROM n"));
            contrats(*db);
            lignes(*db, QStringLiteral("archivedetailoc"));
            sql(*db, kSuite.arg(kLignesCaisse) +
                         QStringLiteral("INSERT INTO Caisse (Date, Heure, NumMagasin, NumCaisse, TypePaiement, "
                                        "nbrePce, Rayon, PrixPce, RabaisFr, PrixtotalPce, FraisCaisse, TypeRayon) "
                                        "SELECT %1 + (i - 1) % %2, 0.5, '1', substr('  ' || (1 + i % 3) || "
                                        "'                    ', 1, 20), CASE i % 3 WHEN 0 THEN 'Cash' WHEN 1 THEN "
                                        "'Carte' ELSE 'Twint' END, 1, 'Rayon' || (i % 20), 25, i % 2, 25 - i % 2, "
                                        "0, 1 + i % 2 FROM n")
                             .arg(kPremierJour)
                             .arg(kJoursCaisse));
            sql(*db, kSuite.arg(kHotels) +
                         QStringLiteral("INSERT INTO Hotel (Residence, Telephone, Npa, Localite, Adresse) SELECT "
                                        "'Hotel ' || i, '027 771 ' || (i % 100), '1936', 'Verbier', 'Route ' || i FROM n"));
            // Course sheets of the last four seasons, a few running around today (12.12.2026).
            sql(*db, kSuite.arg(kFichesCours) +
                         QStringLiteral("INSERT INTO FichesCours (DateFiche, Nom, Prenom, TypeCours, TypeCoursPrive, HeureD, "
                                        "HeureF, DateDebut, DateFin, Prix, DejaEncaisse, Age, Telephone) SELECT "
                                        "%1 - 1250 + i * 1250.0 / %2, 'Eleve' || i, 'Prenom' || (i % 97), 'Collectif', 0, "
                                        "i % 44, (i % 44) + 8, %1 - 1100 + i % 1250, %1 - 1095 + i % 1250, 180, 180, "
                                        "8 + i % 10, '079 ' || i FROM n")
                             .arg(kPremierJour)
                             .arg(kFichesCours));
            // The cash float of each till on each day of the season.
            sql(*db, kSuite.arg(kJoursCaisse * 3) +
                         QStringLiteral("INSERT INTO FondCaisse (DateFond, Retire, Restant, NumCaisse) SELECT "
                                        "%1 + (i - 1) / 3, 500, 300, 1 + (i - 1) % 3 FROM n")
                             .arg(kPremierJour));
            t.commit();
        }
        {
            auto pret = Database::open(glb().GlbBasePret, &err);
            if (!pret)
                qFatal("large shop: no credit database: %s", qPrintable(err));
            Transaction t(*pret);
            sql(*pret, kSuite.arg(kFichesCredit) +
                           QStringLiteral("INSERT INTO PretClient (Titre, Nom, Prenom, Adresse, Npa, Localite, TotalFrs, "
                                          "TotalAcompte, NbreImpression, Actif, PerteDeb) SELECT 'Monsieur', 'Client' || "
                                          "(i % %1), 'Prenom' || (i % 97), 'Rue des Alpes ' || (i % 50), '1936', 'Verbier', "
                                          "250 + i % 7, CASE WHEN i % 10 < 5 OR i % 10 = 9 THEN 100 ELSE 250 + i % 7 END, 1, -1, "
                                          "CASE WHEN i % 10 = 9 THEN -1 ELSE 0 END FROM n")
                               .arg(kClients));
            t.commit();
        }
        {
            // The archiving run fills the season file's sums per article with its lines.
            Transaction t(*archive);
            contrats(*archive);
            if (!ArchiveSommes::complete(*archive, &err))
                qFatal("large shop: %s", qPrintable(err));
            t.commit();
        }
        // A season file as the archiving run leaves it: compacted, each table and index in
        // one piece. The main file stays as a season of counter work leaves it.
        if (!archive->exec(QStringLiteral("VACUUM")))
            qFatal("large shop: %s", qPrintable(archive->lastError()));
        // No ANALYZE: the program never gathers the engine's statistics, so a shop's plans are
        // the ones its files get without them, and those are what is measured here.
        if (!garde.isEmpty())
            QFile(marque).open(QIODevice::WriteOnly);
        menu = std::make_unique<MENU1>();
    }
    // Each benchmark starts from this shop's settings: other benchmarks of the run use
    // other roots.
    void entre(bool nouveau = false)
    {
        if (nouveau || WinPath::root() != dossier) {
            if (nouveau)
                DataRoot::init(dossier, false);
            WinPath::setRoot(dossier);
        }
        Settings::readAll(false);
        glb().GlbOui = TexteNumero(3);
        glb().GlbNon = TexteNumero(4);
    }
};

GrandMagasin& magasin()
{
    static GrandMagasin m;
    m.entre();
    return m;
}

// The query stepped to its end with every column read, as a bare reader would.
double brut(const QString& base, const Query& q, int* lignes = nullptr)
{
    auto db = Database::open(base);
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = SqliteAccess::prepare(*db, q.sql());
    if (!st || !SqliteAccess::bind(*db, st, q))
        qFatal("raw SQL: %s: %s", qPrintable(q.sql()), qPrintable(db->lastError()));
    const int n = parcourt(st);
    sqlite3_finalize(st);
    if (lignes)
        *lignes = n;
    return double(t.nsecsElapsed()) / 1e6;
}

// VELMORA_PREMIER_SEUL=1 (bench/premiers.py): the first run alone is timed, the later
// iterations and the raw SQL are left out, so that a fresh process measures what a program
// just started meets and nothing more.
bool premierSeul() { return qEnvironmentVariableIsSet("VELMORA_PREMIER_SEUL"); }

// Times `programme` and, beside it, the raw queries; reports both and their ratio.
void mesure(benchmark::State& state, const std::function<int()>& programme,
            const std::function<double()>& sqlBrut)
{
    double totalProgramme = 0, totalBrut = 0, premier = -1;
    int lignes = 0;
    for (auto _ : state) {
        if (premierSeul() && premier >= 0) {
            state.SetIterationTime(premier / 1000);
            continue;
        }
        QElapsedTimer t;
        t.start();
        if (premier < 0)
            commenceNote();
        lignes = programme();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        finitNote();
        state.SetIterationTime(ms / 1000);
        totalProgramme += ms;
        if (premier < 0)
            premier = ms;
        if (!premierSeul())
            totalBrut += sqlBrut();
    }
    const double n = double(state.iterations());
    state.counters["first_ms"] = premier;
    state.counters["rows"] = lignes;
    state.counters["program_ms"] = totalProgramme / n;
    state.counters["raw_sql_ms"] = totalBrut / n;
    state.counters["ratio"] = totalBrut > 0 ? totalProgramme / totalBrut : 0;
    state.counters["unexpected_questions"] = double(scripted().unexpected().size());
}

void BM_ListeJourOuvre(benchmark::State& state)
{
    magasin();
    Globals& g = glb();
    g.GlbTypeLoc = 0;
    g.GlbRezudaz = 0;
    g.GlbSaisonListe = 0;
    g.GlbModeOuverture = 1;
    const Query q = Query(QStringLiteral("Select * from Zaririon where TypeLoc = 0"))
                        .where(QStringLiteral("RezudazFlag = ?"), {0})
                        .orderBy(QStringLiteral("nom, prenom"));
    mesure(
        state,
        [] {
            zaririonSS w;
            w.Form_Load();
            w.Form_Activate();
            return w.Grid1->Rows() - 1;
        },
        [&] { return brut(glb().GlbBase, q); });
}
BENCHMARK(BM_ListeJourOuvre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void listeArticles(benchmark::State& state, const QString& texte)
{
    magasin();
    glb().GlbModeOuverture = 10;
    const Query q = *FichierMaitre::requeteListe(texte);
    mesure(
        state,
        [&] {
            glb().GlbSqlArticle = q;
            ArticleSS w;
            w.Form_Load();
            w.Form_Activate();
            return w.Grid1->Rows() - 1;
        },
        [&] { return brut(glb().GlbBase, q); });
}

void BM_ListeArticlesSansCritere(benchmark::State& state)
{
    listeArticles(state, QStringLiteral("Select * From Article order by NumArticle"));
}
BENCHMARK(BM_ListeArticlesSansCritere)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ListeArticlesPrefixe(benchmark::State& state)
{
    listeArticles(state, QStringLiteral("Select * From Article where  (NumArticle like 'A1*') order by NumArticle"));
}
BENCHMARK(BM_ListeArticlesPrefixe)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ListeClients(benchmark::State& state)
{
    magasin();
    const Query q(QStringLiteral("select cle,nom,prenom,adresse,npa,localite,identite from Client order by nom"));
    mesure(
        state,
        [&] {
            glb().GlbSqlClient = q;
            ClientSS w;
            w.Form_Load();
            w.Form_Activate();
            return w.Grid1->Rows() - 1;
        },
        [&] { return brut(glb().GlbBase, q); });
}
BENCHMARK(BM_ListeClients)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Statistique25Tailles(benchmark::State& state)
{
    magasin();
    mesure(
        state,
        [] {
            glb().GlbModeOuverture = 25;
            statistiques w;
            w.Form_Load();
            scripted().expectMsgBox(vbOK, "Type article");
            w.Command1_Click();
            return kArticles;
        },
        [] {
            // The articles in record and in number order, and the archive's sums per article.
            return brut(glb().GlbBase, Query(QStringLiteral("Select NumArticle, Type, Grandeur, rowid from Article order by rowid"))) +
                   brut(glb().GlbBase, Query(QStringLiteral("Select NumArticle, rowid from Article order by NumArticle"))) +
                   brut(glb().GlbBaseArchive, Query(QStringLiteral("SELECT Article, NbreJours, Montant FROM DetaiLocSommes")));
        });
}
BENCHMARK(BM_Statistique25Tailles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The cashed amounts of the season's day contracts (20) or season contracts (21), both files.
void BM_StatistiqueEncaisse(benchmark::State& state, int16_t numero)
{
    magasin();
    const int type = numero == 20 ? 0 : -1;
    mesure(
        state,
        [numero] {
            glb().GlbModeOuverture = numero;
            statistiques w;
            w.Form_Load();
            w.Text1->setText(kDebutSaison);
            w.Text2->setText(QStringLiteral("16.03.2027"));
            scripted().expectMsgBox(vbOK, "");
            w.Command1_Click();
            return 2 * (numero == 20 ? kContratsJour : kContrats - kContratsJour);
        },
        [type] {
            double ms = 0;
            for (const QString& base : {glb().GlbBaseArchive, glb().GlbBase})
                ms += brut(base, Query(QStringLiteral("Select SUM(Encaissement) From Zaririon where TypeLoc = ? and "
                                                      "dateD >= ? and dateD <= ?"),
                                       {type, kPremierJour - 1, kPremierJour + 162}));
            return ms;
        });
}
BENCHMARK_CAPTURE(BM_StatistiqueEncaisse, 20_jour, 20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_StatistiqueEncaisse, 21_saison, 21)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One right answer to the manager's lock at today's strength.
void BM_MotDePasse(benchmark::State& state)
{
    const QString stocke = MotDePasse::hache(QStringLiteral("SAPIN"));
    for (auto _ : state)
        if (!MotDePasse::correspond(QStringLiteral("SAPIN"), stocke))
            state.SkipWithError("the password does not open");
}
BENCHMARK(BM_MotDePasse)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Statistique23Assurance(benchmark::State& state)
{
    magasin();
    // The season typed end first, as a clerk may.
    const double debut = kPremierJour, fin = kPremierJour + 160;
    mesure(
        state,
        [&] {
            glb().GlbModeOuverture = 23;
            statistiques w;
            w.Form_Load();
            w.Text1->setText(QStringLiteral("16.03.2027"));
            w.Text2->setText(kDebutSaison);
            scripted().expectMsgBox(vbOK, "");
            w.Command1_Click();
            // A turnover of nothing would mean the period found no line.
            if (scripted().prompts().last().prompt.count(QStringLiteral("\t0.00")) == 4)
                state.SkipWithError("the insurance turnover found no line");
            return 2 * kLignes;
        },
        [&] {
            double ms = 0;
            for (const QString& base : {glb().GlbBase, glb().GlbBaseArchive})
                for (int type : {0, -1})
                    ms += brut(base, Query(QStringLiteral(
                                               "Select sum(DetaiLoc.Montant * Zaririon.Assurance/100) from "
                                               "Zaririon CROSS JOIN DetaiLoc where DetaiLoc.Assurance = -1 and DetaiLoc.CleLoc = "
                                               "Zaririon.Cle and zaririon.TypeLoc = ? and zaririon.assurance > 0 and "
                                               "DetaiLoc.Du between ? and ?"),
                                           {type, debut, fin}));
            return ms;
        });
}
BENCHMARK(BM_Statistique23Assurance)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ResultatCaisseSaison(benchmark::State& state)
{
    GrandMagasin& m = magasin();
    const int fin = kPremierJour + kJoursCaisse - 1;
    const QString c = QStringLiteral(
        "CASE WHEN PrixtotalPce > 0 THEN 1 WHEN PrixtotalPce < 0 THEN -1 ELSE 0 END");
    // Its one reading of the journal: the sums by department, kind and payment type, then
    // those by department and by payment type.
    const Query resultat(
        QStringLiteral("WITH g AS MATERIALIZED (SELECT Rayon, TypeRayon, TypePaiement, Sum(PrixtotalPce) AS p, "
                       "Sum(nbrePce * %1) AS n, Sum(RabaisFr) AS r, Sum(FraisCaisse) AS f FROM Caisse WHERE "
                       "TypePaiement <> 'Bon Cadeau' AND +Date BETWEEN ? AND ? GROUP BY Rayon, TypeRayon, TypePaiement) "
                       "SELECT 0, Sum(p), Rayon, Sum(n), TypeRayon, Sum(r) FROM g GROUP BY Rayon, TypeRayon UNION ALL "
                       "SELECT 1, Sum(p), TypePaiement, Sum(f), NULL, NULL FROM g GROUP BY TypePaiement ORDER BY 1, 5, 3")
            .arg(c),
        {kPremierJour, fin});
    mesure(
        state,
        [&] {
            scripted().expectInput(QStringLiteral("0"), "caisse");
            scripted().expectInput(kDebutSaison, "");
            scripted().expectInput(QStringLiteral("04.03.2027"), "");
            scripted().expectMsgBox(vbNo, "");
            scripted().expectMsgBox(vbOK, "");
            MnuResultarperiode_Click(*m.menu);
            return kLignesCaisse;
        },
        [&] { return brut(glb().GlbBase, resultat); });
}
BENCHMARK(BM_ResultatCaisseSaison)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---------------------------------------------------------------- bringing a file up
// The shop's main file as the first layout had it (without the indexes added since) brought
// up to this one as the program's start does it: time, the signs the window gets and the
// longest stretch without one (max_silence_ms, budget 1 s).
void BM_MiseAJourPrincipale(benchmark::State& state)
{
    GrandMagasin& m = magasin();
    const QString source = WinPath::toLocal(glb().GlbBase);
    const QString copie = m.dossier + QStringLiteral("/ancienne-principale.mdb");
    double silenceMax = 0, signes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Database::closeLocal(copie);
        for (const QString& f : {copie, copie + QStringLiteral("-journal")})
            QFile::remove(f);
        if (!QFile::copy(source, copie))
            qFatal("bringing up: no copy of the main file");
        {
            sqlite3* h = nullptr;
            sqlite3_open(copie.toUtf8().constData(), &h);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL", -1, &st, nullptr);
            QStringList depuis;
            while (sqlite3_step(st) == SQLITE_ROW) {
                const QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                if (n.contains(QLatin1String("TypeLoc")) || n.contains(QLatin1String("Liste")) ||
                    n.contains(QLatin1String("Assur")) || n.contains(QLatin1String("DateD")) ||
                    n.contains(QLatin1String("Sommes")) || n.contains(QLatin1String("Resultat")) ||
                    n.contains(QLatin1String("CatDu")) || n.contains(QLatin1String("NonRendus")) ||
                    n.contains(QLatin1String("VentesLocation")))
                    depuis << n;
            }
            sqlite3_finalize(st);
            for (const QString& n : depuis)
                sqlite3_exec(h, ("DROP INDEX \"" + n + "\"").toUtf8().constData(), nullptr, nullptr, nullptr);
            sqlite3_exec(h, "PRAGMA user_version=1", nullptr, nullptr, nullptr);
            sqlite3_close(h);
            state.counters["indexes"] = double(depuis.size());
        }
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        qint64 dernier = 0, silence = 0;
        int n = 0;
        QString etapeEnCours, ouSilence;
        Database::setAvanceMiseAJour([&](const QString&, const QString& etape, int, int, bool) {
            if (t.elapsed() - dernier > silence) {
                silence = t.elapsed() - dernier;
                ouSilence = etapeEnCours;
            }
            etapeEnCours = etape;
            dernier = t.elapsed();
            ++n;
        });
        const auto db = Database::openLocal(copie);
        if (t.elapsed() - dernier > silence) {
            silence = t.elapsed() - dernier;
            ouSilence = QStringLiteral("(end)");
        }
        state.SetLabel(("longest silence in " + ouSilence).toStdString());
        Database::setAvanceMiseAJour({});
        state.PauseTiming();
        if (!db || db->version() != Schema::kVersion)
            state.SkipWithError("the main file was not brought up");
        silenceMax = std::max(silenceMax, double(silence));
        signes = n;
        Database::closeLocal(copie);
        state.ResumeTiming();
    }
    QFile::remove(copie);
    state.counters["max_silence_ms"] = silenceMax;
    state.counters["signs"] = signes;
}
BENCHMARK(BM_MiseAJourPrincipale)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---------------------------------------------------------------- the charts
// The chart window as the statistics window opens it (its choice, its list and its dates),
// loaded with its chart; beside it the raw SQL of what it reads.

int graphique(int16_t numero, const QString& choix, const QStringList& liste, const QString& debut, const QString& fin)
{
    glb().GlbModeOuverture = numero;
    statistiques s;
    s.Form_Load();
    for (const QString& v : liste)
        s.Combo1->addItem(v);
    s.Combo1->setEditText(choix);
    s.Text1->setText(debut);
    s.Text2->setText(fin);
    Graphiques g(&s);
    g.Form_Load();
    return g.NombrePoints();
}

constexpr double kFinSaison = kPremierJour + 160;

// The sums of each value of a chart per value, one query each.
double brutParValeur(const QString& base, const QString& sqlSomme, const QStringList& valeurs)
{
    double ms = 0;
    for (const QString& v : valeurs)
        ms += brut(base, Query(sqlSomme, {v, kPremierJour - 1, kFinSaison + 1}));
    return ms;
}

void BM_GraphiqueCategoriesArticle(benchmark::State& state)
{
    magasin();
    const QStringList categories{QStringLiteral("A   Adulte"), QStringLiteral("B   Junior"), QStringLiteral("C   Enfant"),
                                 QStringLiteral("D   Test"), QStringLiteral("E   Fond")};
    mesure(
        state,
        [&] { return graphique(1, QStringLiteral("Tous"), categories, kDebutSaison, QStringLiteral("15.03.2027")); },
        [] {
            return brutParValeur(glb().GlbBaseArchive, QStringLiteral("Select Sum(Montant) from detailoc where cat = ? and du >= ? and du <= ?"),
                                 {"A", "B", "C", "D", "E"});
        });
}
BENCHMARK(BM_GraphiqueCategoriesArticle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GraphiquePays(benchmark::State& state)
{
    magasin();
    QStringList pays;
    for (int i = 0; i < 12; ++i)
        pays << QStringLiteral("Pays%1").arg(i);
    mesure(
        state,
        [&] { return graphique(4, QStringLiteral("Tous"), pays, kDebutSaison, QStringLiteral("15.03.2027")); },
        [&] {
            return brutParValeur(glb().GlbBaseArchive,
                                 QStringLiteral("Select Sum(Encaissement) from zaririon where pays = ? and DateD >= ? and DateD <= ?"), pays);
        });
}
BENCHMARK(BM_GraphiquePays)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A chart by day of one value over the season, beside its sum per day.
void parJour(benchmark::State& state, int16_t numero, const QString& choix, bool archive, const QString& sqlBrut,
             const QString& valeur)
{
    magasin();
    mesure(
        state, [&] { return graphique(numero, choix, {}, kDebutSaison, QStringLiteral("15.03.2027")); },
        [&] {
            return brut(archive ? glb().GlbBaseArchive : glb().GlbBase, Query(sqlBrut, {valeur, kPremierJour - 1, kFinSaison + 1}));
        });
}

void BM_GraphiqueJourHotel(benchmark::State& state)
{
    parJour(state, 3, QStringLiteral("Hotel 7"), true,
            QStringLiteral("Select dateD,Sum(Encaissement) from zaririon where hotel = ? and dateD >= ? and dateD <= ? group by dateD"),
            QStringLiteral("Hotel 7"));
}
BENCHMARK(BM_GraphiqueJourHotel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GraphiqueJourCategorieArticle(benchmark::State& state)
{
    parJour(state, 1, QStringLiteral("B   Junior"), false,
            QStringLiteral("Select du, Sum(Montant) from archivedetailoc where cat = ? and du >= ? and du <= ? group by du"),
            QStringLiteral("B"));
}
BENCHMARK(BM_GraphiqueJourCategorieArticle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The ski (6) or snowboard (7) sizes over the whole archive (the dates proposed, both today)
// or over a season.
void tailles(benchmark::State& state, int16_t numero, const QString& debut, const QString& fin)
{
    magasin();
    const bool periode = debut != fin;
    const QString type = QStringLiteral("(type || '') Collate JET = ?");
    const Query genre = numero == 6 ? Query(QStringLiteral(" where ") + type, {QStringLiteral("ski")})
                                    : Query(QStringLiteral(" where (%1 or %1)").arg(type),
                                            {QStringLiteral("surf"), QStringLiteral("snowboard")});
    mesure(
        state,
        [&] {
            scripted().expectMsgBox(vbOK, "");
            scripted().expectMsgBox(vbOK, "");
            graphique(numero, QStringLiteral("Tous"), {}, debut, fin);
            return kArticles / 4;
        },
        [&] {
            // The articles of the kind by size and by number, and the archive's sums per article.
            const double articles =
                brut(glb().GlbBase, Query(QStringLiteral("Select Grandeur, NumArticle, rowid from article")).append(genre).orderBy(QStringLiteral("grandeur, rowid"))) +
                (periode ? 0
                         : brut(glb().GlbBase, Query(QStringLiteral("Select NumArticle, rowid from article")).append(genre).orderBy(QStringLiteral("NumArticle"))));
            // With a period, each ski's sums (the shop's skis are numbered by fours) and the
            // lines outside the period, through the day index.
            QStringList numeros;
            if (numero == 6)
                for (int i = 4; i <= kArticles; i += 4)
                    numeros << QStringLiteral("A%1").arg(i);
            const QString dehors = QStringLiteral("SELECT %1 FROM DetaiLoc WHERE Du < ? UNION ALL SELECT %1 FROM DetaiLoc WHERE Du > ? "
                                                  "UNION ALL SELECT %1 FROM DetaiLoc WHERE Du IS NULL");
            // The days of the season's first day and of 15.03.2027 as the program reads them.
            const QVariantList bornes{double(kPremierJour), kFinSaison + 1};
            return articles +
                   (periode ? brut(glb().GlbBaseArchive,
                                   Query(QStringLiteral("SELECT count(*) FROM (") + dehors.arg(QStringLiteral("1 AS un")) + QStringLiteral(") h"),
                                         bornes)) +
                                  brut(glb().GlbBaseArchive, Query(dehors.arg(QStringLiteral("Article, Montant")), bornes)) +
                                  brut(glb().GlbBaseArchive,
                                       Query(QStringLiteral("Select j.cle, (Select Sum(s.Montant) From DetaiLocSommes s Where s.Article = j.numero) From ("))
                                           .append(FormesSql::listeDeTextes(*Database::open(glb().GlbBaseArchive), numeros, QStringLiteral("cle"),
                                                                            QStringLiteral("numero")))
                                           .append(QStringLiteral(" Order By numero Collate JET) j")))
                            : brut(glb().GlbBaseArchive, Query(QStringLiteral("SELECT Article, NbreJours, Montant FROM DetaiLocSommes"))));
        });
}

void BM_GraphiqueTaillesSkis(benchmark::State& state)
{
    tailles(state, 6, QStringLiteral("12.12.2026"), QStringLiteral("12.12.2026"));
}
BENCHMARK(BM_GraphiqueTaillesSkis)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GraphiqueTaillesSkisSaison(benchmark::State& state)
{
    tailles(state, 6, kDebutSaison, QStringLiteral("15.03.2027"));
}
BENCHMARK(BM_GraphiqueTaillesSkisSaison)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The shop's boards are of type "SNOW": the snowboard sizes find none of them, and measure
// what the search of the boards costs.
void BM_GraphiqueTaillesSnowboards(benchmark::State& state)
{
    tailles(state, 7, QStringLiteral("12.12.2026"), QStringLiteral("12.12.2026"));
}
BENCHMARK(BM_GraphiqueTaillesSnowboards)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GraphiqueTaillesSnowboardsSaison(benchmark::State& state)
{
    tailles(state, 7, kDebutSaison, QStringLiteral("15.03.2027"));
}
BENCHMARK(BM_GraphiqueTaillesSnowboardsSaison)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GraphiqueCategoriesClient(benchmark::State& state)
{
    magasin();
    QStringList categories;
    for (int i = 0; i < 6; ++i)
        categories << QStringLiteral("Categorie%1").arg(i);
    mesure(
        state,
        [&] { return graphique(2, QStringLiteral("Tous"), categories, kDebutSaison, QStringLiteral("15.03.2027")); },
        [&] {
            return brutParValeur(glb().GlbBaseArchive,
                                 QStringLiteral("Select Sum(Encaissement) from zaririon where categorie = ? and DateD >= ? and DateD <= ?"),
                                 categories);
        });
}
BENCHMARK(BM_GraphiqueCategoriesClient)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GraphiqueTypesPaiement(benchmark::State& state)
{
    magasin();
    // The window lists the six payment types itself.
    const QStringList types{QStringLiteral("Paiement comptant"), QStringLiteral("Facturation"), QStringLiteral("Sans paiement"),
                            QStringLiteral("Carte de crédit"), QStringLiteral("Bon Voucher"), QStringLiteral("Autres")};
    mesure(
        state,
        [&] { return graphique(5, QStringLiteral("Tous"), {}, kDebutSaison, QStringLiteral("15.03.2027")); },
        [&] {
            return brutParValeur(glb().GlbBaseArchive,
                                 QStringLiteral("Select Sum(Encaissement) from zaririon where typePaiement = ? and DateD >= ? and DateD <= ?"),
                                 types);
        });
}
BENCHMARK(BM_GraphiqueTypesPaiement)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GraphiqueJourCategorieClient(benchmark::State& state)
{
    parJour(state, 2, QStringLiteral("Categorie3"), true,
            QStringLiteral("Select dateD,Sum(Encaissement) from zaririon where categorie = ? and dateD >= ? and dateD <= ? group by dateD"),
            QStringLiteral("Categorie3"));
}
BENCHMARK(BM_GraphiqueJourCategorieClient)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GraphiqueJourPays(benchmark::State& state)
{
    parJour(state, 4, QStringLiteral("Pays5"), true,
            QStringLiteral("Select dateD,Sum(Encaissement) from zaririon where pays = ? and dateD >= ? and dateD <= ? group by dateD"),
            QStringLiteral("Pays5"));
}
BENCHMARK(BM_GraphiqueJourPays)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GraphiqueJourTypePaiement(benchmark::State& state)
{
    parJour(state, 5, QStringLiteral("Facturation"), true,
            QStringLiteral("Select dateD,Sum(Encaissement) from zaririon where typePaiement = ? and dateD >= ? and dateD <= ? group by "
                           "dateD"),
            QStringLiteral("Facturation"));
}
BENCHMARK(BM_GraphiqueJourTypePaiement)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---------------------------------------------------------------- the other reports
// The statistics window's counts and the day contracts' cashed amounts, the cash journal's
// quick views, the unreturned articles, the mailing and the rental sales' addresses: each
// through its window or menu handler, its questions answered, beside the raw SQL it reads.

// Statistics 8 to 11: the contracts of a kind, in the archive (8, 9) or the live file (10, 11).
void BM_StatistiqueNombreContrats(benchmark::State& state, int16_t numero)
{
    magasin();
    const bool archive = numero == 8 || numero == 9;
    const int type = numero == 8 || numero == 10 ? -1 : 0;
    mesure(
        state,
        [&] {
            glb().GlbModeOuverture = numero;
            statistiques w;
            w.Form_Load();
            scripted().expectMsgBox(vbOK, "");
            w.Command1_Click();
            return 1;
        },
        [&] {
            return brut(archive ? glb().GlbBaseArchive : glb().GlbBase,
                        Query(QStringLiteral("Select Count(Typeloc) From Zaririon where TypeLoc = ?"), {type}));
        });
}
BENCHMARK_CAPTURE(BM_StatistiqueNombreContrats, 08_saison_archive, 8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_StatistiqueNombreContrats, 09_jour_archive, 9)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_StatistiqueNombreContrats, 10_saison, 10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_StatistiqueNombreContrats, 11_jour, 11)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);


// The cash result of one day of the season, every till.
void BM_ResultatCaisseJour(benchmark::State& state)
{
    GrandMagasin& m = magasin();
    const int jour = kPremierJour + 40;
    const QString c = QStringLiteral("CASE WHEN PrixtotalPce > 0 THEN 1 WHEN PrixtotalPce < 0 THEN -1 ELSE 0 END");
    const QString w = QStringLiteral(" FROM Caisse WHERE TypePaiement <> 'Bon Cadeau' AND Date = ? ");
    const Query rayons(QStringLiteral("SELECT Sum(PrixtotalPce), Rayon, Sum(nbrePce * %1), TypeRayon, Sum(RabaisFr)").arg(c) + w +
                           QStringLiteral("GROUP BY Rayon, TypeRayon ORDER BY TypeRayon, Rayon"),
                       {jour});
    const Query paiements(QStringLiteral("SELECT Sum(PrixtotalPce), TypePaiement, Sum(FraisCaisse)") + w +
                              QStringLiteral("GROUP BY TypePaiement"),
                          {jour});
    mesure(
        state,
        [&] {
            scripted().expectInput(QStringLiteral("0"), "caisse");
            scripted().expectInput(QStringLiteral("15.11.2026"), "");
            scripted().expectMsgBox(vbNo, "");
            scripted().expectMsgBox(vbOK, "");
            MnuResultat_Click(*m.menu);
            return kLignesCaisse / kJoursCaisse;
        },
        [&] { return brut(glb().GlbBase, rayons) + brut(glb().GlbBase, paiements); });
}
BENCHMARK(BM_ResultatCaisseJour)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The best day of the season.
void BM_ResultatRecord(benchmark::State& state)
{
    GrandMagasin& m = magasin();
    mesure(
        state,
        [&] {
            scripted().expectInput(kDebutSaison, "");
            scripted().expectInput(QStringLiteral("04.03.2027"), "");
            scripted().expectMsgBox(vbOK, "");
            scripted().expectMsgBox(vbOK, "");
            MnuRecord_Click(*m.menu);
            return kJoursCaisse;
        },
        [&] {
            // Every row of the season's days, summed by day as they pass.
            return brut(glb().GlbBase, Query(QStringLiteral("SELECT Date, PrixtotalPce, RabaisFr FROM Caisse WHERE +Date BETWEEN ? AND ?"),
                                             {kPremierJour, kPremierJour + kJoursCaisse - 1}));
        });
}
BENCHMARK(BM_ResultatRecord)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The turnover and the discounts of one day.
void BM_ResultatTotalCaisse(benchmark::State& state)
{
    GrandMagasin& m = magasin();
    mesure(
        state,
        [&] {
            scripted().expectInput(QStringLiteral("15.11.2026"), "");
            scripted().expectMsgBox(vbOK, "");
            MnuTotalCaisse_Click(*m.menu);
            return kLignesCaisse / kJoursCaisse;
        },
        [&] {
            return brut(glb().GlbBase, Query(QStringLiteral("SELECT Sum(PrixtotalPce), Sum(RabaisFr) FROM Caisse WHERE Date BETWEEN ? AND ?"),
                                             {kPremierJour + 40, kPremierJour + 40}));
        });
}
BENCHMARK(BM_ResultatTotalCaisse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The season's turnover by periods of ten days, as a whole (par jour) or by department.
void BM_ResultatProgression(benchmark::State& state, bool parJour)
{
    GrandMagasin& m = magasin();
    const int debut = kPremierJour, fin = kPremierJour + kJoursCaisse - 1;
    mesure(
        state,
        [&] {
            scripted().expectInput(kDebutSaison, "");
            scripted().expectInput(QStringLiteral("04.03.2027"), "");
            scripted().expectInput(QStringLiteral("10"), "");
            scripted().expectMsgBox(parJour ? vbYes : vbNo, "");
            scripted().expectMsgBox(vbOK, "");
            MnuResPerProg_Click(*m.menu);
            return kJoursCaisse / 10;
        },
        [&] {
            // Every row of the periods (by department), summed by period as they pass.
            return brut(glb().GlbBase, Query(parJour ? QStringLiteral("SELECT Date, PrixtotalPce, RabaisFr FROM Caisse WHERE +Date BETWEEN ? "
                                                                      "AND ?")
                                                     : QStringLiteral("SELECT Rayon, Date, PrixtotalPce, rowid FROM Caisse WHERE +Date "
                                                                      "BETWEEN ? AND ? ORDER BY Rayon, TypeRayon"),
                                             {debut, fin}));
        });
}
BENCHMARK_CAPTURE(BM_ResultatProgression, jours, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ResultatProgression, rayons, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The unreturned articles of every contract, day contracts too. The shop's lines are all
// returned: the reminder finds none, and measures its search.
void BM_RappelArticles(benchmark::State& state)
{
    GrandMagasin& m = magasin();
    mesure(
        state,
        [&] {
            scripted().expectMsgBox(vbYes, "");
            scripted().expectMsgBox(vbOK, "");
            MNUARTICLENONRENDU_Click(*m.menu);
            return 0;
        },
        [&] {
            return brut(glb().GlbBase, Query(QStringLiteral("SELECT DetaiLoc.CleLoc, DetaiLoc.Article, DetaiLoc.MarquesMod, Zaririon.Nom "
                                                            "FROM DetaiLoc CROSS JOIN Zaririon WHERE DetaiLoc.Rendu = 0 AND "
                                                            "DetaiLoc.CleLoc = Zaririon.Cle ORDER BY Zaririon.Nom, DetaiLoc.CleLoc, "
                                                            "DetaiLoc.CleDetailLoc")));
        });
}
BENCHMARK(BM_RappelArticles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The rented articles by type, season and day contracts, every line (the answer Yes).
void BM_ArticlesEnLocationParType(benchmark::State& state)
{
    GrandMagasin& m = magasin();
    mesure(
        state,
        [&] {
            scripted().expectMsgBox(vbYes, "");
            scripted().expectMsgBox(vbOK, "");
            RequetesArticlesLoues::MnuArtJourEnloc_Click(*m.menu);
            return kLignes;
        },
        [&] {
            double ms = 0;
            for (int type : {-1, 0})
                ms += brut(glb().GlbBase, Query(QStringLiteral("Select Article.Type, count(*) from Zaririon CROSS JOIN DetaiLoc "
                                                               "CROSS JOIN Article where Zaririon.TypeLoc = ? and DetaiLoc.CleLoc = "
                                                               "Zaririon.Cle and Article.NumArticle = DetaiLoc.Article group by "
                                                               "Article.Type"),
                                                {type}));
            return ms;
        });
}
BENCHMARK(BM_ArticlesEnLocationParType)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same, the lines due back on one day of the season (the answer No, then the day).
void BM_ArticlesEnLocationParTypeRetour(benchmark::State& state)
{
    GrandMagasin& m = magasin();
    const int jour = kPremierJour + 56;
    mesure(
        state,
        [&] {
            scripted().expectMsgBox(vbNo, "");
            scripted().expectInput(DateSerial::toDate(jour).toString(QStringLiteral("dd.MM.yyyy")), "");
            scripted().expectMsgBox(vbOK, "");
            RequetesArticlesLoues::MnuArtJourEnloc_Click(*m.menu);
            return kLignes / 150;
        },
        [&] {
            double ms = 0;
            for (int type : {-1, 0})
                ms += brut(glb().GlbBase, Query(QStringLiteral("Select Article.Type, count(*) from Zaririon CROSS JOIN DetaiLoc "
                                                               "CROSS JOIN Article where Zaririon.TypeLoc = ? and DetaiLoc.CleLoc = "
                                                               "Zaririon.Cle and DetaiLoc.Au >= ? and DetaiLoc.Au < ? and "
                                                               "Article.NumArticle = DetaiLoc.Article group by Article.Type"),
                                                {type, jour, jour + 1}));
            return ms;
        });
}
BENCHMARK(BM_ArticlesEnLocationParTypeRetour)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The contract lines of a brand or model: a part of a name, found in every line.
void BM_RechercheArticleEnLocation(benchmark::State& state)
{
    GrandMagasin& m = magasin();
    mesure(
        state,
        [&] {
            scripted().expectInput(QStringLiteral("Redster"), "");
            scripted().expectMsgBox(vbOK, "");
            RequetesArticlesLoues::MnuRechercheArt_Click(*m.menu);
            return kLignes;
        },
        [&] {
            return brut(glb().GlbBase, Query(QStringLiteral("Select count(*) from DetaiLoc where MarquesMod like '%Redster%'")));
        });
}
BENCHMARK(BM_RechercheArticleEnLocation)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The articles to sell second-hand: every article's turnover over the season archives, those
// above 100.00 and 4 days named with their type, brand and model.
void BM_ArticlesOccasion(benchmark::State& state)
{
    GrandMagasin& m = magasin();
    mesure(
        state,
        [&] {
            scripted().expectInput(QStringLiteral("100"), "");
            scripted().expectInput(QStringLiteral("4"), "");
            scripted().expectMsgBox(vbOK, "");
            RequetesArticlesLoues::MenuEssai_Click(*m.menu);
            return kArticles;
        },
        [&] {
            return brut(glb().GlbBaseArchive, Query(QStringLiteral("SELECT Article, NbreJours, Montant FROM DetaiLocSommes"))) +
                   brut(glb().GlbBase, Query(QStringLiteral("Select NumArticle, Type, Marque, Modele from Article")));
        });
}
BENCHMARK(BM_ArticlesOccasion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The addresses of the archive's day contracts above 20.00: every one of them.
void BM_MailingCA(benchmark::State& state)
{
    magasin();
    mesure(
        state,
        [&] {
            glb().GlbTypeLoc = 0;
            MailingCA w;
            w.Form_Load();
            w.ChiffreAffaire->setText(QStringLiteral("20"));
            scripted().expectMsgBox(vbYes, "");
            scripted().expectMsgBox(vbOK, "");
            w.OK_Click();
            return kContratsJour;
        },
        [&] {
            return brut(glb().GlbBaseArchive, Query(QStringLiteral("Select Nom, prenom, adresse, localite, npa, encaissement from "
                                                                   "Zaririon where encaissement > ? and TypeLoc = ? and Npa <> ''"),
                                                    {20, 0}));
        });
    QFile::remove(WinPath::toLocal(MailingCA::CheminFichier()));
}
BENCHMARK(BM_MailingCA)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The addresses of the season's rental sales. The shop sells none: the export finds no
// line, and measures its search.
void BM_ExportAdressesLocVente(benchmark::State& state)
{
    GrandMagasin& m = magasin();
    mesure(
        state,
        [&] {
            scripted().expectInput(kDebutSaison, "");
            scripted().expectInput(QStringLiteral("15.03.2027"), "");
            scripted().expectMsgBox(vbOK, "");
            ListeAdLocVente_Click(*m.menu);
            return 0;
        },
        [&] {
            return brut(glb().GlbBase, Query(QStringLiteral("SELECT Zaririon.Nom, DetaiLoc.MontantLocVente FROM DetaiLoc CROSS JOIN Zaririon "
                                                            "WHERE DetaiLoc.MontantLocVente > 0 AND DetaiLoc.CleLoc = Zaririon.Cle AND "
                                                            "Zaririon.DateD > ? AND Zaririon.DateF < ? ORDER BY Zaririon.DateD, "
                                                            "Zaririon.Cle, DetaiLoc.CleDetailLoc"),
                                             {kPremierJour, kFinSaison}));
        });
}
BENCHMARK(BM_ExportAdressesLocVente)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The season rental inventory, every line of the season's contracts (the answer No): its
// first screen shown, then the rest read as the box reads it once shown, and the lines
// `compte` counts once the box has been answered, beside the inventory's SQL replayed (the
// box's first paint alone, in the box as the program shows it, is
// ecranMenu/MnuInventaireZaririonSaison).
template <typename Compte>
void mesureInventaire(benchmark::State& state, Compte compte)
{
    GrandMagasin& m = magasin();
    mesure(
        state,
        [&] {
            scripted().expectMsgBox(vbNo, "");
            scripted().expectMsgBox(vbOK, "");
            OutilsMenu::MnuInventaireZaririonSaison_Click(*m.menu);
            return compte();
        },
        [&] {
            return brut(glb().GlbBase,
                        Query(QStringLiteral("SELECT Article.NumArticle, Article.Type, Article.Marque, Article.Modele, "
                                             "Article.Grandeur, Article.JoursLoc FROM Article, DetaiLoc, Zaririon "
                                             "WHERE Zaririon.TypeLoc = -1 AND DetaiLoc.CleLoc = Zaririon.Cle AND "
                                             "Article.NumArticle = DetaiLoc.Article ORDER BY Article.Type, Article.Grandeur")));
        });
}

// Its first screen shown (the lines counted are those the box shows at once).
void BM_InventaireZaririonSaison(benchmark::State& state)
{
    mesureInventaire(state, [] { return int(scripted().prompts().last().prompt.count(QLatin1Char('\r'))); });
}
BENCHMARK(BM_InventaireZaririonSaison)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same inventory pasted: the box's lines, read once, made into one text.
void BM_InventaireZaririonSaisonColle(benchmark::State& state)
{
    mesureInventaire(state, [] { return int(Clipboard::text().count(QLatin1Char('\r'))); });
}
BENCHMARK(BM_InventaireZaririonSaisonColle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---------------------------------------------------------------- a program open all day
// Each report again, once, after every report above has run in the same process: the page
// cache and the sums of the season file are then what a program the shop keeps open all day
// meets, not those of a program just started. Run in one process with the reports before
// them (bench/premiers.py --journee does, beside the figures of fresh processes):
// --benchmark_filter='^(BM_Statistique|BM_Resultat|BM_Graphique|BM_Rappel|BM_Mailing|BM_Export|BM_Articles|BM_Recherche|journee/)'.
const bool g_journee = [] {
    using Rapport = std::function<void(benchmark::State&)>;
    const std::pair<const char*, Rapport> rapports[] = {
        {"BM_Statistique25Tailles", BM_Statistique25Tailles},
        {"BM_StatistiqueEncaisse/20_jour", [](benchmark::State& s) { BM_StatistiqueEncaisse(s, 20); }},
        {"BM_StatistiqueEncaisse/21_saison", [](benchmark::State& s) { BM_StatistiqueEncaisse(s, 21); }},
        {"BM_Statistique23Assurance", BM_Statistique23Assurance},
        {"BM_ResultatCaisseSaison", BM_ResultatCaisseSaison},
        {"BM_GraphiqueCategoriesArticle", BM_GraphiqueCategoriesArticle},
        {"BM_GraphiquePays", BM_GraphiquePays},
        {"BM_GraphiqueJourHotel", BM_GraphiqueJourHotel},
        {"BM_GraphiqueJourCategorieArticle", BM_GraphiqueJourCategorieArticle},
        {"BM_GraphiqueTaillesSkis", BM_GraphiqueTaillesSkis},
        {"BM_GraphiqueTaillesSkisSaison", BM_GraphiqueTaillesSkisSaison},
        {"BM_GraphiqueTaillesSnowboards", BM_GraphiqueTaillesSnowboards},
        {"BM_GraphiqueTaillesSnowboardsSaison", BM_GraphiqueTaillesSnowboardsSaison},
        {"BM_GraphiqueCategoriesClient", BM_GraphiqueCategoriesClient},
        {"BM_GraphiqueTypesPaiement", BM_GraphiqueTypesPaiement},
        {"BM_GraphiqueJourCategorieClient", BM_GraphiqueJourCategorieClient},
        {"BM_GraphiqueJourPays", BM_GraphiqueJourPays},
        {"BM_GraphiqueJourTypePaiement", BM_GraphiqueJourTypePaiement},
        {"BM_StatistiqueNombreContrats/08_saison_archive", [](benchmark::State& s) { BM_StatistiqueNombreContrats(s, 8); }},
        {"BM_StatistiqueNombreContrats/09_jour_archive", [](benchmark::State& s) { BM_StatistiqueNombreContrats(s, 9); }},
        {"BM_StatistiqueNombreContrats/10_saison", [](benchmark::State& s) { BM_StatistiqueNombreContrats(s, 10); }},
        {"BM_StatistiqueNombreContrats/11_jour", [](benchmark::State& s) { BM_StatistiqueNombreContrats(s, 11); }},
        {"BM_ResultatCaisseJour", BM_ResultatCaisseJour},
        {"BM_ResultatRecord", BM_ResultatRecord},
        {"BM_ResultatTotalCaisse", BM_ResultatTotalCaisse},
        {"BM_ResultatProgression/jours", [](benchmark::State& s) { BM_ResultatProgression(s, true); }},
        {"BM_ResultatProgression/rayons", [](benchmark::State& s) { BM_ResultatProgression(s, false); }},
        {"BM_RappelArticles", BM_RappelArticles},
        {"BM_MailingCA", BM_MailingCA},
        {"BM_ExportAdressesLocVente", BM_ExportAdressesLocVente},
        {"BM_InventaireZaririonSaison", BM_InventaireZaririonSaison},
        {"BM_ArticlesEnLocationParType", BM_ArticlesEnLocationParType},
        {"BM_ArticlesEnLocationParTypeRetour", BM_ArticlesEnLocationParTypeRetour},
        {"BM_RechercheArticleEnLocation", BM_RechercheArticleEnLocation},
        {"BM_ArticlesOccasion", BM_ArticlesOccasion},
    };
    for (const auto& [nom, rapport] : rapports)
        benchmark::RegisterBenchmark((std::string("journee/") + nom).c_str(), rapport)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return true;
}();

// ---------------------------------------------------------------- the lists' pages
// A list's first screen (the window opened and its first 40 rows written), the jump to its
// end (Ctrl+End, the scroll bar's bottom: the last 40 rows) and a jump to its middle, each
// from a window just opened; beside it the raw SQL's time for every row of the list.

enum class Ecran { Premier, Fin, Milieu };
constexpr int kLignesEcran = 40;

// Writes the 40 rows of the screen asked for, as the grid does when it shows them.
int montreEcran(FlexGrid& grille, Ecran ecran)
{
    const int lignes = grille.Rows() - 1;
    const int debut = ecran == Ecran::Premier ? 1 : ecran == Ecran::Fin ? std::max(1, lignes - kLignesEcran + 1)
                                                                        : std::max(1, lignes / 2);
    for (int r = debut; r < debut + kLignesEcran && r <= lignes; ++r)
        for (int c = 0; c < grille.Cols(); ++c)
            benchmark::DoNotOptimize(grille.TextMatrix(r, c));
    return lignes;
}

// `ouvre` opens the list's window and hands its grid to `voit`; the time of the screen
// asked for: the opening with the first screen, or the jump alone.
void ecranDeListe(benchmark::State& state, Ecran ecran, const Query& brute,
                  const std::function<int(const std::function<int(FlexGrid&, QElapsedTimer&)>&)>& ouvre,
                  const QString& base = {})
{
    double totalProgramme = 0, totalBrut = 0, premier = -1;
    int lignes = 0;
    for (auto _ : state) {
        if (premierSeul() && premier >= 0) {
            state.SetIterationTime(premier / 1000);
            continue;
        }
        double ms = 0;
        if (premier < 0)
            commenceNote();
        lignes = ouvre([&](FlexGrid& grille, QElapsedTimer& t) {
            if (ecran != Ecran::Premier) {
                t.restart();
                if (premier < 0)
                    commenceNote();
            }
            const int n = montreEcran(grille, ecran);
            ms = double(t.nsecsElapsed()) / 1e6;
            finitNote();
            return n;
        });
        state.SetIterationTime(ms / 1000);
        totalProgramme += ms;
        if (premier < 0)
            premier = ms;
        if (!premierSeul())
            totalBrut += brut(base.isEmpty() ? glb().GlbBase : base, brute);
    }
    const double n = double(state.iterations());
    state.counters["first_ms"] = premier;
    state.counters["rows"] = lignes;
    state.counters["program_ms"] = totalProgramme / n;
    state.counters["raw_sql_all_rows_ms"] = totalBrut / n;
    state.counters["peak_rss_mb"] = pointeMo();
    state.counters["unexpected_questions"] = double(scripted().unexpected().size());
}

void ecranListeJour(benchmark::State& state, Ecran ecran)
{
    magasin();
    Globals& g = glb();
    g.GlbTypeLoc = 0;
    g.GlbRezudaz = 0;
    g.GlbSaisonListe = 0;
    g.GlbModeOuverture = 1;
    const Query q = Query(QStringLiteral("Select * from Zaririon where TypeLoc = 0"))
                        .where(QStringLiteral("RezudazFlag = ?"), {0})
                        .orderBy(QStringLiteral("nom, prenom"));
    ecranDeListe(state, ecran, q, [](const auto& voit) {
        QElapsedTimer t;
        t.start();
        zaririonSS w;
        w.Form_Load();
        w.Form_Activate();
        return voit(*w.Grid1, t);
    });
}

void ecranListeArticles(benchmark::State& state, Ecran ecran)
{
    magasin();
    glb().GlbModeOuverture = 10;
    const Query q = *FichierMaitre::requeteListe(QStringLiteral("Select * From Article order by NumArticle"));
    ecranDeListe(state, ecran, q, [&](const auto& voit) {
        QElapsedTimer t;
        t.start();
        glb().GlbSqlArticle = q;
        ArticleSS w;
        w.Form_Load();
        w.Form_Activate();
        return voit(*w.Grid1, t);
    });
}

void ecranListeClients(benchmark::State& state, Ecran ecran)
{
    magasin();
    const Query q(QStringLiteral("select cle,nom,prenom,adresse,npa,localite,identite from Client order by nom"));
    ecranDeListe(state, ecran, q, [&](const auto& voit) {
        QElapsedTimer t;
        t.start();
        glb().GlbSqlClient = q;
        ClientSS w;
        w.Form_Load();
        w.Form_Activate();
        return voit(*w.Grid1, t);
    });
}

// The credit list (`option` 1: the sheets still owed, 2: every sheet not written off, 3:
// those written off) in the till menu.
void ecranListeCredit(benchmark::State& state, Ecran ecran, int option)
{
    magasin();
    const QString conditions[] = {QStringLiteral("TotalFrs-TotalAcompte <> 0 and PerteDeb = 0"), QStringLiteral("PerteDeb = 0"),
                                  QStringLiteral("PerteDeb = -1")};
    const Query q(QStringLiteral("Select cle, Titre, nom, prenom, adresse, adresse2, adresse3,npa, localite, TotalFrs, "
                                 "TotalAcompte, TotalFrs-TotalAcompte from pretclient where actif = -1 and ") +
                  conditions[option - 1] + QStringLiteral(" order by nom,prenom"));
    ecranDeListe(
        state, ecran, q,
        [option](const auto& voit) {
            QElapsedTimer t;
            t.start();
            glb().GlbModeListeCredit = 1;
            scripted().expectInput(QString::number(option), "");
            LstCredit w;
            w.Form_Load();
            return voit(*w.ListCredit, t);
        },
        glb().GlbBasePret);
}

// The Outils menu's list of day (3) or season (2) contracts, option "all", by name.
void ecranListeOutils(benchmark::State& state, Ecran ecran, int16_t mode)
{
    magasin();
    const Query q(QStringLiteral("Select cle, Titre, nom, prenom, adresse, adresse2, adresse3,npa, localite, "
                                 "Encaissement+AEncaisse, Encaissement, AEncaisse from zaririon where typeLoc = ? "
                                 "order by nom, prenom"),
                  {mode == 2 ? -1 : 0});
    ecranDeListe(state, ecran, q, [mode](const auto& voit) {
        QElapsedTimer t;
        t.start();
        glb().GlbModeListeCredit = mode;
        LstCredit w;
        w.Form_Load();
        w.CheckToday_Click(2);
        return voit(*w.ListCredit, t);
    });
}

// The course list as it opens: the courses around today.
void ecranListeCours(benchmark::State& state, Ecran ecran)
{
    magasin();
    const double jour = 46367;  // 12.12.2026
    const Query q(QStringLiteral("Select DateFiche, nom, prenom, typecours, heureD, HeureF,DateDebut,DateFin from "
                                 "FichesCours where (DateFin >= ? and +DateDebut <= ?)"),
                  {jour - 5, jour + 5});
    ecranDeListe(state, ecran, q, [](const auto& voit) {
        QElapsedTimer t;
        t.start();
        FicheCoursSS w;
        w.Form_Load();
        return voit(*w.Grid1, t);
    });
}

// The hotel list.
void ecranListeHotels(benchmark::State& state, Ecran ecran)
{
    magasin();
    const Query q(QStringLiteral("Select * from Hotel order by Residence"));
    ecranDeListe(state, ecran, q, [&q](const auto& voit) {
        QElapsedTimer t;
        t.start();
        glb().GlbSqlHotel = q;
        HotelSS w;
        w.Form_Load();
        return voit(*w.Grid1, t);
    });
}

BENCHMARK_CAPTURE(ecranListeCredit, premier_ecran_dus, Ecran::Premier, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeCredit, premier_ecran_tous, Ecran::Premier, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeCredit, premier_ecran_pertes, Ecran::Premier, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeCredit, fin_dus, Ecran::Fin, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeOutils, premier_ecran_jour, Ecran::Premier, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeOutils, premier_ecran_saison, Ecran::Premier, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeOutils, fin_jour, Ecran::Fin, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeCours, premier_ecran, Ecran::Premier)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeHotels, premier_ecran, Ecran::Premier)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeJour, premier_ecran, Ecran::Premier)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeJour, fin, Ecran::Fin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeJour, milieu, Ecran::Milieu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeArticles, premier_ecran, Ecran::Premier)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeArticles, fin, Ecran::Fin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeArticles, milieu, Ecran::Milieu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeClients, premier_ecran, Ecran::Premier)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeClients, fin, Ecran::Fin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ecranListeClients, milieu, Ecran::Milieu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);


// ---------------------------------------------------------------- the windows of the menus
// Every item of the main window's menus clicked on the shown main window as a clerk clicks it,
// and the two windows the counter opens from a list (a contract from the day list, the till
// from a credit sheet): first_ms is the time from the click to the end of the first paint of
// the window it opens, in that window's own modal event loop as the program runs it. The
// window is closed once painted; the SQL noted is the SQL run up to then. An item that opens
// no window (a question answered No or Cancel, a print, a report told in a message) reports
// window 0 and the time its click took. The manager's locked items are unlocked first, as the
// manager's password does; the items that change the shop's files (archiving, backup,
// compaction, the client search copy, the language) or end the program are not clicked.

// Watches the paints of the program's windows: the first window painted (or the first of
// the class `mesuree`) is timed and closed; `relais`, when set, is run once on the first paint
// of another window (the list the measured window is opened from), and starts the clock.
class PremierePeinture : public QObject {
public:
    QElapsedTimer montre;
    double ms = -1;
    // The process's processor time at the click and at the paint: on a machine shared with
    // other work, the share of the wait spent in the program itself.
    double cpuDepart = 0, cpuMs = -1;
    static double cpu()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    void depart()
    {
        cpuDepart = cpu();
        montre.restart();
    }
    QString mesuree;
    QString nomMesure;
    std::function<void(QDialog&)> relais;

    explicit PremierePeinture(QWidget& principale) : m_principale(principale) { qApp->installEventFilter(this); }
    ~PremierePeinture() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        auto* d = qobject_cast<QDialog*>(static_cast<QWidget*>(o)->window());
        if (!d || d == &m_principale || m_vues.contains(d))
            return false;
        m_vues << d;
        // After the whole window has painted: the paints of one window come in one go.
        QPointer<QDialog> garde(d);
        QTimer::singleShot(0, d, [this, garde] {
            if (garde)
                apresPeinture(*garde);
        });
        return false;
    }

private:
    void apresPeinture(QDialog& d)
    {
        if (ms < 0 && (relais ? d.inherits(qPrintable(mesuree)) : true)) {
            ms = double(montre.nsecsElapsed()) / 1e6;
            cpuMs = cpu() - cpuDepart;
            finitNote();
            nomMesure = QString::fromLatin1(d.metaObject()->className());
            d.done(0);
            return;
        }
        if (relais && !m_relaye) {
            m_relaye = true;
            relais(d);
            d.done(0);
            return;
        }
        d.done(0);
    }

    QWidget& m_principale;
    QSet<QDialog*> m_vues;
    bool m_relaye = false;
};

// One click on the shown main window, `avant` setting what the clerk set before; `relais` as
// above. first_ms is the time to the first paint of the window opened, or of the click when
// none opened (window 0).
void clicFenetre(benchmark::State& state, const std::function<void(MENU1&)>& clic, const QString& mesuree = {},
                 const std::function<void(QDialog&, PremierePeinture&)>& relais = {})
{
    GrandMagasin& m = magasin();
    MENU1& menu = *m.menu;
    for (QAction* a : menu.itemsVerrouilles())
        menu.setItemEnabled(a, true);
    setModalTestMode(false);
    reponses().boiteReelle = true;
    menu.show();
    QCoreApplication::processEvents();
    double premier = -1, fenetre = 0, cpuPremier = -1;
    QString nom;
    for (auto _ : state) {
        if (premier >= 0) {
            state.SetIterationTime(premier / 1000);
            continue;
        }
        PremierePeinture peinture(menu);
        peinture.mesuree = mesuree;
        if (relais)
            peinture.relais = [&](QDialog& liste) {
                commenceNote();
                relais(liste, peinture);
            };
        // A window that never paints does not hold the run.
        QTimer garde;
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                    d->done(0);
        });
        garde.start(60000);
        commenceNote();
        peinture.depart();
        clic(menu);
        const double total = double(peinture.montre.nsecsElapsed()) / 1e6;
        finitNote();
        fenetre = peinture.ms >= 0 ? 1 : 0;
        premier = peinture.ms >= 0 ? peinture.ms : total;
        cpuPremier = peinture.cpuMs >= 0 ? peinture.cpuMs : PremierePeinture::cpu() - peinture.cpuDepart;
        nom = peinture.nomMesure;
        state.SetIterationTime(premier / 1000);
        QCoreApplication::processEvents();
    }
    setModalTestMode(true);
    reponses().boiteReelle = false;
    menu.hide();
    state.counters["first_ms"] = premier;
    state.counters["window"] = fenetre;
    state.counters["first_cpu_ms"] = cpuPremier;
    state.counters["peak_rss_mb"] = pointeMo();
    state.counters["unexpected_questions"] = double(scripted().unexpected().size());
    state.SetLabel(nom.toStdString());
}

const char* const kItemsMenus[] = {
    "MnuZaririonSaison", "MnuLocJounr", "MnuConfigLoc", "mnuConfImp", "MnuDernierTicket", "FondDeCaisse", "MnuCaisse",
    "MnuTotalCaisse", "MnuResultat", "MnuResultarperiode", "MnuResPerProg", "MnuImprimeFacture", "MnuOuvTiroirCaisse",
    "MnuRecord", "MnuCredit", "MnuListeCodeBarre", "Article", "Hotel", "Client", "Categorie", "Tarif", "MnuEmploye",
    "MnuPays", "ProvClient", "MnuActivite", "MnuMarques", "MnuType", "MnuPrenom", "MnuTypePaiement", "MnuTypeRayon",
    "MnuBaseDonneeArchivage", "MotPasse", "MNUCACAT", "MNUCACLIENT", "MNUCAHOTEL", "CANationalite", "CaPaiement",
    "MNUSKITAILLE", "MNUCASNOTAILLE", "CATOTALJOURNALIERE", "CATOTALZARIRIONSAISON", "CaisseJour", "MnuAssurance",
    "NbreArtLoue", "MNUNBRESAISON", "MNUNBREJOURN", "MnuNbreFicheSaisEnCrs", "MnuNbreFicheJourEnCrs", "ExportCredit",
    "ListeAdLocVente", "ImportClient", "MnMatLocStock", "MnuInventaireZaririonSaison", "MnuCalc", "MNUVENTEOCCA",
    "MnuArtJourEnloc", "MnuRechercheArt", "MnuTaillePourcentage", "MenuEssai", "Changmodelloc", "MnuListeFacLoc",
    "MnuListLocJour", "MnuListSaison", "MNUARTICLENONRENDU", "MnuFactuFicheCredit", "MNULOCNONPAYE", "MailingClientVIP",
    "MailingCAJournalier", "MnuMailintCACaisse", "MnuPaques", "MnListCartLoc", "MnuAide"};

const bool g_itemsMenus = [] {
    for (const char* nom : kItemsMenus)
        benchmark::RegisterBenchmark((std::string("ecranMenu/") + nom).c_str(),
                                     [nom](benchmark::State& state) {
                                         clicFenetre(state, [nom](MENU1& menu) {
                                             auto* a = menu.findChild<QAction*>(QString::fromLatin1(nom));
                                             if (!a)
                                                 qFatal("menu windows: no item %s", nom);
                                             a->trigger();
                                         });
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return true;
}();

// A contract opened from the day list: a double click on its first row.
void ecranContratDeLaListe(benchmark::State& state)
{
    clicFenetre(
        state, [](MENU1& menu) { menu.MnuLocJounr->trigger(); }, QStringLiteral("Zaririon"),
        [](QDialog& liste, PremierePeinture& peinture) {
            auto* l = qobject_cast<zaririonSS*>(&liste);
            if (!l || l->Grid1->Rows() < 2)
                return;
            l->Grid1->setRow(1);
            peinture.depart();
            l->Grid1_DblClick();
        });
}
BENCHMARK(ecranContratDeLaListe)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The till opened from a credit sheet: a double click on the first sheet still owed.
void ecranCaisseDuCredit(benchmark::State& state)
{
    clicFenetre(
        state,
        [](MENU1& menu) {
            scripted().expectInput(QStringLiteral("1"), "");
            menu.MnuCredit->trigger();
        },
        QStringLiteral("Caisse"),
        [](QDialog& liste, PremierePeinture& peinture) {
            auto* l = qobject_cast<LstCredit*>(&liste);
            if (!l || l->ListCredit->Rows() < 2)
                return;
            l->ListCredit->setRow(1);
            peinture.depart();
            l->ListCredit_DblClick();
        });
}
BENCHMARK(ecranCaisseDuCredit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
