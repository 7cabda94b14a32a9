#include "data/tables/TillTables.h"

#include "data/tables/Tables.h"

namespace {

using namespace TableBuild;

// The cash journal: rows are only ever added, by the till, the contract payment and the
// course posting; the cash results sum them by day and till.
TableDef caisse()
{
    using namespace CaisseF;
    return {Table,
            {f(Date, FieldType::DateTime), f(Heure, FieldType::DateTime), f(NumMagasin, FieldType::Text, 20),
             f(NumCaisse, FieldType::Text, 20), f(TypePaiement, FieldType::Text, 50),
             f(Encaissementtotal, FieldType::Double), f(nbrePce, FieldType::Double), f(Rayon, FieldType::Text, 49),
             f(PrixPce, FieldType::Double), f(RabaisPourcent, FieldType::Double), f(RabaisFr, FieldType::Double),
             f(PrixtotalPce, FieldType::Double), f(FraisCaisse, FieldType::Double), f(Drapeau, FieldType::Integer),
             f(TypeRayon, FieldType::Integer),
             // Ten-digit stock numbers do not fit a 32-bit integer.
             f(NumArtStock, FieldType::Double)},
            {},
            {{QStringLiteral("Caisse_DateNumCaisse"), {Date, NumCaisse}},
             // The cash result of a long period reads this alone, already in the order of its
             // departments, kinds and payment types, so nothing is sorted.
             {QStringLiteral("Caisse_Resultat"),
              {Rayon, TypeRayon, TypePaiement, Date, nbrePce, PrixtotalPce, RabaisFr, FraisCaisse, NumCaisse}}}};
}

TableDef caisseClient()
{
    using namespace CaisseClientF;
    return {Table,
            {f(Titre, FieldType::Text, 25), f(Nom, FieldType::Text, 25), f(Prenom, FieldType::Text, 25),
             f(Adresse, FieldType::Text, 25), f(Adresse2, FieldType::Text, 25), f(Adresse3, FieldType::Text, 25),
             f(Npa, FieldType::Text, 7), f(Localite, FieldType::Text, 25), f(Telephone, FieldType::Text, 15),
             f(Identite, FieldType::Text, 25), f(Pays, FieldType::Text, 25), f(Date, FieldType::DateTime),
             f(Heure, FieldType::DateTime), f(NumCarteCredit, FieldType::Text, 25),
             f(DateEcheance, FieldType::Text, 25), f(TypePaiement, FieldType::Text, 50),
             f(Encaissementtotal, FieldType::Double)},
            {},
            {{QStringLiteral("CaisseClient_Date"), {Date}}}};
}

// Departments and payment types are listed in key order, which is the order of creation.
TableDef rayon()
{
    using namespace RayonF;
    return {Table,
            {f(Cle, FieldType::Counter), f(Rayons, FieldType::Text, 50), f(MontantDefaut, FieldType::Double),
             f(TypeRayon, FieldType::Integer)},
            {},
            {{QStringLiteral("Rayon_Rayons"), {Rayons}}}};
}

TableDef typePaiement()
{
    using namespace TypePaiementF;
    return {Table,
            {f(Cle, FieldType::Counter), f(TypePaiement, FieldType::Text, 50), f(Pourcent, FieldType::Double),
             f(Compte, FieldType::Long), f(XCompta, FieldType::Integer)},
            {},
            {}};
}

// One float per day and till: the pair is the table's only key.
TableDef fondCaisse()
{
    using namespace FondCaisseF;
    return {Table,
            {f(DateFond, FieldType::DateTime), f(Retire, FieldType::Double), f(Restant, FieldType::Double),
             f(NumCaisse, FieldType::Long)},
            {},
            {{QStringLiteral("FondCaisse_DateFondNumCaisse"), {DateFond, NumCaisse}, true}}};
}

// Stock rows come from outside the shop program; it only reads them and moves counters.
// The counters stay without default: an empty counter stays empty through a sale.
TableDef stock()
{
    using namespace StockF;
    return {Table,
            {f(numero, FieldType::Long), f(numMagasin, FieldType::Integer), f(marques, FieldType::Text, 50),
             f(modele, FieldType::Text, 50), f(cat3, FieldType::Text, 50), f(PrixVente, FieldType::Double),
             f(SoldePeriode, FieldType::Double), f(DateDu, FieldType::DateTime), f(DateAu, FieldType::DateTime),
             f(SoldeFixe, FieldType::Double), f(TypeRayon, FieldType::Integer), f(Stock1, FieldType::Long),
             f(stock2, FieldType::Long), f(QuantiteVendue, FieldType::Integer), f(PrixMoyenVente, FieldType::Double),
             f(Stock6, FieldType::Long)},
            {},
            {{QStringLiteral("Stock_numero"), {numero, numMagasin}}}};
}

TableDef detailStock()
{
    using namespace DetailStockF;
    return {Table,
            {f(proprietaire, FieldType::Long), f(NoTaille, FieldType::Integer), f(numMagasin, FieldType::Integer),
             f(Taille, FieldType::Text, 10), f(Stock, FieldType::Long), f(mag1, FieldType::Long),
             f(mag2, FieldType::Long), f(mag3, FieldType::Long), f(QV, FieldType::Long),
             f(MiseEnLoc, FieldType::Long)},
            {},
            {{QStringLiteral("DetailStock_proprietaire"), {proprietaire, NoTaille, numMagasin}}}};
}

}  // namespace

QList<TableDef> tillTables(DbKind kind)
{
    switch (kind) {
    case DbKind::Main:
        return {caisse(), caisseClient(), rayon(), typePaiement(), fondCaisse()};
    case DbKind::Stock:
        return {stock(), detailStock()};
    default:
        return {};
    }
}
