#include "data/tables/SheetTables.h"

#include "data/tables/Tables.h"

namespace {

using namespace TableBuild;

// A binding-setting sheet is keyed by the date-time of its creation, the same number
// the contract line keeps; readers find it by equality. The sheet's text boxes take any
// length, hence the widest texts.
TableDef ficheMontage()
{
    using namespace FicheMontageF;
    return {Table,
            {f(DateFiche, FieldType::Double, 0, true), f(Prenom, FieldType::Text, 255), f(Poids, FieldType::Double),
             f(Chaussures, FieldType::Text, 255), f(Taille, FieldType::Double), f(Age, FieldType::Double),
             f(niveau, FieldType::Integer), f(DateLivraison, FieldType::DateTime),
             f(ImpressionReste, FieldType::Integer)},
            {DateFiche},
            {}};
}

// Credit and approval sheets are one record kind. The key is read back as max(Cle) after
// the add, so the counter must only grow.
TableDef pretClient()
{
    using namespace PretClientF;
    return {Table,
            {f(Cle, FieldType::Counter),
             f(Titre, FieldType::Text, 25),
             f(Nom, FieldType::Text, 100),
             f(Prenom, FieldType::Text, 100),
             f(Adresse, FieldType::Text, 25),
             f(Adresse2, FieldType::Text, 25),
             f(Adresse3, FieldType::Text, 25),
             f(Npa, FieldType::Text, 7),
             f(Localite, FieldType::Text, 50),
             f(Telephone, FieldType::Text, 15),
             f(Identite, FieldType::Text, 25),
             f(Pays, FieldType::Text, 50),
             f(FacTitre, FieldType::Text, 25),
             f(FacNom, FieldType::Text, 100),
             f(FacPrenom, FieldType::Text, 100),
             f(FacAdresse1, FieldType::Text, 25),
             f(FacAdresse2, FieldType::Text, 25),
             f(FacAdresse3, FieldType::Text, 25),
             f(FacNpa, FieldType::Text, 7),
             f(FacLocalite, FieldType::Text, 50),
             f(FacPays, FieldType::Text, 50),
             f(TotalNet, FieldType::Double),
             f(TotalRabais, FieldType::Double),
             f(TotalFrs, FieldType::Double),
             f(TotalEuro, FieldType::Double),
             f(Rabais, FieldType::Double),
             f(TotalAcompte, FieldType::Double),
             f(NbreImpression, FieldType::Long),
             f(DateDerniereImpression, FieldType::DateTime),
             f(Commentaire, FieldType::Memo),
             f(NumCarteCredit, FieldType::Text, 25),
             f(DateEcheance, FieldType::Text, 25),
             f(NumeroClient, FieldType::Long),
             f(Actif, FieldType::YesNo, 0, false, 0),
             // A new sheet is not written off: the save leaves this field to its default.
             f(PerteDeb, FieldType::YesNo, 0, false, 0)},
            {},
            {{QStringLiteral("PretClient_NomPrenom"), {Nom, Prenom}},
             // The credit list: the active sheets, written off or not, in name order, with
             // what is owed, so that it counts its sheets and reads each page from here.
             {QStringLiteral("PretClient_Liste"), {Actif, PerteDeb, Nom, Prenom, TotalFrs, TotalAcompte}},
             // The same for the sheets still owed alone: the list the till opens on counts
             // and pages them without reading those paid off.
             indexOnRows(QStringLiteral("PretClient_Dus"), {Actif, PerteDeb, Nom, Prenom, TotalFrs, TotalAcompte},
                         QStringLiteral("TotalFrs - TotalAcompte <> 0"))}};
}

// One row per line of a sheet, each column one entry of the till's line lists as text.
// Lines of one day come back in writing order.
TableDef detailPretClient()
{
    using namespace DetailPretClientF;
    return {Table,
            {f(CleClient, FieldType::Long, 0, true), f(DetailRubrique, FieldType::Text, 255),
             f(DetailMarqMod, FieldType::Text, 50), f(DetailPrixNet, FieldType::Text, 20),
             f(DetailRabais, FieldType::Text, 20), f(ListStock, FieldType::Text, 20), f(ListNet, FieldType::Text, 20),
             f(ListDate, FieldType::DateTime), f(DetailRubriqueLng, FieldType::Text, 255),
             f(Acheteur, FieldType::Text, 50), f(TypeRayon, FieldType::Integer)},
            {},
            {{QStringLiteral("DetailPretClient_CleClient"), {CleClient, ListDate}},
             {QStringLiteral("DetailPretClient_ListStock"), {ListStock}}}};
}

}  // namespace

QList<TableDef> sheetTables(DbKind kind)
{
    switch (kind) {
    case DbKind::Main:
        return {ficheMontage()};
    case DbKind::Credit:
        return {pretClient(), detailPretClient()};
    default:
        return {};
    }
}
