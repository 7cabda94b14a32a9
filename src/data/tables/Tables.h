#pragma once
// The table layouts, one list per subsystem. Each function returns the tables of its
// subsystem that lie in the database `kind` (an empty list when it has none there).
#include "data/Schema.h"

QList<TableDef> contractTables(DbKind kind);   // contracts, lines, payment records, reservations
QList<TableDef> articleTables(DbKind kind);    // articles, availability criteria, client categories
QList<TableDef> partyTables(DbKind kind);      // tariffs, clients, postcodes, hotels, ski men
QList<TableDef> tillTables(DbKind kind);       // cash journal, departments, payment types, stock, cash float
QList<TableDef> sheetTables(DbKind kind);      // binding-setting sheets, credit sheets
QList<TableDef> courseTables(DbKind kind);     // course sheets and their lists, instructor planning
QList<TableDef> adminTables(DbKind kind);      // season archive, Configuration, archived lines
QList<TableDef> shellTables(DbKind kind);      // TypeArticle, article sets

// Small builders the table lists are written with.
namespace TableBuild {
inline FieldDef field(const QString& name, FieldType type, int size = 0, bool required = false,
                      const QVariant& def = QVariant())
{
    return {name, type, size, required, def};
}
inline FieldDef f(const QString& name, FieldType type, int size = 0, bool required = false,
                  const QVariant& def = QVariant())
{
    return field(name, type, size, required, def);
}
inline FieldDef text(const QString& name, int size) { return field(name, FieldType::Text, size); }
inline FieldDef dbl(const QString& name) { return field(name, FieldType::Double); }
// A flag that reads false until a writer sets it.
inline FieldDef flag(const QString& name) { return field(name, FieldType::YesNo, 0, false, 0); }
inline IndexDef indexOn(const QString& name, const QStringList& fields, bool unique = false)
{
    return {name, fields, unique, {}};
}
// An index of the rows that meet `where` alone.
inline IndexDef indexOnRows(const QString& name, const QStringList& fields, const QString& where)
{
    return {name, fields, false, where};
}
}  // namespace TableBuild
