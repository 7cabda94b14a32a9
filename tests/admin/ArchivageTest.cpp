#include <QFile>
#include <sqlite3.h>
#include <thread>
#include <functional>

#include "Fixture.h"
#include "MoteurEssai.h"
#include "admin/Archivage.h"
#include "admin/SelectArchive.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/SqliteAccess.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "shell/Openers.h"
#include "core/Textes.h"

namespace {

double jour(int y, int m, int d) { return DateSerial::dayNumber(QDate(y, m, d)); }

class ArchivageTest : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        glb().GlbBaseArchive = QStringLiteral("c:\\Velmora\\Zaririon\\Archive\\2026.mdb");
        creeSaison(2026);
        live = db();
    }

    static QString saison(int annee) { return QStringLiteral("c:\\Velmora\\Zaririon\\Archive\\%1.mdb").arg(annee); }

    void creeSaison(int annee)
    {
        QString err;
        auto a = Database::create(saison(annee), &err);
        ASSERT_TRUE(a) << err.toStdString();
        ASSERT_TRUE(Schema::create(*a, DbKind::Archive, &err)) << err.toStdString();
    }

    struct Contrat {
        int cle;
        double dateD;
        int nbreL = 1, nbreR = 1;
        double aEncaisse = 0;
        int pasArchiver = 0;
        int rezudaz = 0;
        int etat = 0;
        QString nom = QStringLiteral("Muller");
        QString prenom = QStringLiteral("Anna");
    };
    void contrat(const Contrat& c)
    {
        ASSERT_TRUE(live->exec(QStringLiteral("INSERT INTO Zaririon (Cle, Nom, Prenom, DateD, DateF, NbreArtL, NbreArtR, "
                                              "AEncaisse, PasArchiver, RezudazFlag, Etatloc) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                               {c.cle, c.nom, c.prenom, c.dateD, c.dateD + 6, c.nbreL, c.nbreR, c.aEncaisse, c.pasArchiver,
                                c.rezudaz, c.etat}))
            << live->lastError().toStdString();
    }
    void ligne(int cleDetail, int cleLoc, const QString& article, QVariant montant, QVariant jours, bool test = false)
    {
        ASSERT_TRUE(live->exec(QStringLiteral("INSERT INTO DetaiLoc (CleDetailLoc, CleLoc, Article, Montant, NbreJours, Test, "
                                              "Rendu, Loc, Cle) VALUES (?,?,?,?,?,?,-1,-1,?)"),
                               {cleDetail, cleLoc, article, montant, jours, test ? -1 : 0, cleDetail * 10}))
            << live->lastError().toStdString();
    }
    void article(const QString& num, QVariant test, QVariant rap, QVariant jours)
    {
        ASSERT_TRUE(live->exec(QStringLiteral("INSERT INTO Article (NumArticle, MontantTest, Montantrap, JoursLoc) VALUES (?,?,?,?)"),
                               {num, test, rap, jours}))
            << live->lastError().toStdString();
    }
    QVariant valeur(Database& d, const QString& sql, const QVariantList& p = {})
    {
        Recordset rs(d, Query(sql, p));
        return rs.eof() ? QVariant() : rs.field(0);
    }
    int compte(Database& d, const QString& table, const QString& cond = QStringLiteral("1=1"))
    {
        return valeur(d, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, cond)).toInt();
    }
    std::shared_ptr<Database> archive(int annee) { return Database::open(saison(annee)); }

    // The run from the menu: rezudaz answer, then the path shown.
    // `puis`: the questions expected during the seasons.
    // `fin`: the run goes through and ends with its sentence.
    void lance(int rezudaz = vbNo, const std::function<void()>& puis = {}, bool fin = true)
    {
        dlg().expectMsgBox(vbYes, "lancer l'archivage");
        dlg().expectMsgBox(rezudaz, "rezudazs");
        dlg().expectMsgBox(vbOK, QString::fromUtf8("Les zaririons seront archivées dans : "));  // named where it really is
        if (puis)
            puis();
        if (fin)
            dlg().expectMsgBox(vbOK, "Archivage terminé");
        Archivage::MNUARCHIVAGE_Click(menu1());
    }

    std::shared_ptr<Database> live;
};

TEST_F(ArchivageTest, SeasonBoundsAndWhichContractsMove)
{
    glb().GlbArchivageAuto = 0;
    contrat({1, jour(2021, 6, 1)});                        // first day of season 2021
    contrat({2, jour(2025, 5, 31) + 0.75});                // 31 May, evening: still season 2024
    contrat({3, jour(2026, 11, 2)});                       // today's season
    contrat({4, jour(2026, 7, 1), 2, 1});                  // an article still out
    contrat({5, jour(2021, 7, 1), 1, 1, 12.5});            // money still due
    contrat({6, jour(2021, 7, 1), 1, 1, 0, 1});            // held back
    contrat({7, jour(2021, 7, 1), 1, 1, 0, 0, -1});        // exchange contract
    contrat({8, jour(2027, 6, 1)});                        // a season still to come
    ligne(1, 1, "A", 10.0, 2.0);
    ligne(2, 2, "A", 20.0, 3.0, true);
    ligne(3, 3, "A", 30.0, 4.0);
    ligne(4, 4, "A", 99.0, 9.0);
    article("A", 1.0, 2.0, 3);
    lance(vbNo);
    // The run says what it did.
    EXPECT_EQ(dlg().msgBoxTexts().last(), TexteNumero(863).arg(3).arg("2021, 2024, 2026").arg("2026.mdb"));

    // Each finished contract in the file of its season; the first two files made by the run.
    EXPECT_EQ(compte(*archive(2021), "Zaririon"), 1);
    EXPECT_EQ(compte(*archive(2021), "Zaririon", "Cle = 30001"), 1);
    EXPECT_EQ(compte(*archive(2024), "Zaririon", "Cle = 30002"), 1);
    EXPECT_EQ(compte(*archive(2026), "Zaririon", "Cle = 30003"), 1);
    EXPECT_EQ(archive(2024)->version(), Schema::kVersion);
    for (int annee : {2022, 2023, 2025})  // nothing to move: no file
        EXPECT_FALSE(Database::stored(local(saison(annee)))) << annee;
    EXPECT_EQ(compte(*live, "Zaririon", "Cle IN (4, 5, 6, 7, 8)"), 5);
    EXPECT_EQ(compte(*live, "Zaririon"), 5);
    EXPECT_EQ(compte(*live, "DetaiLoc"), 1);
    // The counters grew by exactly the moved lines.
    EXPECT_DOUBLE_EQ(valeur(*live, "SELECT MontantTest FROM Article").toDouble(), 21.0);
    EXPECT_DOUBLE_EQ(valeur(*live, "SELECT Montantrap FROM Article").toDouble(), 42.0);
    EXPECT_EQ(valeur(*live, "SELECT JoursLoc FROM Article").toInt(), 12);
    // The path in use names today's season.
    EXPECT_EQ(glb().GlbBaseArchive, saison(2026));
    EXPECT_EQ(menu1().Panel3D2->text(), TexteNumero(613));
    EXPECT_EQ(menu1().MousePointer(), 0);
    EXPECT_TRUE(printed().documents().isEmpty());

    // A second run changes nothing; with Yes the exchange contract now moves.
    lance(vbNo);
    EXPECT_EQ(compte(*live, "Zaririon"), 5);
    EXPECT_EQ(valeur(*live, "SELECT JoursLoc FROM Article").toInt(), 12);
    lance(vbYes);
    EXPECT_EQ(compte(*archive(2021), "Zaririon", "Cle = 30007"), 1);
    EXPECT_EQ(compte(*live, "Zaririon"), 4);
}

// The archive in use kept outside a "Zaririon\Archive" folder: the archiving writes its season
// files beside it, the choice window offers them, and after the run the archive in use is a
// file that exists, though today's season moved nothing.
TEST_F(ArchivageTest, SeasonFilesBesideAnArchiveElsewhereAreOfferedAndInUse)
{
    const QString dossier = QStringLiteral("c:\\Boutique\\Archive\\");
    setSetting("BASEDONNEE", "BaseArchive", dossier + "2025.mdb");
    glb().GlbBaseArchive = dossier + "2025.mdb";  // no such file yet
    contrat({1, jour(2021, 8, 1)});
    lance();
    const QString s2021 = dossier + "2021.mdb";
    ASSERT_TRUE(Database::stored(local(s2021)));
    EXPECT_FALSE(Database::stored(local(dossier + "2026.mdb")));
    EXPECT_EQ(glb().GlbBaseArchive, s2021);

    QStringList offertes;
    queueModalScript<SelectArchive>([&](SelectArchive& w) {
        for (int i = 0; i < w.List1->count(); ++i)
            offertes << w.List1->item(i)->data(Qt::UserRole).toString();  // the path behind the shown name
        w.Unload();
    });
    ASSERT_TRUE(Openers::show("SelectArchive"));
    EXPECT_TRUE(offertes.contains(s2021)) << offertes.join(" ").toStdString();

    // A run with nothing to move keeps the archive in use, which exists.
    lance();
    EXPECT_EQ(glb().GlbBaseArchive, s2021);
}

TEST_F(ArchivageTest, OldestLiveContractOpensTheRun)
{
    contrat({9, jour(1990, 7, 1)});
    contrat({10, jour(2005, 5, 31)});
    lance();
    EXPECT_EQ(compte(*archive(1990), "Zaririon", "Cle = 30009"), 1);
    EXPECT_EQ(compte(*archive(2004), "Zaririon", "Cle = 30010"), 1);
    EXPECT_EQ(compte(*live, "Zaririon"), 0);
}

TEST_F(ArchivageTest, KeysFieldsAndLinesCarried)
{
    contrat({12, jour(2018, 12, 24)});
    ASSERT_TRUE(live->exec("UPDATE Zaririon SET Telephon = ?, Adresse2 = ?, Nom = ?, Hotel = NULL, Commentaire = ?, "
                           "Email = 'a@b.ch', Poids1 = 72.5, TypeLoc = -1 WHERE Cle = 12",
                           {QString(30, u'7'), QString(60, u'a'), QString(30, u'N'), QString(300, u'c')}));
    ligne(501, 12, "A1", 40.0, 5.0);
    ligne(502, 12, "A2", 30.0, 5.0);
    article("A1", 0.0, 0.0, 0);
    article("A2", 0.0, 0.0, 0);
    glb().GlbArchivageAuto = 1;  // two counted lines: printed without asking
    lance();

    auto a = archive(2018);
    Recordset z(*a, Query("SELECT * FROM Zaririon WHERE Cle = 30012"));
    ASSERT_FALSE(z.eof());
    EXPECT_EQ(z.fieldText("Nom"), QString(25, u'N'));
    EXPECT_EQ(z.fieldText("Adresse2"), QString(50, u'a'));
    EXPECT_EQ(z.fieldText("Telephon").size(), a->fields("Zaririon").at(8).size);  // what the archive field holds
    EXPECT_EQ(z.fieldText("Commentaire").size(), 255);
    EXPECT_FALSE(z.field("Hotel").isNull());
    EXPECT_EQ(z.fieldText("Hotel"), "");
    EXPECT_TRUE(z.field("Email").isNull());  // not carried
    EXPECT_DOUBLE_EQ(z.fieldDouble("Poids1"), 72.5);
    EXPECT_EQ(z.fieldInt("TypeLoc"), -1);

    Recordset d(*a, Query("SELECT Cle, CleLoc, CleDetailLoc, Montant FROM DetaiLoc ORDER BY CleDetailLoc"));
    ASSERT_EQ(d.recordCount(), 2);
    EXPECT_EQ(d.fieldInt("CleLoc"), 30012);
    EXPECT_EQ(d.fieldInt("CleDetailLoc"), 501);
    EXPECT_EQ(d.fieldInt("Cle"), 5010);
    // The season file's sums per article are filled with its lines in the same commit.
    Recordset s(*a, Query("SELECT Article, NbreJours, Montant FROM DetaiLocSommes ORDER BY Article"));
    ASSERT_EQ(s.recordCount(), 2);
    EXPECT_EQ(s.fieldText("Article"), "A1");
    EXPECT_DOUBLE_EQ(s.fieldDouble("Montant"), 40.0);
    EXPECT_DOUBLE_EQ(s.fieldDouble("NbreJours"), 5.0);
    EXPECT_EQ(compte(*live, "DetaiLoc"), 0);
    EXPECT_EQ(compte(*live, "Zaririon"), 0);

    ASSERT_EQ(printed().documents().size(), 1);
    const QStringList t = printed().last().pages.first().textList();
    EXPECT_TRUE(t.contains(TexteNumero(479) + "12.12.2026")) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains(QString(25, u'N') + ", Anna du 24.12.2018 au 30.12.2018")) << t.join('|').toStdString();
}

TEST_F(ArchivageTest, ArticleCounters)
{
    contrat({1, jour(2018, 8, 1)});
    contrat({2, jour(2018, 9, 1), 1, 1, 0, 0, 0, -1});  // state set: moves and counts like the others
    article("T", QVariant(), 5.0, 10);                  // empty counters count from 0
    article("R", 1.0, QVariant(), QVariant());
    article("C", 0.0, 0.0, 31005);                      // no ceiling: counters are kept whole
    article("P", 0.0, 30000.0, 40000);                  // past 16 bits
    article("E", 0.0, 0.0, 0);
    ligne(1, 1, "T", 20.0, 3.0, true);
    ligne(2, 1, "T", 7.0, QVariant());                  // no days: 0
    ligne(3, 1, "R", 11.0, 4.0);
    ligne(4, 1, "C", 1.0, 2.0);
    ligne(5, 1, "c", 1.0, 2.0);                         // the number found without regard to case
    ligne(6, 1, "P", 40000.0, 30000.0);
    ligne(7, 1, "X-UNKNOWN", 99.0, 9.0);                // no such article: moves, counts nothing
    ligne(8, 2, "E", 50.0, 5.0);
    ligne(9, 1, "E", QVariant(), 1.0, true);            // no amount: 0
    glb().GlbArchivageAuto = 0;
    lance(vbNo, [this] { dlg().expectMsgBox(vbNo, TexteNumero(93)); });

    struct Attendu { const char* num; double test, rap; qint64 jours; } attendus[] = {
        {"T", 20.0, 12.0, 13},
        {"R", 1.0, 11.0, 4},
        {"C", 0.0, 2.0, 31009},
        {"P", 0.0, 70000.0, 70000},
        {"E", 0.0, 50.0, 6},
    };
    for (const Attendu& e : attendus) {
        Recordset rs(*live, Query("SELECT MontantTest, Montantrap, JoursLoc FROM Article WHERE NumArticle = ?", {e.num}));
        ASSERT_FALSE(rs.eof()) << e.num;
        EXPECT_DOUBLE_EQ(rs.fieldDouble("MontantTest"), e.test) << e.num;
        EXPECT_DOUBLE_EQ(rs.fieldDouble("Montantrap"), e.rap) << e.num;
        EXPECT_EQ(rs.field(2).toLongLong(), e.jours) << e.num;
    }
    EXPECT_EQ(compte(*archive(2018), "DetaiLoc"), 9);
    EXPECT_TRUE(printed().documents().isEmpty());
}

TEST_F(ArchivageTest, PrintOnlyFromTwoCountedLines)
{
    glb().GlbArchivageAuto = 1;
    contrat({1, jour(2018, 8, 1)});
    ligne(1, 1, "A", 1.0, 1.0);
    article("A", 0.0, 0.0, 0);
    lance();
    EXPECT_TRUE(printed().documents().isEmpty());

    // Two seasons that print: a document each, names in alphabetical order.
    contrat({2, jour(2018, 8, 1), 1, 1, 0, 0, 0, 0, "Zoller", "Paul"});
    contrat({3, jour(2018, 8, 2), 1, 1, 0, 0, 0, 0, "Amrein", "Eva"});
    contrat({6, jour(2018, 8, 3), 1, 1, 0, 0, 0, 0, "Éggli", "Urs"});
    contrat({7, jour(2018, 8, 4), 1, 1, 0, 0, 0, 0, "de Preux", "Anne"});
    ligne(2, 2, "A", 1.0, 1.0);
    ligne(3, 3, "A", 1.0, 1.0);
    ligne(6, 6, "A", 1.0, 1.0);
    ligne(7, 7, "A", 1.0, 1.0);
    contrat({4, jour(2019, 8, 1)});
    ligne(4, 4, "A", 1.0, 1.0);
    ligne(5, 4, "A", 1.0, 1.0);
    lance();
    ASSERT_EQ(printed().documents().size(), 2);
    QStringList t = printed().documents().at(0).pages.first().textList();
    t.removeAll(QString());
    // Case and accents do not come before the letters.
    ASSERT_EQ(t.size(), 5);
    EXPECT_TRUE(t.at(1).startsWith("Amrein, Eva du 02.08.2018"));
    EXPECT_TRUE(t.at(2).startsWith("de Preux, Anne du 04.08.2018"));
    EXPECT_TRUE(t.at(3).startsWith("Éggli, Urs du 03.08.2018"));
    EXPECT_TRUE(t.at(4).startsWith("Zoller, Paul du 01.08.2018"));
    EXPECT_TRUE(printed().documents().at(0).ended);
    EXPECT_EQ(menu1().LstArchive->count(), 0);
}

TEST_F(ArchivageTest, FailedSeasonRollsBackWholeAndStopsTheRun)
{
    contrat({1, jour(2016, 8, 1)});
    ligne(1, 1, "A", 10.0, 1.0);
    contrat({2, jour(2018, 8, 1)});  // its key is already in the archive with other data
    ligne(3, 2, "A", 10.0, 1.0);
    ligne(4, 2, "A", 10.0, 1.0);
    contrat({3, jour(2019, 8, 1)});  // a later season: waits for the next run
    ligne(5, 3, "A", 10.0, 1.0);
    article("A", 0.0, 0.0, 0);
    creeSaison(2018);
    ASSERT_TRUE(archive(2018)->exec("INSERT INTO Zaririon (Cle, Nom) VALUES (30002, 'ancien')"));
    glb().GlbArchivageAuto = 1;
    lance(vbNo, [this] { dlg().expectMsgBox(vbOK, "Saison 2018"); }, false);

    EXPECT_EQ(compte(*archive(2016), "Zaririon"), 1);
    EXPECT_EQ(compte(*live, "Zaririon"), 2);
    EXPECT_EQ(compte(*live, "DetaiLoc"), 3);
    EXPECT_DOUBLE_EQ(valeur(*live, "SELECT Montantrap FROM Article").toDouble(), 10.0);  // 2016 only
    EXPECT_EQ(compte(*archive(2018), "DetaiLoc"), 0);
    EXPECT_FALSE(Database::stored(local(saison(2019))));
    const QString message = dlg().msgBoxTexts().last();
    EXPECT_TRUE(message.contains("30002")) << message.toStdString();
    EXPECT_EQ(glb().GlbBaseArchive, saison(2016));  // the last season handled that has a file
}

// A season of a few thousand contracts moves in slices, each told with the count of the
// contracts moved, then the finishing (indexes, counters and sums); the archive's indexes
// dropped for the copy stand again at the end.
TEST_F(ArchivageTest, TheMoveTellsHowFarItIs)
{
    ASSERT_TRUE(live->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                                          "INSERT INTO Zaririon (Cle, Nom, DateD, NbreArtL, NbreArtR, AEncaisse, PasArchiver, "
                                          "RezudazFlag) SELECT i, 'N' || i, ?, 1, 1, 0, 0, 0 FROM n"),
                           {jour(2018, 8, 1)}));
    // Enough lines for the archive's indexes to be built anew after the copy.
    ASSERT_TRUE(live->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                           "INSERT INTO DetaiLoc (Cle, CleDetailLoc, CleLoc, Article, Montant, NbreJours, Test) "
                           "SELECT i, i, (i - 1) / 12 + 1, 'A' || (i % 7), 10, 2, 0 FROM n"));
    // Ten contracts held back stay live with their lines, in the live indexes built anew.
    ASSERT_TRUE(live->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
                                          "INSERT INTO Zaririon (Cle, Nom, DateD, NbreArtL, NbreArtR, AEncaisse, PasArchiver, "
                                          "RezudazFlag) SELECT 6000 + i, 'Reste' || i, ?, 1, 1, 0, -1, 0 FROM n"),
                           {jour(2018, 8, 1)}));
    ASSERT_TRUE(live->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
                           "INSERT INTO DetaiLoc (Cle, CleDetailLoc, CleLoc, Article, Montant, NbreJours, Test) "
                           "SELECT 70000 + i, 70000 + i, 6000 + (i - 1) / 3 + 1, 'B' || (i % 3), 10, 2, 0 FROM n"));
    for (int a = 0; a < 7; ++a)
        article(QStringLiteral("A%1").arg(a), 0.0, 5.0, 1);
    const int lignesA3 = compte(*live, "DetaiLoc", "Article = 'A3'");
    creeSaison(2018);
    const auto indexes = [&] {
        return valeur(*archive(2018), "SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master WHERE type = 'index' "
                                      "ORDER BY name)")
            .toString();
    };
    const QString indexesAvant = indexes();
    const auto indexesLive = [&] {
        return valeur(*live, "SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master WHERE type = 'index' "
                             "ORDER BY name)")
            .toString();
    };
    const QString indexesLiveAvant = indexesLive();
    // Every sign reaches the window on the thread it lives on, also those from inside a
    // statement that runs on a thread of its own.
    const std::thread::id ici = std::this_thread::get_id();
    int ailleurs = 0;
    QList<Archivage::Avancement> signes;
    // The first sign comes before the first statement, so that the window shows while the
    // contracts that leave are chosen: no statement of the connection runs, none has begun
    // the move's transaction.
    bool premierAvantToutOrdre = false;
    const auto r = Archivage::archiveSaison(*live, saison(2018), 2018, false, {}, [&](const Archivage::Avancement& a) {
        ailleurs += std::this_thread::get_id() != ici;
        if (signes.isEmpty() && !a.pendantRequete) {
            premierAvantToutOrdre = !live->inTransaction();
            if (!live->onServer()) {
                premierAvantToutOrdre = premierAvantToutOrdre && sqlite3_get_autocommit(SqliteAccess::handle(*live)) != 0;
                for (sqlite3_stmt* st = sqlite3_next_stmt(SqliteAccess::handle(*live), nullptr); st;
                     st = sqlite3_next_stmt(SqliteAccess::handle(*live), st))
                    premierAvantToutOrdre = premierAvantToutOrdre && !sqlite3_stmt_busy(st);
            }
        }
        if (!a.pendantRequete)
            signes << a;
        return true;
    });
    EXPECT_TRUE(premierAvantToutOrdre);
    EXPECT_EQ(ailleurs, 0);
    ASSERT_TRUE(r.erreur.isEmpty()) << r.erreur.toStdString();
    EXPECT_FALSE(r.annule);
    EXPECT_EQ(r.contrats, 5000);
    EXPECT_EQ(r.lignes, 60000);
    ASSERT_GE(signes.size(), 5);
    // The season being prepared: how many contracts leave is not known yet.
    EXPECT_EQ(signes.first().total, 0);
    EXPECT_EQ(signes.first().deplaces, 0);
    signes.removeFirst();
    EXPECT_EQ(signes.first().deplaces, 0);
    for (int i = 0; i < signes.size(); ++i) {
        EXPECT_EQ(signes[i].total, 5000);
        if (i > 0) {
            EXPECT_GE(signes[i].deplaces, signes[i - 1].deplaces);
        }
    }
    EXPECT_GT(signes[1].deplaces, 0);
    EXPECT_LT(signes[1].deplaces, 5000);  // a slice, not the season at once
    EXPECT_TRUE(signes.last().finition);
    EXPECT_EQ(signes.last().deplaces, 5000);
    EXPECT_EQ(compte(*archive(2018), "Zaririon"), 5000);
    EXPECT_EQ(compte(*archive(2018), "DetaiLoc", "CleLoc = 30007"), 12);
    EXPECT_EQ(compte(*live, "Zaririon"), 10);
    EXPECT_EQ(compte(*live, "DetaiLoc", "Article = 'B1'"), 10);  // read through the rebuilt index
    EXPECT_DOUBLE_EQ(valeur(*live, "SELECT Montantrap FROM Article WHERE NumArticle = 'A3'").toDouble(), 5.0 + lignesA3 * 10);
    EXPECT_EQ(valeur(*live, "SELECT JoursLoc FROM Article WHERE NumArticle = 'A3'").toInt(), 1 + lignesA3 * 2);
    EXPECT_DOUBLE_EQ(valeur(*archive(2018), "SELECT Montant FROM DetaiLocSommes WHERE Article = 'A3'").toDouble(),
                     lignesA3 * 10);
    EXPECT_EQ(indexes(), indexesAvant);
    EXPECT_EQ(indexesLive(), indexesLiveAvant);  // the live ones, dropped for the move, too
    EXPECT_EQ(archive(2018)->integrity(), "ok");
    EXPECT_EQ(live->integrity(), "ok");
    if (live->onServer())
        return;  // the server lays its tables out itself
    // The season file is left compacted: every table and index in one run of pages beside
    // its first page (made with the file), none on pages scattered by the rebuilt indexes.
    EXPECT_EQ(valeur(*archive(2018), "PRAGMA freelist_count").toInt(), 0);
    EXPECT_LE(valeur(*archive(2018), "SELECT max(n) FROM (SELECT name, sum(debut) AS n FROM (SELECT name, "
                                     "coalesce(pageno - lag(pageno) OVER (PARTITION BY name ORDER BY pageno), 0) <> 1 "
                                     "AS debut FROM dbstat) GROUP BY name)")
                  .toInt(),
              2);
}

// Cancel, at any step of the move, leaves both files as they were: a season file the move
// made goes, one that was there keeps its rows, the live contracts and counters stay.
TEST_F(ArchivageTest, CancelLeavesBothFilesAsTheyWere)
{
    ASSERT_TRUE(live->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
                                          "INSERT INTO Zaririon (Cle, Nom, DateD, NbreArtL, NbreArtR, AEncaisse, PasArchiver, "
                                          "RezudazFlag) SELECT i, 'N' || i, CASE WHEN i % 2 = 0 THEN ? ELSE ? END, 1, 1, 0, 0, 0 FROM n"),
                           {jour(2018, 8, 1), jour(2017, 8, 1)}));
    ASSERT_TRUE(live->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
                           "INSERT INTO DetaiLoc (Cle, CleDetailLoc, CleLoc, Article, Montant, NbreJours, Test) "
                           "SELECT i, i, i, 'A1', 10, 2, 0 FROM n"));
    article("A1", 0.0, 5.0, 1);
    creeSaison(2018);
    ASSERT_TRUE(archive(2018)->exec("INSERT INTO Zaririon (Cle, Nom) VALUES (99999, 'ancien')"));
    ASSERT_TRUE(archive(2018)->exec("INSERT INTO DetaiLoc (Cle, CleDetailLoc, CleLoc, Article, Montant) VALUES (1, 1, 99999, 'A1', 7)"));
    const auto etat = [&](Database& d) {
        return valeur(d, "SELECT (SELECT COUNT(*) FROM Zaririon) || '/' || (SELECT COUNT(*) FROM DetaiLoc) || '/' || "
                         "(SELECT group_concat(name) FROM sqlite_master)")
            .toString();
    };
    const QString liveAvant = etat(*live) + valeur(*live, "SELECT Montantrap || '/' || JoursLoc FROM Article").toString();
    const QString archiveAvant = etat(*archive(2018)) +
                                 valeur(*archive(2018), "SELECT group_concat(Article || Montant) FROM DetaiLocSommes").toString();

    // Stopped after the first slice, in the finishing, or at once; in a new file and in one there before.
    struct Cas {
        int annee;
        std::function<bool(const Archivage::Avancement&)> arret;
    };
    const Cas cas[] = {
        {2017, [](const Archivage::Avancement& a) { return a.deplaces == 0; }},
        {2018, [](const Archivage::Avancement& a) { return a.deplaces == 0; }},
        {2018, [](const Archivage::Avancement& a) { return !a.finition; }},
        {2018, [](const Archivage::Avancement&) { return false; }},
    };
    for (const Cas& c : cas) {
        const auto r = Archivage::archiveSaison(*live, saison(c.annee), c.annee, false, {}, [&](const Archivage::Avancement& a) {
            return a.pendantRequete || c.arret(a);
        });
        EXPECT_TRUE(r.annule) << c.annee;
        EXPECT_TRUE(r.erreur.isEmpty()) << r.erreur.toStdString();
        EXPECT_EQ(r.contrats, 0);
        EXPECT_EQ(etat(*live) + valeur(*live, "SELECT Montantrap || '/' || JoursLoc FROM Article").toString(), liveAvant);
        EXPECT_EQ(etat(*archive(2018)) +
                      valeur(*archive(2018), "SELECT group_concat(Article || Montant) FROM DetaiLocSommes").toString(),
                  archiveAvant);
        EXPECT_FALSE(Database::stored(local(saison(2017))));
    }
    // Afterwards the season moves as if nothing had happened.
    const auto r = Archivage::archiveSaison(*live, saison(2018), 2018, false);
    EXPECT_EQ(r.contrats, 1250);
    EXPECT_EQ(compte(*archive(2018), "Zaririon"), 1251);
}

// A season file another workstation held busy when it was to get its sums per article is
// archived into all the same; its reports sum its lines until it gets them.
TEST_F(ArchivageTest, SeasonFileWithoutItsSumsPerArticle)
{
    contrat({12, jour(2018, 12, 24)});
    ligne(501, 12, "A1", 40.0, 5.0);
    article("A1", 0.0, 0.0, 0);
    creeSaison(2018);
    {
        auto a = archive(2018);
        for (const char* t : {"DetaiLocSommes_Ajout", "DetaiLocSommes_Retrait", "DetaiLocSommes_Change"})
            ASSERT_TRUE(a->exec(QString(a->onServer() ? "DROP TRIGGER %1 ON DetaiLoc" : "DROP TRIGGER %1").arg(t)));
        ASSERT_TRUE(a->exec("DROP TABLE DetaiLocSommes"));
    }
    lance();
    auto a = archive(2018);
    EXPECT_EQ(compte(*a, "DetaiLoc"), 1);
    EXPECT_EQ(compte(*live, "DetaiLoc"), 0);
    EXPECT_FALSE(a->exists("DetaiLocSommes"));
}

TEST_F(ArchivageTest, CopiesOfAnInterruptedRun)
{
    // What a run killed between the copy and the deletion leaves: contracts 1 and 2 of
    // season 2021 in its file and still live, their counters not raised.
    contrat({1, jour(2021, 8, 1)});
    contrat({2, jour(2021, 8, 2)});
    ligne(1, 1, "A", 10.0, 1.0);
    ligne(2, 2, "A", 20.0, 2.0);
    article("A", 0.0, 0.0, 0);
    creeSaison(2021);
    auto a = archive(2021);
    for (int cle : {1, 2}) {
        ASSERT_TRUE(a->exec("INSERT INTO Zaririon (Cle, DateD) VALUES (?, ?)", {cle + 30000, cle == 1 ? jour(2021, 8, 1) : jour(2021, 8, 2)}));
        ASSERT_TRUE(a->exec("INSERT INTO DetaiLoc (CleDetailLoc, Cle, CleLoc) VALUES (?, ?, ?)", {cle, cle * 10, cle + 30000}));
    }
    // Contract 2 was reopened since: it stays live, and its copy leaves the archive.
    ASSERT_TRUE(live->exec("UPDATE Zaririon SET NbreArtR = 0 WHERE Cle = 2"));
    lance();

    EXPECT_EQ(compte(*a, "Zaririon"), 1);
    EXPECT_EQ(compte(*a, "Zaririon", "Cle = 30001"), 1);
    EXPECT_EQ(compte(*a, "DetaiLoc"), 1);
    EXPECT_EQ(compte(*live, "Zaririon"), 1);
    EXPECT_EQ(compte(*live, "Zaririon", "Cle = 2"), 1);
    EXPECT_DOUBLE_EQ(valeur(*live, "SELECT Montantrap FROM Article").toDouble(), 10.0);  // raised once
    EXPECT_EQ(valeur(*live, "SELECT JoursLoc FROM Article").toInt(), 1);
}

TEST_F(ArchivageTest, ForeignFilesAndUnwritableFolderStopBeforeTheSeason)
{
    contrat({1, jour(2018, 8, 1)});
    ligne(1, 1, "A", 10.0, 1.0);
    article("A", 0.0, 0.0, 0);
    const auto bloque = [&](const QString& attendu) {
        lance(vbNo, [&] { dlg().expectMsgBox(vbOK, attendu); }, false);
        EXPECT_EQ(compte(*live, "Zaririon"), 1);
        EXPECT_EQ(compte(*live, "DetaiLoc"), 1);
        EXPECT_DOUBLE_EQ(valeur(*live, "SELECT Montantrap FROM Article").toDouble(), 0.0);
        EXPECT_TRUE(dlg().msgBoxTexts().last().contains("Saison 2018"));
    };

    // A database of another version: named, and left as it was.
    const QString fichier = local(saison(2018));
    {
        auto a = Database::createLocal(fichier);
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->setVersion(99));
        Database::closeLocal(fichier);
    }
    bloque("autre version");
    EXPECT_EQ(Database::fileVersion(fichier), 99);
    if (live->onServer())
        return;  // what follows are the files' own: a file of another program, a folder
    QFile::remove(fichier);

    // Not a database: named, and left as it was.
    writeFile(saison(2018), {"pas une base"});
    const QByteArray avant = [&] { QFile f(fichier); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    bloque("2018.mdb");
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
    f.close();
    QFile::remove(fichier);

    // A folder that cannot take the new season file: its path is named.
    glb().GlbBaseArchive = "c:\\Velmora\\Bloque\\Archive\\2026.mdb";
    writeFile("c:\\Velmora\\Bloque", {"un fichier, pas un dossier"});
    bloque(WinPath::shown("c:\\Velmora\\Bloque\\Archive\\2018.mdb"));
}

TEST_F(ArchivageTest, ArchiveFolder)
{
    EXPECT_EQ(Archivage::prefixeArchive("c:\\magasin\\archive\\2016.mdb"), "c:\\magasin\\archive\\");
    EXPECT_EQ(Archivage::prefixeArchive("d:\\Archives\\2016.mdb"), "d:\\Archives\\");
    EXPECT_EQ(Archivage::prefixeArchive("2016.mdb"), "");
    EXPECT_EQ(Archivage::fichierSaison("d:\\a\\", 1997), "d:\\a\\1997.mdb");

    // A path without a folder stops before anything moves.
    contrat({1, jour(2018, 8, 1)});
    glb().GlbBaseArchive = "2018.mdb";
    dlg().expectMsgBox(vbYes, "lancer l'archivage");
    dlg().expectMsgBox(vbNo, "rezudazs");
    dlg().expectMsgBox(vbOK, "2018.mdb");
    dlg().expectMsgBox(vbOK, "dossier des archives");
    Archivage::MNUARCHIVAGE_Click(menu1());
    EXPECT_EQ(compte(*live, "Zaririon"), 1);
}

TEST_F(ArchivageTest, MenuAsksBeforeItMovesAnything)
{
    contrat({1, jour(2018, 8, 1)});
    // No (Esc on the question answers No) leaves every contract in place.
    dlg().expectMsgBox(vbNo, "lancer l'archivage");
    Archivage::MNUARCHIVAGE_Click(menu1());
    EXPECT_EQ(compte(*live, "Zaririon"), 1);
    EXPECT_TRUE(dlg().unexpected().isEmpty());
}

TEST_F(ArchivageTest, ButtonAsksAndUsesTheNormalPrinter)
{
    contrat({1, jour(2018, 8, 1)});
    dlg().expectMsgBox(vbNo, "lancer l'archivage");
    Archivage::Command3D10_Click(menu1());
    EXPECT_EQ(compte(*live, "Zaririon"), 1);

    dlg().expectMsgBox(vbYes, "lancer l'archivage");
    dlg().expectMsgBox(vbNo, "rezudazs");
    dlg().expectMsgBox(vbOK, "/Archive/");
    dlg().expectMsgBox(vbOK, "Archivage terminé");
    Archivage::Command3D10_Click(menu1());
    EXPECT_EQ(compte(*live, "Zaririon"), 0);
    EXPECT_EQ(IniFile::readProfileString("win.ini", "windows", "device"), glb().GlbImprimanteLoc);
    EXPECT_TRUE(glb().GlbImprimanteLoc.startsWith(printer().DeviceName()));
}

}  // namespace
