#include "data/PgDialect.h"

QString PgDialect::serverSql(const QString& sql) { return sql; }

QStringList PgDialect::installStatements() { return {}; }
