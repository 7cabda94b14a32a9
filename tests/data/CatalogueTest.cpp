// What a database tells of itself through the data layer: its tables in the order they were
// made, a counter that never gives a number twice, indexes taken down and made again as they
// were, a task's own tables, a text read by its number and a list of texts handed to one
// statement.
#include "DataFixture.h"

#include "data/Catalogue.h"
#include "data/FormesSql.h"
#include "data/GrandsTravaux.h"
#include "data/Lecteur.h"
#include "data/Recordset.h"

namespace {

using CatalogueTest = DataTest;

QStringList lignes(Database& db, const Query& q)
{
    QStringList out;
    Lecteur l;
    for (l.ouvre(db, q); l.ligne; l.avance())
        out << l.texte(0) + u'|' + l.texte(1);
    EXPECT_TRUE(l.ok) << l.message.toStdString() << " " << db.lastError().toStdString();
    return out;
}

TEST_F(CatalogueTest, TablesInTheOrderTheyWereMadeTheEnginesOwnTold)
{
    ASSERT_TRUE(db->exec("CREATE TABLE Aaa (x INTEGER)"));
    QList<Catalogue::Table> tables;
    ASSERT_TRUE(Catalogue::tables(*db, &tables));
    QStringList boutique, moteur;
    for (const Catalogue::Table& t : tables)
        (t.duMoteur ? moteur : boutique) << t.nom;
    // The engine's own bookkeeping (the files keep their counters in a table) is told apart.
    // A table made by a plain statement goes on the server by the name it folds to; the
    // layout's tables keep their spelling on both engines.
    EXPECT_EQ(boutique, QStringList({"Article", "DetaiLoc", "FichesCours", db->onServer() ? "aaa" : "Aaa"}));
}

TEST_F(CatalogueTest, ACounterNeverGivesANumberTwice)
{
    EXPECT_EQ(Catalogue::dernierCompteur(*db, "Article"), 0);
    Recordset rs(*db, "Article");
    for (const char* n : {"A1", "A2", "A3"}) {
        ASSERT_TRUE(rs.addNew() && rs.setField("NumArticle", n) && rs.update()) << rs.lastError().toStdString();
    }
    ASSERT_TRUE(db->exec("DELETE FROM Article WHERE NumArticle = 'A3'"));
    EXPECT_EQ(Catalogue::dernierCompteur(*db, "Article"), 3);
    EXPECT_EQ(Catalogue::dernierCompteur(*db, "DetaiLoc"), 0);

    // Set back, as a repair leaves it: the next row gets one more.
    ASSERT_TRUE(Catalogue::fixeCompteur(*db, "Article", 10));
    ASSERT_TRUE(rs.addNew() && rs.setField("NumArticle", "A4") && rs.update()) << rs.lastError().toStdString();
    EXPECT_EQ(rs.lastInsertId(), 11);
    EXPECT_EQ(Catalogue::dernierCompteur(*db, "Article"), 11);
}

TEST_F(CatalogueTest, IndexesTakenDownAndMadeAgainAsTheyWere)
{
    ASSERT_TRUE(db->exec("CREATE INDEX DetaiLoc_Ouverts ON DetaiLoc (Article, CleLoc) WHERE Rendu = 0"));
    QList<Catalogue::Index> avant;
    ASSERT_TRUE(Catalogue::indexes(*db, db->schema(), {"article", "DETAILOC"}, &avant)) << db->lastError().toStdString();
    // The server keeps an index's name as it folds it; tables and fields keep the layout's
    // spelling on both engines.
    const auto nomIndex = [&](const QString& nom) { return db->onServer() ? nom.toLower() : nom; };
    QStringList noms;
    for (const Catalogue::Index& ix : avant)
        noms << ix.table + u'.' + ix.nom + u'(' + ix.premierChamp + u')';
    noms.sort();
    // The key of the sheets is the engine's own index: it goes with its table, never alone.
    EXPECT_EQ(noms, QStringList({"Article." + nomIndex("Article_NumArticle") + "(NumArticle)",
                                 "Article." + nomIndex("Article_Type") + "(Type)",
                                 "DetaiLoc." + nomIndex("DetaiLoc_CleLoc") + "(CleLoc)",
                                 "DetaiLoc." + nomIndex("DetaiLoc_Ouverts") + "(Article)"}));

    for (const Catalogue::Index& ix : avant)
        ASSERT_TRUE(db->exec(ix.supprime)) << ix.supprime.toStdString();
    QList<Catalogue::Index> sans;
    ASSERT_TRUE(Catalogue::indexes(*db, db->schema(), {"Article", "DetaiLoc"}, &sans));
    EXPECT_TRUE(sans.isEmpty());
    for (const Catalogue::Index& ix : avant)
        ASSERT_TRUE(db->exec(ix.refait)) << ix.refait.toStdString();
    QList<Catalogue::Index> apres;
    ASSERT_TRUE(Catalogue::indexes(*db, db->schema(), {"Article", "DetaiLoc"}, &apres));
    ASSERT_EQ(apres.size(), avant.size());

    // Made again unique and partial as they were.
    Recordset rs(*db, "Article");
    ASSERT_TRUE(rs.addNew() && rs.setField("NumArticle", "A1") && rs.update());
    ASSERT_TRUE(rs.addNew() && rs.setField("NumArticle", "a1"));
    EXPECT_FALSE(rs.update());
    rs.cancelUpdate();
    ASSERT_TRUE(db->exec("INSERT INTO DetaiLoc (CleLoc, Article, Rendu) VALUES (1, 'A1', 0), (2, 'A1', -1)"));
    EXPECT_EQ(lignes(*db, Query("SELECT Article, CleLoc FROM DetaiLoc WHERE Rendu = 0 AND Article = 'A1'")),
              QStringList({"A1|1"}));
}

TEST_F(CatalogueTest, ATasksOwnTableLivesOnItsConnection)
{
    using Sorte = GrandsTravaux::Colonne::Sorte;
    const QString nom = GrandsTravaux::nomTable(*db, "travail_sommes");
    ASSERT_TRUE(db->exec(GrandsTravaux::creeTable(
        *db, "travail_sommes", {{"num", Sorte::CleTexte}, {"n", Sorte::Entier}, {"t", Sorte::Nombre}})));
    // Its text key follows the shop's rule: "ski" and "SKI" are one key.
    ASSERT_TRUE(db->exec("INSERT INTO " + nom + " (num, t) VALUES ('ski', 0.1)"));
    EXPECT_FALSE(db->exec("INSERT INTO " + nom + " (num, t) VALUES ('SKI', 0.2)"));
    ASSERT_TRUE(db->exec("UPDATE " + nom + " SET t = t + 0.2"));
    Lecteur l;
    ASSERT_TRUE(l.ouvre(*db, Query("SELECT num, n, t FROM " + nom)));
    ASSERT_TRUE(l.ligne);
    EXPECT_EQ(l.entier(1), 0);
    EXPECT_EQ(l.nombre(2), 0.1 + 0.2);  // in double precision
    l.avance();

    // It is no table of the file.
    QList<Catalogue::Table> tables;
    ASSERT_TRUE(Catalogue::tables(*db, &tables));
    for (const Catalogue::Table& table : tables)
        EXPECT_NE(table.nom.toLower(), "travail_sommes");
    ASSERT_TRUE(db->exec(GrandsTravaux::supprimeTable(*db, "travail_sommes")));
    ASSERT_TRUE(db->exec(GrandsTravaux::supprimeTable(*db, "travail_sommes")));  // gone already: nothing to do
    EXPECT_FALSE(db->exec("SELECT * FROM " + nom));
}

TEST_F(CatalogueTest, ATasksSettingsLastAsLongAsItAndGoBackAsTheyWere)
{
    // What the engine gives a large task in memory, read as the engine tells it.
    const Query reglage(db->onServer() ? "SELECT current_setting('work_mem')" : "PRAGMA main.cache_size");
    const QStringList avant = lignes(*db, reglage);
    {
        const GrandsTravaux::Reglages reglages(*db, {db->schema()}, 64 * 1024, 32 * 1024);
        EXPECT_NE(lignes(*db, reglage), avant);
        EXPECT_TRUE(db->exec("SELECT 1"));
    }
    EXPECT_EQ(lignes(*db, reglage), avant);
}

TEST_F(CatalogueTest, ATextReadByTheNumberItBeginsWith)
{
    const struct {
        const char* texte;
        double nombre;
    } cas[] = {{" 12  ", 12}, {"12", 12}, {"12b", 12}, {"3.5", 3.5}, {"-2", -2}, {"abc", 0}, {"", 0}};
    for (const auto& c : cas) {
        Lecteur l;
        ASSERT_TRUE(l.ouvre(*db, Query("SELECT " + FormesSql::nombreEnTete("?"), {QString::fromUtf8(c.texte)})));
        ASSERT_TRUE(l.ligne);
        EXPECT_EQ(l.nombre(0), c.nombre) << c.texte;
    }
}

TEST_F(CatalogueTest, AListOfTextsIsOneValueOfOneStatement)
{
    for (const char* n : {"A1", "b2", "C'3"})
        ASSERT_TRUE(db->exec("INSERT INTO DetaiLoc (CleLoc, Article) VALUES (1, ?)", {n}));
    QStringList textes{"c'3", "", "Zèbre \"à\"", "B2"};
    for (int i = 0; i < 5000; ++i)
        textes << QStringLiteral("X%1").arg(i);
    // Each text with its place, compared by the shop's text rule.
    const Query q = Query("SELECT j.place, (SELECT COUNT(*) FROM DetaiLoc d WHERE d.Article = j.texte) FROM (")
                        .append(FormesSql::listeDeTextes(*db, textes, "place", "texte"))
                        .append(") j WHERE j.place < 4 ORDER BY j.place");
    EXPECT_EQ(lignes(*db, q), QStringList({"0|1", "1|0", "2|0", "3|1"}));
    const Query t = Query("SELECT j.texte, j.place FROM (")
                        .append(FormesSql::listeDeTextes(*db, textes, "place", "texte"))
                        .append(") j WHERE j.place = 2");
    EXPECT_EQ(lignes(*db, t), QStringList({"Zèbre \"à\"|2"}));
    EXPECT_TRUE(lignes(*db, Query("SELECT * FROM (").append(FormesSql::listeDeTextes(*db, {}, "p", "t")).append(")")).isEmpty());
}

}  // namespace
