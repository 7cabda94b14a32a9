#pragma once
// Field names of the single-row shop configuration of the article database and of the
// archived contract lines kept in the main database. The season archive databases hold the
// contract tables in their live layout (ZaririonF, DetaiLocF), and beside them the sums of
// their lines per article (DetaiLocSommesF).
#include <QString>

namespace ConfigurationF {
inline const QString Table = QStringLiteral("Configuration");
inline const QString Euro = QStringLiteral("Euro");                  // rate of currency 0
inline QString Crs(int n) { return QStringLiteral("Crs%1").arg(n); }  // rates of currencies 1 to 6
inline QString Devise(int n) { return QStringLiteral("Devise%1").arg(n); }  // names 0 to 6
inline QString TextCommentCap(int n) { return QStringLiteral("TextCommentCap%1").arg(n); }  // 1 to 3
// Remark texts 1 to 9: French 1-3, German 4-6, English 7-9, one per remark button.
inline QString TextComment(int n) { return QStringLiteral("TextComment%1").arg(n); }
// Group-course times as quarter-hour positions (0 = 08:00, -1 none).
inline const QString CollAdAMdeb = QStringLiteral("CollAdAMdeb");
inline const QString CollAdAMfin = QStringLiteral("CollAdAMfin");
inline const QString CollAdPMdeb = QStringLiteral("CollAdPMdeb");
inline const QString CollAdPMfin = QStringLiteral("CollAdPMfin");
inline const QString CollKidAMdeb = QStringLiteral("CollKidAMdeb");
inline const QString CollKidAMfin = QStringLiteral("CollKidAMfin");
inline const QString CollKidPMdeb = QStringLiteral("CollKidPMdeb");
inline const QString CollKidPMfin = QStringLiteral("CollKidPMfin");
inline const QString CollMiniKidAMdeb = QStringLiteral("CollMiniKidAMdeb");
inline const QString CollMiniKidAMfin = QStringLiteral("CollMiniKidAMfin");
inline const QString CollMiniKidPMdeb = QStringLiteral("CollMiniKidPMdeb");
inline const QString CollMiniKidPMfin = QStringLiteral("CollMiniKidPMfin");
}  // namespace ConfigurationF

// Archived rental lines in the main database, laid out like the archive's DetaiLoc; the
// turnover chart of one price category reads them.
namespace archivedetailocF {
inline const QString Table = QStringLiteral("archivedetailoc");
inline const QString Du = QStringLiteral("Du");
inline const QString Montant = QStringLiteral("Montant");
inline const QString Cat = QStringLiteral("Cat");
}  // namespace archivedetailocF

// The days and amounts of a season archive's lines summed per article, as
// "select Article, Sum(NbreJours), Sum(Montant) from DetaiLoc group by Article" gives them,
// so that the size reports read one row per article instead of every line. Triggers of
// the file keep it whole at every change of the lines (ArchiveSommes.h).
namespace DetaiLocSommesF {
inline const QString Table = QStringLiteral("DetaiLocSommes");
inline const QString Article = QStringLiteral("Article");
inline const QString NbreJours = QStringLiteral("NbreJours");
inline const QString Montant = QStringLiteral("Montant");
}  // namespace DetaiLocSommesF
