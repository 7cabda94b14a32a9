#include "data/ArticleMove.h"

#include "data/Database.h"
#include "data/Query.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"

#include <optional>

namespace {

QString byKeySql() { return QStringLiteral("SELECT * FROM Article WHERE Cle = ?"); }

// A total plus what the line adds; a Null total stays Null.
QVariant addedTo(const QVariant& total, double add, bool whole)
{
    if (!total.isValid() || total.isNull() || add == 0)
        return total;
    if (whole)
        return total.toLongLong() + qint64(add);
    return total.toDouble() + add;
}

}  // namespace

ArticleMoveResult moveArticle(Database& from, Database& to, qint64 cle, const std::optional<ArticleSale>& sale,
                              const ArticleTotalsAdded& added)
{
    using namespace ArticleF;
    ArticleMoveResult result;
    auto failed = [&](ArticleMoveResult::Status status, const DataError& why) {
        result.status = status;
        result.error = why.text;
        result.reason = why;
        return result;
    };

    // The read, the copy and the delete are one save of both files (SQLite's multi-file
    // commit): a kill anywhere leaves the article in one file only, and what is copied is
    // what is deleted, whatever another workstation writes meanwhile. A caller whose own
    // save already joins the two files (the contract) makes it part of that save.
    std::optional<JointSave> ensemble;
    if (!from.isJoined() && !to.isJoined() && !from.inTransaction() && !to.inTransaction()) {
        ensemble.emplace(from, QList<Database*>{&to});
        if (!ensemble->isActive())
            return failed(ArticleMoveResult::CopyFailed, ensemble->reason());
    }
    Transaction tx(from);
    Transaction ty(to);
    if (!tx.isActive() || !ty.isActive())
        return failed(ArticleMoveResult::CopyFailed, !tx.isActive() ? from.reason() : to.reason());

    Recordset source(from, Query(byKeySql(), {cle}));
    if (!source.isOpen())
        return failed(ArticleMoveResult::CopyFailed, source.reason());
    if (source.eof())
        return result;  // NotFound

    // An empty, changeable set on the table: no need to read the whole file.
    Recordset copy(to, Query(QStringLiteral("SELECT * FROM Article WHERE Cle IS NULL")));
    if (!copy.isOpen() || !copy.addNew())
        return failed(ArticleMoveResult::CopyFailed, copy.reason());
    for (const QString& name : baseFields()) {
        QVariant v = source.field(name);
        if (name == JoursLoc)
            v = addedTo(v, added.jours, true);
        else if (name == Montantrap)
            v = addedTo(v, added.montant, false);
        else if (name == MontantTest)
            v = addedTo(v, added.test, false);
        if (!copy.setField(name, v))
            return failed(ArticleMoveResult::CopyFailed, copy.reason());
    }
    if (sale) {
        const bool ok = copy.setField(VentePrix, sale->prix)
                        && copy.setField(VenteDate, sale->date.isValid() ? QVariant(sale->date) : QVariant())
                        && copy.setField(VenteRemarques, sale->remarques);
        if (!ok)
            return failed(ArticleMoveResult::CopyFailed, copy.reason());
    }
    if (!copy.update())
        return failed(ArticleMoveResult::CopyFailed, copy.reason());
    const qint64 newCle = copy.fieldLong(Cle);
    source.close();
    if (!from.exec(QStringLiteral("DELETE FROM Article WHERE Cle = ?"), {cle}))
        return failed(ArticleMoveResult::CopyFailed, from.reason());
    if (!ty.commit())
        return failed(ArticleMoveResult::CopyFailed, to.reason());
    if (!tx.commit())
        return failed(ArticleMoveResult::CopyFailed, from.reason());
    result.newCle = newCle;
    result.status = ArticleMoveResult::Moved;
    return result;
}
