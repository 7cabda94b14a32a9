#include "data/tables/ShellTables.h"

#include "data/tables/Tables.h"

namespace {

using namespace TableBuild;

// The counter keeps the rows in the order they were entered, which numbers the types.
TableDef typeArticle()
{
    using namespace TypeArticleF;
    return {Table, {f(Cle, FieldType::Counter), f(Description, FieldType::Text, 50)}, {}, {}};
}

TableDef articlez()
{
    using namespace ArticlezF;
    return {Table,
            {f(Numfiche, FieldType::Long), f(NumArticle, FieldType::Text, 15)},
            {},
            {{QStringLiteral("Articlez_Numfiche"), {Numfiche}}}};
}

}  // namespace

QList<TableDef> shellTables(DbKind kind)
{
    switch (kind) {
    case DbKind::Article:
        return {typeArticle()};
    case DbKind::ArticleSet:
        return {articlez()};
    default:
        return {};
    }
}
