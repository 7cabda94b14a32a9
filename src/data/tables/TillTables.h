/*
 * Holds the table and column names of the till's layouts as shared string constants, one namespace
 * per table, each with a Table entry for the table's own name. TillTables.cpp builds each layout
 * after pulling the matching namespace in with a using-directive, so a bare Date or NumCaisse
 * resolves to the column of the table being built. The same column name can recur in several
 * namespaces and carry a different type in each table. Being inline variables, each constant is a
 * single object across every translation unit that includes the header.
 */
#pragma once
// Field names of the cash register's tables: the cash journal and its customers, the
// departments and payment types, the cash float (main database) and the stock database.
#include <QString>

namespace CaisseF {
// The table name itself, which is the first member of the TableDef built from this namespace.
// Every other constant here is a column of that table, and its exact spelling and case is the
// column name the layout creates.
inline const QString Table = QStringLiteral("Caisse");
inline const QString Date = QStringLiteral("Date");
inline const QString Heure = QStringLiteral("Heure");
inline const QString NumMagasin = QStringLiteral("NumMagasin");
// Stored in the journal as text of up to 20 characters, while FondCaisse keeps its NumCaisse as a
// Long, so a value moved between the two tables needs a conversion.
inline const QString NumCaisse = QStringLiteral("NumCaisse");
inline const QString TypePaiement = QStringLiteral("TypePaiement");
inline const QString Encaissementtotal = QStringLiteral("Encaissementtotal");
inline const QString nbrePce = QStringLiteral("nbrePce");
inline const QString Rayon = QStringLiteral("Rayon");
inline const QString PrixPce = QStringLiteral("PrixPce");
inline const QString RabaisPourcent = QStringLiteral("RabaisPourcent");
inline const QString RabaisFr = QStringLiteral("RabaisFr");
inline const QString PrixtotalPce = QStringLiteral("PrixtotalPce");
inline const QString FraisCaisse = QStringLiteral("FraisCaisse");
inline const QString Drapeau = QStringLiteral("Drapeau");
inline const QString TypeRayon = QStringLiteral("TypeRayon");
// Declared as a Double in the layout, because ten-digit stock numbers overflow a 32-bit integer.
inline const QString NumArtStock = QStringLiteral("NumArtStock");
}  // namespace CaisseF

namespace CaisseClientF {
inline const QString Table = QStringLiteral("CaisseClient");
inline const QString Titre = QStringLiteral("Titre");
inline const QString Nom = QStringLiteral("Nom");
inline const QString Prenom = QStringLiteral("Prenom");
inline const QString Adresse = QStringLiteral("Adresse");
inline const QString Adresse2 = QStringLiteral("Adresse2");
inline const QString Adresse3 = QStringLiteral("Adresse3");
inline const QString Npa = QStringLiteral("Npa");
inline const QString Localite = QStringLiteral("Localite");
inline const QString Telephone = QStringLiteral("Telephone");
inline const QString Identite = QStringLiteral("Identite");
inline const QString Pays = QStringLiteral("Pays");
// The same strings as CaisseF's Date and Heure, kept separately so that code using this namespace
// alone still names its own table's columns.
inline const QString Date = QStringLiteral("Date");
inline const QString Heure = QStringLiteral("Heure");
inline const QString NumCarteCredit = QStringLiteral("NumCarteCredit");
inline const QString DateEcheance = QStringLiteral("DateEcheance");
inline const QString TypePaiement = QStringLiteral("TypePaiement");
inline const QString Encaissementtotal = QStringLiteral("Encaissementtotal");
}  // namespace CaisseClientF

namespace RayonF {
inline const QString Table = QStringLiteral("Rayon");
// A Counter column in the layout; departments and payment types are listed in its order, which is
// the order of creation.
inline const QString Cle = QStringLiteral("Cle");
inline const QString Rayons = QStringLiteral("Rayons");
inline const QString MontantDefaut = QStringLiteral("MontantDefaut");
inline const QString TypeRayon = QStringLiteral("TypeRayon");
}  // namespace RayonF

namespace TypePaiementF {
inline const QString Table = QStringLiteral("TypePaiement");
inline const QString Cle = QStringLiteral("Cle");
inline const QString TypePaiement = QStringLiteral("TypePaiement");
inline const QString Pourcent = QStringLiteral("Pourcent");
inline const QString Compte = QStringLiteral("Compte");
inline const QString XCompta = QStringLiteral("XCompta");
}  // namespace TypePaiementF

namespace FondCaisseF {
inline const QString Table = QStringLiteral("FondCaisse");
inline const QString DateFond = QStringLiteral("DateFond");
inline const QString Retire = QStringLiteral("Retire");
inline const QString Restant = QStringLiteral("Restant");
// A Long here, unlike the journal's text NumCaisse. Together with DateFond it forms the table's
// unique index, so there is only one float row per day and till.
inline const QString NumCaisse = QStringLiteral("NumCaisse");
}  // namespace FondCaisseF

// Stock database.
namespace StockF {
// These names belong to the separate stock database (DbKind::Stock), not to the main one.
inline const QString Table = QStringLiteral("Stock");
inline const QString numero = QStringLiteral("numero");
inline const QString numMagasin = QStringLiteral("numMagasin");
inline const QString marques = QStringLiteral("marques");
inline const QString modele = QStringLiteral("modele");
inline const QString cat3 = QStringLiteral("cat3");
inline const QString PrixVente = QStringLiteral("PrixVente");
inline const QString SoldePeriode = QStringLiteral("SoldePeriode");
inline const QString DateDu = QStringLiteral("DateDu");
inline const QString DateAu = QStringLiteral("DateAu");
inline const QString SoldeFixe = QStringLiteral("SoldeFixe");
inline const QString TypeRayon = QStringLiteral("TypeRayon");
inline const QString Stock1 = QStringLiteral("Stock1");
// Lower-case as it stands, unlike Stock1 and Stock6, so queries must use it exactly as written.
inline const QString stock2 = QStringLiteral("stock2");
inline const QString QuantiteVendue = QStringLiteral("QuantiteVendue");
inline const QString PrixMoyenVente = QStringLiteral("PrixMoyenVente");
inline const QString Stock6 = QStringLiteral("Stock6");
}  // namespace StockF

namespace DetailStockF {
inline const QString Table = QStringLiteral("DetailStock");
inline const QString proprietaire = QStringLiteral("proprietaire");
inline const QString NoTaille = QStringLiteral("NoTaille");
inline const QString numMagasin = QStringLiteral("numMagasin");
inline const QString Taille = QStringLiteral("Taille");
inline const QString Stock = QStringLiteral("Stock");
inline const QString mag1 = QStringLiteral("mag1");
inline const QString mag2 = QStringLiteral("mag2");
inline const QString mag3 = QStringLiteral("mag3");
inline const QString QV = QStringLiteral("QV");
inline const QString MiseEnLoc = QStringLiteral("MiseEnLoc");
}  // namespace DetailStockF
