#pragma once
// Field names of the article file (main and article database), the availability
// criteria and the client categories.
#include <QString>
#include <QStringList>

// One record per physical article: in service in the main database, sold or archived
// in the article database. Both hold the same layout.
namespace ArticleF {
inline const QString Table = QStringLiteral("Article");
inline const QString Cle = QStringLiteral("Cle");
inline const QString NumArticle = QStringLiteral("NumArticle");
inline const QString Type = QStringLiteral("Type");
inline const QString Marque = QStringLiteral("Marque");
inline const QString Modele = QStringLiteral("Modele");
inline const QString Grandeur = QStringLiteral("Grandeur");
inline const QString Couleur = QStringLiteral("Couleur");
inline const QString CatPrix = QStringLiteral("CatPrix");
inline const QString NumSerie = QStringLiteral("NumSerie");
inline const QString Fixation = QStringLiteral("Fixation");
inline const QString ValAchat = QStringLiteral("ValAchat");
inline const QString ValVente = QStringLiteral("ValVente");
inline const QString JoursLoc = QStringLiteral("JoursLoc");
inline const QString Montantrap = QStringLiteral("Montantrap");
inline const QString PrixVenteSki = QStringLiteral("PrixVenteSki");
inline const QString PrixVenteFix = QStringLiteral("PrixVenteFix");
inline const QString MontantTest = QStringLiteral("MontantTest");
inline const QString EtatArticle = QStringLiteral("EtatArticle");
inline const QString MultiCategorie = QStringLiteral("MultiCategorie");
inline const QString AutoMulti = QStringLiteral("AutoMulti");
inline const QString PrixLocSaisFrs = QStringLiteral("PrixLocSaisFrs");
inline const QString PrixLocSaisPourcents = QStringLiteral("PrixLocSaisPourcents");
inline const QString MiseEnService = QStringLiteral("MiseEnService");
inline const QString VentePrix = QStringLiteral("VentePrix");
inline const QString VenteDate = QStringLiteral("VenteDate");
inline const QString VenteRemarques = QStringLiteral("VenteRemarques");

// The fourteen fields the article list shows by position, in the stored order.
const QStringList& leadingFields();
// The eighteen base fields every move between the two databases copies, in the
// order they are copied.
const QStringList& baseFields();
}  // namespace ArticleF

// Stored availability criteria (main database). Cle, Critere, Description and Requete
// are the first four fields: the criteria list shows them by position.
namespace ArticleDisponibleF {
inline const QString Table = QStringLiteral("ArticleDisponible");
inline const QString Cle = QStringLiteral("Cle");
inline const QString Critere = QStringLiteral("Critere");
inline const QString Description = QStringLiteral("Description");
inline const QString Requete = QStringLiteral("Requete");
inline const QString CatPrix = QStringLiteral("CatPrix");
inline const QString Assurance = QStringLiteral("Assurance");
inline const QString Controle = QStringLiteral("Controle");
}  // namespace ArticleDisponibleF

// Client categories (main database); the rest of the shop knows a category by Nom.
namespace CategorieF {
inline const QString Table = QStringLiteral("Categorie");
inline const QString Cle = QStringLiteral("Cle");
inline const QString Nom = QStringLiteral("Nom");
inline const QString Complement = QStringLiteral("Complement");
inline const QString Rabais = QStringLiteral("Rabais");
inline const QString Escompte = QStringLiteral("Escompte");
}  // namespace CategorieF
