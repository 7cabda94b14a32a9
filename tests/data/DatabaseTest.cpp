#include "DataFixture.h"

#include "data/ArchiveSommes.h"
#include "data/JetSql.h"
#include "data/Recordset.h"
#include "data/SqliteAccess.h"

#include <QFile>
#include <QRegularExpression>
#include <sqlite3.h>
#include <thread>

namespace {

using DatabaseTest = DataTest;

TEST_F(DatabaseTest, SameFileIsOneConnection)
{
    QString error;
    // The file is found whatever the case of the path.
    auto again = Database::open("C:\\USERDAT\\Magasin.MDB", &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(again.get(), db.get());
    EXPECT_TRUE(db->exists("article"));
    EXPECT_FALSE(db->exists("Nothing"));
    EXPECT_EQ(db->version(), Schema::kVersion);

    Database::close(kPath);
    EXPECT_FALSE(db->isOpen());
    Recordset rs(*db, "Article");
    EXPECT_FALSE(rs.isOpen());
    auto reopened = Database::open(kPath, &error);
    ASSERT_TRUE(reopened) << error.toStdString();
    EXPECT_NE(reopened.get(), db.get());
    EXPECT_TRUE(Recordset(*reopened, "Article").isOpen());
}

TEST_F(DatabaseTest, OpenRefusesMissingFilesAndPathsOutsideTheRoot)
{
    QString error;
    EXPECT_FALSE(Database::open("c:\\userdat\\absent.mdb", &error));
    EXPECT_TRUE(error.contains("not found")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(dir.path() + "/c/userdat/absent.mdb"));
    EXPECT_FALSE(Database::open("c:\\..\\..\\etc\\passwd", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Database::create("c:\\..\\..\\x.mdb", &error));
}

TEST_F(DatabaseTest, AnotherVersionIsRefusedAndLeftAlone)
{
    ASSERT_TRUE(db->setVersion(Schema::kVersion + 6));
    Database::closeAll();
    QString error;
    EXPECT_FALSE(Database::open(kPath, &error));
    EXPECT_EQ(error, QString("%1 was made by another version of the program (version %2); expected %3")
                         .arg(kPath)
                         .arg(Schema::kVersion + 6)
                         .arg(Schema::kVersion));
    // Still refused: nothing was changed by the attempt.
    EXPECT_FALSE(Database::open(kPath, &error));
    EXPECT_FALSE(Database::create(kPath, &error));
}

TEST_F(DatabaseTest, NonDatabaseFileIsRefused)
{
    SKIP_UNLESS_FILES("a file of another program in a database's place");
    QFile f(dir.path() + "/c/userdat/texte.mdb");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("This is not a database, only some text that fills the first page of the file.\n");
    f.close();
    QString error;
    EXPECT_FALSE(Database::open("c:\\userdat\\texte.mdb", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(DatabaseTest, CompactedCopyHoldsTheRows)
{
    SKIP_UNLESS_FILES("a compacted copy into a file");
    Recordset rs(*db, "Article");
    rs.addNew();
    rs.setField("NumArticle", "A1");
    ASSERT_TRUE(rs.update());
    const QString copy = dir.path() + "/c/temp.mdb";
    ASSERT_TRUE(db->compactInto(copy)) << db->lastError().toStdString();
    EXPECT_FALSE(db->compactInto(copy));  // never over an existing file
    QString error;
    auto compacted = Database::openLocal(copy, &error);
    ASSERT_TRUE(compacted) << error.toStdString();
    Recordset back(*compacted, "Article");
    ASSERT_EQ(back.recordCount(), 1);
    EXPECT_EQ(back.fieldText("NumArticle"), "A1");
}


// ---------------------------------------------------------------- reports' indexes

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        WinPath::setRoot(dir.path());
        QString error;
        auto db = Database::create(kPath, &error);
        ASSERT_TRUE(db) << error.toStdString();
        ASSERT_TRUE(Schema::create(*db, DbKind::Main, &error)) << error.toStdString();
    }
    void TearDown() override { Database::closeAll(); }

    // How the engine reads a query: the details of its plan, one line each.
    static QString plan(Database& db, const QString& sql)
    {
        sqlite3_stmt* st = SqliteAccess::prepare(db, "EXPLAIN QUERY PLAN " + sql);
        EXPECT_TRUE(st) << db.lastError().toStdString();
        QStringList l;
        while (st && sqlite3_step(st) == SQLITE_ROW)
            l << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        return l.join('\n');
    }
    static QStringList indexes(Database& db)
    {
        QStringList l;
        sqlite3_stmt* st = SqliteAccess::prepare(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
        while (st && sqlite3_step(st) == SQLITE_ROW)
            l << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return l;
    }

    static constexpr const char* kPath = "c:\\userdat\\magasin.mdb";
    QTemporaryDir dir;
};

// A shop's file of the first layout gets the reports' indexes the first time it is opened,
// and its version raised, with its rows as they were; opening it again changes nothing.
TEST_F(LayoutTest, AnEarlierLayoutGetsTheNewIndexesOnce)
{
    QStringList nouveaux;
    {
        auto db = Database::open(kPath);
        const QStringList tous = indexes(*db);
        for (const char* n : {"Zaririon_Zaririon_TypeLocDateD", "DetaiLoc_DetaiLoc_ArticleSommes", "Caisse_Caisse_Resultat"})
            ASSERT_TRUE(tous.contains(n)) << n;
        for (const QString& n : tous)
            if (n.contains("TypeLoc") || n.contains("Liste") || n.contains("Assur") || n.contains("DateD") || n.contains("Sommes") ||
                n.contains("Resultat") || n.contains("CatDu"))
                nouveaux << n;
        for (const QString& n : nouveaux)
            ASSERT_TRUE(db->exec("DROP INDEX \"" + n + "\""));
        // Indexes of earlier layouts that later ones replaced.
        ASSERT_TRUE(db->exec("CREATE INDEX DetaiLoc_DetaiLoc_CleLocAssurance ON DetaiLoc (CleLoc, Assurance, Du, Montant)"));
        ASSERT_TRUE(db->exec("CREATE INDEX Caisse_Caisse_PaiementResultat ON Caisse (TypePaiement, Date, PrixtotalPce)"));
        ASSERT_TRUE(db->exec("INSERT INTO Zaririon (Nom, TypeLoc, DateD, Encaissement) VALUES ('Muller', -1, 46300, 120)"));
        ASSERT_TRUE(db->setVersion(1));
    }
    Database::closeAll();
    // Whoever shows the steps is told each index, the writing, how many are done of how
    // many, then the end; always on the thread that opens the file, which the window lives on,
    // although the work itself runs on a thread of its own.
    struct Etape {
        QString fichier, etape;
        int fait, total;
    };
    QList<Etape> etapes;
    const std::thread::id ici = std::this_thread::get_id();
    int ailleurs = 0;
    Database::setAvanceMiseAJour([&](const QString& f, const QString& e, int fait, int total, bool pendant) {
        ailleurs += std::this_thread::get_id() != ici;
        if (!pendant)
            etapes << Etape{f, e, fait, total};
    });
    auto db = Database::open(kPath);
    Database::setAvanceMiseAJour({});
    ASSERT_TRUE(db);
    EXPECT_EQ(ailleurs, 0);
    EXPECT_EQ(db->version(), Schema::kVersion);
    const int total = int(nouveaux.size()) + 1;
    ASSERT_EQ(etapes.size(), total + 2);
    for (int i = 0; i < nouveaux.size(); ++i) {
        EXPECT_EQ(etapes[i].fait, i);
        EXPECT_EQ(etapes[i].total, total);
        EXPECT_TRUE(nouveaux.contains(etapes[i].etape)) << etapes[i].etape.toStdString();
        EXPECT_TRUE(etapes[i].fichier.contains("magasin.mdb")) << etapes[i].fichier.toStdString();
    }
    EXPECT_EQ(etapes[nouveaux.size()].etape, Schema::kEtapeEcriture);
    EXPECT_EQ(etapes[total].fait, total);  // done
    EXPECT_EQ(etapes.last().total, 0);     // and the end said
    const QStringList apres = indexes(*db);
    for (const QString& n : nouveaux)
        EXPECT_TRUE(apres.contains(n)) << n.toStdString();
    for (const QString& n : Schema::kIndexRetires)
        EXPECT_FALSE(apres.contains(n)) << n.toStdString();
    Recordset rs(*db, Query("Select Nom, Encaissement from Zaririon"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.fieldText("Nom"), "Muller");
}

// The sums per article of a season archive against a recount of its lines: every article
// the lines have, with their sums (a null sum as 0), and nothing else but articles left
// at 0; in the order of the numbers.
void sommesEgalesAuxLignes(Database& a)
{
    Recordset s(a, ArchiveSommes::parArticle(a));
    Recordset l(a, Query("select article, sum(NbreJours), sum(montant) from detailoc group by article"));
    ASSERT_TRUE(s.isOpen() && l.isOpen());
    ASSERT_TRUE(ArchiveSommes::parArticle(a).sql().contains("FROM DetaiLocSommes")) << "the sums are read, not the lines";
    QString avant;
    bool premier = true;
    for (; !s.eof(); s.moveNext()) {
        const QString article = s.field(0).toString();
        EXPECT_TRUE(premier || JetSql::compareText(avant, article) < 0) << article.toStdString();
        premier = false;
        avant = article;
        const bool compte = !l.eof() && JetSql::compareText(l.field(0).toString(), article) == 0 &&
                            l.field(0).isNull() == s.field(0).isNull();
        for (int c = 1; c < 3; ++c)
            EXPECT_NEAR(s.field(c).toDouble(), compte ? l.field(c).toDouble() : 0.0, 1e-9)
                << article.toStdString() << " " << c;
        if (compte)
            l.moveNext();
    }
    EXPECT_TRUE(l.eof()) << "an article the sums lack: " << l.field(0).toString().toStdString();
}

// A season archive of an earlier layout gets its sums per article, filled from its lines, the
// first time it is opened, and triggers that keep them from then on (in place of those that
// emptied them at every change); the live database, whose lines change all day, gets none.
TEST_F(LayoutTest, AnEarlierSeasonArchiveGetsItsSumsPerArticleOnce)
{
    for (const int version : {3, 13}) {
        SCOPED_TRACE(version);
        const QString saison = QString("c:\\userdat\\Archive\\%1.mdb").arg(2000 + version);
        {
            QString error;
            auto a = Database::create(saison, &error);
            ASSERT_TRUE(a && Schema::create(*a, DbKind::Archive, &error)) << error.toStdString();
            for (const char* t : {"DetaiLocSommes_Ajout", "DetaiLocSommes_Retrait", "DetaiLocSommes_Change"})
                ASSERT_TRUE(a->exec(QString("DROP TRIGGER %1").arg(t)));
            if (version == 3) {
                ASSERT_TRUE(a->exec("DROP TABLE DetaiLocSommes"));
            } else {
                // The layout before: no index, a trigger that empties the sums.
                ASSERT_TRUE(a->exec("DROP INDEX DetaiLocSommes_Article"));
                ASSERT_TRUE(a->exec("CREATE TRIGGER DetaiLocSommes_Retrait AFTER DELETE ON DetaiLoc "
                                    "BEGIN DELETE FROM DetaiLocSommes; END"));
            }
            ASSERT_TRUE(a->exec("INSERT INTO DetaiLoc (CleDetailLoc, CleLoc, Article, NbreJours, Montant) VALUES "
                                "(1, 30001, 'ski1', 2, 0.1), (2, 30001, 'SKI1', 1, 0.2), (3, 30002, 'B2', 3, 9)"));
            ASSERT_TRUE(a->setVersion(version));
            auto m = Database::open(kPath);
            ASSERT_TRUE(m->setVersion(version));
        }
        Database::closeAll();
        auto a = Database::open(saison);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->version(), Schema::kVersion);
        EXPECT_EQ(Recordset(*a, Query("SELECT 1 FROM DetaiLocSommes")).recordCount(), 2);
        sommesEgalesAuxLignes(*a);
        // A line deleted or added afterwards moves its sums.
        ASSERT_TRUE(a->exec("DELETE FROM DetaiLoc WHERE CleDetailLoc = 1"));
        ASSERT_TRUE(
            a->exec("INSERT INTO DetaiLoc (CleDetailLoc, CleLoc, Article, NbreJours, Montant) VALUES (4, 30002, 'B2', 1, 1)"));
        EXPECT_EQ(Recordset(*a, Query("SELECT 1 FROM DetaiLocSommes")).recordCount(), 2);
        sommesEgalesAuxLignes(*a);
        auto m = Database::open(kPath);
        EXPECT_EQ(m->version(), Schema::kVersion);
        EXPECT_FALSE(m->exists("DetaiLocSommes"));
    }
}

// Whatever happens to a season's lines (a contract deleted from the archive list, a line
// corrected, an article renumbered), the sums per article stay those of the lines, and
// the size reports read them rather than every line.
TEST_F(LayoutTest, SeasonArchiveSumsFollowEveryChangeOfItsLines)
{
    QString error;
    auto a = Database::create("c:\\userdat\\Archive\\2024.mdb", &error);
    ASSERT_TRUE(a && Schema::create(*a, DbKind::Archive, &error)) << error.toStdString();
    ASSERT_TRUE(a->exec("INSERT INTO DetaiLoc (CleDetailLoc, CleLoc, Article, NbreJours, Montant) VALUES "
                        "(1, 30001, 'ski1', 2, 0.1), (2, 30001, 'SKI1', 1, 0.2), (3, 30002, 'B2', 3, 9), "
                        "(4, 30002, NULL, 1, 5), (5, 30003, 'C3', NULL, NULL), (6, 30003, 'b2', 2, 1.5)"));
    ASSERT_TRUE(ArchiveSommes::complete(*a, &error)) << error.toStdString();
    sommesEgalesAuxLignes(*a);
    const char* changes[] = {
        // A contract of the archive list deleted with its lines.
        "DELETE FROM DetaiLoc WHERE CleLoc = 30001",
        // Lines added: of an article the sums know (in another case), of a new one that
        // sorts first, without article, without amount.
        "INSERT INTO DetaiLoc (CleDetailLoc, CleLoc, Article, NbreJours, Montant) VALUES "
        "(7, 30004, 'B2', 1, 2), (8, 30004, 'A0', 4, 4), (9, 30004, NULL, 2, NULL), (10, 30004, 'C3', 1, NULL)",
        // An amount and days corrected, a null made a number.
        "UPDATE DetaiLoc SET Montant = Montant * 2, NbreJours = 7 WHERE CleDetailLoc IN (3, 7)",
        "UPDATE DetaiLoc SET Montant = 3 WHERE CleDetailLoc = 5",
        // Articles renumbered: to one the sums know, to a new one, to none, from none.
        "UPDATE DetaiLoc SET Article = 'c3' WHERE CleDetailLoc = 6",
        "UPDATE DetaiLoc SET Article = 'Z9' WHERE CleDetailLoc = 8",
        "UPDATE DetaiLoc SET Article = NULL WHERE CleDetailLoc = 3",
        "UPDATE DetaiLoc SET Article = 'D4', Montant = 1 WHERE CleDetailLoc = 4",
        // A field the sums do not hold.
        "UPDATE DetaiLoc SET Du = 1 WHERE CleDetailLoc = 5",
        // Every line gone.
        "DELETE FROM DetaiLoc",
    };
    for (const char* sql : changes) {
        SCOPED_TRACE(sql);
        ASSERT_TRUE(a->exec(sql)) << a->lastError().toStdString();
        sommesEgalesAuxLignes(*a);
    }
    // Emptied before a whole season is written, they stay empty and the reports sum the
    // lines until they are filled.
    ASSERT_TRUE(a->exec("INSERT INTO DetaiLoc (CleDetailLoc, CleLoc, Article, NbreJours, Montant) VALUES "
                        "(11, 30005, 'E5', 1, 1)"));
    ASSERT_TRUE(ArchiveSommes::vide(*a, &error));
    ASSERT_TRUE(a->exec("INSERT INTO DetaiLoc (CleDetailLoc, CleLoc, Article, NbreJours, Montant) VALUES "
                        "(12, 30005, 'F6', 1, 1)"));
    EXPECT_EQ(Recordset(*a, Query("SELECT 1 FROM DetaiLocSommes")).recordCount(), 0);
    EXPECT_FALSE(ArchiveSommes::parArticle(*a).sql().contains("FROM DetaiLocSommes"));
    ASSERT_TRUE(ArchiveSommes::complete(*a, &error));
    sommesEgalesAuxLignes(*a);
    // The sums are read in order through their index alone.
    const QString lecture = plan(*a, ArchiveSommes::parArticle(*a).sql());
    EXPECT_TRUE(lecture.contains("COVERING INDEX DetaiLocSommes_Article") && !lecture.contains("TEMP B-TREE"))
        << lecture.toStdString();
}

// A period's amounts per article, from the sums less the lines outside the period, are
// those of the period's lines: whatever part of the season it holds, lines without day or
// article, numbers in another case, amounts whose difference the rounding would leave.
TEST_F(LayoutTest, SeasonArchiveSumsGiveAPeriodsAmountsPerArticle)
{
    QString error;
    auto a = Database::create("c:\\userdat\\Archive\\2023.mdb", &error);
    ASSERT_TRUE(a && Schema::create(*a, DbKind::Archive, &error)) << error.toStdString();
    ASSERT_TRUE(a->exec("INSERT INTO DetaiLoc (CleDetailLoc, CleLoc, Article, Du, Montant) VALUES "
                        "(1, 1, 'ski1', 10, 0.1), (2, 1, 'SKI1', 11, 0.2), (3, 1, 'B2', 12, 9), (4, 2, NULL, 11, 5), "
                        "(5, 2, '', 20, 1.5), (6, 2, 'b2', NULL, 2), (7, 3, 'C3', 20, NULL), (8, 3, 'ski1', 20, 0.7)"));
    const QStringList numeros{"B2", "", "SKI1", "C3", "Z9", "ski1"};
    // Without sums (an earlier layout's file, or emptied for a season's writing): nothing.
    EXPECT_FALSE(ArchiveSommes::montantsDePeriode(*a, numeros, 0, 100, 100));
    ASSERT_TRUE(ArchiveSommes::complete(*a, &error)) << error.toStdString();
    struct Periode {
        double debut, fin;
    };
    for (const Periode p : {Periode{0, 100}, {10, 20}, {11, 12}, {10, 10}, {12, 19}, {30, 40}, {-5, 9}}) {
        SCOPED_TRACE(QString("%1 .. %2").arg(p.debut).arg(p.fin).toStdString());
        const auto montants = ArchiveSommes::montantsDePeriode(*a, numeros, p.debut, p.fin, 100);
        ASSERT_TRUE(montants);
        ASSERT_EQ(montants->size(), size_t(numeros.size()));
        Recordset l(*a, Query("SELECT Article, Du, Montant FROM DetaiLoc"));
        for (qsizetype i = 0; i < numeros.size(); ++i) {
            double attendu = 0;
            for (l.moveFirst(); !l.eof(); l.moveNext())
                if (!l.field(1).isNull() && l.field(1).toDouble() >= p.debut && l.field(1).toDouble() <= p.fin &&
                    JetSql::compareText(l.field(0).toString(), numeros.at(i)) == 0)
                    attendu += l.field(2).toDouble();
            // A figure of no line is none, not a rounding's remainder.
            if (attendu == 0)
                EXPECT_EQ((*montants)[size_t(i)], 0.0) << numeros.at(i).toStdString();
            else
                EXPECT_NEAR((*montants)[size_t(i)], attendu, 1e-9) << numeros.at(i).toStdString();
        }
    }
    // More lines outside the period than the caller would read: nothing, it sums the lines.
    EXPECT_FALSE(ArchiveSommes::montantsDePeriode(*a, numeros, 11, 11, 5));
    EXPECT_TRUE(ArchiveSommes::montantsDePeriode(*a, numeros, 11, 11, 6));
}

// The heavy reports read their sums from an index alone, never a row of the table.
TEST_F(LayoutTest, ReportsReadThroughCoveringIndexes)
{
    auto db = Database::open(kPath);
    const char* requetes[] = {
        // cashed amounts of a kind (statistics 20, 21)
        "Select SUM(Encaissement) From Zaririon where TypeLoc = -1 and dateD >= 46000 and dateD <= 46400",
        // size usage and size chart
        "select article, sum(NbreJours), sum(montant) from detailoc group by article",
        "Select Article, Sum(DetaiLoc.Montant) From DetaiLoc Where +DetaiLoc.Du between 46000 and 46400 group by Article",
        // cash result of a season
        "SELECT Rayon, TypeRayon, TypePaiement, Sum(PrixtotalPce), Sum(nbrePce), Sum(RabaisFr), Sum(FraisCaisse) FROM "
        "Caisse WHERE TypePaiement <> 'Bon Cadeau' AND (+Date BETWEEN 46300 AND 46450) GROUP BY Rayon, TypeRayon, "
        "TypePaiement",
        // chart by country
        "Select dateD, Encaissement from zaririon where pays = 'SUISSE' and dateD >= 46000",
        "Select Montant from detailoc where cat = 'A' and du >= 46000",
        // the rental lists' row counts
        "SELECT count(*) FROM (Select Cle, Nom from Zaririon where TypeLoc = 0 and RezudazFlag = 0)",
        "SELECT count(*) FROM (select Cle from Zaririon where TypeLoc = 0 and etatloc = 0 and rezudazflag = -1)",
    };
    for (const char* q : requetes) {
        const QString p = plan(*db, q);
        for (const QString& etape : p.split('\n')) {
            const bool lit = etape.startsWith("SCAN") || etape.startsWith("SEARCH");
            EXPECT_TRUE(!lit || etape.contains("COVERING INDEX")) << q << "\n" << p.toStdString();
        }
    }
    // The cash result of a season sums its departments, kinds and payment types in the
    // index's order, without sorting the journal.
    EXPECT_FALSE(plan(*db, "SELECT Rayon, TypeRayon, TypePaiement, Sum(PrixtotalPce) FROM Caisse WHERE TypePaiement <> "
                           "'Bon Cadeau' AND (+Date BETWEEN 46300 AND 46450) GROUP BY Rayon, TypeRayon, TypePaiement")
                     .contains("TEMP B-TREE"));
    // Insurance turnover: the insured contracts of a kind, then their lines, both from indexes.
    const QString p = plan(*db, "Select  sum(DetaiLoc.Montant * Zaririon.Assurance/100) from Zaririon CROSS JOIN "
                                "DetaiLoc where DetaiLoc.Assurance = -1 and DetaiLoc.CleLoc = Zaririon.Cle "
                                "and zaririon.TypeLoc = 0 and zaririon.assurance > 0 and DetaiLoc.Du between 46000 and 46400");
    EXPECT_EQ(p.count("COVERING INDEX"), 2) << p.toStdString();
    // The unreturned articles and the rental sales' addresses read the few lines they want
    // from the index of those lines alone, not every line of the season.
    for (const char* q : {"SELECT DetaiLoc.CleLoc, DetaiLoc.Article, DetaiLoc.MarquesMod, Zaririon.Nom FROM DetaiLoc CROSS JOIN "
                          "Zaririon WHERE DetaiLoc.Rendu = 0 AND DetaiLoc.CleLoc = Zaririon.Cle ORDER BY Zaririon.Nom, "
                          "DetaiLoc.CleLoc, DetaiLoc.CleDetailLoc",
                          "SELECT Zaririon.Nom, DetaiLoc.MontantLocVente FROM DetaiLoc CROSS JOIN Zaririon WHERE "
                          "DetaiLoc.MontantLocVente > 0 AND DetaiLoc.CleLoc = Zaririon.Cle AND Zaririon.DateD > 46000 AND "
                          "Zaririon.DateF < 46400 ORDER BY Zaririon.DateD, Zaririon.Cle, DetaiLoc.CleDetailLoc"}) {
        const QString lignes = plan(*db, q);
        EXPECT_TRUE(lignes.startsWith("SCAN DetaiLoc USING COVERING INDEX")) << q << "\n" << lignes.toStdString();
    }
}

// The credit list counts its sheets and reads its pages in name order from an index of the
// active sheets, whichever of its three lists, never from every sheet the shop ever wrote; the
// sheets still owed from the index of those alone, without reading the sheets paid off.
TEST_F(LayoutTest, CreditListCountsAndPagesFromItsIndex)
{
    QString error;
    auto pret = Database::create("c:\\userdat\\pret.mdb", &error);
    ASSERT_TRUE(pret && Schema::create(*pret, DbKind::Credit, &error)) << error.toStdString();
    const std::pair<const char*, const char*> listes[] = {{"TotalFrs-TotalAcompte <> 0 and PerteDeb = 0", "PretClient_PretClient_Dus"},
                                                          {"PerteDeb = 0", "PretClient_PretClient_Liste"},
                                                          {"PerteDeb = -1", "PretClient_PretClient_Liste"}};
    for (const auto& [condition, index] : listes) {
        const QString w = QStringLiteral("from pretclient where actif = -1 and ") + condition;
        for (const QString& q : {"SELECT count(*) " + w, "Select cle, nom, prenom, TotalFrs " + w +
                                                         " and (Nom, Prenom, rowid) > ('M', '', 9) order by nom, prenom, rowid limit 256"}) {
            const QString p = plan(*pret, q);
            EXPECT_TRUE(p.startsWith(QStringLiteral("SEARCH pretclient USING COVERING INDEX ") + index + " "))
                << q.toStdString() << "\n" << p.toStdString();
            EXPECT_FALSE(p.contains("TEMP B-TREE FOR ORDER BY")) << q.toStdString() << "\n" << p.toStdString();
        }
    }
}

// The checks on a client's name at the counter (open contracts at the till, open credit sheets
// of a contract) and the search by a name's beginning read the names' index as a range, and
// the brand, model and type lists take one entry of their index per name. The plans are the
// SQLite engine's own reading of these statements.
TEST_F(LayoutTest, NameBeginningsAndNameListsReadTheirIndexes)
{
    auto db = Database::open(kPath);
    QString error;
    auto pret = Database::create("c:\\userdat\\pret.mdb", &error);
    ASSERT_TRUE(pret && Schema::create(*pret, DbKind::Credit, &error)) << error.toStdString();
    const auto debut = [](const char* sql) {
        return Query(sql).whereLike("Nom", "Client1*").whereLike("Prenom", QString::fromUtf8("Zoé*"));
    };
    const std::tuple<Database*, Query, const char*> cas[] = {
        {db.get(), debut("Select Cle, TypeLoc From Zaririon").where("AEncaisse > 0"), "INDEX Zaririon_Zaririon_Nom"},
        {pret.get(), debut("SELECT Cle, Nom, Prenom FROM PretClient").where("Actif = -1 AND PerteDeb = 0"), "INDEX PretClient_PretClient_"},
        {db.get(), JetSql::groupedValues("Article", "Marque"), "USING COVERING INDEX Article_Article_MarqueModele"},
        {db.get(), JetSql::groupedValues("Article", "Modele", "Marque", "Atomic"), "USING COVERING INDEX Article_Article_MarqueModele"},
        {db.get(), JetSql::groupedValues("Article", "Type"), "USING COVERING INDEX Article_Article_TypeTaille"},
    };
    for (const auto& [base, q, index] : cas) {
        const QString p = plan(*base, q.sql());
        EXPECT_FALSE(p.contains(QRegularExpression("SCAN (Article|Zaririon|PretClient)", QRegularExpression::CaseInsensitiveOption)))
            << q.sql().toStdString() << "\n" << p.toStdString();
        EXPECT_TRUE(p.contains(index)) << q.sql().toStdString() << "\n" << p.toStdString();
    }
}

// A shop's files carry no statistics for the engine: the day and season lists, their open
// contracts and an archive's list still read their first, next and last pages in name order
// from an index, without sorting every contract of the kind for each page.
TEST_F(LayoutTest, RentalListPagesReadInNameOrderWithoutSorting)
{
    auto db = Database::open(kPath);
    const char* pages[] = {
        "Select * from Zaririon where (TypeLoc = 0 and RezudazFlag = 0) order by Nom, Prenom, rowid limit 256",
        "Select * from Zaririon where (TypeLoc = -1 and RezudazFlag = -1) and (Nom, Prenom, rowid) > ('M', '', 9) "
        "order by Nom, Prenom, rowid limit 256",
        "Select * from Zaririon where (TypeLoc = 0 and RezudazFlag = 0) order by Nom desc, Prenom desc, rowid desc "
        "limit 256",
        "Select * from Zaririon where (TypeLoc = -1) order by Nom, Prenom, rowid limit 256",
        "Select * from Zaririon where (TypeLoc = 0 and Etatloc = 0 and RezudazFlag = 0) order by Nom, Prenom, rowid limit 256",
    };
    for (const char* q : pages) {
        const QString p = plan(*db, q);
        EXPECT_FALSE(p.contains("TEMP B-TREE")) << q << "\n" << p.toStdString();
    }
}

// A season archive keeps its contracts' keys beside their row numbers: the insurance turnover
// reads them from the index too, also in an archive made before the index held them.
TEST_F(LayoutTest, TheArchivedInsuranceTurnoverReadsItsContractsFromAnIndex)
{
    const QString saison = "c:\\userdat\\Archive\\2025.mdb";
    {
        QString error;
        auto a = Database::create(saison, &error);
        ASSERT_TRUE(a && Schema::create(*a, DbKind::Archive, &error)) << error.toStdString();
        ASSERT_TRUE(a->exec("DROP INDEX Zaririon_Zaririon_TypeLocAssuranceCle"));
        ASSERT_TRUE(a->exec("CREATE INDEX Zaririon_Zaririon_TypeLocAssurance ON Zaririon (TypeLoc, Assurance)"));
        ASSERT_TRUE(a->setVersion(4));
    }
    Database::closeAll();
    auto a = Database::open(saison);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->version(), Schema::kVersion);
    const QString p = plan(*a, "Select  sum(DetaiLoc.Montant * Zaririon.Assurance/100) from Zaririon CROSS JOIN "
                               "DetaiLoc where DetaiLoc.Assurance = -1 and DetaiLoc.CleLoc = Zaririon.Cle "
                               "and zaririon.TypeLoc = -1 and zaririon.assurance > 0 and DetaiLoc.Du between 46000 and 46400");
    EXPECT_EQ(p.count("COVERING INDEX"), 2) << p.toStdString();
}

}  // namespace
