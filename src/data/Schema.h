#pragma once
// Table layouts of the shop's databases. Each database kind has a fixed list of
// tables; the layouts are written once here and used to create a fresh database.
#include <functional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;
struct DataError;

// The database files named by the settings.
enum class DbKind {
    Main,          // GlbBase: contracts, clients, hotels, ski men, tariffs, articles ...
    Archive,       // GlbBaseArchive: one season archive
    Credit,        // GlbBasePret: credit and approval sheets
    Invoicing,     // GlbBaseDonneeFacture
    Stock,         // GlbBaseDonneeStock
    Article,       // GlbBaseDonneearticle: sold/archived articles, course lists, Configuration, TypeArticle
    Reservation,   // GlbBaseDonneeRes
    Instructor,    // GlbBaseMoniteur: instructor planning
    ClientSearch,  // GlbBaseClientRecherche: client search copy of the main database
    ArticleSet,    // GlbBaseArticleZ: article sets
};

// Field types as the shop's data model names them; stored in SQLite as DESIGN.md says:
// Text/Memo TEXT, Integer/Long INTEGER, Single/Double/Currency REAL, YesNo INTEGER (-1/0),
// DateTime REAL date serial, Counter INTEGER PRIMARY KEY AUTOINCREMENT.
enum class FieldType { Text, Memo, Byte, Integer, Long, Single, Double, Currency, YesNo, DateTime, Counter };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;            // Text width in characters (0: 255)
    bool required = false;   // NOT NULL
    QVariant defaultValue;   // invalid QVariant: no default
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool unique = false;
    // Empty, or the condition of the rows the index holds (an SQL expression on the table's
    // own fields, written by the program, never typed): the index holds those rows alone.
    QString where = {};
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QStringList primaryKey;  // empty: none (a Counter field is its own key)
    QList<IndexDef> indexes;
};

namespace Schema {

// Version stored in each database (PRAGMA user_version) and checked when it is opened.
// 2: the reports' covering indexes; 3: the rental lists' count index; 4: a season archive's
// per-article sums (ArchiveSommes.h); 5: the insured contracts' index holds their key; 6: the rental
// lists' indexes in name order; 7: the articles' numbers with their type and size (the size
// usage statistic reads that index alone); 8: the insured lines' index holds those lines alone
// (the index of every line's insurance is dropped); 9: the till journal's one index of its cash
// result by department, kind and payment type (the two it replaces are dropped); 10: the
// unreturned lines' and the rental sales' indexes hold those lines alone; 11: the course list's
// and the credit list's indexes (courses not yet over, active sheets by name); 12: the credit
// sheets still owed, by name; 13: the articles' brands with their models, and their types;
// 14: a season archive's sums per article are kept by its triggers at every change of its
// lines, in the order of an index; the lines' index by contract holds their article; 15: the articles'
// types with their sizes (the season inventory reads its first screen in that order); 16: the
// lines' index by article holds their contract, and an index of the day they are due back
// (the rented articles by type read these alone). A
// file of an earlier version is brought up to this one the first time it is opened (upgrade());
// a later one is refused.
constexpr int kVersion = 16;

// All tables of one database kind, in a stable order.
const QList<TableDef>& tables(DbKind kind);
// One table of a kind by name (case-insensitive), or nullptr.
const TableDef* table(DbKind kind, const QString& name);

// Creates every missing table and index of `kind` in `db` and stamps the version.
// Returns false with the reason in *error when it fails (as a code the core words, or as the
// developer's description); existing tables are left alone.
bool create(Database& db, DbKind kind, QString* error = nullptr);
bool create(Database& db, DbKind kind, DataError* error);

// Brings a file of an earlier layout version up to kVersion: every index of the layouts
// whose table the file holds (with all its fields) is created when missing, the indexes an
// earlier layout had and this one replaced are dropped (kIndexRetires), a season
// archive gets its per-article sums, then the version is raised, all in one transaction.
// The other tables and their rows are left as they are.
// `avance`, when given, is told each step as it starts (the step's code, the steps done
// and their number) and the end (steps done equal to their number). A step's code is the
// name of the index it builds ("<table>_<index>"), kEtapeSommes or kEtapeEcriture (the
// commit). Nothing is told from inside a step: whoever must show that work goes on runs
// the upgrade on a thread of its own (Database does, see TravailEnFond.h).
inline const QString kEtapeSommes = QStringLiteral("DetaiLocSommes");
inline const QString kEtapeEcriture = QStringLiteral("COMMIT");
using Avance = std::function<void(const QString& etape, int fait, int total)>;
// Indexes of earlier layouts, by their name in the file, that a later index replaced.
inline const QStringList kIndexRetires{QStringLiteral("DetaiLoc_DetaiLoc_CleLocAssurance"),
                                       QStringLiteral("DetaiLoc_DetaiLoc_CleLoc"),
                                       QStringLiteral("Caisse_Caisse_RayonResultat"),
                                       QStringLiteral("Caisse_Caisse_PaiementResultat"),
                                       QStringLiteral("Article_Article_Type"),
                                       QStringLiteral("DetaiLoc_DetaiLoc_ArticleRendu")};
bool upgrade(Database& db, QString* error = nullptr, const Avance& avance = {});

// Creates one table of `kind`'s layouts with its indexes when the file lacks it, and leaves
// the layout version as it is: for a table a file of this version may still lack (one made
// before the table came, since it holds no rows the program relies on).
bool addTable(Database& db, DbKind kind, const QString& name, DataError* error);

// The SQL type and column definition of a field (used by create and by tests).
QString columnSql(const FieldDef& f);

// Creates the given tables and their indexes the way create() does, and stamps the
// version; for layouts that are not one of the database kinds (tests, tools).
bool createTables(Database& db, const QList<TableDef>& tables, QString* error = nullptr);
bool createTables(Database& db, const QList<TableDef>& tables, DataError* error);

}  // namespace Schema

// Table lists per database kind. Each list lives in its own file under src/data/tables/
// and is assembled by Schema::tables(). A kind without tables yet returns an empty list.
QList<TableDef> mainTables();
QList<TableDef> archiveTables();
QList<TableDef> creditTables();
QList<TableDef> invoicingTables();
QList<TableDef> stockTables();
QList<TableDef> articleDbTables();
QList<TableDef> reservationTables();
QList<TableDef> instructorTables();
QList<TableDef> clientSearchTables();
QList<TableDef> articleSetTables();
