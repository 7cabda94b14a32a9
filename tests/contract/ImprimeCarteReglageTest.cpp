// The binding-setting cards of a contract: one card per line with a sheet, on the
// workshop's printer, with the shop block of the settings.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ContractFixture.h"
#include "contract/ImprimeCarteReglage.h"
#include "data/tables/ContractTables.h"
#include "data/tables/SheetTables.h"
#include "platform/Printer.h"
#include "core/FCT.h"
#include "core/Globals.h"

using namespace DetaiLocGrid;

class ImprimeCarteReglageTest : public ContractFixture {
protected:
    Zaririon& contrat()
    {
        Zaririon& w = openNew();
        w.Text1->setText("Muster");
        w.text2->setEditText("Hans");
        w.Label18->setText("125.50");
        glb().GlbImprimanteFicheMontage = "Velmora Atelier,winspool,Ne02:";
        return w;
    }
    void fiche(double cle, const QVariantMap& champs)
    {
        QVariantMap f = champs;
        f.insert(FicheMontageF::DateFiche, cle);
        seedRow(FicheMontageF::Table, f);
    }
    const QList<PrintedDocument>& imprime()
    {
        printed().clear();
        ImprimeCarteReglage(win());
        return printed().documents();
    }
};

TEST_F(ImprimeCarteReglageTest, SansFicheRienNEstImprime)
{
    contrat();
    fillLine(0, "100", "10.00");
    setCell(0, DateFiche, "46368.5");  // a key whose sheet is gone
    fillLine(1, "101", "10.00");
    EXPECT_TRUE(imprime().isEmpty());
}

// A card as the workshop reads it, reviewed once by eye; the second line's sheet comes
// next as its own print job, and the line between them has no sheet.
TEST_F(ImprimeCarteReglageTest, UneCarteParLigneAvecFiche)
{
    contrat();
    setSetting("FICHEMONTAGE", "RaisonSociale", "Alpina Sports");
    setSetting("FICHEMONTAGE", "Adresse1", "Rue du Village 3");
    setSetting("FICHEMONTAGE", "Adresse3", "1936 Verbier");
    fiche(46368.25, {{"Prenom", "Léa"}, {"Poids", 60.4}, {"Chaussures", "305"}, {"niveau", 1},
                     {"DateLivraison", QDate(2026, 12, 13)}, {"ImpressionReste", 1}});
    fiche(46368.5, {{"Prenom", "Tom"}, {"niveau", 5}, {"ImpressionReste", 0}});
    fillLine(0, "S100", "10.00");
    setCell(0, DateFiche, "46368.25");
    fillLine(1, "S101", "10.00");
    fillLine(2, "S102", "10.00");
    setCell(2, DateFiche, "46368.5");

    const QList<PrintedDocument>& docs = imprime();
    ASSERT_EQ(docs.size(), 2);
    EXPECT_EQ(docs[0].printer, "Velmora Atelier");
    EXPECT_TRUE(docs[0].ended);
    ASSERT_EQ(docs[0].pages.size(), 1);
    const PrintedPage& p = docs[0].pages[0];
    EXPECT_EQ(p.textList(),
              QStringList({"Fiche zaririon", "Muster Hans", "Prenom ", "Léa", "Art. n°", "S100", "Chaussures", "305",
                           "Poids (Kg)", "60", "Niveau", "Moyen", "Le matériel peut être retiré contre",
                           "présentation de cette carte, dès le :", "Dimanche",
                           "13.12.2026", "MONTANT A PAYER", " ", "FR.", "125.50", QString(37, '_'), "Alpina Sports",
                           "Rue du Village 3", "1936 Verbier"}));
    EXPECT_EQ(p.find("Fiche zaririon")->font.name, "16 cpi");
    EXPECT_EQ(p.find("Léa")->font.name, "8 cpi");
    // The level stands beside the weight, in the column of "Le matériel peut".
    const double colonne = PrinterRecorder::textWidth("Le matériel peut", p.find("Niveau")->font);
    EXPECT_EQ(p.find("Niveau")->y, p.find("Poids (Kg)")->y);
    EXPECT_EQ(p.find("Moyen")->y, p.find("60")->y);
    EXPECT_EQ(p.find("Moyen")->x, colonne);
    // The amount ends where "présentation de cette carte, dès le " ends, on the line of "FR.".
    const double droite = std::round(PrinterRecorder::textWidth("présentation de cette carte, dès le ",
                                                                p.find("Fiche zaririon")->font));
    const PrintedText* montant = p.find("125.50");
    EXPECT_EQ(montant->y, p.find("FR.")->y);
    EXPECT_EQ(montant->x, std::round(droite - PrinterRecorder::textWidth("125.50", montant->font)));
    EXPECT_EQ(p.find("Alpina Sports")->font.size, 10);
    EXPECT_EQ(p.find("Rue du Village 3")->font.size, 8);
    ASSERT_FALSE(p.raws.isEmpty());
    EXPECT_EQ(p.raws.last().text, "f");
    EXPECT_EQ(p.raws.last().font, "control");

    // Null weight and sole print 0, a level of 5 "Avancé", no date today's, flag 0 no amount.
    const QStringList t = docs[1].pages[0].textList();
    EXPECT_EQ(t.mid(1, 11), QStringList({"Muster Hans", "Prenom ", "Tom", "Art. n°", "S102", "Chaussures", "0",
                                         "Poids (Kg)", "0", "Niveau", "Avancé"}));
    EXPECT_TRUE(t.contains("12.12.2026"));
    EXPECT_FALSE(t.contains("MONTANT A PAYER"));
    EXPECT_FALSE(t.contains("125.50"));
}

TEST_F(ImprimeCarteReglageTest, PoidsArrondiCommeSurLeContrat)
{
    // Halves go up, as on the printed contract: 72.5 kg is 73 on both.
    const std::pair<double, const char*> cas[] = {{72.5, "73"}, {72.4, "72"}, {71.5, "72"}, {0.5, "1"}, {60, "60"}};
    contrat();
    for (int i = 0; i < 5; ++i) {
        const double cle = 46368.25 + i;
        fiche(cle, {{"Prenom", "Léa"}, {"Poids", cas[i].first}});
        fillLine(i, "S10" + QString::number(i), "10.00");
        setCell(i, DateFiche, QString::number(cle, 'f', 2));
    }
    const QList<PrintedDocument>& docs = imprime();
    ASSERT_EQ(docs.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const QStringList t = docs[i].pages[0].textList();
        EXPECT_EQ(t.at(t.indexOf("Poids (Kg)") + 1), cas[i].second) << cas[i].first;
    }
}

TEST_F(ImprimeCarteReglageTest, SansBlocMagasinNiMontant)
{
    contrat();
    fiche(46368.25, {{"Prenom", "Léa"}, {"ImpressionReste", -1}});
    fillLine(0, "S100", "10.00");
    setCell(0, DateFiche, "46368.25");
    const QList<PrintedDocument>& docs = imprime();
    ASSERT_EQ(docs.size(), 1);
    const QStringList t = docs[0].pages[0].textList();
    // A Yes/No flag stored as -1 asks for the amount like 1 does.
    EXPECT_TRUE(t.contains("MONTANT A PAYER"));
    // No FICHEMONTAGE section: the underline ends the card's texts.
    EXPECT_EQ(t.last(), QString(37, '_'));
    EXPECT_EQ(docs[0].pages[0].raws.last().text, "f");
}
