/*
 * Gathers the table definitions of each database kind from every per-area builder and offers one
 * function per database.
 */
#include "data/tables/Tables.h"

namespace {
QList<TableDef> allOf(DbKind kind)
{
    QList<TableDef> t;
    // Each part returns an empty list for kinds it does not serve, so the concatenation holds only
    // that kind's tables. The order of the parts sets the order of the list.
    for (auto part : {contractTables, articleTables, partyTables, tillTables, sheetTables, courseTables,
                      adminTables, shellTables})
        t += part(kind);
    return t;
}
}  // namespace

QList<TableDef> mainTables() { return allOf(DbKind::Main); }
QList<TableDef> archiveTables() { return allOf(DbKind::Archive); }
QList<TableDef> creditTables() { return allOf(DbKind::Credit); }
QList<TableDef> invoicingTables() { return allOf(DbKind::Invoicing); }
QList<TableDef> stockTables() { return allOf(DbKind::Stock); }
QList<TableDef> articleDbTables() { return allOf(DbKind::Article); }
QList<TableDef> reservationTables() { return allOf(DbKind::Reservation); }
QList<TableDef> instructorTables() { return allOf(DbKind::Instructor); }
QList<TableDef> clientSearchTables() { return allOf(DbKind::ClientSearch); }
QList<TableDef> articleSetTables() { return allOf(DbKind::ArticleSet); }
