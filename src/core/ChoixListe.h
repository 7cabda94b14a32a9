#pragma once
// What the client and hotel pick lists hand over to the window that opened them (the till,
// the contract): the chosen record as texts, received by the window itself, which knows its
// own boxes.
#include <array>

#include <QString>

// A client as the copy writes it: the stored texts, numbers without needless decimals, the
// empty text for Null; the discount "0" for Null, the turnover as an amount.
struct ClientChoisi {
    QString Cle;
    qint64 NumeroCle = 0;  // the key Cle shows
    QString Titre;
    QString Nom;
    QString Prenom;
    QString Adresse;
    QString Adresse2;
    QString Adresse3;
    QString Npa;
    QString Localite;
    QString Telephone;
    QString Identite;
    QString Pays;
    QString Rabais;
    QString CarteMasquee;  // a card number is never handed on whole
    QString DateEcheance;
    QString CAClient;
    // Billing address
    QString FacTitre;
    QString FacNom;
    QString FacPrenom;
    QString FacAdresse1;
    QString FacAdresse2;
    QString FacAdresse3;
    QString FacNpa;
    QString FacLocalite;
    QString FacPays;
    // The family: first names, weights and sole lengths of persons 1 to 4
    std::array<QString, 4> Prenoms;
    std::array<QString, 4> Poids;
    std::array<QString, 4> Semelles;
};

// A window that takes the client chosen in the client pick list.
class DestinataireClient {
public:
    virtual void RecoitClient(const ClientChoisi& Client) = 0;

protected:
    ~DestinataireClient() = default;
};

// A window that takes the hotel chosen in the hotel pick list: its residence, and whether
// the hotel's stays are not paid by the guest.
class DestinataireHotel {
public:
    virtual void RecoitHotel(const QString& Residence, bool SansPaiement) = 0;

protected:
    ~DestinataireHotel() = default;
};
