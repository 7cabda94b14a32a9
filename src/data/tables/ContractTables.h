#pragma once
// Field names of the rental contract tables, the positions of the contract header
// fields that the rental list reads by position, and the conversion between a
// contract line of the contract window and its DetaiLoc record.
#include <QString>

// Contract header, one record per contract (main database and every season archive).
namespace ZaririonF {
inline const QString Table = QStringLiteral("Zaririon");
inline const QString Cle = QStringLiteral("Cle");
inline const QString Hotel = QStringLiteral("Hotel");
inline const QString Employe = QStringLiteral("Employe");
inline const QString Nom = QStringLiteral("Nom");
inline const QString Prenom = QStringLiteral("Prenom");
inline const QString Adresse = QStringLiteral("Adresse");
inline const QString Npa = QStringLiteral("Npa");
inline const QString Localite = QStringLiteral("Localite");
inline const QString Telephon = QStringLiteral("Telephon");
inline const QString Identite = QStringLiteral("Identite");
inline const QString Pays = QStringLiteral("Pays");
inline const QString Categorie = QStringLiteral("Categorie");
inline const QString DateD = QStringLiteral("DateD");
inline const QString DateF = QStringLiteral("DateF");
inline const QString NbreArtL = QStringLiteral("NbreArtL");
inline const QString NbreArtR = QStringLiteral("NbreArtR");
inline const QString Assurance = QStringLiteral("Assurance");
inline const QString Rabais = QStringLiteral("Rabais");
inline const QString Escompte = QStringLiteral("Escompte");
inline const QString Encaissement = QStringLiteral("Encaissement");
inline const QString Commentaire = QStringLiteral("Commentaire");
inline const QString TypeLoc = QStringLiteral("TypeLoc");
inline const QString AEncaisse = QStringLiteral("AEncaisse");
inline const QString TypePaiement = QStringLiteral("TypePaiement");
inline const QString Depot = QStringLiteral("Depot");
inline const QString Etatloc = QStringLiteral("Etatloc");
inline const QString Titre = QStringLiteral("Titre");
inline const QString NumClient = QStringLiteral("NumClient");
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
inline const QString Adresse2 = QStringLiteral("Adresse2");
inline const QString Adresse3 = QStringLiteral("Adresse3");
inline const QString NumCarteCredit = QStringLiteral("NumCarteCredit");
inline const QString DateEcheance = QStringLiteral("DateEcheance");
inline const QString Email = QStringLiteral("Email");
inline const QString MontantNull = QStringLiteral("MontantNull");
inline const QString RezudazFlag = QStringLiteral("RezudazFlag");
inline const QString PasArchiver = QStringLiteral("PasArchiver");
inline const QString DateModification = QStringLiteral("DateModification");
inline const QString FicheOuverte = QStringLiteral("FicheOuverte");

// PrenomN / PoidsN / SemN of family member n (1 to 4).
QString prenom(int n);
QString poids(int n);
QString sem(int n);
}  // namespace ZaririonF

// Positions of the Zaririon fields in the table's order. The rental list shows the
// first kListedFields fields, the field at position p in grid column p + 1, and reads
// these by position.
namespace ZaririonPos {
constexpr int Cle = 0;
constexpr int Nom = 3;
constexpr int Prenom = 4;
constexpr int DateD = 12;
constexpr int DateF = 13;
constexpr int NbreArtL = 14;
constexpr int NbreArtR = 15;
constexpr int AEncaisse = 22;
constexpr int Prenom1 = 28;  // Prenom2..Prenom4 follow at 29..31
constexpr int kListedFields = 40;
}  // namespace ZaririonPos

// Contract lines, one record per line holding an article.
namespace DetaiLocF {
inline const QString Table = QStringLiteral("DetaiLoc");
inline const QString CleDetailLoc = QStringLiteral("CleDetailLoc");
inline const QString CleLoc = QStringLiteral("CleLoc");
inline const QString Rendu = QStringLiteral("Rendu");
inline const QString Loc = QStringLiteral("Loc");
inline const QString Du = QStringLiteral("Du");
inline const QString Au = QStringLiteral("Au");
inline const QString Article = QStringLiteral("Article");
inline const QString Loueur = QStringLiteral("Loueur");
inline const QString Consigne = QStringLiteral("Consigne");
inline const QString Assurance = QStringLiteral("Assurance");
inline const QString Baton = QStringLiteral("Baton");
inline const QString Vendu = QStringLiteral("Vendu");
inline const QString MarquesMod = QStringLiteral("MarquesMod");
inline const QString Cat = QStringLiteral("Cat");
inline const QString NbreJours = QStringLiteral("NbreJours");
inline const QString NbreJoursAvant = QStringLiteral("NbreJoursAvant");
inline const QString Montant = QStringLiteral("Montant");
inline const QString Test = QStringLiteral("Test");
inline const QString CatAss = QStringLiteral("CatAss");
inline const QString MontantCatAss = QStringLiteral("MontantCatAss");
inline const QString DateFiche = QStringLiteral("DateFiche");
inline const QString DateFicheCours = QStringLiteral("DateFicheCours");
inline const QString MontantLocVente = QStringLiteral("MontantLocVente");
inline const QString Cle = QStringLiteral("Cle");  // carried over by the season archiving only
}  // namespace DetaiLocF

// The contract line grid: 25 columns, each stored in one DetaiLoc field or not at all.
namespace DetaiLocGrid {
constexpr int kColumns = 25;
constexpr int Rendu = 0, Loc = 1, Du = 2, Au = 3, Article = 4, Loueur = 5, Consigne = 6, Assurance = 7,
              Baton = 8, Vendu = 9, MarquesMod = 10, Cat = 11, NbreJours = 12, NbreJoursAvant = 13,
              Montant = 14, MontantAssurance = 15, Total = 16, CleDetailLoc = 17, Test = 18, Vide = 19,
              CatAss = 20, MontantCatAss = 21, DateFiche = 22, DateFicheCours = 23, MontantLocVente = 24;

// The DetaiLoc field a column is stored in; empty for the columns the load computes
// again (15 insurance amount, 16 total) and the unused column 19, and out of range.
QString fieldOfColumn(int col);
// The column of a DetaiLoc field (case-insensitive), -1 for fields without one.
int columnOfField(const QString& field);
// True for the six mark columns: 0, 1, 7, 8, 9 and 18.
bool isMarkColumn(int col);
}  // namespace DetaiLocGrid

// Mark columns 0 (Rendu) and 18 (Test) are stored true when the cell holds the yes
// mark, and column 0 also for "Ya"; columns 1 (Loc), 7 (Assurance), 8 (Baton) and
// 9 (Vendu) are stored true when the cell holds the no mark, so Assurance true marks a
// line without insurance. `oui` and `non` are the yes and no marks of the current
// language (GlbOui, GlbNon). Any other column gives false.
bool detaiLocMarkToStored(int col, const QString& cell, const QString& oui, const QString& non);
// The mark the loader puts back into a mark column for a stored flag; an empty text
// for a column that is not a mark column.
QString storedToMark(int col, bool stored, const QString& oui, const QString& non);

// Amount cashed per contract and day.
namespace EncaissementZaririonF {
inline const QString Table = QStringLiteral("EncaissementZaririon");
inline const QString UZaririon = QStringLiteral("UZaririon");
inline const QString UDateEncaissement = QStringLiteral("UDateEncaissement");
inline const QString UEncaissement = QStringLiteral("UEncaissement");
}  // namespace EncaissementZaririonF

// Who holds a contract open: one row per contract window of a run of the program on a
// workstation, so that each window's close takes away its own hold only and the holds of a
// run that ended without closing can be told and cleared (the contract's FicheOuverte stays
// Yes while any hold is left).
namespace FicheOuvertePosteF {
inline const QString Table = QStringLiteral("FicheOuvertePoste");
inline const QString Cle = QStringLiteral("Cle");
inline const QString CleLoc = QStringLiteral("CleLoc");        // the contract
inline const QString Poste = QStringLiteral("Poste");          // the workstation's name
inline const QString Processus = QStringLiteral("Processus");  // the run's process number
inline const QString Depuis = QStringLiteral("Depuis");        // when that process started
inline const QString Ouverture = QStringLiteral("Ouverture");  // when the window opened it
}  // namespace FicheOuvertePosteF

// Payment history, one row per recorded save of a contract.
namespace HistoEncF {
inline const QString Table = QStringLiteral("HistoEnc");
inline const QString Date = QStringLiteral("Date");
inline const QString TypePaiement = QStringLiteral("TypePaiement");
inline const QString Qui = QStringLiteral("Qui");
inline const QString Montant = QStringLiteral("Montant");
inline const QString NumFiche = QStringLiteral("NumFiche");
}  // namespace HistoEncF

// Article reservations (reservation database).
namespace ResArticleF {
inline const QString Table = QStringLiteral("resArticle");
inline const QString cle = QStringLiteral("cle");
inline const QString Article1 = QStringLiteral("Article1");
inline const QString Nom = QStringLiteral("Nom");
inline const QString DateDu = QStringLiteral("DateDu");
inline const QString DateAu = QStringLiteral("DateAu");
inline const QString Commentaire = QStringLiteral("Commentaire");
inline const QString Description = QStringLiteral("Description");
}  // namespace ResArticleF
