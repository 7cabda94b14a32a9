// The till hands its sale to the invoice data file as numbers: a price typed with more
// decimals than the line shows reaches the file as typed, not as the line's text read back.
#include <QFile>
#include <QListWidget>

#include "FactureFixture.h"
#include "invoicing/FichierPrint.h"
#include "core/CaisseFormat.h"
#include "core/Globals.h"
#include "till/Caisse.h"

namespace {

using VenteTest = FactureFixture;

TEST_F(VenteTest, ATypedLineReachesTheDataFileAsItsNumbers)
{
    Caisse c;
    ASSERT_TRUE(c.AjouteLigne(3, "Cire", 10.125, 0, 30.4, {}, "Entretien", 1));
    const Vente v = c.vente();
    ASSERT_EQ(v.lignes.size(), 1);
    EXPECT_EQ(v.lignes[0].prix, 10.125);
    EXPECT_EQ(v.lignes[0].quantite, 3);
    EXPECT_EQ(v.lignes[0].total, 30.4);

    ASSERT_EQ(EcritFichierPrint(c, 0, 0), 0);
    QFile f(local(kFichierPrint));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList champs = QString::fromLatin1(f.readAll().split('\n').value(1)).split(u';');
    // Quantity times the price typed; the line's text holds the price to two decimals only.
    EXPECT_EQ(champs.value(27), CaisseFormat::fmt(3 * 10.125, "#0.00"));
    EXPECT_NE(champs.value(27), CaisseFormat::fmt(3 * Caisse::PrixLigne(c.DetailArticle->item(0)->text()), "#0.00"));
    EXPECT_EQ(champs.value(29), "30.40");
}

}  // namespace
