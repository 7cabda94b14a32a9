// A statement's server form is made on every statement the program sends to a database
// server: a list's page and a till sale's stock update, written for the files, turned into
// the server's text. A few microseconds, beside a server's round trip of tens of them.
#include <benchmark/benchmark.h>

#include "data/JetSql.h"
#include "data/PgDialect.h"

namespace {

void BM_ServerFormOfAListPage(benchmark::State& state)
{
    const QString sql = QStringLiteral("SELECT Cle, Nom, Prenom, DateD FROM Zaririon WHERE ")
                        + JetSql::likeCondition(QStringLiteral("Nom"), QStringLiteral("Dupon*")).body()
                        + QStringLiteral(" AND CleLoc IS ? ORDER BY Nom, Prenom DESC, rowid LIMIT 50");
    for (auto _ : state)
        benchmark::DoNotOptimize(PgDialect::serverSql(sql));
}
BENCHMARK(BM_ServerFormOfAListPage)->Unit(benchmark::kMicrosecond);

void BM_ServerFormOfAStockUpdate(benchmark::State& state)
{
    const QString sql = QStringLiteral(
        "UPDATE Stock SET Stock1 = Stock1 - ?, QuantiteVendue = COALESCE(QuantiteVendue, 0) + ?, PrixMoyenVente = "
        "CASE WHEN COALESCE(QuantiteVendue, 0) + ? <= 0 THEN 0 ELSE (COALESCE(PrixMoyenVente, 0) * "
        "COALESCE(QuantiteVendue, 0) + ?) / (COALESCE(QuantiteVendue, 0) + ?) END WHERE rowid = (SELECT rowid FROM "
        "Stock WHERE numero = ? ORDER BY rowid LIMIT 1)");
    for (auto _ : state)
        benchmark::DoNotOptimize(PgDialect::serverSql(sql));
}
BENCHMARK(BM_ServerFormOfAStockUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
