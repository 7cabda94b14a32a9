#pragma once
// Field names of the ski-school tables: the course sheets (main database), the pick lists of
// the course sheet (article database) and the instructor planning.
#include <QString>

namespace FichesCoursF {
inline const QString Table = QStringLiteral("FichesCours");
inline const QString DateFiche = QStringLiteral("DateFiche");
inline const QString Prenom = QStringLiteral("Prenom");
inline const QString Nom = QStringLiteral("Nom");
inline const QString Niveau = QStringLiteral("Niveau");
inline const QString Moniteur = QStringLiteral("Moniteur");
inline const QString Langues = QStringLiteral("Langues");
inline const QString Rendezvous = QStringLiteral("Rendezvous");
inline const QString TypeCours = QStringLiteral("TypeCours");
inline const QString TypeCoursPrive = QStringLiteral("TypeCoursPrive");
inline const QString NombrePersonne = QStringLiteral("NombrePersonne");
inline const QString HeureD = QStringLiteral("HeureD");
inline const QString HeureF = QStringLiteral("HeureF");
inline const QString Telephone = QStringLiteral("Telephone");
inline const QString Age = QStringLiteral("Age");
inline const QString DateDebut = QStringLiteral("DateDebut");
inline const QString DateFin = QStringLiteral("DateFin");
inline const QString Attribue = QStringLiteral("Attribue");
inline const QString Prix = QStringLiteral("Prix");
inline const QString DejaEncaisse = QStringLiteral("DejaEncaisse");
inline const QString remarques = QStringLiteral("remarques");
}  // namespace FichesCoursF

// The four pick lists share one layout: a key, then the entry offered, in a field named
// like the table (the second field, by which the rows are ordered).
namespace TypeCoursF {
inline const QString Table = QStringLiteral("TypeCours");
inline const QString Cle = QStringLiteral("Cle");
inline const QString TypeCours = QStringLiteral("TypeCours");
}  // namespace TypeCoursF

namespace LanguesF {
inline const QString Table = QStringLiteral("Langues");
inline const QString Cle = QStringLiteral("Cle");
inline const QString Langues = QStringLiteral("Langues");
}  // namespace LanguesF

namespace NiveauF {
inline const QString Table = QStringLiteral("Niveau");
inline const QString Cle = QStringLiteral("Cle");
inline const QString Niveau = QStringLiteral("Niveau");
}  // namespace NiveauF

namespace RendezvousF {
inline const QString Table = QStringLiteral("Rendezvous");
inline const QString Cle = QStringLiteral("Cle");
inline const QString Rendezvous = QStringLiteral("Rendezvous");
}  // namespace RendezvousF

// Instructor planning: one row per instructor and day, a pair of fields per quarter hour
// 0 (08:00) to 43 (18:45).
namespace tableauF {
inline const QString Table = QStringLiteral("tableau");
inline const QString moniteur = QStringLiteral("moniteur");
inline const QString date = QStringLiteral("date");
constexpr int kQuarters = 44;
inline QString H(int quarter) { return QStringLiteral("H%1").arg(quarter); }
inline QString Cours(int quarter) { return QStringLiteral("Cours%1").arg(quarter); }
}  // namespace tableauF
