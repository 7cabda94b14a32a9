#include "data/tables/ArticleTables.h"

#include <utility>

#include "data/tables/Tables.h"

namespace {

using namespace TableBuild;

// Same layout in both databases. The base fields carry no default, so a copied Null
// stays Null; the multi-category and season-price fields, which no move copies, start
// from their defaults in the receiving database.
TableDef article()
{
    using namespace ArticleF;
    TableDef t;
    t.name = Table;
    t.fields = {
        // The fourteen leading fields, in the order the article list shows them.
        field(Cle, FieldType::Counter),
        text(NumArticle, 15),
        text(Type, 10),
        text(Marque, 20),
        text(Modele, 50),
        dbl(Grandeur),
        text(Couleur, 10),
        text(CatPrix, 1),
        text(NumSerie, 20),
        text(Fixation, 50),
        dbl(ValAchat),
        dbl(ValVente),
        field(JoursLoc, FieldType::Integer),
        dbl(Montantrap),
        // The rest; windows name them.
        dbl(PrixVenteSki),
        dbl(PrixVenteFix),
        dbl(MontantTest),
        text(EtatArticle, 10),
        field(MultiCategorie, FieldType::Text, 150, false, QStringLiteral("")),
        field(AutoMulti, FieldType::Integer, 0, false, 0),
        field(PrixLocSaisFrs, FieldType::Double, 0, false, 0.0),
        field(PrixLocSaisPourcents, FieldType::Double, 0, false, 0.0),
        field(MiseEnService, FieldType::DateTime),
        dbl(VentePrix),
        field(VenteDate, FieldType::DateTime),
        text(VenteRemarques, 100),
    };
    t.indexes = {indexOn(QStringLiteral("Article_NumArticle"), {NumArticle}),
                 // The size usage statistic walks every article in number order with its type
                 // and size, from this index alone.
                 indexOn(QStringLiteral("Article_Tailles"), {NumArticle, Type, Grandeur}),
                 // The brand and model change lists its brands, and a brand's models, and the
                 // inventory its types, one seek per name; the replacements find their articles.
                 indexOn(QStringLiteral("Article_MarqueModele"), {Marque, Modele}),
                 // The season inventory walks the articles by type then size and shows its
                 // first screen from the first of them.
                 indexOn(QStringLiteral("Article_TypeTaille"), {Type, Grandeur})};
    return t;
}

TableDef articleDisponible()
{
    using namespace ArticleDisponibleF;
    TableDef t;
    t.name = Table;
    t.fields = {
        field(Cle, FieldType::Counter),
        text(Critere, 10),
        text(Description, 50),
        text(Requete, 250),
        text(CatPrix, 3),
        field(Assurance, FieldType::YesNo),
        field(Controle, FieldType::YesNo),
    };
    // A code typed after "+" on a contract line is looked up here.
    t.indexes = {indexOn(QStringLiteral("ArticleDisponible_Critere"), {Critere})};
    return t;
}

TableDef categorie()
{
    using namespace CategorieF;
    TableDef t;
    t.name = Table;
    t.fields = {
        field(Cle, FieldType::Counter),
        text(Nom, 30),
        text(Complement, 80),
        dbl(Rabais),
        dbl(Escompte),
    };
    t.indexes = {indexOn(QStringLiteral("Categorie_Nom"), {Nom})};
    return t;
}

}  // namespace

const QStringList& ArticleF::leadingFields()
{
    static const QStringList f = {Cle,      NumArticle, Type,     Marque,   Modele,   Grandeur, Couleur,
                                  CatPrix,  NumSerie,   Fixation, ValAchat, ValVente, JoursLoc, Montantrap};
    return f;
}

const QStringList& ArticleF::baseFields()
{
    static const QStringList f = {NumArticle, Type,       Marque,       Modele,       Grandeur,    Couleur,
                                  CatPrix,    NumSerie,   Fixation,     ValAchat,     ValVente,    PrixVenteSki,
                                  PrixVenteFix, JoursLoc, Montantrap,   MontantTest,  EtatArticle, MiseEnService};
    return f;
}

QList<TableDef> articleTables(DbKind kind)
{
    switch (kind) {
    case DbKind::Main:
        return {article(), articleDisponible(), categorie()};
    case DbKind::Article:
        return {article()};
    default:
        return {};
    }
}
