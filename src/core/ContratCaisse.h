#pragma once
// What the till takes over from the contract window standing behind it when the contract
// opens it: the customer, the amount still to cash and its discount, the payment type. The
// contract builds it from its own fields; the till reads the value, never the contract's
// controls.
#include <optional>

#include <QString>

struct ContratCaisse {
    QString numClient, titre, nom, prenom, adresse1, adresse2, adresse3, npa, localite;
    QString telephone, identite, pays, carte, echeance;
    double aEncaisser = 0;  // cashed in all, less what was cashed before this opening
    double rabaisPc = 0;
    QString paiement;
    // The client's key numClient names; 0 for none ("Rien", an empty text).
    qint64 cleClient() const;
};

// A contract window while it lives: whether it stands open, and its contract for the till.
class SourceContrat {
public:
    virtual ~SourceContrat() = default;
    virtual bool contratOuvert() const = 0;
    virtual ContratCaisse contratPourCaisse() const = 0;
};

void inscritContrat(SourceContrat* source);
void retireContrat(SourceContrat* source);
// The contract of the last contract window standing open; none when there is none.
std::optional<ContratCaisse> contratOuvertPourCaisse();
