#include "data/ArchiveSommes.h"

#include "data/Database.h"
#include "data/FormesSql.h"
#include "data/JetSql.h"
#include "data/Lecteur.h"
#include "data/ServerAccess.h"
#include "data/Recordset.h"
#include "data/Schema.h"
#include "data/tables/AdminTables.h"
#include "data/tables/ContractTables.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

bool echec(Database& db, QString* error)
{
    if (error)
        *error = db.lastError();
    return false;
}

// The one summing text: the sums read from the table are those the lines give.
QString sommeDesLignes()
{
    using namespace DetaiLocF;
    return QStringLiteral("SELECT %1, Sum(%2), Sum(%3) FROM %4 GROUP BY %1").arg(Article, NbreJours, Montant, Table);
}

}  // namespace

bool ArchiveSommes::installe(Database& db, QString* error)
{
    using namespace DetaiLocF;
    namespace S = DetaiLocSommesF;
    if (db.onServer()) {
        // The same rule as the file's triggers below, one call per statement: the lines a
        // statement wrote, grouped by article, move the sums of their articles (a line that
        // leaves, out; a line that comes, in); sums that are empty stay empty. A change of a
        // line's other fields moves nothing.
        const QString schema = QStringLiteral("\"%1\"").arg(db.schema());
        const QString sommes = schema + u'.' + S::Table.toLower();
        const QString fonction = schema + QStringLiteral(".detailocsommes_suit");
        const QString a = Article.toLower(), j = NbreJours.toLower(), m = Montant.toLower();
        const auto porte = [&](const QString& lignes, const QString& signe) {
            const auto champ = [&](const QString& c) {
                return QStringLiteral("%1 = CASE WHEN g.%1 IS NULL THEN s.%1 ELSE COALESCE(s.%1, 0) %2 g.%1 END").arg(c, signe);
            };
            return QStringLiteral("UPDATE %1 s SET %2, %3 FROM (SELECT %4, sum(%5) AS %5, sum(%6) AS %6 FROM %7 "
                                  "GROUP BY %4) g WHERE s.%4 = g.%4 OR (s.%4 IS NULL AND g.%4 IS NULL); ")
                .arg(sommes, champ(j), champ(m), a, j, m, lignes);
        };
        // An article the sums do not know yet gets its row.
        const QString nouveaux =
            QStringLiteral("INSERT INTO %1 (%2, %3, %4) SELECT %2, sum(%3), sum(%4) FROM %5 n WHERE NOT EXISTS "
                           "(SELECT 1 FROM %1 s WHERE s.%2 = n.%2 OR (s.%2 IS NULL AND n.%2 IS NULL)) GROUP BY %2; ")
                .arg(sommes, a, j, m, QStringLiteral("nouvelles"));
        // An update moves only the lines whose article, days or amount changed.
        const QString changees = QStringLiteral("(SELECT %2.* FROM anciennes o JOIN nouvelles n ON n.rowid = o.rowid "
                                                "WHERE (o.%3, o.%4, o.%5) IS DISTINCT FROM (n.%3, n.%4, n.%5)) %1");
        const QString corps =
            QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                           "IF NOT EXISTS (SELECT 1 FROM %2) THEN RETURN NULL; END IF; "
                           "IF TG_OP = 'INSERT' THEN %3%4"
                           "ELSIF TG_OP = 'DELETE' THEN %5"
                           "ELSE %6%7%8END IF; RETURN NULL; END $f$")
                .arg(fonction, sommes, porte(QStringLiteral("nouvelles"), QStringLiteral("+")), nouveaux,
                     porte(QStringLiteral("anciennes"), QStringLiteral("-")),
                     porte(changees.arg(QStringLiteral("x"), QStringLiteral("o"), a, j, m), QStringLiteral("-")),
                     porte(changees.arg(QStringLiteral("x"), QStringLiteral("n"), a, j, m), QStringLiteral("+")),
                     QString(nouveaux).replace(QStringLiteral("FROM nouvelles n"),
                                               QStringLiteral("FROM ") + changees.arg(QStringLiteral("n"), QStringLiteral("n"), a, j, m)));
        const QString table = schema + u'.' + Table.toLower();
        const QString lignes[] = {
            corps,
            QStringLiteral("CREATE OR REPLACE TRIGGER detailocsommes_ajout AFTER INSERT ON %1 "
                           "REFERENCING NEW TABLE AS nouvelles FOR EACH STATEMENT EXECUTE FUNCTION %2()")
                .arg(table, fonction),
            QStringLiteral("CREATE OR REPLACE TRIGGER detailocsommes_retrait AFTER DELETE ON %1 "
                           "REFERENCING OLD TABLE AS anciennes FOR EACH STATEMENT EXECUTE FUNCTION %2()")
                .arg(table, fonction),
            QStringLiteral("CREATE OR REPLACE TRIGGER detailocsommes_change AFTER UPDATE ON %1 "
                           "REFERENCING OLD TABLE AS anciennes NEW TABLE AS nouvelles FOR EACH STATEMENT "
                           "EXECUTE FUNCTION %2()")
                .arg(table, fonction),
            // The first server layout's function emptied the sums at every change.
            QStringLiteral("DROP FUNCTION IF EXISTS %1.detailocsommes_vide()").arg(schema),
        };
        for (const QString& sql : lignes)
            if (!ServerAccess::runScript(db, sql))
                return echec(db, error);
        return true;
    }
    // Each change of a line moves its days and amount into or out of its article's sums, so
    // that deleting a contract of the season keeps them whole. Sums that are empty stay
    // empty (the reports then sum the lines, and complete() fills them once): a run that
    // writes a whole season's lines empties them first and does not pay a sum per line.
    // A sum of no value stays null, as the engine's own Sum gives it.
    const auto ajout = [&](const QString& ligne, const QString& signe) {
        const auto champ = [&](const QString& c) {
            return QStringLiteral("%1 = CASE WHEN %2.%1 IS NULL THEN %1 ELSE COALESCE(%1, 0) %3 %2.%1 END")
                .arg(c, ligne, signe);
        };
        QString sql = QStringLiteral("UPDATE %1 SET %2, %3 WHERE %4 IS %5.%4; ")
                          .arg(S::Table, champ(NbreJours), champ(Montant), Article, ligne);
        // An article the sums do not know yet gets its row; a line leaving only ever
        // leaves an article they know.
        if (signe == QLatin1String("+"))
            sql += QStringLiteral("INSERT INTO %1 (%2, %3, %4) SELECT %5.%2, %5.%3, %5.%4 "
                                  "WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %2 IS %5.%2); ")
                       .arg(S::Table, Article, NbreJours, Montant, ligne);
        return sql;
    };
    const QString tenues = QStringLiteral(" WHEN EXISTS (SELECT 1 FROM %1) BEGIN ").arg(S::Table);
    const QString plus = QStringLiteral("+"), moins = QStringLiteral("-"), neuf = QStringLiteral("NEW"),
                  ancien = QStringLiteral("OLD");
    const QString lignes[] = {
        // The triggers of earlier files emptied the sums at every change.
        QStringLiteral("DROP TRIGGER IF EXISTS DetaiLocSommes_Ajout"),
        QStringLiteral("DROP TRIGGER IF EXISTS DetaiLocSommes_Retrait"),
        QStringLiteral("DROP TRIGGER IF EXISTS DetaiLocSommes_Change"),
        QStringLiteral("CREATE TRIGGER DetaiLocSommes_Ajout AFTER INSERT ON %1").arg(Table) + tenues +
            ajout(neuf, plus) + QStringLiteral("END"),
        QStringLiteral("CREATE TRIGGER DetaiLocSommes_Retrait AFTER DELETE ON %1").arg(Table) + tenues +
            ajout(ancien, moins) + QStringLiteral("END"),
        QStringLiteral("CREATE TRIGGER DetaiLocSommes_Change AFTER UPDATE OF %2, %3, %4 ON %1")
                .arg(Table, Article, NbreJours, Montant) +
            tenues + ajout(ancien, moins) + ajout(neuf, plus) + QStringLiteral("END"),
    };
    for (const QString& sql : lignes)
        if (!db.exec(sql))
            return echec(db, error);
    return true;
}

bool ArchiveSommes::vide(Database& db, QString* error)
{
    using namespace DetaiLocSommesF;
    if (db.exists(Table) && !db.exec(QStringLiteral("DELETE FROM %1").arg(Table)))
        return echec(db, error);
    return true;
}

bool ArchiveSommes::complete(Database& db, QString* error)
{
    using namespace DetaiLocSommesF;
    // A file another workstation held busy at its opening has no sums yet: its reports sum
    // the lines until a later opening brings it up.
    if (!db.exists(Table))
        return true;
    if (!db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) ").arg(Table, Article, NbreJours, Montant) +
                 sommeDesLignes().replace(QStringLiteral(" GROUP BY"),
                                          QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM %1) GROUP BY").arg(Table))))
        return echec(db, error);
    return true;
}

bool ArchiveSommes::estArchive(Database& db)
{
    QSet<QString> archive;
    for (const TableDef& t : Schema::tables(DbKind::Archive))
        archive.insert(t.name.toLower());
    const QStringList tables = db.tableNames();
    bool lignes = false;
    for (const QString& t : tables) {
        if (t.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;
        if (!archive.contains(t.toLower()))
            return false;
        lignes = lignes || t.compare(DetaiLocF::Table, Qt::CaseInsensitive) == 0;
    }
    return lignes;
}

Query ArchiveSommes::parArticle(Database& db)
{
    using namespace DetaiLocSommesF;
    if (tenues(db))
        return Query(QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %1").arg(Article, NbreJours, Montant, Table));
    return Query(sommeDesLignes());
}

bool ArchiveSommes::tenues(Database& db)
{
    using namespace DetaiLocSommesF;
    // One row tells that the sums hold the lines.
    if (!db.exists(Table))
        return false;
    const Recordset une(db, Query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Table)));
    return une.isOpen() && !une.eof();
}

std::optional<std::vector<double>> ArchiveSommes::montantsDePeriode(Database& db, const QStringList& numeros,
                                                               double debut, double fin, qsizetype limite)
{
    namespace L = DetaiLocF;
    namespace S = DetaiLocSommesF;
    if (!tenues(db))
        return std::nullopt;
    // The lines outside the period: before it, after it, without day; each part read on
    // its own so that the day index alone answers (counted without reading a line first).
    const auto dehors = [&](const QString& champs) {
        const QString partie = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(champs, L::Table);
        return Query(partie.arg(L::Du + QStringLiteral(" < ?")) + QStringLiteral(" UNION ALL ") +
                         partie.arg(L::Du + QStringLiteral(" > ?")) + QStringLiteral(" UNION ALL ") +
                         partie.arg(L::Du + QStringLiteral(" IS NULL")),
                     {debut, fin});
    };
    const Recordset combien(
        db, Query(QStringLiteral("SELECT count(*) FROM (")).append(dehors(QStringLiteral("1 AS un"))).append(QStringLiteral(") h")));
    if (!combien.isOpen() || combien.eof() || combien.field(0).toLongLong() > limite)
        return std::nullopt;
    // Their amounts by article (a line without article under ""), as the engine compares
    // the numbers.
    const auto avant = [](const QString& a, const QString& b) { return JetSql::compareText(a, b) < 0; };
    std::map<QString, double, decltype(avant)> horsPeriode(avant);
    {
        Lecteur hors;
        for (hors.ouvre(db, dehors(L::Article + QStringLiteral(", ") + L::Montant)); hors.ok && hors.ligne; hors.avance())
            horsPeriode[hors.texte(0)] += hors.nombre(1);
        if (!hors.ok)
            return std::nullopt;
    }
    // Each number's sums, looked up in the order of the numbers (the sums' index read from
    // one end to the other); the empty number's take those of no article as well.
    Lecteur lignes;
    lignes.ouvre(db, Query(QStringLiteral("Select j.cle, (Select Sum(s.%1) From %2 s Where s.%3 = j.numero) From (")
                               .arg(S::Montant, S::Table, S::Article))
                         .append(FormesSql::listeDeTextes(db, numeros, QStringLiteral("cle"), QStringLiteral("numero")))
                         .append(QStringLiteral(" Order By numero Collate ") + QLatin1String(JetSql::kCollation) +
                                 QStringLiteral(") j")));
    std::vector<double> out(size_t(numeros.size()), 0.0);
    for (; lignes.ok && lignes.ligne; lignes.avance()) {
        const qint64 i = lignes.entier(0);
        if (i >= 0 && i < numeros.size())
            out[size_t(i)] = lignes.nombre(1);
    }
    if (!lignes.ok)
        return std::nullopt;
    const Recordset sansArticle(
        db, Query(QStringLiteral("SELECT Sum(%1) FROM %2 WHERE %3 IS NULL").arg(S::Montant, S::Table, S::Article)));
    if (!sansArticle.isOpen())
        return std::nullopt;
    // A figure the lines outside take whole is none, not what the rounding of the two
    // sums leaves of it.
    const auto moins = [](double tout, double hors) {
        const double reste = tout - hors;
        return std::abs(reste) <= 1e-9 * std::abs(tout) ? 0.0 : reste;
    };
    for (qsizetype i = 0; i < numeros.size(); ++i) {
        double& montant = out[size_t(i)];
        if (numeros.at(i).isEmpty() && !sansArticle.eof())
            montant += sansArticle.field(0).toDouble();
        const auto h = horsPeriode.find(numeros.at(i));
        if (h != horsPeriode.end())
            montant = moins(montant, h->second);
    }
    return out;
}

std::vector<ArchiveSommes::Sommes> ArchiveSommes::aligne(Lecteur& lignes, const QStringList& numeros)
{
    std::vector<Sommes> out(size_t(numeros.size()));
    // The group of lines in hand: its number and its sums (the null and the empty number,
    // next to each other in the engine's order, make one group).
    QString cle;
    Sommes groupe;
    bool enMain = false;
    auto suivant = [&] {
        enMain = false;
        groupe = {};
        while (lignes.ligne) {
            const QString k = lignes.texte(0);
            if (enMain && JetSql::compareText(k, cle) != 0)
                break;
            if (!enMain)
                cle = k;
            enMain = true;
            groupe.jours += lignes.nombre(1);
            groupe.montant += lignes.nombre(2);
            if (!lignes.avance())
                break;
        }
    };
    suivant();
    for (qsizetype i = 0; i < numeros.size() && enMain && lignes.ok; ++i) {
        int c = JetSql::compareText(cle, numeros.at(i));
        while (enMain && c < 0) {
            suivant();
            c = enMain ? JetSql::compareText(cle, numeros.at(i)) : 1;
        }
        if (enMain && c == 0)
            out[size_t(i)] = groupe;
    }
    return out;
}

ArchiveSommes::SommesParCle::SommesParCle(Lecteur& articles, Lecteur& lignes, const QString& autre)
{
    QStringList numeros;
    std::vector<qint64> cles;
    for (; articles.ligne; articles.avance()) {
        numeros << articles.texte(0);
        cles.push_back(articles.entier(1));
    }
    if (!articles.ok)
        return;
    // The other number takes its place among the numbers.
    const qsizetype place =
        autre.isEmpty() ? -1
                        : std::lower_bound(numeros.cbegin(), numeros.cend(), autre,
                                           [](const QString& a, const QString& b) { return JetSql::compareText(a, b) < 0; }) -
                              numeros.cbegin();
    if (place >= 0)
        numeros.insert(place, autre);
    const std::vector<Sommes> sommes = aligne(lignes, numeros);
    if (!lignes.ok)
        return;
    if (place >= 0)
        m_autre = sommes[size_t(place)];
    m_parCle.reserve(cles.size());
    for (size_t i = 0, j = 0; i < cles.size(); ++i, ++j) {
        if (qsizetype(j) == place)
            ++j;
        m_parCle.emplace_back(cles[i], sommes[j]);
    }
    std::sort(m_parCle.begin(), m_parCle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

ArchiveSommes::Sommes ArchiveSommes::SommesParCle::de(qint64 cle) const
{
    const auto it = std::lower_bound(m_parCle.begin(), m_parCle.end(), cle,
                                     [](const std::pair<qint64, Sommes>& a, qint64 c) { return a.first < c; });
    return it != m_parCle.end() && it->first == cle ? it->second : Sommes{};
}
