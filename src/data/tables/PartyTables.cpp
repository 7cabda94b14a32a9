/*
 * Builds the table definitions of the tariffs, clients, postcodes, hotels and employees, each in
 * its own builder that fills a TableDef's name, fields and indexes. partyTables hands them out by
 * database kind: the main database gets all five, the client search database only the client
 * table, and any other kind an empty list. The file also defines the numbered field-name helpers
 * declared in the header. CleLibreHotel finds the lowest free hotel key by scanning the stored
 * keys in ascending order.
 */
#include "data/tables/PartyTables.h"

#include <utility>

#include "data/Database.h"
#include "data/Query.h"
#include "data/Recordset.h"
#include "data/tables/Tables.h"

namespace {

using namespace TableBuild;

TableDef tarif()
{
    using namespace TarifF;
    TableDef t;
    t.name = Table;
    t.fields = {
        field(Cle, FieldType::Integer, 0, true),
        text(NomCat, 20),
        text(CategoriePrix, 1),
    };
    // The loop runs from 0 to kMaxJours inclusive, so it adds 32 price columns, "0jour" through
    // "31jours", between CategoriePrix and MultiCategorie.
    for (int d = 0; d <= kMaxJours; ++d)
        t.fields << dbl(jour(d));
    t.fields << text(MultiCategorie, 150) << field(CatAssurance, FieldType::Integer) << text(TextCatAssurance, 20);
    // Of the five builders here, only tarif sets a primary key.
    t.primaryKey = {Cle};
    // Pricing a line looks the article's code up, alone or with the insurance kind.
    t.indexes = {indexOn(QStringLiteral("Tarif_CategoriePrix"), {CategoriePrix, CatAssurance})};
    return t;
}

// Fields without a default: a record added by the contract or the till leaves the
// fields it does not write Null, and the edit window shows them empty.
TableDef client()
{
    using namespace ClientF;
    TableDef t;
    t.name = Table;
    t.fields = {
        field(Cle, FieldType::Counter),
        text(Titre, 25),
        text(Nom, 25),
        text(Prenom, 25),
        text(Adresse, 25),
        text(Adresse2, 25),
        text(Adresse3, 25),
        text(Npa, 7),
        text(Localite, 50),
        text(Telephon, 15),
        text(Identite, 25),
        text(Pays, 50),
    };
    // The family fields come grouped by kind rather than by member: Prenom1..4, then Poids1..4,
    // then Sem1..4.
    for (int n = 1; n <= 4; ++n)
        t.fields << text(prenom(n), 25);
    for (int n = 1; n <= 4; ++n)
        t.fields << dbl(poids(n));
    for (int n = 1; n <= 4; ++n)
        t.fields << dbl(sem(n));
    t.fields << text(NumCarteCredit, 25) << text(DateEcheance, 25) << text(Email, 60) << text(FacTitre, 25)
             << text(FacNom, 25) << text(FacPrenom, 25);
    // Adds the billing address lines FacAdresse1 to FacAdresse3, each 50 wide, unlike the 25-wide
    // home address lines.
    for (int n = 1; n <= 3; ++n)
        t.fields << text(facAdresse(n), 50);
    t.fields << text(FacNpa, 25) << text(FacLocalite, 50) << text(FacPays, 50) << text(TxtMoniteur, 50)
             << field(VIP, FieldType::YesNo) << field(Moniteur, FieldType::YesNo) << text(Provenance, 50)
             << field(Membre, FieldType::YesNo) << field(DateMembre, FieldType::DateTime)
             << field(DateNaissance, FieldType::DateTime) << field(Benevole, FieldType::YesNo)
             << text(Activites, 50) << dbl(Rabais) << dbl(CAClient);
    // The only client index, ordered by last name and then first name.
    t.indexes = {indexOn(QStringLiteral("Client_Nom"), {Nom, Prenom})};
    return t;
}

TableDef tableLoc()
{
    using namespace TableLocF;
    TableDef t;
    t.name = Table;
    t.fields = {field(NPA, FieldType::Long), text(Localite, 50)};
    t.indexes = {indexOn(QStringLiteral("TableLoc_NPA"), {NPA})};
    return t;
}

// Cle is a counter that also takes the key the quick add gives.
TableDef hotel()
{
    using namespace HotelF;
    TableDef t;
    t.name = Table;
    t.fields = {
        field(Cle, FieldType::Counter),
        field(Residence, FieldType::Text, 25, true),
        text(Telephone, 15),
        text(Npa, 7),
        text(Localite, 20),
        text(Fax, 15),
        text(Adresse, 25),
        field(MontantNull, FieldType::YesNo, 0, true, 0),
    };
    t.indexes = {indexOn(QStringLiteral("Hotel_Residence"), {Residence})};
    return t;
}

TableDef employe()
{
    using namespace EmployeF;
    TableDef t;
    t.name = Table;
    t.fields = {field(Cle, FieldType::Counter), text(Nom, 25), text(Prenom, 25)};
    return t;
}

}  // namespace

QString TarifF::jour(int days)
{
    // Only 0 and 1 take the singular: 0 gives "0jour", 1 gives "1jour", 2 gives "2jours" and 31
    // gives "31jours".
    return days <= 1 ? QStringLiteral("%1jour").arg(days) : QStringLiteral("%1jours").arg(days);
}

QString ClientF::prenom(int n) { return QStringLiteral("Prenom%1").arg(n); }
QString ClientF::poids(int n) { return QStringLiteral("Poids%1").arg(n); }
QString ClientF::sem(int n) { return QStringLiteral("Sem%1").arg(n); }
QString ClientF::facAdresse(int n) { return QStringLiteral("FacAdresse%1").arg(n); }

QList<TableDef> partyTables(DbKind kind)
{
    // The Main and ClientSearch cases build client() separately, so each list holds its own
    // definition.
    switch (kind) {
    case DbKind::Main:
        return {tarif(), client(), tableLoc(), hotel(), employe()};
    case DbKind::ClientSearch:
        return {client()};
    default:
        return {};
    }
}

int CleLibreHotel(Database& db)
{
    // Keys come in ascending order; the first gap, or the count plus one, is free.
    Recordset keys(db, Query(QStringLiteral("SELECT Cle FROM Hotel ORDER BY Cle")));
    int candidate = 1;
    // If the recordset does not open, the loop never runs and 1 is returned. With keys 1 and 2,
    // the loop ends at eof with candidate 3.
    for (; keys.isOpen() && !keys.eof(); keys.moveNext()) {
        // The first stored key that differs from the count so far marks a gap. Because keys come
        // sorted, every key below the candidate is known to be taken.
        if (keys.fieldLong(HotelF::Cle) != candidate)
            break;
        ++candidate;
    }
    return candidate;
}
