/*
 * Gives each data test a temporary directory as the root of the Windows-style paths, a fresh
 * engine base from MoteurEssai and, at kPath, a new database holding the three sample tables.
 * SetUp sets the root before creating the database, so kPath resolves inside the directory.
 * TearDown drops db and closes every connection before it releases the base.
 */
#pragma once
// A temporary data root with one fresh database holding a small article layout.
#include "MoteurEssai.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "platform/WinPath.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <ostream>

// gtest calls this to show QString values in failure messages as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Unless given, a field has size 0, is not required and has no default.
inline FieldDef fd(const QString& name, FieldType type, int size = 0, bool required = false,
                   const QVariant& defaultValue = {})
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.required = required;
    f.defaultValue = defaultValue;
    return f;
}

inline QList<TableDef> sampleTables()
{
    TableDef article;
    article.name = "Article";
    // Cle is the counter, and Actif defaults to true.
    article.fields = {
        fd("Cle", FieldType::Counter),
        fd("NumArticle", FieldType::Text, 10, true),
        fd("Type", FieldType::Text, 20),
        fd("Marque", FieldType::Text, 30),
        fd("Grandeur", FieldType::Long),
        fd("Places", FieldType::Integer),
        fd("Prix", FieldType::Currency),
        fd("Actif", FieldType::YesNo, 0, false, true),
        fd("MiseEnService", FieldType::DateTime),
        fd("Remarque", FieldType::Memo),
    };
    // NumArticle's index is the unique one; Type's is not.
    article.indexes = {{"NumArticle", {"NumArticle"}, true}, {"Type", {"Type"}}};

    TableDef line;
    line.name = "DetaiLoc";
    line.fields = {
        fd("CleDetailLoc", FieldType::Counter),
        fd("CleLoc", FieldType::Long, 0, true),
        fd("Article", FieldType::Text, 10),
        fd("Rendu", FieldType::YesNo, 0, false, false),
    };
    line.indexes = {{"CleLoc", {"CleLoc"}}};

    TableDef sheet;  // keyed by its creation date-time
    sheet.name = "FichesCours";
    sheet.fields = {fd("DateFiche", FieldType::DateTime), fd("Nom", FieldType::Text, 30)};
    sheet.primaryKey = {"DateFiche"};
    return {article, line, sheet};
}

class DataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        WinPath::setRoot(dir.path());
        base = MoteurEssai::nouvelleBase();
        QString error;
        db = Database::create(kPath, &error);
        ASSERT_TRUE(db) << error.toStdString();
        ASSERT_TRUE(Schema::createTables(*db, sampleTables(), &error)) << error.toStdString();
    }
    void TearDown() override
    {
        // The handle goes before closeAll, and the base is released last.
        db.reset();
        Database::closeAll();
        MoteurEssai::libere(base);
    }

    static constexpr const char* kPath = "c:\\userdat\\magasin.mdb";
    QTemporaryDir dir;
    QString base;  // the test's database on the server, when the tests run on one
    std::shared_ptr<Database> db;
};
