// The demo shop: laid out with `velmora --init --demo`, never twice, never over the shop's
// own rows, and consistent enough that a rental can be tried at once.
#include "DataFixture.h"

#include <cmath>
#include <map>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>

#include "data/DemoData.h"
#include "data/Recordset.h"
#include "core/DataRoot.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "platform/IniFile.h"
#include "platform/LegacyText.h"
#include "platform/WinPath.h"
#include "core/MotDePasse.h"
#include "core/Settings.h"

namespace {

// Records in a shipped demo file: its non-empty lines but the header.
int shippedRows(const QString& table)
{
    QFile f(":/demo/" + table + ".tsv");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int n = 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        n += line.trimmed().isEmpty() ? 0 : 1;
    return n - 1;
}

class DemoDataTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Database::closeAll();
        resetGlobals();
    }

    DataRoot::Result init(bool demo)
    {
        Database::closeAll();
        const DataRoot::Result r = DataRoot::init(dir.path(), demo);
        EXPECT_TRUE(r.ok) << r.reason.text.toStdString();
        return r;
    }

    // A database of the live or the test settings.
    std::shared_ptr<Database> open(DbKind kind, bool test = false)
    {
        resetGlobals();
        Settings::readAll(test);
        const QString path = kind == DbKind::Main ? glb().GlbBase : glb().GlbBaseDonneearticle;
        QString error;
        auto db = Database::open(path, &error);
        EXPECT_TRUE(db) << error.toStdString();
        return db;
    }

    int count(DbKind kind, const QString& table, bool test = false)
    {
        auto db = open(kind, test);
        if (!db)
            return -1;
        Recordset rs(*db, table);
        EXPECT_TRUE(rs.isOpen()) << table.toStdString() << ": " << rs.lastError().toStdString();
        return rs.recordCount();
    }

    QTemporaryDir dir;
};

TEST_F(DemoDataTest, InitDemoFillsEveryDemoTableOnce)
{
    const DataRoot::Result first = init(true);
    int expected = 0;
    for (bool test : {false, true}) {
        // Every table of both databases opens, demo or not.
        for (DbKind kind : {DbKind::Main, DbKind::Article}) {
            auto db = open(kind, test);
            ASSERT_TRUE(db);
            for (const TableDef& t : Schema::tables(kind))
                EXPECT_TRUE(Recordset(*db, t.name).isOpen()) << t.name.toStdString();
        }
        for (const DemoData::Table& t : DemoData::tables()) {
            const int rows = shippedRows(t.name);
            EXPECT_GT(rows, 0) << t.name.toStdString();
            EXPECT_EQ(count(t.kind, t.name, test), rows) << t.name.toStdString() << (test ? " (test base)" : "");
            expected += rows;
        }
    }
    EXPECT_EQ(first.demoRows, expected);
    EXPECT_EQ(count(DbKind::Main, "Article"), 30);

    // Laying out again, with or without the demo, adds nothing.
    for (bool demo : {true, false}) {
        const DataRoot::Result again = init(demo);
        EXPECT_EQ(again.demoRows, 0);
        EXPECT_TRUE(again.created.isEmpty()) << again.created.join(", ").toStdString();
    }
    for (const DemoData::Table& t : DemoData::tables())
        EXPECT_EQ(count(t.kind, t.name), shippedRows(t.name)) << t.name.toStdString();
}

TEST_F(DemoDataTest, PlainInitLeavesTheDemoOutAndALaterDemoSparesTheShopsData)
{
    init(false);
    for (bool test : {false, true})
        for (const DemoData::Table& t : DemoData::tables())
            EXPECT_EQ(count(t.kind, t.name, test), 0) << t.name.toStdString();

    // The shop has started on its live base: one client of its own.
    {
        auto db = open(DbKind::Main);
        Recordset rs(*db, "Client");
        rs.addNew();
        rs.setField("Nom", "Premier client");
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
    const DataRoot::Result r = init(true);
    EXPECT_GT(r.demoRows, 0);
    // The live main base keeps exactly the shop's rows: no demo tariffs or articles that
    // would mix with its own.
    EXPECT_EQ(count(DbKind::Main, "Client"), 1);
    EXPECT_EQ(count(DbKind::Main, "Article"), 0);
    EXPECT_EQ(count(DbKind::Main, "Tarif"), 0);
    // Its untouched article base and the test base receive the demo.
    EXPECT_EQ(count(DbKind::Article, "Configuration"), 1);
    EXPECT_EQ(count(DbKind::Main, "Article", true), 30);
    // The live shop keeps the passwords it works with; the test base that became the demo
    // shop takes the demo's.
    for (bool test : {false, true}) {
        resetGlobals();
        Settings::readAll(test);
        EXPECT_EQ(MotDePasse::correspond(DemoData::managerPassword(), MotDePasse::lit(MotDePasse::CleGerant)), test);
    }
}

TEST_F(DemoDataTest, PickListsInstructorsAndTheManagerPasswordComeWithTheDemo)
{
    const QStringList listes{"Typepai.dat", "pays.dat", "marques.dat", "type.dat", "prenom.dat", "Provenances.dat",
                             "Activites.dat"};
    // A shop that already keeps its own countries and its own manager password.
    init(false);
    resetGlobals();
    Settings::readAll(false);
    const QString prog = glb().GlbEmplacementProgramme;
    ASSERT_TRUE(LegacyText::writeLines(WinPath::toLocal(prog + "\\pays.dat"), {"JAPON"}));
    IniFile::writeProfileString(glb().GlbCheminIni, MotDePasse::Section, MotDePasse::CleGerant, MotDePasse::hache("secret"));

    init(true);
    for (bool test : {false, true}) {
        SCOPED_TRACE(test ? "test base" : "live base");
        resetGlobals();
        Settings::readAll(test);
        for (const QString& l : listes) {
            const QStringList items = LegacyText::readLines(WinPath::toLocal(prog + "\\" + l));
            if (l == "pays.dat")
                EXPECT_EQ(items, QStringList{"JAPON"});
            else
                EXPECT_GE(items.size(), 4) << l.toStdString();
        }
        EXPECT_GE(LegacyText::readLines(WinPath::toLocal(glb().GlbFichierMoniteur)).size(), 2);
        // The period result opens with a password of its own: with the first one it never would.
        EXPECT_TRUE(MotDePasse::correspond(DemoData::resultPassword(), MotDePasse::lit(MotDePasse::CleResultat)));
        EXPECT_FALSE(MotDePasse::correspond(DemoData::managerPassword(), MotDePasse::lit(MotDePasse::CleResultat)));
        // The shop's own password stays; the untouched test settings take the demo's.
        EXPECT_EQ(MotDePasse::correspond(DemoData::managerPassword(), MotDePasse::lit(MotDePasse::CleGerant)), test);
    }
    for (const char* t : {"TypeCours", "Langues", "Niveau", "Rendezvous"})
        EXPECT_GE(count(DbKind::Article, t), 4) << t;
}

TEST_F(DemoDataTest, ValuesReadBackWithTheirTypes)
{
    init(true);
    auto main = open(DbKind::Main);
    ASSERT_TRUE(main);

    Recordset tarif(*main, Query("SELECT * FROM Tarif WHERE CategoriePrix = ?", {"X"}));
    ASSERT_EQ(tarif.recordCount(), 1);
    EXPECT_EQ(tarif.fieldInt("CatAssurance"), 1);
    EXPECT_EQ(tarif.fieldDouble("1jour"), 6.0);
    // An empty cell of a text field is empty text, as the edit window stores it.
    EXPECT_EQ(tarif.field("MultiCategorie"), QVariant(QString()));

    Recordset hotel(*main, Query("SELECT * FROM Hotel WHERE Residence = ?", {"Logement du personnel"}));
    ASSERT_EQ(hotel.recordCount(), 1);
    EXPECT_EQ(hotel.field("MontantNull").toInt(), -1);

    Recordset article(*main, Query("SELECT * FROM Article WHERE NumArticle = ?", {"sk001"}));
    ASSERT_EQ(article.recordCount(), 1);
    EXPECT_EQ(article.fieldText("Marque"), "Stöckli");
    EXPECT_EQ(article.fieldDate("MiseEnService").date(), QDate(2023, 12, 1));
    EXPECT_EQ(article.fieldDouble("ValVente"), 500.0);
    EXPECT_EQ(article.fieldLong("Cle"), 1);

    Recordset client(*main, Query("SELECT * FROM Client WHERE Nom = ?", {"Weber"}));
    ASSERT_EQ(client.recordCount(), 1);
    EXPECT_EQ(client.fieldDate("DateNaissance").date(), QDate(1958, 4, 8));
    EXPECT_FALSE(client.field("DateMembre").isValid());  // an empty date cell stays Null
    EXPECT_EQ(client.fieldDouble("Poids1"), 77.0);
    EXPECT_FALSE(client.fieldBool("VIP"));

    auto article_db = open(DbKind::Article);
    Recordset cfg(*article_db, "Configuration");
    ASSERT_EQ(cfg.recordCount(), 1);
    EXPECT_DOUBLE_EQ(cfg.fieldDouble("Euro"), 1.05);
    EXPECT_EQ(cfg.fieldText("Devise1"), "CHF");
    EXPECT_EQ(cfg.fieldText("Devise6"), "CAD");
    EXPECT_EQ(cfg.fieldInt("CollMiniKidPMfin"), 30);
    EXPECT_EQ(cfg.fieldText("TextComment5").left(9), "Treffpunk");
}

// What the contract, the till and the start-up rely on holds across the demo tables.
TEST_F(DemoDataTest, TheSetHoldsTogether)
{
    init(true);
    auto main = open(DbKind::Main);  // the live settings stay read
    ASSERT_TRUE(main);

    QSet<QString> codes, insurance;
    for (Recordset t(*main, "Tarif"); !t.eof(); t.moveNext()) {
        const QString code = t.fieldText("CategoriePrix");
        EXPECT_FALSE(codes.contains(code)) << "code twice: " << code.toStdString();
        codes << code;
        if (t.fieldInt("CatAssurance") == 1)
            insurance << code;
        double before = 0;
        for (int d = 0; d <= 31; ++d) {
            const QString col = d <= 1 ? QString("%1jour").arg(d) : QString("%1jours").arg(d);
            const double price = t.fieldDouble(col);
            EXPECT_GE(price, before) << code.toStdString() << " " << col.toStdString();  // cumulative
            EXPECT_EQ(price, std::floor(price));
            EXPECT_LE(price, 32767);
            before = price;
        }
    }
    for (Recordset t(*main, Query("SELECT * FROM Tarif WHERE CatAssurance = 0")); !t.eof(); t.moveNext()) {
        const QString ins = t.fieldText("TextCatAssurance").trimmed();
        EXPECT_TRUE(ins.isEmpty() || insurance.contains(ins)) << t.fieldText("NomCat").toStdString();
    }
    QSet<QString> numbers;
    for (Recordset a(*main, "Article"); !a.eof(); a.moveNext()) {
        EXPECT_TRUE(codes.contains(a.fieldText("CatPrix"))) << a.fieldText("NumArticle").toStdString();
        EXPECT_FALSE(numbers.contains(a.fieldText("NumArticle").toUpper()));
        numbers << a.fieldText("NumArticle").toUpper();
    }
    // Insured and pole-carrying types of the shipped settings are among the articles.
    QStringList kinds = glb().GlbTypeMatAss.split(',') + glb().GlbTypeMatBat.split(',');
    for (const QString& kind : kinds) {
        if (!kind.isEmpty()) {
            EXPECT_GT(Recordset(*main, Query("SELECT * FROM Article WHERE Type = ?", {kind})).recordCount(), 0)
                << kind.toStdString();
        }
    }

    // The contract lines read as the contract window shows them: none sold (a return would
    // offer to take the article out of the fleet), paid where the contract has nothing left
    // to cash, and without insurance, as the contract's amounts count them: the window then
    // shows what the contract stored. These fields are stored true for the window's no mark.
    std::map<qint64, double> lignes;
    for (Recordset l(*main, Query("SELECT d.CleLoc, d.Article, d.Loc, d.Vendu, d.Assurance, d.Montant, z.AEncaisse "
                                  "FROM DetaiLoc d, Zaririon z WHERE d.CleLoc = z.Cle"));
         !l.eof(); l.moveNext()) {
        SCOPED_TRACE(l.fieldText("Article").toStdString());
        EXPECT_TRUE(l.fieldBool("Vendu"));
        EXPECT_TRUE(l.fieldBool("Assurance"));
        EXPECT_EQ(l.fieldBool("Loc"), l.fieldDouble("AEncaisse") > 0);
        lignes[l.fieldLong("CleLoc")] += l.fieldDouble("Montant");
    }
    for (Recordset z(*main, "Zaririon"); !z.eof(); z.moveNext())
        EXPECT_DOUBLE_EQ(z.fieldDouble("Encaissement") + z.fieldDouble("AEncaisse"), lignes[z.fieldLong("Cle")])
            << z.fieldText("Nom").toStdString();

    // Departments: types numbered within TypeArticle, the rental departments of the settings there.
    const int types = count(DbKind::Article, "TypeArticle");
    main = open(DbKind::Main);
    for (Recordset r(*main, "Rayon"); !r.eof(); r.moveNext()) {
        EXPECT_GE(r.fieldInt("TypeRayon"), 1);
        EXPECT_LE(r.fieldInt("TypeRayon"), types);
    }
    for (const QString& dep : {glb().GlbZaririonJournaliere, glb().GlbZaririonSaison})
        EXPECT_EQ(Recordset(*main, Query("SELECT * FROM Rayon WHERE Rayons = ?", {dep})).recordCount(), 1)
            << dep.toStdString();
    // The default payment type is a position in the list.
    EXPECT_LT(glb().GlbNumTypePaiement, count(DbKind::Main, "TypePaiement"));
}

TEST_F(DemoDataTest, ABrokenFileLeavesTheDatabaseAsItWas)
{
    ASSERT_TRUE(dir.isValid());
    WinPath::setRoot(dir.path());
    QString error;
    auto db = Database::createLocal(dir.filePath("main.db"), &error);
    ASSERT_TRUE(db) << error.toStdString();
    ASSERT_TRUE(Schema::create(*db, DbKind::Main, &error)) << error.toStdString();

    const QString good = "1\tSki\tA\t10\t20";
    struct Case {
        const char* what;
        QString header;
        QString bad;
        const char* inError;
        DataCode code;
    } cases[] = {
        {"number", "Cle\tNomCat\tCategoriePrix\t0jour\t1jour", "3\tSnow\tS\t10\tdix", "ligne 4", DataCode::DemoBadValue},
        {"decimal comma", "Cle\tNomCat\tCategoriePrix\t0jour\t1jour", "3\tSnow\tS\t10\t12,5", "12,5", DataCode::DemoBadValue},
        {"too wide", "Cle\tNomCat\tCategoriePrix\t0jour\t1jour", "3\tSnow\tSB\t10\t20", "CategoriePrix",
         DataCode::DemoBadValue},
        {"extra cell", "Cle\tNomCat\tCategoriePrix\t0jour\t1jour", "3\tSnow\tS\t10\t20\t30", "ligne 4",
         DataCode::DemoExtraCell},
        {"unknown field", "Cle\tNomCat\tCategoriePrix\t0jour\tPrix", "3\tSnow\tS\t10\t20", "Prix",
         DataCode::DemoUnknownField},
    };
    const QString folder = dir.filePath("demo");
    QDir().mkpath(folder);
    for (const Case& c : cases) {
        QFile f(folder + "/Tarif.tsv");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((c.header + "\n" + good + "\n2\tJunior\tC\t5\t8\n" + c.bad + "\n").toUtf8());
        f.close();
        const DemoData::Result r = DemoData::load(*db, DbKind::Main, folder);
        EXPECT_FALSE(r.ok) << c.what;
        // Told as the shop reads it (French here), naming the file, the line, the cell or field.
        const QString dit = RaisonBase(r.reason);
        EXPECT_EQ(r.reason.code, c.code) << c.what;
        EXPECT_TRUE(dit.contains("Tarif") && dit.contains(c.inError)) << c.what << ": " << dit.toStdString();
        EXPECT_EQ(r.rows, 0) << c.what;
        EXPECT_EQ(Recordset(*db, "Tarif").recordCount(), 0) << c.what;
    }
    // Good Tarif rows, but the next table's file is missing: nothing is kept either.
    QFile f(folder + "/Tarif.tsv");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(("Cle\tNomCat\tCategoriePrix\t0jour\t1jour\n" + good + "\n").toUtf8());
    f.close();
    const DemoData::Result r = DemoData::load(*db, DbKind::Main, folder);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason.code, DataCode::NotFound);
    EXPECT_TRUE(RaisonBase(r.reason).contains("Categorie")) << r.reason.text.toStdString();
    EXPECT_EQ(Recordset(*db, "Tarif").recordCount(), 0);
}

}  // namespace
