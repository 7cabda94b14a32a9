/*
 * Names the tables and fields of the binding-setting sheets and of the credit sheets with their
 * lines, as string constants, one namespace per table. SheetTables.cpp builds the table
 * definitions from these names, so each name is spelled only once. Table names and field names are
 * used exactly as written, including the lower-case niveau.
 */
#pragma once
// Field names of the binding-setting sheets (main database) and of the credit and approval
// sheets (credit database).
#include <QString>

namespace FicheMontageF {
inline const QString Table = QStringLiteral("FicheMontage");
// Primary key of the sheet, stored as a Double holding the creation date-time.
inline const QString DateFiche = QStringLiteral("DateFiche");
inline const QString Prenom = QStringLiteral("Prenom");
inline const QString Poids = QStringLiteral("Poids");
inline const QString Chaussures = QStringLiteral("Chaussures");
inline const QString Taille = QStringLiteral("Taille");
inline const QString Age = QStringLiteral("Age");
inline const QString niveau = QStringLiteral("niveau");
inline const QString DateLivraison = QStringLiteral("DateLivraison");
inline const QString ImpressionReste = QStringLiteral("ImpressionReste");
}  // namespace FicheMontageF

namespace PretClientF {
inline const QString Table = QStringLiteral("PretClient");
// Counter key; the add reads it back as max(Cle), so it must only grow.
inline const QString Cle = QStringLiteral("Cle");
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
inline const QString FacTitre = QStringLiteral("FacTitre");
inline const QString FacNom = QStringLiteral("FacNom");
inline const QString FacPrenom = QStringLiteral("FacPrenom");
inline const QString FacAdresse1 = QStringLiteral("FacAdresse1");
inline const QString FacAdresse2 = QStringLiteral("FacAdresse2");
inline const QString FacAdresse3 = QStringLiteral("FacAdresse3");
inline const QString FacNpa = QStringLiteral("FacNpa");
inline const QString FacLocalite = QStringLiteral("FacLocalite");
inline const QString FacPays = QStringLiteral("FacPays");
inline const QString TotalNet = QStringLiteral("TotalNet");
inline const QString TotalRabais = QStringLiteral("TotalRabais");
// Together with TotalAcompte, this field decides whether a sheet is still owed. For example, 300
// and 100 leave 200, so the sheet enters PretClient_Dus; 300 and 300 leave it out.
inline const QString TotalFrs = QStringLiteral("TotalFrs");
inline const QString TotalEuro = QStringLiteral("TotalEuro");
inline const QString Rabais = QStringLiteral("Rabais");
inline const QString TotalAcompte = QStringLiteral("TotalAcompte");
inline const QString NbreImpression = QStringLiteral("NbreImpression");
inline const QString DateDerniereImpression = QStringLiteral("DateDerniereImpression");
inline const QString Commentaire = QStringLiteral("Commentaire");
inline const QString NumCarteCredit = QStringLiteral("NumCarteCredit");
inline const QString DateEcheance = QStringLiteral("DateEcheance");
inline const QString NumeroClient = QStringLiteral("NumeroClient");
// Actif and PerteDeb are YesNo fields with default 0. They lead both list indexes, so the list
// filters on them before the name order.
inline const QString Actif = QStringLiteral("Actif");
inline const QString PerteDeb = QStringLiteral("PerteDeb");
}  // namespace PretClientF

namespace DetailPretClientF {
inline const QString Table = QStringLiteral("DetailPretClient");
// Lines of one sheet share this key. The DetailPretClient_CleClient index pairs it with ListDate,
// so a day's lines come back in writing order.
inline const QString CleClient = QStringLiteral("CleClient");
inline const QString DetailRubrique = QStringLiteral("DetailRubrique");
inline const QString DetailMarqMod = QStringLiteral("DetailMarqMod");
inline const QString DetailPrixNet = QStringLiteral("DetailPrixNet");
inline const QString DetailRabais = QStringLiteral("DetailRabais");
// Has its own index, so lines can be looked up by this entry without the sheet key.
inline const QString ListStock = QStringLiteral("ListStock");
inline const QString ListNet = QStringLiteral("ListNet");
inline const QString ListDate = QStringLiteral("ListDate");
inline const QString DetailRubriqueLng = QStringLiteral("DetailRubriqueLng");
inline const QString Acheteur = QStringLiteral("Acheteur");
inline const QString TypeRayon = QStringLiteral("TypeRayon");
}  // namespace DetailPretClientF
