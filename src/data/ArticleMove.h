#pragma once
// The one move of an article between the main database (articles in service) and the
// article database (sold and archived articles). Archiving by list, the restore, the sale
// of rental equipment and the contract's sale of an article all go through it, so every
// move carries the same eighteen base fields (ArticleF::baseFields()).
//
// The copy gets every base field unchanged (a Null stays Null) and, when the article is
// sold or archived, the three sale fields; the multi-category and season-price fields are
// not carried, so the copy takes the receiving database's defaults, and it is numbered
// anew by the receiving database. The read, the copy and the delete of the original are
// one save of both files (their multi-file commit, or the caller's save that already
// joins them): a failure or a kill anywhere leaves the article where it was, never lost
// and never in both databases, and another workstation's change to it meanwhile is
// either carried or refuses the move.
#include "data/DataError.h"
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class Database;

// Sale fields written when the article goes to the article database.
struct ArticleSale {
    double prix = 0;     // VentePrix
    QDate date;          // VenteDate; an invalid date stores Null
    QString remarques;   // VenteRemarques
};

// Rental totals a sold contract line adds to the copy (JoursLoc, Montantrap,
// MontantTest). A Null total of the original stays Null.
struct ArticleTotalsAdded {
    int jours = 0;
    double montant = 0;
    double test = 0;
};

struct ArticleMoveResult {
    enum Status {
        Moved,         // copy stored, original deleted
        NotFound,      // no article with that key in the source; nothing written
        CopyFailed,    // the move could not be stored; nothing was written, the original is untouched
    };
    Status status = NotFound;
    qint64 newCle = 0;  // key of the copy (Moved)
    QString error;      // reason of a failure (developer's description)
    DataError reason;   // the same as a code, for the clerk's message
    bool moved() const { return status == Moved; }
};

// Moves the article whose Cle is `cle` from table Article of `from` to table Article of
// `to`. With `sale` the three sale fields are written (a move into the article
// database); without, they stay Null (a restore into the main database). `added` is
// added to the copy's rental totals (the contract's sale of an article); the default
// adds nothing.
ArticleMoveResult moveArticle(Database& from, Database& to, qint64 cle,
                              const std::optional<ArticleSale>& sale = std::nullopt,
                              const ArticleTotalsAdded& added = {});
