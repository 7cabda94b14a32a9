#include "data/ArticleMove.h"

#include "data/Database.h"
#include "data/Query.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"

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

    Recordset source(from, Query(byKeySql(), {cle}));
    if (!source.isOpen())
        return failed(ArticleMoveResult::CopyFailed, source.reason());
    if (source.eof())
        return result;  // NotFound

    {
        Transaction tx(to);
        if (!tx.isActive())
            return failed(ArticleMoveResult::CopyFailed, to.reason());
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
        if (!tx.commit())
            return failed(ArticleMoveResult::CopyFailed, to.reason());
        result.newCle = newCle;
    }

    Transaction tx(from);
    if (!tx.isActive() || !from.exec(QStringLiteral("DELETE FROM Article WHERE Cle = ?"), {cle}) || !tx.commit())
        return failed(ArticleMoveResult::DeleteFailed, from.reason());
    result.status = ArticleMoveResult::Moved;
    return result;
}
