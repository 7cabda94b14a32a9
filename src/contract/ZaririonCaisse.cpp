// The contract the till takes over when the contract window opens it.
#include "contract/Zaririon.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/SaisieNombre.h"

// The contract window that opened the till stands behind it, still open.
bool Zaririon::contratOuvert() const { return !isUnloaded() && isVisible(); }

ContratCaisse Zaririon::contratPourCaisse() const
{
    ContratCaisse c;
    c.numClient = TextNumClient->text();
    c.titre = ComboTitre->currentText();
    c.nom = Text1->text();
    c.prenom = text2->currentText();
    c.adresse1 = Text3->text();
    c.adresse2 = Text22->text();
    c.adresse3 = Text23->text();
    c.npa = Text4->text();
    c.localite = Text5->currentText();
    c.telephone = Text6->text();
    c.identite = Text7->text();
    c.pays = Combo1->currentText();
    c.carte = TextCarteCredit->text();
    c.echeance = TextEcheance->text();
    c.aEncaisser = NombreCourant(Text14) - NombreCourant(Text19);
    c.rabaisPc = NombreCourant(Text13);
    c.paiement = Combo5->currentText();
    return c;
}
