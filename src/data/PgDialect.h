#pragma once
// The shop's statements as the database server reads them. The program writes its statements
// once, in the files' dialect (SQLite with the shop's JET collation and Like function); on the
// server road each text is turned into the server's dialect here before it is sent, and the
// server is given the functions and collation that keep the shop's text rules.
#include <QString>
#include <QStringList>

namespace PgDialect {

// The text the server runs for a statement written for the files.
QString serverSql(const QString& sql);

// The statements that give a database of the server the shop's text rules (collation,
// Like function ...); each can run again on a database that has them already.
QStringList installStatements();

}  // namespace PgDialect
