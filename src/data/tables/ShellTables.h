#pragma once
// Field names of the department-type names (article database) and of the article sets.
#include <QString>

// Department types: the position of a row in stored order is the type's number.
namespace TypeArticleF {
inline const QString Table = QStringLiteral("TypeArticle");
inline const QString Cle = QStringLiteral("Cle");
inline const QString Description = QStringLiteral("Description");
}  // namespace TypeArticleF

// Article sets: one row per article of a set.
namespace ArticlezF {
inline const QString Table = QStringLiteral("Articlez");
inline const QString Numfiche = QStringLiteral("Numfiche");
inline const QString NumArticle = QStringLiteral("NumArticle");
}  // namespace ArticlezF
