/*
 * Checks the layout: Schema::columnSql turns one FieldDef into its column text, db->fields reads
 * Article's fields back for comparison with sampleTables(), Schema::createTables is run again over
 * tables already laid out, and Catalogue::indexes lists Article's indexes.
 */
#include "DataFixture.h"

#include "data/Catalogue.h"
#include "data/Recordset.h"

namespace {

// Names are quoted, text widths default to 255, text and memo get the engine's text collation,
// Yes/No, currency and dates keep their declared type before the stored one, and defaults become
// literals, with a quote doubled, false and No written 0 and true -1.
TEST(SchemaColumns, ColumnSql)
{
    struct Case {
        FieldDef field;
        const char* sql;
    } cases[] = {
        {fd("Nom", FieldType::Text, 30), "\"Nom\" TEXT(30) COLLATE JET"},
        {fd("Nom", FieldType::Text), "\"Nom\" TEXT(255) COLLATE JET"},
        {fd("Cle", FieldType::Counter), "\"Cle\" INTEGER PRIMARY KEY AUTOINCREMENT"},
        {fd("Actif", FieldType::YesNo, 0, false, true), "\"Actif\" YESNO INTEGER DEFAULT -1"},
        {fd("Actif", FieldType::YesNo, 0, true, "No"), "\"Actif\" YESNO INTEGER NOT NULL DEFAULT 0"},
        {fd("Type", FieldType::Text, 5, false, "l'As"), "\"Type\" TEXT(5) COLLATE JET DEFAULT 'l''As'"},
        {fd("Jours", FieldType::Integer, 0, false, 0), "\"Jours\" SMALLINT DEFAULT 0"},
        {fd("Prix", FieldType::Currency, 0, false, 2.5), "\"Prix\" CURRENCY REAL DEFAULT 2.5"},
        {fd("Du", FieldType::DateTime), "\"Du\" DATETIME REAL"},
        {fd("Texte", FieldType::Memo), "\"Texte\" MEMO TEXT COLLATE JET"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Schema::columnSql(c.field), c.sql);
}

using SchemaTest = DataTest;

TEST_F(SchemaTest, FieldsReadBackFromTheFile)
{
    // The table is asked for in lower case: lookup ignores case.
    const QList<FieldDef> fields = db->fields("article");
    const TableDef expected = sampleTables().first();
    ASSERT_EQ(fields.size(), expected.fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, expected.fields[i].name);
        EXPECT_EQ(fields[i].type, expected.fields[i].type) << fields[i].name.toStdString();
        if (expected.fields[i].type == FieldType::Text) {
            EXPECT_EQ(fields[i].size, expected.fields[i].size);
        }
        EXPECT_EQ(fields[i].required, expected.fields[i].required);
    }
    // Field 7 is Actif, whose default -1 is true.
    EXPECT_EQ(fields[7].defaultValue, QVariant(-1));
}

TEST_F(SchemaTest, CreatingAgainKeepsTheRows)
{
    Recordset rs(*db, "Article");
    rs.addNew();
    rs.setField("NumArticle", "A1");
    ASSERT_TRUE(rs.update());
    QString error;
    // Laying out again over existing tables keeps their rows and adds no table.
    ASSERT_TRUE(Schema::createTables(*db, sampleTables(), &error)) << error.toStdString();
    EXPECT_EQ(Recordset(*db, "Article").recordCount(), 1);
    EXPECT_EQ(db->tableNames(), QStringList({"Article", "DetaiLoc", "FichesCours"}));
}

TEST_F(SchemaTest, KeysAndIndexes)
{
    // The date-time key of a sheet is unique.
    Recordset rs(*db, "FichesCours");
    const QDateTime key(QDate(2024, 2, 1), QTime(8, 30, 0));
    // The first save of this key succeeds and the second fails, so the key is unique.
    for (int i = 0; i < 2; ++i) {
        rs.addNew();
        rs.setField("DateFiche", key);
        EXPECT_EQ(rs.update(), i == 0);
    }
    // Drops the refused new row before the Recordset goes.
    rs.cancelUpdate();
    QList<Catalogue::Index> indexes;
    ASSERT_TRUE(Catalogue::indexes(*db, db->schema(), {"Article"}, &indexes)) << db->lastError().toStdString();
    // By their names in the database, without regard to case (the server keeps them in lower
    // case, with its own for the counter's key and the row id).
    QStringList names;
    for (const Catalogue::Index& ix : indexes)
        if (!ix.nom.endsWith("_pkey") && !ix.nom.endsWith("_rowid_key"))
            names << ix.nom.toLower();
    names.sort();
    // Once the keys' own indexes are left out, only the two laid out on Article remain.
    EXPECT_EQ(names, QStringList({"article_numarticle", "article_type"}));
}

}  // namespace
