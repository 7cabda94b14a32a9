#include "data/tables/CourseTables.h"

#include "data/tables/Tables.h"

namespace {

using namespace TableBuild;

// Keys are the creation date-time to the second; two sheets keyed in the same second share
// a key, so the key is indexed but not unique. Lists select by the first course day, and the
// course list by the last one (the courses not yet over).
// Texts are kept as typed, so they take the widest text the store offers.
TableDef fichesCours()
{
    using namespace FichesCoursF;
    return {Table,
            {f(DateFiche, FieldType::Double, 0, true),
             f(Prenom, FieldType::Text, 255),
             f(Nom, FieldType::Text, 255),
             f(Niveau, FieldType::Text, 255),
             f(Moniteur, FieldType::Text, 255),
             f(Langues, FieldType::Text, 255),
             f(Rendezvous, FieldType::Text, 255),
             f(TypeCours, FieldType::Text, 255),
             f(TypeCoursPrive, FieldType::YesNo, 0, false, 0),
             f(NombrePersonne, FieldType::Double),
             f(HeureD, FieldType::Integer),
             f(HeureF, FieldType::Integer),
             f(Telephone, FieldType::Text, 255),
             f(Age, FieldType::Double),
             f(DateDebut, FieldType::Long),
             f(DateFin, FieldType::Long),
             f(Attribue, FieldType::Integer),
             f(Prix, FieldType::Double),
             f(DejaEncaisse, FieldType::Double),
             f(remarques, FieldType::Memo)},
            {},
            {{QStringLiteral("FichesCours_DateFiche"), {DateFiche}},
             {QStringLiteral("FichesCours_DateDebut"), {DateDebut}},
             {QStringLiteral("FichesCours_DateFin"), {DateFin, DateDebut}}}};
}

TableDef pickList(const QString& name)
{
    return {name, {f(QStringLiteral("Cle"), FieldType::Counter), f(name, FieldType::Text, 50)}, {}, {}};
}

TableDef tableau()
{
    using namespace tableauF;
    QList<FieldDef> fields{f(moniteur, FieldType::Long), f(date, FieldType::Long)};
    for (int q = 0; q < kQuarters; ++q)
        fields << f(H(q), FieldType::Integer);
    for (int q = 0; q < kQuarters; ++q)
        fields << f(Cours(q), FieldType::Double);
    return {Table, fields, {}, {{QStringLiteral("tableau_moniteurdate"), {moniteur, date}}}};
}

}  // namespace

QList<TableDef> courseTables(DbKind kind)
{
    switch (kind) {
    case DbKind::Main:
        return {fichesCours()};
    case DbKind::Article:
        return {pickList(TypeCoursF::Table), pickList(LanguesF::Table), pickList(NiveauF::Table),
                pickList(RendezvousF::Table)};
    case DbKind::Instructor:
        return {tableau()};
    default:
        return {};
    }
}
