/*
 * Test fixture for invoice printing, built on the shop fixture. It writes facture.ini sections key
 * by key, assembles semicolon-separated data lines of the print file from head positions and
 * fixed-size groups, and stores them with a names line as the document to print. It can also fill
 * a till's parallel detail lists the way the till does. The last helper finds printed text on a
 * page without stopping the test when it is absent.
 */
#include "FactureFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "core/DocumentPoste.h"
#include "core/Globals.h"
#include "invoicing/FichierPrint.h"
#include "platform/IniFile.h"
#include "till/Caisse.h"

void FactureFixture::SetUp()
{
    // No setup of its own; the shop fixture prepares everything.
    ShopFixture::SetUp();
}

void FactureFixture::layout(const QMap<QString, QString>& keys, const QString& section)
{
    // Each key is written separately, so keys already in the section that are not in the map stay
    // as they are.
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
        IniFile::writeProfileString(QStringLiteral("facture.ini"), section, it.key(), it.value());
}

QString FactureFixture::donnees(const QMap<int, QString>& tete, const QList<QStringList>& ventes,
                                const QList<QStringList>& acomptes)
{
    QStringList f;
    // Head positions start at 1; a position absent from the map gives an empty field, so a sparse
    // map still produces all kChampsEntete fields in order.
    for (int i = 1; i <= kChampsEntete; ++i)
        f << tete.value(i);
    // Always appends exactly n groups of kChampsGroupe fields, padding with empty text. With two
    // given sales, every later sale group is empty, so the field count does not depend on the
    // input.
    auto groupes = [&f](const QList<QStringList>& g, int n) {
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < kChampsGroupe; ++k)
                f << (i < g.size() ? g.at(i).value(k) : QString());
    };
    groupes(ventes, kGroupesVente);
    // Fixed values between the sale and deposit groups, in the two slots the written file names
    // Total and TVA.
    f << QStringLiteral("150.00") << QStringLiteral("7.70");
    groupes(acomptes, kGroupesAcompte);
    // The trailing separator matches the written file, whose lines also end in ";".
    return f.join(QLatin1Char(';')) + QLatin1Char(';');
}

QMap<int, QString> FactureFixture::tete(const QString& montant, const QString& francs, const QString& centimes)
{
    // Amount to pay sits at 17 and 19, with francs and centimes at 21 and 22; positions 7, 8, 11
    // and 13 to 15 stay empty.
    return {{1, "12.12.2026"}, {2, "000123"}, {3, "Monsieur"},  {4, "Muster"},  {5, "Hans"},
            {6, "Rue du Lac 4"}, {9, "1950"}, {10, "Sion"},      {12, "Facture du 12.12.2026"},
            {16, "000000"},     {17, montant}, {18, "0.00"},     {19, montant},    {20, "0"},
            {21, francs},       {22, centimes}, {23, "0"}};
}

void FactureFixture::ecritPrint(const QStringList& lignesDonnees)
{
    // The names line carries only the first two names; readers of the document locate data by
    // position.
    FactureAImprimer() = QStringList{QStringLiteral("DateFacture;NumAbonne;")} + lignesDonnees;
}

void FactureFixture::ajouteLigne(Caisse& c, double quantite, const QString& rubrique, double prix, double rabais,
                                 double total, const QString& desc, const QString& acheteur, const QString& date)
{
    // The detail list is indexed in parallel with DetailArticle2, ListDesc, ListAcheteur and
    // LstDate, so every one gets one entry per call. The numbers stored here end with the rebate
    // amount, for example 2 × 50 with a total of 90 gives 10.
    c.DetailArticle->addItem(Caisse::LigneDetail(quantite, rubrique, prix, rabais, total, 20));
    c.DetailArticle->item(c.DetailArticle->count() - 1)
        ->setData(Caisse::kNombresLigne, QVariantList{quantite, prix, rabais, total, quantite * prix - total});
    c.DetailArticle2->addItem(Caisse::LigneDetail(quantite, rubrique, prix, rabais, total, 50));
    c.ListDesc->addItem(desc);
    c.ListAcheteur->addItem(acheteur);
    c.LstDate->addItem(date);
}

const PrintedText& FactureFixture::texte(const PrintedPage& page, const QString& t)
{
    // A static empty value so callers can keep reading fields after the failed expectation instead
    // of dereferencing null.
    static const PrintedText vide;
    const PrintedText* p = page.find(t);
    EXPECT_TRUE(p) << "not printed: " << t.toStdString() << "\nprinted: " << page.textList().join(" | ").toStdString();
    return p ? *p : vide;
}
