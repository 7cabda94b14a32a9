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
