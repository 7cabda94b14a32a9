#include "data/tables/AdminTables.h"

#include "data/tables/Tables.h"

namespace {

using namespace TableBuild;

// One row, no key; the configuration window edits the first row and never adds one.
TableDef configuration()
{
    using namespace ConfigurationF;
    QList<FieldDef> fields{f(Euro, FieldType::Double)};
    for (int n = 1; n <= 5; ++n)
        fields << f(Crs(n), FieldType::Double);
    for (int n = 0; n <= 5; ++n)
        fields << f(Devise(n), FieldType::Text, 50);
    for (int n = 1; n <= 3; ++n)
        fields << f(TextCommentCap(n), FieldType::Text, 50);
    for (int n = 1; n <= 9; ++n)
        fields << f(TextComment(n), FieldType::Memo);
    for (const QString& c : {CollAdAMdeb, CollAdAMfin, CollAdPMdeb, CollAdPMfin, CollKidAMdeb, CollKidAMfin,
                             CollKidPMdeb, CollKidPMfin, CollMiniKidAMdeb, CollMiniKidAMfin, CollMiniKidPMdeb,
                             CollMiniKidPMfin})
        fields << f(c, FieldType::Integer);
    // Currency 6 is read at start-up but never edited: kept after the edited fields.
    fields << f(Crs(6), FieldType::Double) << f(Devise(6), FieldType::Text, 50);
    return {Table, fields, {}, {}};
}

// The season archive keeps the live layout, but its keys are given by the archiving run
// (contract key + 30000, line keys copied), never numbered by the database.
TableDef archivedCopy(const TableDef& live)
{
    TableDef t = live;
    for (FieldDef& fd : t.fields) {
        if (fd.type != FieldType::Counter)
            continue;
        fd.type = FieldType::Long;
        fd.required = true;
        if (t.primaryKey.isEmpty())
            t.primaryKey = {fd.name};
    }
    return t;
}

const TableDef* liveContractTable(const QList<TableDef>& live, const QString& name)
{
    for (const TableDef& t : live)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QList<TableDef> seasonArchiveTables()
{
    const QList<TableDef> live = contractTables(DbKind::Main);
    QList<TableDef> out;
    for (const QString& name : {QStringLiteral("Zaririon"), QStringLiteral("DetaiLoc")})
        if (const TableDef* t = liveContractTable(live, name))
            out << archivedCopy(*t);
    // Derived from DetaiLoc alone. The reports read it in the order of the articles and the
    // triggers find an article's row through the one index, which holds the sums too.
    using namespace DetaiLocSommesF;
    out << TableDef{Table,
                    {text(Article, 20), dbl(NbreJours), dbl(Montant)},
                    {},
                    {{QStringLiteral("Article"), {Article, NbreJours, Montant}}}};
    return out;
}

// Archived lines in the main database; the chart of one price category selects them by
// category and first day.
QList<TableDef> archivedLineTables()
{
    const QList<TableDef> live = contractTables(DbKind::Main);
    const TableDef* lines = liveContractTable(live, QStringLiteral("DetaiLoc"));
    if (!lines)
        return {};
    TableDef t = archivedCopy(*lines);
    t.name = archivedetailocF::Table;
    t.indexes = {{QStringLiteral("archivedetailoc_CatDu"), {archivedetailocF::Cat, archivedetailocF::Du}},
                 {QStringLiteral("archivedetailoc_CatDuMontant"),
                  {archivedetailocF::Cat, archivedetailocF::Du, archivedetailocF::Montant}}};
    return {t};
}

}  // namespace

QList<TableDef> adminTables(DbKind kind)
{
    switch (kind) {
    case DbKind::Main:
        return archivedLineTables();
    case DbKind::Archive:
        return seasonArchiveTables();
    case DbKind::Article:
        return {configuration()};
    default:
        return {};
    }
}
