// The sale in the till as one value, for the invoice data file and print, the receipt and
// the credit sheet.
#include "till/Caisse.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "data/DateSerial.h"
#include "platform/MaskedEdit.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "till/CaisseFormat.h"

namespace {

// A line whose description is exactly this text counts as a deposit, as in the till's totals,
// where such lines go to the deposit and not to the amount to cash.
const QString kAcompte = QStringLiteral("Acompte");

// A row past the end of a side list gives an empty text, so a side list shorter than the display
// list yields empty fields.
QString texte(const QListWidget* l, int i) { return i < l->count() ? l->item(i)->text() : QString(); }

}  // namespace

// The totals are taken as the till's last totals run left them, not worked out again here; one
// LigneVente is added per display line.
Vente Caisse::vente() const
{
    Vente v;
    v.client = {ComboTitre->currentText(), Text1->text(),        Text2->text(),
                Text3->text(),             TxtAdresse2->text(),  TxtAdresse3->text(),
                Text4->text(),             Text5->currentText(), Combo1->currentText(),
                Text6->text(),             Text7->text()};
    // The billing address leaves its last two fields empty.
    v.facturation = {ComboFacTitre->currentText(), TxtFacNom->text(),      TxtFacPrenom->text(),
                     TxtFacAdresse->text(),        TxtFacAdresse2->text(), TxtFacAdresse3->text(),
                     TxtFacNpa->text(),            TxtFacLocalite->currentText(),
                     ComboTxtFacPays->currentText(), {}, {}};
    v.numeroClient = NumeroClient();
    v.rabaisClient = NombreCourant(TextRabais);
    v.carte = MasqueCarte(NumCarteCredit->text());
    v.echeance = TxtDateEcheance->text();
    v.totalNet = m_totaux.net;
    v.totalRabais = m_totaux.rabais;
    v.totalAEncaisser = m_totaux.aEncaisser;
    v.acompteDirect = m_totaux.acompteDirect;
    v.resteDu = m_totaux.resteDu;
    v.titre = TextTitre->text();
    v.paragraphe1 = TextPar1->text();
    v.paragraphe2 = TextPar2->text();
    v.cleFiche = m_marques.clePret;
    v.nbreImpression = m_marques.nbreImpression;
    // The last print date is set only when its text reads as a date; otherwise it keeps its
    // default.
    bool okDate = false;
    const double derniere = DateSerial::fromText(DateDerniereImpression->text(), &okDate);
    if (okDate)
        v.derniereImpression = DateSerial::toDate(derniere);
    v.commentaire = Commentaire->text();
    v.paiement = TypePaiement->currentText();
    v.numFacture = m_marques.numFacture;
    v.montantRecu = NombreCourant(MontantRecu);
    // Empty when no change is due or no rate is set.
    v.aRendre = m_aRendre;
    for (int i = 0; i < DetailArticle->count(); ++i)
        v.lignes << ligneVente(i);
    return v;
}

LigneVente Caisse::ligneVente(int i) const
{
    LigneVente l;
    const QListWidgetItem* item = DetailArticle->item(i);
    if (!item)
        return l;
    // Every line keeps its numbers: typed in the till, or read with the sheet it was loaded from.
    const QVariantList nombres = item->data(kNombresLigne).toList();
    l.quantite = nombres.value(0).toDouble();
    l.prix = nombres.value(1).toDouble();
    l.rabaisPc = nombres.value(2).toDouble();
    l.total = nombres.value(3).toDouble();
    l.rabais = nombres.value(4).toDouble();
    l.texte = item->text();
    l.texteLong = texte(DetailArticle2, i);
    // The name is read from the long line, since the short one may end in a shortening mark.
    l.rubrique = RubriqueLigne(l.texteLong);
    l.description = texte(ListDesc, i);
    l.acheteur = texte(ListAcheteur, i);
    l.date = texte(LstDate, i);
    l.stock = texte(StockList, i);
    l.typeRayon = nombres.value(5).toDouble();
    l.acompte = l.description == kAcompte;
    return l;
}

// vente() reads this text back as the last print date.
void Caisse::factureImprimee(const QDate& jour) { DateDerniereImpression->setText(jour.toString(QStringLiteral("dd.MM.yyyy"))); }

std::optional<Vente> Caisse::chargeFiche(int32_t cle)
{
    glb().GlbClePret = cle;
    RempliCaisseFiche();
    repaint();
    // A key that differs after the fill means the sheet did not load, so no sale is returned.
    if (m_marques.clePret != cle)
        return std::nullopt;
    return vente();
}
