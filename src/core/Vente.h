#pragma once
// A sale as the till holds it, as one plain value: its lines with their numbers, the
// customer, the totals and the texts of the invoice. The till builds it once from its lines;
// the invoice data file, the invoice print, the receipt and the credit sheet read it, never
// the till's controls.
#include <cstdint>
#include <optional>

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
    double rabais = 0;      // discount amount
    double typeRayon = 0;   // department type
    QString stock;          // stock key, " " for none
    // The line in its fixed columns, as the receipt prints it and the sheet stores it: with
    // the department on 20 characters, and on 50.
    QString texte, texteLong;
};

struct ClientVente {
    QString titre, nom, prenom, adresse1, adresse2, adresse3, npa, localite;
    QString pays, telephone, identite;
};

struct Vente {
    ClientVente client;
    ClientVente facturation;    // the billing address
    double numeroClient = 0;    // the client's key, 0 none
    double rabaisClient = 0;    // the client's discount %
    QString carte;              // card number, masked
    QString echeance;           // card expiry "MM-YY"
    QList<LigneVente> lignes;
    double totalNet = 0;        // before the discounts
    double totalRabais = 0;
    double totalAEncaisser = 0;
    double acompteDirect = 0;   // deposit paid on the sheet
    double resteDu = 0;         // what remains due after the deposits
    QString titre, paragraphe1, paragraphe2;  // the invoice's texts
    // The credit sheet the sale is (0 none), its print count, last print and comment.
    int32_t cleFiche = 0;
    double nbreImpression = 0;
    QDate derniereImpression;
    QString commentaire;
    // The payment: its type, the invoice made of the sale (0 none), the amount handed
    // over and the change due (empty when none is due).
    QString paiement;
    int32_t numFacture = 0;
    double montantRecu = 0;
    std::optional<double> aRendre;
};

// The till open at this moment, as the invoice printing and the credit-sheet search reach
// it: its sale, the note that an invoice of it was printed today, and a stored credit sheet
// loaded into it.
class SourceVente {
public:
    virtual ~SourceVente() = default;
    virtual Vente vente() const = 0;
    virtual void factureImprimee(const QDate& jour) = 0;
    // Loads the credit sheet `cle` into the till, as its own search does, and gives the sale
    // the till then holds: the sheet's client, lines and totals. None when the sheet is gone.
    virtual std::optional<Vente> chargeFiche(int32_t cle) = 0;
};

// Set by the till while it is open; null when none is.
SourceVente* venteOuverte();
void setVenteOuverte(SourceVente* source);
