// The sale in the till as one value, for the invoice data file and the invoice print.
#include "till/Caisse.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "core/NumberText.h"

namespace {

const QString kAcompte = QStringLiteral("Acompte");

QString texte(const QListWidget* l, int i) { return i < l->count() ? l->item(i)->text() : QString(); }

}  // namespace

Vente Caisse::vente() const
{
    Vente v;
    v.client = {ComboTitre->currentText().trimmed(), Text1->text(), Text2->text(), Text3->text(),
                TxtAdresse2->text(), TxtAdresse3->text(), Text4->text(), Text5->currentText()};
    v.totalAEncaisser = Val(TotalAEncaisser->text());
    v.acompteDirect = Val(MontantAcompteDirect->text());
    v.resteDu = Val(AcompteResteDu->text());
    v.titre = TextTitre->text();
    v.paragraphe1 = TextPar1->text();
    v.paragraphe2 = TextPar2->text();
    for (int i = 0; i < DetailArticle->count(); ++i) {
        LigneVente l;
        const QListWidgetItem* item = DetailArticle->item(i);
        const QVariantList nombres = item->data(kNombresLigne).toList();
        if (nombres.size() == 4) {
            // Typed in the till: the numbers themselves.
            l.quantite = nombres[0].toDouble();
            l.prix = nombres[1].toDouble();
            l.rabaisPc = nombres[2].toDouble();
            l.total = nombres[3].toDouble();
        } else {
            // A line loaded from a credit sheet is its stored text.
            l.quantite = QuantiteLigne(item->text());
            l.prix = PrixLigne(item->text());
            l.rabaisPc = RabaisLigne(item->text());
            l.total = TotalLigne(item->text());
        }
        l.rubrique = RubriqueLigne(texte(DetailArticle2, i));
        l.description = texte(ListDesc, i);
        l.acheteur = texte(ListAcheteur, i);
        l.date = texte(LstDate, i);
        l.acompte = l.description == kAcompte;
        v.lignes << l;
    }
    return v;
}

void Caisse::factureImprimee(const QDate& jour) { DateDerniereImpression->setText(jour.toString(QStringLiteral("dd.MM.yyyy"))); }
