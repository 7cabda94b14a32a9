#pragma once
// The demo shop shipped with the program: a few tariffs with their insurance rows, client
// categories, ski men, hotels, clients, thirty articles, the till's departments and payment
// types, the postcodes of a few resorts, the department types and the currency
// configuration, so that a new user can try a rental at once.
//
// Each table's rows live in one UTF-8 tab-separated file of the resources
// (":/demo/<Table>.tsv"): a header row of field names, then one row per record. An empty
// cell of a text field is stored as empty text, as the edit windows store an empty box;
// an empty cell of any other field stays Null. Numbers use the point as decimal mark,
// Yes/No cells hold -1 or 0 and dates are written yyyy-MM-dd.
//
// A database receives the demo only while every one of its demo tables is empty, so the
// set arrives whole or not at all: laying out a root again, or asking for the demo on a
// root where the shop already keeps its own data, adds nothing.
#include "data/DataError.h"
#include "data/Schema.h"

#include <QList>
#include <QString>

namespace DemoData {

struct Table {
    DbKind kind;   // the database the table's rows go to
    QString name;  // table name, also the resource file's base name
};

// The demo tables, in the order they are loaded.
const QList<Table>& tables();

struct Result {
    bool ok = true;
    int rows = 0;  // records added
    DataError reason;  // why it failed, as a code the core words
};

// Loads the demo tables of `kind` into `db` in one transaction, from the files in `folder`
// (the shipped set by default). A database whose demo tables are not all empty is left
// alone (ok, no rows). A missing or broken file fails the whole load for that database
// and leaves it as it was.
Result load(Database& db, DbKind kind, const QString& folder = QStringLiteral(":/demo"));

// The pick-list files of the program folder (payment types, countries, brands, article
// types, first names, client provenances, client activities) and the instructors' list,
// filled for the demo. A file is written only where the shop has no list of its own yet:
// missing, empty, or the single "-" an emptied list window leaves. Windows paths.
Result writeListFiles(const QString& programFolder, const QString& instructorFile);

// The demo shop's two manager passwords: the first opens the statistics and results, the
// second the period result alone (the first never does); `velmora --init --demo` names
// both. A shop's own passwords are never replaced by them.
QString managerPassword();
QString resultPassword();

}  // namespace DemoData
