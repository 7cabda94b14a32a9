// Layouts of the contract, article, client-category, tariff, client, hotel and ski-man
// tables; the contract line marks; the lowest free hotel key; the article move.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include "data/ArticleMove.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/Recordset.h"
#include "data/Schema.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "data/tables/PartyTables.h"

namespace {

// One table's expected layout: the kind of database that must hold it, its exact name, and its
// fields as a single string. The test compares that string with layoutOf() output, so names,
// order, type codes and single spaces must all match exactly.
struct Expected {
    DbKind kind;
    const char* table;
    // "Name:Type" items; types: T<width> text, M memo, I integer, L long, F double,
    // Y yes/no, D date/time, N counter.
    QString fields;
};

// Builds the Tarif layout. It starts with the five leading items, which include the singular 0jour
// and 1jour. Next come 30 plural columns, 2jours to 31jours, and then three trailing items, for 38
// fields in all. They are joined with single spaces, as layoutOf() joins them.
QString tarifFields()
{
    QStringList out{QStringLiteral("Cle:I NomCat:T20 CategoriePrix:T1 0jour:F 1jour:F")};
    // d runs from 2 to 31 inclusive, so with 0jour and 1jour every day count from 0 to 31 has a
    // column. This singular/plural split is the one TarifF::jour() is checked against further
    // down.
    for (int d = 2; d <= 31; ++d)
        out << QStringLiteral("%1jours:F").arg(d);
    out << QStringLiteral("MultiCategorie:T150 CatAssurance:I TextCatAssurance:T20");
    return out.join(QLatin1Char(' '));
}

// The statics are built on the first call only, and the returned reference stays valid after it.
// The article and client strings are shared because the Main and Article kinds hold the same
// Article layout, and the Main and ClientSearch kinds hold the same Client layout.
const QList<Expected>& expectedTables()
{
    static const QString article = QStringLiteral(
        "Cle:N NumArticle:T15 Type:T10 Marque:T20 Modele:T50 Grandeur:F Couleur:T10 CatPrix:T1 NumSerie:T20 "
        "Fixation:T50 ValAchat:F ValVente:F JoursLoc:I Montantrap:F PrixVenteSki:F PrixVenteFix:F MontantTest:F "
        "EtatArticle:T10 MultiCategorie:T150 AutoMulti:I PrixLocSaisFrs:F PrixLocSaisPourcents:F MiseEnService:D "
        "VentePrix:F VenteDate:D VenteRemarques:T100");
    static const QString client = QStringLiteral(
        "Cle:N Titre:T25 Nom:T25 Prenom:T25 Adresse:T25 Adresse2:T25 Adresse3:T25 Npa:T7 Localite:T50 "
        "Telephon:T15 Identite:T25 Pays:T50 Prenom1:T25 Prenom2:T25 Prenom3:T25 Prenom4:T25 Poids1:F Poids2:F "
        "Poids3:F Poids4:F Sem1:F Sem2:F Sem3:F Sem4:F NumCarteCredit:T25 DateEcheance:T25 Email:T60 "
        "FacTitre:T25 FacNom:T25 FacPrenom:T25 FacAdresse1:T50 FacAdresse2:T50 FacAdresse3:T50 FacNpa:T25 "
        "FacLocalite:T50 FacPays:T50 TxtMoniteur:T50 VIP:Y Moniteur:Y Provenance:T50 Membre:Y DateMembre:D "
        "DateNaissance:D Benevole:Y Activites:T50 Rabais:F CAClient:F");
    // The order of entries does not matter, since each one is looked up by kind and name. A table
    // listed here that is missing from its kind stops the test at the ASSERT in the loop.
    static const QList<Expected> list = {
        {DbKind::Main, "Zaririon",
         QStringLiteral(
             "Cle:N Hotel:T25 Employe:I Nom:T25 Prenom:T25 Adresse:T25 Npa:T7 Localite:T25 Telephon:T15 "
             "Identite:T25 Pays:T25 Categorie:T30 DateD:D DateF:D NbreArtL:I NbreArtR:I Assurance:F Rabais:F "
             "Escompte:F Encaissement:F Commentaire:T255 TypeLoc:Y AEncaisse:F TypePaiement:T20 Depot:F "
             "Etatloc:Y Titre:T25 NumClient:F Prenom1:T100 Prenom2:T100 Prenom3:T100 Prenom4:T100 Poids1:F "
             "Poids2:F Poids3:F Poids4:F Sem1:F Sem2:F Sem3:F Sem4:F Adresse2:T50 Adresse3:T50 "
             "NumCarteCredit:T20 DateEcheance:T10 Email:T50 MontantNull:Y RezudazFlag:Y PasArchiver:Y "
             "DateModification:D FicheOuverte:Y")},
        {DbKind::Main, "DetaiLoc",
         QStringLiteral("CleDetailLoc:N CleLoc:L Rendu:Y Loc:Y Du:D Au:D Article:T20 Loueur:T20 Consigne:T20 "
                        "Assurance:Y Baton:Y Vendu:Y MarquesMod:T40 Cat:T10 NbreJours:F NbreJoursAvant:F "
                        "Montant:F Test:Y CatAss:T20 MontantCatAss:F DateFiche:F DateFicheCours:F "
                        "MontantLocVente:F Cle:L")},
        {DbKind::Main, "EncaissementZaririon", QStringLiteral("UZaririon:L UDateEncaissement:D UEncaissement:F")},
        {DbKind::Main, "HistoEnc", QStringLiteral("Date:D TypePaiement:T50 Qui:T50 Montant:F NumFiche:L")},
        {DbKind::Reservation, "resArticle",
         QStringLiteral("cle:N Article1:T50 Nom:T50 DateDu:D DateAu:D Commentaire:M Description:T255")},
        {DbKind::Main, "Article", article},
        {DbKind::Article, "Article", article},
        {DbKind::Main, "ArticleDisponible",
         QStringLiteral("Cle:N Critere:T10 Description:T50 Requete:T250 CatPrix:T3 Assurance:Y Controle:Y")},
        {DbKind::Main, "Categorie", QStringLiteral("Cle:N Nom:T30 Complement:T80 Rabais:F Escompte:F")},
        {DbKind::Main, "Tarif", tarifFields()},
        {DbKind::Main, "Client", client},
        {DbKind::ClientSearch, "Client", client},
        {DbKind::Main, "TableLoc", QStringLiteral("NPA:L Localite:T50")},
        {DbKind::Main, "Hotel",
         QStringLiteral("Cle:N Residence:T25 Telephone:T15 Npa:T7 Localite:T20 Fax:T15 Adresse:T25 MontantNull:Y")},
        {DbKind::Main, "Employe", QStringLiteral("Cle:N Nom:T25 Prenom:T25")},
    };
    return list;
}

// Maps each field type to the one-letter code used in Expected. Only Text adds its width, so a
// text field of size 25 gives "T25". Byte, Single and Currency give B, S and C, which none of the
// layouts above contain.
QString typeCode(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::Text: return QStringLiteral("T%1").arg(f.size);
    case FieldType::Memo: return QStringLiteral("M");
    case FieldType::Byte: return QStringLiteral("B");
    case FieldType::Integer: return QStringLiteral("I");
    case FieldType::Long: return QStringLiteral("L");
    case FieldType::Single: return QStringLiteral("S");
    case FieldType::Double: return QStringLiteral("F");
    case FieldType::Currency: return QStringLiteral("C");
    case FieldType::YesNo: return QStringLiteral("Y");
    case FieldType::DateTime: return QStringLiteral("D");
    case FieldType::Counter: return QStringLiteral("N");
    }
    // Reached only for a value outside the enumerators. "?" appears in no expected layout, so such
    // a field makes the comparison fail with the odd code visible.
    return QStringLiteral("?");
}

// Renders the fields in their declared order as "Name:Code", separated by single spaces. For
// example, the Employe table gives "Cle:N Nom:T25 Prenom:T25", which is exactly its entry in
// expectedTables().
QString layoutOf(const QList<FieldDef>& fields)
{
    QStringList items;
    for (const FieldDef& f : fields)
        items << f.name + QLatin1Char(':') + typeCode(f);
    return items.join(QLatin1Char(' '));
}

// Linear scan with a case-sensitive, exact name comparison. It returns nullptr when the kind has
// no table of that name, which callers use both to fetch a table and to prove one is absent from a
// kind.
const TableDef* findExact(DbKind kind, const QString& name)
{
    for (const TableDef& t : Schema::tables(kind))
        if (t.name == name)
            return &t;
    return nullptr;
}

// Same exact, case-sensitive scan over one table's fields; nullptr when the name is not among
// them.
const FieldDef* fieldOf(const TableDef& t, const QString& name)
{
    for (const FieldDef& f : t.fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

// Fresh databases of the given kinds in a temporary folder.
class Fresh {
public:
    // Creates a new file in the temporary folder and builds the schema of the given kind in it.
    // Failures are reported as non-fatal expectations. Creation failure returns nullptr, which is
    // why every caller asserts on the result. A schema failure still returns the database.
    std::shared_ptr<Database> make(DbKind kind, const QString& file)
    {
        QString error;
        auto db = Database::createLocal(m_dir.filePath(file), &error);
        EXPECT_TRUE(db) << qPrintable(error);
        if (db) {
            EXPECT_TRUE(Schema::create(*db, kind, &error)) << qPrintable(error);
        }
        return db;
    }
    // The destructor body runs before m_dir is destroyed and its folder removed, so
    // Database::closeAll() is called while the files still exist. The call is not limited to this
    // object's databases.
    ~Fresh() { Database::closeAll(); }

private:
    // Gets a fresh, unique folder on construction and deletes it with its contents on destruction,
    // so each Fresh starts with no files.
    QTemporaryDir m_dir;
};

}  // namespace

// Every listed table must exist in its kind with exactly the expected layout. The trace names the
// table and the kind as a number, because both are needed to tell the Main and Article copies of
// Article apart.
TEST(TablesContract, FieldsTypesAndOrderAsTheProgramsReadThem)
{
    for (const Expected& e : expectedTables()) {
        SCOPED_TRACE(std::string(e.table) + " in kind " + std::to_string(int(e.kind)));
        const TableDef* t = findExact(e.kind, QString::fromLatin1(e.table));
        ASSERT_NE(t, nullptr) << "table missing from its database";
        EXPECT_EQ(layoutOf(t->fields), e.fields);
    }
    // The contract tables live in the main database only; the season archive layout is
    // made from them elsewhere.
    EXPECT_EQ(findExact(DbKind::Article, QStringLiteral("Zaririon")), nullptr);
    // The reservation article table belongs to the Reservation kind only.
    EXPECT_EQ(findExact(DbKind::Main, QStringLiteral("resArticle")), nullptr);
}

TEST(TablesContract, KeysNullsAndDefaultsTheWritersRelyOn)
{
    // Tariff keys are the highest key plus one, written by the edit window.
    const TableDef* tarif = findExact(DbKind::Main, TarifF::Table);
    ASSERT_NE(tarif, nullptr);
    EXPECT_EQ(tarif->primaryKey, QStringList{TarifF::Cle});
    // Day 0 and day 1 use the singular column name, and day 2 onward the plural one, matching the
    // names built by tarifFields().
    EXPECT_EQ(TarifF::jour(0), QStringLiteral("0jour"));
    EXPECT_EQ(TarifF::jour(1), QStringLiteral("1jour"));
    EXPECT_EQ(TarifF::jour(2), QStringLiteral("2jours"));

    // A hotel always has a name, and one added without the flag is not free of charge.
    const TableDef* hotel = findExact(DbKind::Main, HotelF::Table);
    ASSERT_NE(hotel, nullptr);
    EXPECT_TRUE(fieldOf(*hotel, HotelF::Residence)->required);
    const FieldDef* montantNull = fieldOf(*hotel, HotelF::MontantNull);
    EXPECT_TRUE(montantNull->required);
    // QVariant equality, so the default must be present and compare equal to 0. An absent, invalid
    // default would fail here.
    EXPECT_EQ(montantNull->defaultValue, QVariant(0));

    // The new-contract save does not write the open flag: a new contract is not open.
    const TableDef* zaririon = findExact(DbKind::Main, ZaririonF::Table);
    ASSERT_NE(zaririon, nullptr);
    EXPECT_EQ(fieldOf(*zaririon, ZaririonF::FicheOuverte)->defaultValue, QVariant(0));

    // A copied Null base field must stay Null, so no base field has a default.
    const TableDef* article = findExact(DbKind::Article, ArticleF::Table);
    ASSERT_NE(article, nullptr);
    // Every base field must exist, carry no default and not be required, so a Null copied into it
    // is accepted and stays Null.
    for (const QString& name : ArticleF::baseFields()) {
        const FieldDef* f = fieldOf(*article, name);
        ASSERT_NE(f, nullptr) << qPrintable(name);
        EXPECT_FALSE(f->defaultValue.isValid()) << qPrintable(name);
        EXPECT_FALSE(f->required) << qPrintable(name);
    }

    // One cash-in row per contract and day.
    const TableDef* enc = findExact(DbKind::Main, EncaissementZaririonF::Table);
    ASSERT_NE(enc, nullptr);
    // Checked non-empty first so indexes[0] is in range. Only the first index is examined, and its
    // fields must be in this order.
    ASSERT_FALSE(enc->indexes.isEmpty());
    EXPECT_TRUE(enc->indexes[0].unique);
    EXPECT_EQ(enc->indexes[0].fields,
              (QStringList{EncaissementZaririonF::UZaririon, EncaissementZaririonF::UDateEncaissement}));
}

TEST(TablesContract, ArticleLeadingFieldsStandInOrderInBothDatabases)
{
    // Fourteen names, the first fourteen items of the Article layout, in the same order.
    const QStringList leading = {"Cle",      "NumArticle", "Type",     "Marque",   "Modele",   "Grandeur", "Couleur",
                                 "CatPrix",  "NumSerie",   "Fixation", "ValAchat", "ValVente", "JoursLoc", "Montantrap"};
    EXPECT_EQ(ArticleF::leadingFields(), leading);
    Fresh fresh;
    // Runs the same positional check on a Main database and on an Article database, each in its
    // own file in one temporary folder.
    for (auto [kind, file] : {std::pair{DbKind::Main, "main.db"}, std::pair{DbKind::Article, "article.db"}}) {
        SCOPED_TRACE(file);
        auto db = fresh.make(kind, QString::fromLatin1(file));
        ASSERT_TRUE(db);
        // The article list shows the columns of "Select * From Article" by position.
        Recordset rs(*db, Query(QStringLiteral("SELECT * FROM Article")));
        ASSERT_TRUE(rs.isOpen()) << qPrintable(rs.lastError());
        // Guarantees fieldName(i) is in range for every i below 14 before the loop reads it.
        ASSERT_GE(rs.fieldCount(), leading.size());
        for (int i = 0; i < leading.size(); ++i)
            EXPECT_EQ(rs.fieldName(i), leading[i]);
    }
}

TEST(TablesContract, RentalListReadsContractFieldsByPosition)
{
    const TableDef* t = findExact(DbKind::Main, ZaririonF::Table);
    ASSERT_NE(t, nullptr);
    // Makes sure the schema has at least kListedFields fields before fields[pos] is read.
    ASSERT_GE(t->fields.size(), ZaririonPos::kListedFields);
    // Each position must name the listed field in the declared schema order. Counting from Cle at
    // 0, Etatloc is at 25. Prenom1 + 3 lands on Prenom4 only because the four Prenom columns are
    // adjacent.
    const std::pair<int, const char*> positions[] = {
        {ZaririonPos::Cle, "Cle"},           {ZaririonPos::Nom, "Nom"},
        {ZaririonPos::Prenom, "Prenom"},     {ZaririonPos::DateD, "DateD"},
        {ZaririonPos::DateF, "DateF"},       {ZaririonPos::NbreArtL, "NbreArtL"},
        {ZaririonPos::NbreArtR, "NbreArtR"}, {ZaririonPos::AEncaisse, "AEncaisse"},
        {ZaririonPos::Prenom1, "Prenom1"},   {ZaririonPos::Prenom1 + 3, "Prenom4"},
        {25, "Etatloc"},
    };
    for (auto [pos, name] : positions)
        EXPECT_EQ(t->fields[pos].name, QLatin1String(name)) << "position " << pos;
}

TEST(TablesContract, ContractLineColumnsMapToLineFields)
{
    // Twenty-five grid columns, 0 to 24. Empty strings are columns 15, 16 and 19, which are tied
    // to no field.
    const QStringList expected = {"Rendu",     "Loc",        "Du",           "Au",          "Article",
                                  "Loueur",    "Consigne",   "Assurance",    "Baton",       "Vendu",
                                  "MarquesMod", "Cat",       "NbreJours",    "NbreJoursAvant", "Montant",
                                  "",          "",           "CleDetailLoc", "Test",        "",
                                  "CatAss",    "MontantCatAss", "DateFiche", "DateFicheCours", "MontantLocVente"};
    const TableDef* t = findExact(DbKind::Main, DetaiLocF::Table);
    ASSERT_NE(t, nullptr);
    // Ties the grid width to this list, so a column added to the grid without an entry here fails
    // at once.
    ASSERT_EQ(expected.size(), DetaiLocGrid::kColumns);
    for (int col = 0; col < DetaiLocGrid::kColumns; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(DetaiLocGrid::fieldOfColumn(col), expected[col]);
        // Columns with no field have nothing to look up in the table and no field name to map
        // back.
        if (expected[col].isEmpty())
            continue;
        EXPECT_NE(fieldOf(*t, expected[col]), nullptr);
        // The name is lowercased first, so the lookup must find "rendu" at column 0 although the
        // field is Rendu.
        EXPECT_EQ(DetaiLocGrid::columnOfField(expected[col].toLower()), col);
    }
    // One past the last column gives an empty name. CleLoc is a real DetaiLoc field with no grid
    // column, so it maps to -1.
    EXPECT_EQ(DetaiLocGrid::fieldOfColumn(25), QString());
    EXPECT_EQ(DetaiLocGrid::columnOfField(QStringLiteral("CleLoc")), -1);
}

// A contract line saved and loaded again, in French and in German marks.
TEST(TablesContract, LineMarksSurviveTheStoreAndTheLoad)
{
    // The six mark columns, in the same order as the six entries of each Case array.
    const int markCols[] = {DetaiLocGrid::Rendu, DetaiLocGrid::Loc,    DetaiLocGrid::Assurance,
                            DetaiLocGrid::Baton, DetaiLocGrid::Vendu, DetaiLocGrid::Test};
    // The same cases run with the French and then the German yes/no words.
    for (auto [oui, non] : {std::pair{QStringLiteral("Oui"), QStringLiteral("Non")},
                            std::pair{QStringLiteral("Ja"), QStringLiteral("Nein")}}) {
        SCOPED_TRACE(qPrintable(oui));
        struct Case {
            const char* what;
            QString cells[6];   // Rendu, Loc, Assurance, Baton, Vendu, Test
            bool stored[6];
            QString loaded[6];
        };
        // Rendu and Test store true for the yes word. Loc, Assurance, Baton and Vendu store true
        // for the no word. An empty cell stores false everywhere, so it loads back as no in Rendu
        // and Test and as yes in the other four. "Ya" stores true in Rendu but false in Test.
        const Case cases[] = {
            {"returned, unpaid, uninsured, no poles, sold, test",
             {oui, non, non, non, non, oui},
             {true, true, true, true, true, true},
             {oui, non, non, non, non, oui}},
            {"open line, paid, insured, poles, kept",
             {non, oui, oui, oui, oui, non},
             {false, false, false, false, false, false},
             {non, oui, oui, oui, oui, non}},
            // "Ya" counts as returned and comes back as the yes mark.
            {"Ya in the returned column",
             {QStringLiteral("Ya"), oui, oui, oui, oui, QStringLiteral("Ya")},
             {true, false, false, false, false, false},
             {oui, oui, oui, oui, oui, non}},
            {"empty cells",
             {QString(), QString(), QString(), QString(), QString(), QString()},
             {false, false, false, false, false, false},
             {non, oui, oui, oui, oui, non}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            for (int i = 0; i < 6; ++i) {
                const int col = markCols[i];
                // Converts the cell to the stored flag, then converts that flag back to a mark.
                // The load side never sees the original cell, so "Ya" comes back as the yes word.
                const bool stored = detaiLocMarkToStored(col, c.cells[i], oui, non);
                EXPECT_EQ(stored, c.stored[i]) << "column " << col;
                EXPECT_EQ(storedToMark(col, stored, oui, non), c.loaded[i]) << "column " << col;
            }
        }
    }
    // Columns that hold no mark store nothing and give no mark back.
    EXPECT_FALSE(detaiLocMarkToStored(DetaiLocGrid::Article, QStringLiteral("Non"), "Oui", "Non"));
    // A column outside the six always stores false, even for a no word, and gives an empty string
    // back.
    EXPECT_EQ(storedToMark(DetaiLocGrid::Montant, true, "Oui", "Non"), QString());
}

// The flags of a line go through the table as -1/0 and come back as the same marks.
TEST(TablesContract, LineFlagsRoundTripThroughTheLineTable)
{
    // Grid of 25 empty strings. With the mapping above, each of the six marks set here stores
    // true: Rendu "Ya", Test yes, and the other four no.
    const QString oui = QStringLiteral("Ja"), non = QStringLiteral("Nein");
    QStringList grid(DetaiLocGrid::kColumns);
    grid[DetaiLocGrid::Rendu] = QStringLiteral("Ya");
    grid[DetaiLocGrid::Loc] = non;
    grid[DetaiLocGrid::Assurance] = non;
    grid[DetaiLocGrid::Baton] = non;
    grid[DetaiLocGrid::Vendu] = non;
    grid[DetaiLocGrid::Test] = oui;

    Fresh fresh;
    auto db = fresh.make(DbKind::Main, QStringLiteral("main.db"));
    ASSERT_TRUE(db);
    // Adds a new row through the table's recordset. The fields are set before update() writes it.
    Recordset add(*db, DetaiLocF::Table);
    ASSERT_TRUE(add.addNew());
    add.setField(DetaiLocF::CleLoc, 7);
    add.setField(DetaiLocF::Article, QStringLiteral("SK-100"));
    for (int col = 0; col < DetaiLocGrid::kColumns; ++col) {
        // Only the mark columns are written, so the other fields take the table's defaults or stay
        // Null.
        if (DetaiLocGrid::isMarkColumn(col)) {
            ASSERT_TRUE(add.setField(DetaiLocGrid::fieldOfColumn(col), detaiLocMarkToStored(col, grid[col], oui, non)));
        }
    }
    ASSERT_TRUE(add.update()) << qPrintable(add.lastError());

    // Raw storage: true as -1, as the shop's queries ("Rendu = 0", "Assurance = -1") expect.
    Recordset raw(*db, Query(QStringLiteral("SELECT Rendu, Loc, Assurance, Baton, Vendu, Test FROM DetaiLoc "
                                            "WHERE Article = ? AND Rendu = -1"),
                             {QStringLiteral("sk-100")}));
    ASSERT_EQ(raw.recordCount(), 1);
    // All six columns come back as -1, because every flag in this grid stored true.
    for (int i = 0; i < raw.fieldCount(); ++i)
        EXPECT_EQ(raw.field(i).toInt(), -1) << qPrintable(raw.fieldName(i));

    Recordset load(*db, Query(QStringLiteral("SELECT * FROM DetaiLoc WHERE CleLoc = ?"), {7}));
    ASSERT_EQ(load.recordCount(), 1);
    for (int col = 0; col < DetaiLocGrid::kColumns; ++col) {
        if (!DetaiLocGrid::isMarkColumn(col))
            continue;
        const QString back = storedToMark(col, load.fieldBool(DetaiLocGrid::fieldOfColumn(col)), oui, non);
        // Rendu reloads as the yes word rather than the original "Ya". Every other mark column
        // reloads exactly as it was entered.
        EXPECT_EQ(back, col == DetaiLocGrid::Rendu ? oui : grid[col]) << "column " << col;
    }
}

// Each case lists the keys in use and the lowest positive key not among them. Order does not
// matter: {5, 1, 3} gives 2, {2, 3} gives 1, and no keys gives 1.
TEST(TablesContract, LowestFreeHotelKey)
{
    const struct {
        QList<int> keys;
        int free;
    } cases[] = {
        {{}, 1}, {{1, 2, 3}, 4}, {{1, 2, 3, 5}, 4}, {{1, 2, 4, 5}, 3}, {{2, 3}, 1}, {{5, 1, 3}, 2},
    };
    for (const auto& c : cases) {
        // Each case gets its own folder and database. Fresh's destructor closes the databases at
        // the end of each iteration.
        Fresh fresh;
        auto db = fresh.make(DbKind::Main, QStringLiteral("main.db"));
        ASSERT_TRUE(db);
        for (int k : c.keys)
            ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Hotel (Cle, Residence) VALUES (?, ?)"),
                                 {k, QStringLiteral("Hotel %1").arg(k)}));
        // Only the number of keys is printed, so a failing case is identified by its key count.
        EXPECT_EQ(CleLibreHotel(*db), c.free) << "keys " << c.keys.size();
    }

    // The quick add stores its hotel under that key; the flag defaults to No.
    Fresh fresh;
    auto db = fresh.make(DbKind::Main, QStringLiteral("main.db"));
    // With keys 1 and 3 present, the free key is 2, and after 2 is stored the next one is 4.
    for (int k : {1, 3})
        db->exec(QStringLiteral("INSERT INTO Hotel (Cle, Residence) VALUES (?, ?)"), {k, QStringLiteral("H")});
    Recordset rs(*db, HotelF::Table);
    ASSERT_TRUE(rs.addNew());
    rs.setField(HotelF::Cle, CleLibreHotel(*db));
    rs.setField(HotelF::Residence, QStringLiteral("Beau-Site"));
    ASSERT_TRUE(rs.update()) << qPrintable(rs.lastError());
    EXPECT_EQ(rs.fieldLong(HotelF::Cle), 2);
    // MontantNull was not set, so the row takes the table's default of 0 and reads back as false.
    EXPECT_FALSE(rs.fieldBool(HotelF::MontantNull));
    EXPECT_EQ(CleLibreHotel(*db), 4);
}

namespace {

// Members are initialised in declaration order, so fresh and its temporary folder exist before
// main and sold are created in it. Both databases close when fresh is destroyed.
struct ArticleDbs {
    Fresh fresh;
    std::shared_ptr<Database> main = fresh.make(DbKind::Main, QStringLiteral("main.db"));
    std::shared_ptr<Database> sold = fresh.make(DbKind::Article, QStringLiteral("article.db"));

    // An article with every base field set but Couleur and MiseEnService, and
    // non-default multi-category and season prices.
    qint64 addArticle(Database& db, const QString& num)
    {
        // Couleur and MiseEnService are never set, so they stay Null. The key is not set either
        // and is read back after update().
        Recordset rs(db, ArticleF::Table);
        EXPECT_TRUE(rs.addNew());
        const QList<std::pair<QString, QVariant>> values = {
            {ArticleF::NumArticle, num},          {ArticleF::Type, QStringLiteral("SKI")},
            {ArticleF::Marque, QStringLiteral("Rossignol")}, {ArticleF::Modele, QStringLiteral("Hero")},
            {ArticleF::Grandeur, 170.0},          {ArticleF::CatPrix, QStringLiteral("B")},
            {ArticleF::NumSerie, QStringLiteral("R-77")},    {ArticleF::Fixation, QStringLiteral("-")},
            {ArticleF::ValAchat, 600.0},          {ArticleF::ValVente, 450.5},
            {ArticleF::PrixVenteSki, 400.0},      {ArticleF::PrixVenteFix, 50.5},
            {ArticleF::JoursLoc, 120},            {ArticleF::Montantrap, 1234.5},
            {ArticleF::MontantTest, 80.0},        {ArticleF::EtatArticle, QStringLiteral("Actif")},
            {ArticleF::MultiCategorie, QStringLiteral("C;D;")}, {ArticleF::AutoMulti, 1},
            {ArticleF::PrixLocSaisFrs, 250.0},    {ArticleF::PrixLocSaisPourcents, 30.0},
        };
        for (const auto& [name, v] : values)
            EXPECT_TRUE(rs.setField(name, v)) << qPrintable(name);
        EXPECT_TRUE(rs.update()) << qPrintable(rs.lastError());
        // Cle is a counter field, so its value is whatever the database assigned on update().
        return rs.fieldLong(ArticleF::Cle);
    }

    // Returns the values of the named fields in the order asked, or an empty list when no article
    // has that key. Callers check for emptiness before indexing.
    static QVariantList row(Database& db, qint64 cle, const QStringList& fields)
    {
        Recordset rs(db, Query(QStringLiteral("SELECT * FROM Article WHERE Cle = ?"), {cle}));
        QVariantList out;
        if (rs.eof())
            return out;
        for (const QString& f : fields)
            out << rs.field(f);
        return out;
    }
    // Counts every article row by counting the records of a query selecting Cle.
    static int count(Database& db)
    {
        return Recordset(db, Query(QStringLiteral("SELECT Cle FROM Article"))).recordCount();
    }
};

}  // namespace

TEST(TablesContract, ArticleMovesCarryTheBaseFieldsAndTakeANewKey)
{
    ArticleDbs dbs;
    ASSERT_TRUE(dbs.main && dbs.sold);
    // A key already used in the article database, so the copy cannot keep the original's.
    dbs.addArticle(*dbs.sold, QStringLiteral("OLD-1"));
    const qint64 cle = dbs.addArticle(*dbs.main, QStringLiteral("SK-1"));
    const QVariantList before = ArticleDbs::row(*dbs.main, cle, ArticleF::baseFields());
    ASSERT_FALSE(before.isEmpty());
    // An invalid QVariant is how a Null field reads back, here the unset Couleur.
    EXPECT_FALSE(before[ArticleF::baseFields().indexOf(ArticleF::Couleur)].isValid());

    const ArticleMoveResult out = moveArticle(*dbs.main, *dbs.sold, cle,
                                              ArticleSale{0.0, QDate(2024, 3, 15), QStringLiteral("Archivage auto")});
    ASSERT_EQ(out.status, ArticleMoveResult::Moved) << qPrintable(out.error);
    EXPECT_NE(out.newCle, cle);
    // The original is gone from the main database once the move succeeds.
    EXPECT_EQ(ArticleDbs::count(*dbs.main), 0);

    // Base fields unchanged, Nulls (Couleur, MiseEnService) included.
    EXPECT_EQ(ArticleDbs::row(*dbs.sold, out.newCle, ArticleF::baseFields()), before);
    const QVariantList sale = ArticleDbs::row(
        *dbs.sold, out.newCle, {ArticleF::VentePrix, ArticleF::VenteDate, ArticleF::VenteRemarques});
    // The price is checked for both value and validity, because a Null would also convert to 0.0.
    EXPECT_EQ(sale[0].toDouble(), 0.0);
    EXPECT_TRUE(sale[0].isValid());
    EXPECT_EQ(sale[2].toString(), QStringLiteral("Archivage auto"));
    Recordset sold(*dbs.sold, Query(QStringLiteral("SELECT * FROM Article WHERE Cle = ?"), {out.newCle}));
    EXPECT_EQ(sold.fieldDate(ArticleF::VenteDate).date(), QDate(2024, 3, 15));
    // Not carried: the receiving database's defaults.
    EXPECT_EQ(sold.fieldText(ArticleF::MultiCategorie), QString());
    EXPECT_EQ(sold.fieldInt(ArticleF::AutoMulti), 0);
    EXPECT_EQ(sold.fieldDouble(ArticleF::PrixLocSaisFrs), 0.0);

    // And back: base fields only, another new key, the sale fields left behind.
    const ArticleMoveResult back = moveArticle(*dbs.sold, *dbs.main, out.newCle);
    ASSERT_EQ(back.status, ArticleMoveResult::Moved) << qPrintable(back.error);
    EXPECT_EQ(ArticleDbs::row(*dbs.main, back.newCle, ArticleF::baseFields()), before);
    for (const QVariant& v : ArticleDbs::row(*dbs.main, back.newCle,
                                             {ArticleF::VentePrix, ArticleF::VenteDate, ArticleF::VenteRemarques}))
        EXPECT_FALSE(v.isValid());
    // The moved-back article left the article database, so only OLD-1 remains there.
    EXPECT_EQ(ArticleDbs::count(*dbs.sold), 1);  // only OLD-1 left
}

TEST(TablesContract, ArticleSoldOnAContractLineAddsTheLineToItsTotals)
{
    ArticleDbs dbs;
    ASSERT_TRUE(dbs.main && dbs.sold);
    const qint64 cle = dbs.addArticle(*dbs.main, QStringLiteral("SK-2"));
    // MontantTest is made Null before the move so that one total starts empty.
    dbs.main->exec(QStringLiteral("UPDATE Article SET MontantTest = NULL WHERE Cle = ?"), {cle});
    const ArticleMoveResult out = moveArticle(*dbs.main, *dbs.sold, cle,
                                              ArticleSale{300.0, QDate(2024, 3, 15), QStringLiteral("Dupont Jean")},
                                              ArticleTotalsAdded{7, 105.0, 20.0});
    ASSERT_TRUE(out.moved()) << qPrintable(out.error);
    const QVariantList totals = ArticleDbs::row(*dbs.sold, out.newCle,
                                                {ArticleF::JoursLoc, ArticleF::Montantrap, ArticleF::MontantTest});
    // JoursLoc 120 plus the 7 from the line gives 127. Montantrap 1234.5 plus 105 gives 1339.5.
    // MontantTest started Null, so adding 20 leaves it Null.
    EXPECT_EQ(totals[0].toInt(), 127);
    EXPECT_DOUBLE_EQ(totals[1].toDouble(), 1339.5);
    EXPECT_FALSE(totals[2].isValid());  // an empty total stays empty
}

TEST(TablesContract, ArticleOriginalStaysWhenTheCopyCannotBeStored)
{
    ArticleDbs dbs;
    ASSERT_TRUE(dbs.main && dbs.sold);
    const qint64 cle = dbs.addArticle(*dbs.main, QStringLiteral("SK-3"));

    // No article has this key, so the move reports NotFound. The main row count, checked below, is
    // still 1.
    EXPECT_EQ(moveArticle(*dbs.main, *dbs.sold, cle + 100).status, ArticleMoveResult::NotFound);

    // An article database without its article table refuses the copy.
    ASSERT_TRUE(dbs.sold->exec(QStringLiteral("DROP TABLE Article")));
    // The article database no longer has its Article table, so storing the copy fails and the move
    // reports CopyFailed with a message.
    const ArticleMoveResult out = moveArticle(*dbs.main, *dbs.sold, cle, ArticleSale{});
    EXPECT_EQ(out.status, ArticleMoveResult::CopyFailed);
    EXPECT_FALSE(out.error.isEmpty());
    EXPECT_EQ(ArticleDbs::count(*dbs.main), 1);
}

TEST(TablesContract, ArticleStaysInOneDatabaseWhenItsDeleteIsRefused)
{
    ArticleDbs dbs;
    ASSERT_TRUE(dbs.main && dbs.sold);
    const qint64 cle = dbs.addArticle(*dbs.main, QStringLiteral("SK-4"));
    // The original cannot be deleted: the copy already made in the article database goes
    // with the refusal, so the article never stands in both.
    ASSERT_TRUE(dbs.main->exec(QStringLiteral(
        "CREATE TRIGGER garde BEFORE DELETE ON Article BEGIN SELECT RAISE(ABORT, 'article kept'); END")));
    const ArticleMoveResult out = moveArticle(*dbs.main, *dbs.sold, cle, ArticleSale{});
    // The refused delete is reported as CopyFailed, carrying the trigger's message. Afterwards the
    // test expects the copy count in the article database back at 0 and isJoined() false.
    EXPECT_EQ(out.status, ArticleMoveResult::CopyFailed);
    EXPECT_TRUE(out.error.contains(QStringLiteral("article kept"))) << qPrintable(out.error);
    EXPECT_EQ(ArticleDbs::count(*dbs.main), 1);
    EXPECT_EQ(ArticleDbs::count(*dbs.sold), 0);
    EXPECT_FALSE(dbs.sold->isJoined());
    // Once allowed, the same move goes through.
    ASSERT_TRUE(dbs.main->exec(QStringLiteral("DROP TRIGGER garde")));
    // With the trigger gone, the same key moves, and the row counts become 0 and 1.
    EXPECT_TRUE(moveArticle(*dbs.main, *dbs.sold, cle, ArticleSale{}).moved());
    EXPECT_EQ(ArticleDbs::count(*dbs.main), 0);
    EXPECT_EQ(ArticleDbs::count(*dbs.sold), 1);
}
