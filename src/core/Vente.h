#pragma once
// A sale as the till holds it, as one plain value: its lines with their numbers, the
// customer, the totals and the texts of the invoice. The till builds it once from its lines;
// the invoice data file and the invoice print read it, never the till's controls.
#include <QDate>
#include <QList>
#include <QString>

struct LigneVente {
    double quantite = 0;
    double prix = 0;        // unit price
    double rabaisPc = 0;    // discount %
    double total = 0;       // line total
    QString rubrique;       // department text (of the long line)
    QString description;    // the line's description; "Acompte" for a deposit
    QString acheteur;       // buyer
    QString date;           // the line's date as shown, "" for none
    bool acompte = false;   // a deposit of a credit sheet
};

struct ClientVente {
    QString titre, nom, prenom, adresse1, adresse2, adresse3, npa, localite;
};

struct Vente {
    ClientVente client;
    QList<LigneVente> lignes;
    double totalAEncaisser = 0;
    double acompteDirect = 0;   // deposit paid on the sheet
    double resteDu = 0;         // what remains due after the deposits
    QString titre, paragraphe1, paragraphe2;  // the invoice's texts
};

// The till open at this moment, as the invoice printing reaches it: its sale, and the note
// that an invoice of it was printed today.
class SourceVente {
public:
    virtual ~SourceVente() = default;
    virtual Vente vente() const = 0;
    virtual void factureImprimee(const QDate& jour) = 0;
};

// Set by the till while it is open; null when none is.
SourceVente* venteOuverte();
void setVenteOuverte(SourceVente* source);
