#include "data/tables/ContractTables.h"

#include <array>
#include <utility>

#include "data/tables/Tables.h"

namespace {

using namespace TableBuild;

// The header fields stand in this order because the rental list reads them by
// position (see ZaririonPos); Titre and NumClient take the two free places 26 and 27.
TableDef zaririon()
{
    using namespace ZaririonF;
    TableDef t;
    t.name = Table;
    t.fields = {
        field(Cle, FieldType::Counter),                    // 0
        text(Hotel, 25),                                   // 1
        field(ZaririonF::Employe, FieldType::Integer),     // 2
        text(Nom, 25),                                     // 3
        text(Prenom, 25),                                  // 4
        text(Adresse, 25),                                 // 5
        text(Npa, 7),                                      // 6
        text(Localite, 25),                                // 7
        text(Telephon, 15),                                // 8
        text(Identite, 25),                                // 9
        text(Pays, 25),                                    // 10
        text(Categorie, 30),                               // 11
        field(DateD, FieldType::DateTime),                 // 12
        field(DateF, FieldType::DateTime),                 // 13
        field(NbreArtL, FieldType::Integer),               // 14
        field(NbreArtR, FieldType::Integer),               // 15
        dbl(Assurance),                                    // 16
        dbl(Rabais),                                       // 17
        dbl(Escompte),                                     // 18
        dbl(Encaissement),                                 // 19
        text(Commentaire, 255),                            // 20
        flag(TypeLoc),                                     // 21
        dbl(AEncaisse),                                    // 22
        text(TypePaiement, 20),                            // 23
        dbl(Depot),                                        // 24
        flag(Etatloc),                                     // 25
        text(Titre, 25),                                   // 26
        dbl(NumClient),                                    // 27
        text(Prenom1, 100),                                // 28
        text(Prenom2, 100),                                // 29
        text(Prenom3, 100),                                // 30
        text(Prenom4, 100),                                // 31
        dbl(Poids1), dbl(Poids2), dbl(Poids3), dbl(Poids4),
        dbl(Sem1), dbl(Sem2), dbl(Sem3), dbl(Sem4),
        text(Adresse2, 50),
        text(Adresse3, 50),
        text(NumCarteCredit, 20),
        text(DateEcheance, 10),
        text(Email, 50),
        flag(MontantNull),
        flag(RezudazFlag),
        flag(PasArchiver),
        field(DateModification, FieldType::DateTime),
        flag(FicheOuverte),
    };
    t.indexes = {
        indexOn(QStringLiteral("Zaririon_Nom"), {Nom, Prenom}),
        indexOn(QStringLiteral("Zaririon_DateD"), {DateD}),
        indexOn(QStringLiteral("Zaririon_Employe"), {ZaririonF::Employe}),
        indexOn(QStringLiteral("Zaririon_NumClient"), {NumClient}),
        // The reports read what they sum from these alone, never the contract rows: the
        // cashed amounts of a kind by first day, the insured contracts of a kind, and the
        // charts' turnover by country, category, hotel and payment type over a period.
        indexOn(QStringLiteral("Zaririon_TypeLocDateD"), {TypeLoc, DateD, Encaissement}),
        // The key too: a season archive's contracts keep theirs beside the row number, and
        // the insurance turnover reads it to find their lines.
        indexOn(QStringLiteral("Zaririon_TypeLocAssuranceCle"), {TypeLoc, Assurance, Cle}),
        // The rental lists count their rows (a kind, its rezudaz view, open or by first
        // day) from this alone.
        indexOn(QStringLiteral("Zaririon_Liste"), {TypeLoc, RezudazFlag, Etatloc, DateD}),
        // The day and season lists of a rezudaz view, and an archive's list of a kind, read
        // their pages in name order from these, a seek each, without sorting the whole kind.
        indexOn(QStringLiteral("Zaririon_ListeNom"), {TypeLoc, RezudazFlag, Nom, Prenom}),
        indexOn(QStringLiteral("Zaririon_TypeLocNom"), {TypeLoc, Nom, Prenom}),
        indexOn(QStringLiteral("Zaririon_PaysDateD"), {Pays, DateD, Encaissement}),
        indexOn(QStringLiteral("Zaririon_CategorieDateD"), {Categorie, DateD, Encaissement}),
        indexOn(QStringLiteral("Zaririon_HotelDateD"), {Hotel, DateD, Encaissement}),
        indexOn(QStringLiteral("Zaririon_TypePaiementDateD"), {TypePaiement, DateD, Encaissement}),
    };
    return t;
}

TableDef detaiLoc()
{
    using namespace DetaiLocF;
    TableDef t;
    t.name = Table;
    t.fields = {
        field(CleDetailLoc, FieldType::Counter),
        field(CleLoc, FieldType::Long),
        flag(Rendu),
        flag(Loc),
        field(Du, FieldType::DateTime),
        field(Au, FieldType::DateTime),
        text(Article, 20),
        text(Loueur, 20),
        text(Consigne, 20),
        flag(Assurance),
        flag(Baton),
        flag(Vendu),
        text(MarquesMod, 40),
        text(Cat, 10),
        dbl(NbreJours),
        dbl(NbreJoursAvant),
        dbl(Montant),
        flag(Test),
        text(CatAss, 20),
        dbl(MontantCatAss),
        dbl(DateFiche),
        dbl(DateFicheCours),
        dbl(MontantLocVente),
        field(DetaiLocF::Cle, FieldType::Long),
    };
    t.indexes = {
        // A contract's lines; the season inventory reads the articles of the season's lines
        // from it alone.
        indexOn(QStringLiteral("DetaiLoc_CleLocArticle"), {CleLoc, Article}),
        // "Is this article still out on a contract?" at every article entry; the rented
        // articles by type read every line's article and contract from it alone, in the
        // order of the numbers.
        indexOn(QStringLiteral("DetaiLoc_ArticleRenduCleLoc"), {Article, Rendu, CleLoc}),
        // The same, of the lines due back on one day.
        indexOn(QStringLiteral("DetaiLoc_AuArticle"), {Au, Article, CleLoc}),
        indexOn(QStringLiteral("DetaiLoc_Du"), {Du}),
        // The reports' sums read these alone: the insured lines of a contract (those lines
        // alone, a fraction of the pages of all lines), the days and amounts of an article
        // (size usage and size chart), the amounts of a category.
        indexOnRows(QStringLiteral("DetaiLoc_LignesAssurees"), {CleLoc, Du, Montant, Assurance},
                    QStringLiteral("Assurance = -1")),
        indexOn(QStringLiteral("DetaiLoc_ArticleSommes"), {Article, NbreJours, Montant, Du}),
        indexOn(QStringLiteral("DetaiLoc_CatDu"), {Cat, Du, Montant}),
        // The reminder of unreturned articles and the rental sales' addresses read the few
        // lines they want from these, never every line of the season.
        indexOnRows(QStringLiteral("DetaiLoc_NonRendus"), {CleLoc, Rendu, Article, MarquesMod}, QStringLiteral("Rendu = 0")),
        indexOnRows(QStringLiteral("DetaiLoc_VentesLocation"), {CleLoc, MontantLocVente},
                    QStringLiteral("MontantLocVente > 0")),
    };
    return t;
}

TableDef encaissementZaririon()
{
    using namespace EncaissementZaririonF;
    TableDef t;
    t.name = Table;
    t.fields = {
        field(UZaririon, FieldType::Long),
        field(UDateEncaissement, FieldType::DateTime),
        dbl(UEncaissement),
    };
    t.indexes = {
        // One row per contract and day.
        indexOn(QStringLiteral("EncaissementZaririon_Jour"), {UZaririon, UDateEncaissement}, true),
        indexOn(QStringLiteral("EncaissementZaririon_Date"), {UDateEncaissement}),
    };
    return t;
}

TableDef histoEnc()
{
    using namespace HistoEncF;
    TableDef t;
    t.name = Table;
    t.fields = {
        field(Date, FieldType::DateTime),
        text(TypePaiement, 50),
        text(Qui, 50),
        dbl(Montant),
        field(NumFiche, FieldType::Long),
    };
    t.indexes = {indexOn(QStringLiteral("HistoEnc_NumFiche"), {NumFiche})};
    return t;
}

TableDef ficheOuvertePoste()
{
    using namespace FicheOuvertePosteF;
    TableDef t;
    t.name = Table;
    t.fields = {
        field(Cle, FieldType::Counter),
        field(CleLoc, FieldType::Long),
        text(Poste, 64),
        field(Processus, FieldType::Long),
        text(Depuis, 80),
        field(Ouverture, FieldType::DateTime),
    };
    t.indexes = {
        indexOn(QStringLiteral("CleLoc"), {CleLoc}),
        indexOn(QStringLiteral("Poste"), {Poste}),
    };
    return t;
}

TableDef resArticle()
{
    using namespace ResArticleF;
    TableDef t;
    t.name = Table;
    t.fields = {
        field(cle, FieldType::Counter),
        text(Article1, 50),
        text(Nom, 50),
        field(DateDu, FieldType::DateTime),
        field(DateAu, FieldType::DateTime),
        field(Commentaire, FieldType::Memo),
        text(Description, 255),
    };
    t.indexes = {indexOn(QStringLiteral("resArticle_Article"), {Article1, DateDu})};
    return t;
}

}  // namespace

QString ZaririonF::prenom(int n) { return QStringLiteral("Prenom%1").arg(n); }
QString ZaririonF::poids(int n) { return QStringLiteral("Poids%1").arg(n); }
QString ZaririonF::sem(int n) { return QStringLiteral("Sem%1").arg(n); }

namespace {
// Field of each contract line column; empty where the column is not stored.
const std::array<const QString*, DetaiLocGrid::kColumns>& columnFields()
{
    using namespace DetaiLocF;
    static const std::array<const QString*, DetaiLocGrid::kColumns> fields = {
        &Rendu,  &Loc,      &Du,     &Au,       &Article,  &Loueur,         &Consigne,
        &Assurance, &Baton, &Vendu,  &MarquesMod, &Cat,    &NbreJours,      &NbreJoursAvant,
        &Montant, nullptr,  nullptr, &CleDetailLoc, &Test, nullptr,         &CatAss,
        &MontantCatAss, &DateFiche, &DateFicheCours, &MontantLocVente,
    };
    return fields;
}

bool storedOnYes(int col) { return col == DetaiLocGrid::Rendu || col == DetaiLocGrid::Test; }
bool storedOnNo(int col)
{
    using namespace DetaiLocGrid;
    return col == Loc || col == Assurance || col == Baton || col == Vendu;
}
}  // namespace

QString DetaiLocGrid::fieldOfColumn(int col)
{
    if (col < 0 || col >= kColumns || !columnFields()[col])
        return {};
    return *columnFields()[col];
}

int DetaiLocGrid::columnOfField(const QString& field)
{
    for (int c = 0; c < kColumns; ++c)
        if (columnFields()[c] && columnFields()[c]->compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool DetaiLocGrid::isMarkColumn(int col) { return storedOnYes(col) || storedOnNo(col); }

bool detaiLocMarkToStored(int col, const QString& cell, const QString& oui, const QString& non)
{
    if (col == DetaiLocGrid::Rendu)
        return cell == oui || cell == QLatin1String("Ya");
    if (storedOnYes(col))
        return cell == oui;
    if (storedOnNo(col))
        return cell == non;
    return false;
}

QString storedToMark(int col, bool stored, const QString& oui, const QString& non)
{
    if (storedOnYes(col))
        return stored ? oui : non;
    if (storedOnNo(col))
        return stored ? non : oui;
    return {};
}

QList<TableDef> contractTables(DbKind kind)
{
    switch (kind) {
    case DbKind::Main:
        return {zaririon(), detaiLoc(), encaissementZaririon(), histoEnc(), ficheOuvertePoste()};
    case DbKind::Reservation:
        return {resArticle()};
    default:
        return {};
    }
}
