#pragma once
// Field names of the tariffs, clients, Swiss postcodes, hotels and ski men, and the
// lowest free hotel key.
#include <QString>

class Database;

// Rental and insurance tariffs (main database). Cle is written by the program
// (highest key plus one), not numbered by the database.
namespace TarifF {
inline const QString Table = QStringLiteral("Tarif");
inline const QString Cle = QStringLiteral("Cle");
inline const QString NomCat = QStringLiteral("NomCat");
inline const QString CategoriePrix = QStringLiteral("CategoriePrix");
inline const QString Jour0 = QStringLiteral("0jour");   // half-day rental
inline const QString Jour1 = QStringLiteral("1jour");
inline const QString Jours31 = QStringLiteral("31jours");
inline const QString MultiCategorie = QStringLiteral("MultiCategorie");
inline const QString CatAssurance = QStringLiteral("CatAssurance");
inline const QString TextCatAssurance = QStringLiteral("TextCatAssurance");
constexpr int kMaxJours = 31;

// Price column of a rental of `days` days (0 the half day): "0jour", "1jour",
// "2jours" .. "31jours". Callers clamp to 0..kMaxJours.
QString jour(int days);
}  // namespace TarifF

// Clients (main database, and the client search database, a copy of it).
namespace ClientF {
inline const QString Table = QStringLiteral("Client");
inline const QString Cle = QStringLiteral("Cle");
inline const QString Titre = QStringLiteral("Titre");
inline const QString Nom = QStringLiteral("Nom");
inline const QString Prenom = QStringLiteral("Prenom");
inline const QString Adresse = QStringLiteral("Adresse");
inline const QString Adresse2 = QStringLiteral("Adresse2");
inline const QString Adresse3 = QStringLiteral("Adresse3");
inline const QString Npa = QStringLiteral("Npa");
inline const QString Localite = QStringLiteral("Localite");
inline const QString Telephon = QStringLiteral("Telephon");
inline const QString Identite = QStringLiteral("Identite");
inline const QString Pays = QStringLiteral("Pays");
inline const QString Prenom1 = QStringLiteral("Prenom1");
inline const QString Prenom2 = QStringLiteral("Prenom2");
inline const QString Prenom3 = QStringLiteral("Prenom3");
inline const QString Prenom4 = QStringLiteral("Prenom4");
inline const QString Poids1 = QStringLiteral("Poids1");
inline const QString Poids2 = QStringLiteral("Poids2");
inline const QString Poids3 = QStringLiteral("Poids3");
inline const QString Poids4 = QStringLiteral("Poids4");
inline const QString Sem1 = QStringLiteral("Sem1");
inline const QString Sem2 = QStringLiteral("Sem2");
inline const QString Sem3 = QStringLiteral("Sem3");
inline const QString Sem4 = QStringLiteral("Sem4");
inline const QString NumCarteCredit = QStringLiteral("NumCarteCredit");
inline const QString DateEcheance = QStringLiteral("DateEcheance");
inline const QString Email = QStringLiteral("Email");
inline const QString FacTitre = QStringLiteral("FacTitre");
inline const QString FacNom = QStringLiteral("FacNom");
inline const QString FacPrenom = QStringLiteral("FacPrenom");
inline const QString FacAdresse1 = QStringLiteral("FacAdresse1");
inline const QString FacAdresse2 = QStringLiteral("FacAdresse2");
inline const QString FacAdresse3 = QStringLiteral("FacAdresse3");
inline const QString FacNpa = QStringLiteral("FacNpa");
inline const QString FacLocalite = QStringLiteral("FacLocalite");
inline const QString FacPays = QStringLiteral("FacPays");
inline const QString TxtMoniteur = QStringLiteral("TxtMoniteur");
inline const QString VIP = QStringLiteral("VIP");
inline const QString Moniteur = QStringLiteral("Moniteur");
inline const QString Provenance = QStringLiteral("Provenance");
inline const QString Membre = QStringLiteral("Membre");
inline const QString DateMembre = QStringLiteral("DateMembre");
inline const QString DateNaissance = QStringLiteral("DateNaissance");
inline const QString Benevole = QStringLiteral("Benevole");
inline const QString Activites = QStringLiteral("Activites");
inline const QString Rabais = QStringLiteral("Rabais");
inline const QString CAClient = QStringLiteral("CAClient");

// PrenomN / PoidsN / SemN of family member n (1 to 4); FacAdresseN of billing line n (1 to 3).
QString prenom(int n);
QString poids(int n);
QString sem(int n);
QString facAdresse(int n);
}  // namespace ClientF

// Swiss postcodes and their localities (main database), read only.
namespace TableLocF {
inline const QString Table = QStringLiteral("TableLoc");
inline const QString NPA = QStringLiteral("NPA");
inline const QString Localite = QStringLiteral("Localite");
}  // namespace TableLocF

// Hotels and residences of the shop's customers (main database). The first five
// fields stand in this order: the hotel list shows them by position.
namespace HotelF {
inline const QString Table = QStringLiteral("Hotel");
inline const QString Cle = QStringLiteral("Cle");
inline const QString Residence = QStringLiteral("Residence");
inline const QString Telephone = QStringLiteral("Telephone");
inline const QString Npa = QStringLiteral("Npa");
inline const QString Localite = QStringLiteral("Localite");
inline const QString Fax = QStringLiteral("Fax");
inline const QString Adresse = QStringLiteral("Adresse");
inline const QString MontantNull = QStringLiteral("MontantNull");
}  // namespace HotelF

// Ski men (main database); Zaririon.Employe holds their key, 0 for none.
namespace EmployeF {
inline const QString Table = QStringLiteral("Employe");
inline const QString Cle = QStringLiteral("Cle");
inline const QString Nom = QStringLiteral("Nom");
inline const QString Prenom = QStringLiteral("Prenom");
}  // namespace EmployeF

// The lowest hotel key from 1 upward that no hotel of `db` has: keys 1, 2, 3, 5 give 4,
// keys 2, 3 give 1, an empty table gives 1. The quick add of the contract window
// stores its hotel under this key (the caller puts it into GlbCleHotel). Shows no
// message; a failing read gives 1, as an empty table would.
int CleLibreHotel(Database& db);
