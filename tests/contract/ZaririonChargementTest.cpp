// Loading a stored contract into the contract window: header, client record, credit mark,
// open flag, lists, lines with their marks and colours, and the entry line.
#include "ContractFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <sqlite3.h>

#include "data/Recordset.h"
#include "data/SqliteAccess.h"
#include "data/tables/ContractTables.h"
#include "data/tables/PartyTables.h"
#include "data/tables/SheetTables.h"
#include "data/tables/TillTables.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

namespace {

// Collects each entry's text in index order, so a whole combo list can be compared with one
// QStringList; an empty combo gives an empty list.
QStringList items(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

}  // namespace

class ZaririonChargementTest : public ContractFixture {
protected:
    // The date part of defaultNow(), used to build the seeded periods and the expected dates.
    QDate today() const { return defaultNow().date(); }
    // Formats a date the way the window's date fields and grid cells show it, e.g. 10 January 2027
    // becomes "10.01.2027".
    static QString jour(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }
    // Sets only the key, surname and first name of an employee row; the window builds its ski-man
    // and seller lists from these.
    void seedEmploye(int cle, const QString& nom, const QString& prenom)
    {
        seedRow(EmployeF::Table, {{EmployeF::Cle, cle}, {EmployeF::Nom, nom}, {EmployeF::Prenom, prenom}});
    }
};

// ---------------------------------------------------------------- header

TEST_F(ZaririonChargementTest, HeaderAmountsPeriodAndCaption)
{
    // The two payment types are seeded so that Combo5 has a list; the contract's stored
    // "Facturation" is one of its entries.
    glb().GlbOptionCaisse = 1;
    seedRow(TypePaiementF::Table, {{TypePaiementF::TypePaiement, "Facturation"}});
    seedRow(TypePaiementF::Table, {{TypePaiementF::TypePaiement, "Comptant"}});
    // The key is given explicitly, and the ASSERT checks that the seed kept it, so the label and
    // title below can name 1234. The -1 values are the Yes of Yes/No fields.
    const int32_t cle = seedContract({{ZaririonF::Cle, 1234},
                                      {ZaririonF::Nom, "Muller"},
                                      {ZaririonF::Hotel, "Beau-Site"},
                                      {ZaririonF::Encaissement, 12.5},
                                      {ZaririonF::DateD, today()},
                                      {ZaririonF::DateF, today()},
                                      {ZaririonF::TypeLoc, -1},
                                      {ZaririonF::MontantNull, -1},
                                      {ZaririonF::PasArchiver, -1},
                                      {ZaririonF::Assurance, 8},
                                      {ZaririonF::TypePaiement, "Facturation"},
                                      {ZaririonF::Rabais, 10},
                                      {ZaririonF::Commentaire, "Casque"},
                                      {ZaririonF::Poids1, 72.5}});
    ASSERT_EQ(cle, 1234);
    Zaririon& w = openExisting(cle);

    // The number label carries a leading space before the key.
    EXPECT_EQ(w.LabelNumFiche->text(), " 1234");
    // The title names the window and the contract, then the save key.
    EXPECT_EQ(w.windowTitle(), "Zaririon saison n° 1234 - Muller F9 Enregistrer et imprimer");
    EXPECT_EQ(w.LabelTitre->text(), "Titre");
    // The stored Encaissement of 12.5 shows with two decimals in both Text14 and Text19.
    EXPECT_EQ(w.Text14->text(), "12.50");
    EXPECT_EQ(w.Text19->text(), "12.50");
    EXPECT_EQ(w.Text18->text(), "0.00");  // no deposit stored
    // The period counts both ends: DateD and DateF are both today, so the day count is 1, not 0.
    EXPECT_EQ(w.Label9->text(), "1");
    EXPECT_EQ(w.MaskedEditDateD->Text(), jour(today()));
    EXPECT_EQ(w.Text11->text(), "8");
    EXPECT_EQ(w.Combo5->currentText(), "Facturation");
    EXPECT_EQ(w.Text13->text(), "10");
    EXPECT_EQ(w.Text12->text(), "0");
    EXPECT_EQ(w.Text15->toPlainText(), "Casque");
    EXPECT_EQ(w.Poids[0]->text(), "72.5");
    EXPECT_EQ(w.Semelle[0]->text(), "0");
    EXPECT_EQ(w.Text9->text(), "Beau-Site");
    EXPECT_EQ(w.Text1->text(), "Muller");
    // With no client number seeded, the field shows "Rien"; a stored 0 shows "0" instead (see
    // ClientNumberWithoutRecord).
    EXPECT_EQ(w.TextNumClient->text(), "Rien");
    // No employee is seeded, so the current text is the "(Aucun)" form of key 0, and GlbCleEmploye
    // stays 0.
    EXPECT_EQ(w.ComboEmploye->currentText(), "(Aucun) / 0 ");
    // TypeLoc -1 leaves CheckTypeLoc unchecked, and MontantNull and PasArchiver at -1 check their
    // boxes.
    EXPECT_FALSE(w.CheckTypeLoc->isChecked());  // season contract
    EXPECT_TRUE(w.CheckLocMN->isChecked());
    EXPECT_TRUE(w.CheckPasArchiver->isChecked());
    EXPECT_FALSE(w.CheckRezudaz->isChecked());
    // isVisibleTo(&w) judges the label's visibility relative to the window itself. With no
    // PretClient row, the credit mark stays hidden.
    EXPECT_FALSE(w.LabelCredit->isVisibleTo(&w));
    EXPECT_EQ(glb().GlbCleEmploye, 0);
}

// Rates and discounts with decimals and a payment type the list no longer offers come back
// as stored, so the next save does not change them.
TEST_F(ZaririonChargementTest, StoredRatesAndPaymentTypeComeBackWhole)
{
    // Only "Comptant" is seeded, so the stored "Twint" is absent from the list, yet it still comes
    // back as the current text.
    glb().GlbOptionCaisse = 1;
    seedRow(TypePaiementF::Table, {{TypePaiementF::TypePaiement, "Comptant"}});
    const int32_t cle = seedContract({{ZaririonF::Nom, "Muller"},
                                      {ZaririonF::DateD, today()},
                                      {ZaririonF::DateF, today()},
                                      {ZaririonF::Assurance, 7.5},
                                      {ZaririonF::Rabais, 12.5},
                                      {ZaririonF::TypePaiement, "Twint"}});
    Zaririon& w = openExisting(cle);
    // 7.5 and 12.5 keep their decimal and are not cut down to whole numbers.
    EXPECT_EQ(w.Text11->text(), "7.5");
    EXPECT_EQ(w.Text13->text(), "12.5");
    EXPECT_EQ(w.Combo5->currentText(), "Twint");
}

// JoursPeriode is static and counts the days from the first date to the last inclusive. For
// example, 10 to 12 January gives 3, the same day gives 1, and an end before the start (even in
// the previous year) gives 0. An unfilled mask "__.__.____" also gives 0 rather than failing.
TEST_F(ZaririonChargementTest, DaysOfThePeriod)
{
    const struct {
        const char* debut;
        const char* fin;
        const char* jours;
    } cases[] = {
        {"10.01.2027", "12.01.2027", "3"},
        {"10.01.2027", "10.01.2027", "1"},
        {"10.01.2027", "09.01.2027", "0"},
        {"10.01.2027", "01.12.2026", "0"},
        {"__.__.____", "10.01.2027", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zaririon::JoursPeriode(c.debut, c.fin), c.jours) << c.debut << " " << c.fin;
}

// The stored last day is one day before the first, so the day count shows 0, while TypeLoc 0
// checks the day-contract box.
TEST_F(ZaririonChargementTest, DepositAndDayCountOfAContractEndingBeforeItStarts)
{
    const int32_t cle = seedContract({{ZaririonF::Depot, 20},
                                      {ZaririonF::DateD, today()},
                                      {ZaririonF::DateF, today().addDays(-1)},
                                      {ZaririonF::TypeLoc, 0}});
    Zaririon& w = openExisting(cle);
    // A stored deposit of 20 shows as "20.00".
    EXPECT_EQ(w.Text18->text(), "20.00");
    EXPECT_EQ(w.Label9->text(), "0");
    EXPECT_TRUE(w.CheckTypeLoc->isChecked());  // day contract
    // Edit mode keeps the stored last day.
    EXPECT_EQ(w.MaskedEditDateF->Text(), jour(today().addDays(-1)));
}

// No row with key 999 exists, so the number label stays empty and CleFicheOuverte() is 0: the
// window holds no contract.
TEST_F(ZaririonChargementTest, UnknownKeyLeavesTheDefaults)
{
    Zaririon& w = openExisting(999);
    EXPECT_EQ(w.LabelNumFiche->text(), "");
    EXPECT_EQ(w.CleFicheOuverte(), 0);
}

// ---------------------------------------------------------------- client record and credit mark

TEST_F(ZaririonChargementTest, ClientRecordDecidesAddressContractKeepsCardCountryAndFamily)
{
    // Client record 7 and the contract disagree on purpose. Address, first name, discount and
    // turnover are taken from the record, with 1234.5 shown as "1234.50". Country, first name of
    // the family member and card number stay as the contract stored them.
    seedRow(ClientF::Table,
           {{ClientF::Cle, 7},
            {ClientF::Nom, "Rossier"},
            {ClientF::Prenom, "Anne"},
            {ClientF::Adresse, "Rue Neuve 3"},
            {ClientF::Pays, "France"},
            {ClientF::NumCarteCredit, "5500000000000004"},
            {ClientF::Prenom1, "Luc"},
            {ClientF::Rabais, 5},
            {ClientF::CAClient, 1234.5}});
    const int32_t cle = seedContract({{ZaririonF::Nom, "Rossier"},
                                      {ZaririonF::Adresse, "Ancienne rue 1"},
                                      {ZaririonF::NumClient, 7},
                                      {ZaririonF::Pays, "Suisse"},
                                      {ZaririonF::NumCarteCredit, "4111 1111 1111 1234"},
                                      {ZaririonF::Prenom1, "Marc"}});
    Zaririon& w = openExisting(cle);
    EXPECT_EQ(w.TextNumClient->text(), "7");
    EXPECT_EQ(w.Text3->text(), "Rue Neuve 3");
    EXPECT_EQ(w.text2->currentText(), "Anne");
    EXPECT_EQ(w.TextRabais->text(), "5");
    EXPECT_EQ(w.TextCAClient->text(), "1234.50");
    EXPECT_EQ(w.Combo1->currentText(), "Suisse");
    EXPECT_EQ(w.PrenomInfo[0]->text(), "Marc");
    // The contract's own card number is shown masked down to its last four digits.
    EXPECT_EQ(w.TextCarteCredit->text(), "**** **** **** 1234");
}

// A stored 0 and a number with no client record both show "0". In the second case the address "B"
// comes from the contract, since there is no record to take it from.
TEST_F(ZaririonChargementTest, ClientNumberWithoutRecord)
{
    const int32_t zero = seedContract({{ZaririonF::NumClient, 0}, {ZaririonF::Adresse, "A"}});
    const int32_t gone = seedContract({{ZaririonF::NumClient, 42}, {ZaririonF::Adresse, "B"}});
    EXPECT_EQ(openExisting(zero).TextNumClient->text(), "0");
    Zaririon& w = openExisting(gone);
    EXPECT_EQ(w.TextNumClient->text(), "0");
    EXPECT_EQ(w.Text3->text(), "B");
}

// Each row of the table is one credit sheet checked against a contract named "ABC". The mark needs
// an active sheet (Actif -1) that is not written off (PerteDeb 0), whose name starts with the
// window's name, and whose total and deposits differ by more than one cent in either direction.
// The sheet's "Jean-Marc" against the contract's "Jean" does not stop the mark in the true cases.
TEST_F(ZaririonChargementTest, CreditMarkForAnOpenSheetOfTheClient)
{
    const struct {
        const char* nom;
        double total;
        double acompte;
        int actif;
        int perte;
        bool marque;
    } cases[] = {
        {"ABCD", 50, 0, -1, 0, true},      // the window's name is a prefix
        {"ABC", 10, 50, -1, 0, true},      // open either way
        {"ABC", 10.01, 10, -1, 0, false},  // exactly one cent
        {"ABC", 50, 0, 0, 0, false},       // settled
        {"ABC", 50, 0, -1, -1, false},     // written off
        {"XABC", 50, 0, -1, 0, false},
    };
    for (const auto& c : cases) {
        // The credit database is a separate connection. Its sheets are deleted on each pass, so
        // every case sees exactly one sheet.
        auto credit = db(DbKind::Credit);
        credit->exec(QStringLiteral("DELETE FROM PretClient"));
        seedRow(PretClientF::Table,
               {{PretClientF::Nom, c.nom},
                {PretClientF::Prenom, "Jean-Marc"},
                {PretClientF::TotalFrs, c.total},
                {PretClientF::TotalAcompte, c.acompte},
                {PretClientF::Actif, c.actif},
                {PretClientF::PerteDeb, c.perte}},
                DbKind::Credit);
        const int32_t cle = seedContract({{ZaririonF::Nom, "ABC"}, {ZaririonF::Prenom, "Jean"}});
        Zaririon& w = openExisting(cle);
        EXPECT_EQ(w.LabelCredit->isVisibleTo(&w), c.marque) << c.nom << " " << c.total << " " << c.acompte;
        // The window is closed on each pass so the next openExisting loads a fresh window for the
        // new contract.
        closeWindow();
    }
}

// ---------------------------------------------------------------- open flag

TEST_F(ZaririonChargementTest, OpenFlagOfTheLiveList)
{
    // A free contract opens without a message, is marked -1 in storage, and is reported as held by
    // CleFicheOuverte().
    const int32_t libre = seedContract({{ZaririonF::Nom, "Libre"}, {ZaririonF::FicheOuverte, 0}});
    Zaririon& w = openExisting(libre);
    EXPECT_TRUE(dlg().msgBoxTexts().isEmpty());
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, libre, ZaririonF::FicheOuverte).toInt(), -1);
    EXPECT_EQ(w.CleFicheOuverte(), libre);
    // Creating a missing article from the window changes the opening mode; the close
    // releases the contract all the same.
    glb().GlbModeOuverture = 10;
    // The mark is cleared on close even though GlbModeOuverture was changed to 10 while the window
    // was open.
    closeWindow();
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, libre, ZaririonF::FicheOuverte).toInt(), 0);
    // Put back to 40 before the second contract is opened.
    glb().GlbModeOuverture = 40;

    // Already open elsewhere: a warning, then the whole contract all the same.
    const int32_t ouverte = seedContract({{ZaririonF::Nom, "Ouverte"}, {ZaririonF::FicheOuverte, -1}});
    seedLine(ouverte, {{DetaiLocF::Article, "S100"}, {DetaiLocF::Montant, 30}});
    dlg().expectMsgBox(vbOK, TexteNumero(576));
    Zaririon& w2 = openExisting(ouverte);
    EXPECT_EQ(dlg().prompts().last().flags & vbCritical, vbCritical);
    EXPECT_EQ(w2.Text1->text(), "Ouverte");
    EXPECT_EQ(cell(0, DetaiLocGrid::Article), "S100");
    EXPECT_EQ(w2.CleFicheOuverte(), ouverte);
    // A mark that no window's hold stands for (left by an earlier version of the program):
    // nothing tells its window has gone, so it warned; this window's close clears it.
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, ouverte, ZaririonF::FicheOuverte).toInt(), -1);
    closeWindow();
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, ouverte, ZaririonF::FicheOuverte).toInt(), 0);
}

// The archive contract is seeded with both a free mark (0) and a held mark (-1), under keys 500
// and 501 and line keys 900 and 901. The contract is opened with 50 as openExisting's third
// argument.
TEST_F(ZaririonChargementTest, ArchiveListReadsTheArchiveAndWritesNothing)
{
    for (int stored : {0, -1}) {
        // Archived rows keep the keys they had in the live database.
        const int32_t cle = 500 - stored;
        seedContract({{ZaririonF::Cle, cle}, {ZaririonF::Nom, "Archive"}, {ZaririonF::FicheOuverte, stored}},
                     DbKind::Archive);
        seedLine(cle, {{DetaiLocF::CleDetailLoc, 900 - stored}, {DetaiLocF::Article, "A7"}, {DetaiLocF::Montant, 12}},
                 DbKind::Archive);
        auto archive = db(DbKind::Archive);
        // The files count every row the connection wrote; the server's road has its
        // record of the flag alone, read back below.
        const bool fichiers = !archive->onServer();
        // sqlite3_total_changes counts every row written on that connection since it opened. An
        // equal count before and after shows that the load and the close wrote nothing. For a
        // server connection, only the mark read back below is checked.
        const int changes = fichiers ? sqlite3_total_changes(SqliteAccess::handle(*archive)) : 0;
        Zaririon& w = openExisting(cle, 0, 50);
        EXPECT_EQ(w.Text1->text(), "Archive");
        EXPECT_EQ(cell(0, DetaiLocGrid::Article), "A7");
        // The archive contract is never held by the window, whatever mark it carries.
        EXPECT_EQ(w.CleFicheOuverte(), 0);
        closeWindow();
        EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, cle, ZaririonF::FicheOuverte, DbKind::Archive).toInt(),
                  stored);
        if (fichiers) {
            EXPECT_EQ(sqlite3_total_changes(SqliteAccess::handle(*archive)), changes);
        }
    }
    // Even the archive row marked -1 brings no "already open" warning.
    EXPECT_TRUE(dlg().msgBoxTexts().isEmpty());
}

// ---------------------------------------------------------------- lists

TEST_F(ZaririonChargementTest, SkiMenListsAndTheContractsSkiMan)
{
    // Employee 5 is seeded as the contract's ski man; employee 6 has an empty first name, which
    // leaves a double space in its entry.
    seedEmploye(5, "N", "P");
    seedEmploye(6, "Sans", "");
    const int32_t cle = seedContract({{ZaririonF::Employe, 5}});
    Zaririon& w = openExisting(cle);
    // Each entry is surname, first name, then a backslash and the key, after the "(Aucun)" entry
    // for key 0. The seller list holds the names alone.
    EXPECT_EQ(items(w.ComboEmploye), QStringList({"(Aucun) \\0", "N P \\5", "Sans  \\6"}));
    EXPECT_EQ(items(w.ComboVendeur), QStringList({"N P", "Sans "}));
    // The selected entry shows a different form from the list items. ExtraitNumero still reads the
    // key 5 from its end, and GlbCleEmploye takes that key.
    EXPECT_EQ(w.ComboEmploye->currentText(), "P   N \\5");
    EXPECT_EQ(ExtraitNumero(w.ComboEmploye->currentText()), 5);
    EXPECT_EQ(glb().GlbCleEmploye, 5);
}

// Combo2, Combo3 and Combo4 are filled in the same order, so index i in each refers to the same
// category. The two number lists carry a leading space before each value.
TEST_F(ZaririonChargementTest, CategoryListsStayAligned)
{
    seedCategorie("Enfant", 10, 0);
    seedCategorie("Club", 0, 2.5);
    Zaririon& w = openNew();
    EXPECT_EQ(items(w.Combo2), QStringList({"Enfant", "Club"}));
    EXPECT_EQ(items(w.Combo3), QStringList({" 10", " 0"}));
    EXPECT_EQ(items(w.Combo4), QStringList({" 0", " 2.5"}));
}

TEST_F(ZaririonChargementTest, PickListFiles)
{
    // In pays.dat a comma splits a line into several countries unless the line is quoted; the
    // quotes are dropped and the list comes out sorted. prenom.dat keeps its file order.
    writeFile(glb().GlbEmplacementProgramme + "\\pays.dat", {"Suisse", "Allemagne, Autriche", "\"Congo, Rép.\""});
    writeFile(glb().GlbEmplacementProgramme + "\\prenom.dat", {"Zoé", "Anne"});
    const int32_t cle = seedContract({{ZaririonF::Prenom, "Jean"}, {ZaririonF::Pays, "Italie"}});
    Zaririon& w = openExisting(cle);
    EXPECT_EQ(items(w.Combo1), QStringList({"Allemagne", "Autriche", "Congo, Rép.", "Suisse"}));
    EXPECT_EQ(items(w.text2), QStringList({"Zoé", "Anne"}));
    // The lists filled around the load leave the contract's own texts in the fields.
    EXPECT_EQ(w.text2->currentText(), "Jean");
    EXPECT_EQ(w.Combo1->currentText(), "Italie");
}

// Three payment types are seeded with their fee percentages, out of name order.
TEST_F(ZaririonChargementTest, PaymentTypesOfTheTill)
{
    seedRow(TypePaiementF::Table, {{TypePaiementF::TypePaiement, "Visa"}, {TypePaiementF::Pourcent, 3.5}});
    seedRow(TypePaiementF::Table, {{TypePaiementF::TypePaiement, "Cash"}, {TypePaiementF::Pourcent, 0}});
    seedRow(TypePaiementF::Table, {{TypePaiementF::TypePaiement, "Maestro"}, {TypePaiementF::Pourcent, 1}});
    Zaririon& w = openNew();

    const struct {
        int defaut;
        QString choisi;
        bool message;
    } cases[] = {{1, "Maestro", false}, {5, "", true}};
    for (const auto& c : cases) {
        // Both combos are cleared so each ChargeTypesPaiement call is judged on its own list.
        w.Combo5->clear();
        w.ComboFraisCaisse->clear();
        // The lists are sorted by name, with fees aligned to them. A default of 1 selects
        // "Maestro", index 1 of Cash, Maestro, Visa. A default of 5 points past the three entries,
        // so text 552 is shown and nothing is selected.
        glb().GlbNumTypePaiement = int16_t(c.defaut);
        if (c.message)
            dlg().expectMsgBox(vbOK, TexteNumero(552));
        w.ChargeTypesPaiement();
        EXPECT_EQ(items(w.Combo5), QStringList({"Cash", "Maestro", "Visa"}));
        EXPECT_EQ(items(w.ComboFraisCaisse), QStringList({"0", "1", "3.5"}));
        EXPECT_EQ(w.Combo5->currentText(), c.choisi);
    }
}

// ---------------------------------------------------------------- lines

TEST_F(ZaririonChargementTest, LineColumnsMarksAndColours)
{
    // Three stored lines plus the empty entry line make four grid rows.
    glb().GlbListeDetailLoc = 1;
    const QDate d = today();
    const int32_t cle = seedContract({{ZaririonF::DateD, d}, {ZaririonF::DateF, d.addDays(3)}});
    // The yes/no columns do not all read the stored value the same way. Rendu and Test show "oui"
    // for -1. Loc and Baton show "oui" for 0. Assurance and Vendu show "non" for -1.
    const int32_t l1 = seedLine(cle, {{DetaiLocF::Rendu, -1},
                                      {DetaiLocF::Loc, 0},
                                      {DetaiLocF::Du, d},
                                      {DetaiLocF::Au, d.addDays(3)},
                                      {DetaiLocF::Article, "S100"},
                                      {DetaiLocF::Loueur, "Luc"},
                                      {DetaiLocF::Assurance, -1},
                                      {DetaiLocF::Baton, 0},
                                      {DetaiLocF::Vendu, -1},
                                      {DetaiLocF::MarquesMod, "Rossignol"},
                                      {DetaiLocF::Cat, "A"},
                                      {DetaiLocF::NbreJours, 4},
                                      {DetaiLocF::Montant, 40.5},
                                      {DetaiLocF::Test, -1},
                                      {DetaiLocF::CatAss, "X"},
                                      {DetaiLocF::MontantCatAss, 4},
                                      {DetaiLocF::DateFiche, 37636.3958333333},
                                      {DetaiLocF::DateFicheCours, 37636.5}});
    // B200 has only a DateFiche, so its article cell turns blue. C300 has neither date, so it
    // stays uncoloured, its empty MontantCatAss shows as "", and its DateFiche shows as "0".
    seedLine(cle, {{DetaiLocF::Article, "B200"}, {DetaiLocF::DateFiche, 37000.25}});
    seedLine(cle, {{DetaiLocF::Article, "C300"}});
    openExisting(cle);

    ASSERT_EQ(gridRows(), 4);
    using namespace DetaiLocGrid;
    const QStringList r0 = gridRow(0);
    EXPECT_EQ(r0[Rendu], oui());
    EXPECT_EQ(r0[Loc], oui());
    EXPECT_EQ(r0[Du], jour(d));
    EXPECT_EQ(r0[Au], jour(d.addDays(3)));
    EXPECT_EQ(r0[Loueur], "Luc");
    EXPECT_EQ(r0[Assurance], non());
    EXPECT_EQ(r0[Baton], oui());
    EXPECT_EQ(r0[Vendu], non());
    EXPECT_EQ(r0[MarquesMod], "Rossignol");
    EXPECT_EQ(r0[NbreJours], "4");
    EXPECT_EQ(r0[NbreJoursAvant], "0");
    EXPECT_EQ(r0[Montant], "40.50");
    EXPECT_EQ(r0[MontantAssurance], "0.00");  // no insurance on the line
    EXPECT_EQ(r0[CleDetailLoc], QString::number(l1));
    EXPECT_EQ(r0[DetaiLocGrid::Test], oui());
    EXPECT_EQ(r0[CatAss], "X");
    EXPECT_EQ(r0[MontantCatAss], "4.00");
    // The DateFiche and DateFicheCours values come back as full-precision numbers, not as
    // formatted dates.
    EXPECT_EQ(r0[DateFiche], "37636.3958333333");
    EXPECT_EQ(r0[DateFicheCours], "37636.5");
    EXPECT_EQ(r0[MontantLocVente], "0.00");
    EXPECT_EQ(gridRow(2)[MontantCatAss], "");
    EXPECT_EQ(gridRow(2)[DateFiche], "0");

    FlexGrid& g = *win().Grid1;
    // Row 0 has both dates, and the course sheet's red takes precedence over the blue.
    EXPECT_EQ(g.CellColor(0, Article), QColor(255, 180, 180));  // the course sheet wins
    EXPECT_EQ(g.CellColor(1, Article), QColor(180, 180, 255));
    EXPECT_FALSE(g.CellColor(2, Article).isValid());
}

// Column 4 holds the article. Setting 1 keeps the seed order, 2 sorts by first day, and 3 sorts by
// last day. Setting 0 and the unknown 9 both give 3, 2, 1.
TEST_F(ZaririonChargementTest, LineOrderFollowsTheSetting)
{
    const QDate d = today();
    const int32_t cle = seedContract({{ZaririonF::DateF, d}});
    seedLine(cle, {{DetaiLocF::Article, "1"}, {DetaiLocF::Loueur, "Zoe"}, {DetaiLocF::Du, d}, {DetaiLocF::Au, d.addDays(1)}});
    seedLine(cle, {{DetaiLocF::Article, "2"}, {DetaiLocF::Loueur, "Anne"}, {DetaiLocF::Du, d.addDays(2)}, {DetaiLocF::Au, d}});
    seedLine(cle, {{DetaiLocF::Article, "3"}, {DetaiLocF::Loueur, "Anne"}, {DetaiLocF::Du, d.addDays(1)}, {DetaiLocF::Au, d.addDays(2)}});
    const struct {
        int16_t liste;
        QStringList ordre;
    } cases[] = {{0, {"3", "2", "1"}}, {1, {"1", "2", "3"}}, {2, {"1", "3", "2"}}, {3, {"2", "1", "3"}}, {9, {"3", "2", "1"}}};
    for (const auto& c : cases) {
        glb().GlbListeDetailLoc = c.liste;
        openExisting(cle);
        EXPECT_EQ(QStringList({cell(0, 4), cell(1, 4), cell(2, 4)}), c.ordre) << c.liste;
        closeWindow();
    }
}

// The contract has no lines, so the only row is the entry line. At 14:05, and still at exactly
// 17:00, it starts today and runs two days to tomorrow. At 17:30 it starts tomorrow and runs one
// day.
TEST_F(ZaririonChargementTest, EntryLineAroundTheChangeOverHour)
{
    glb().GlbHeureChgS = 1700;
    const QDate demain = today().addDays(1);
    const int32_t cle = seedContract({{ZaririonF::DateD, today()}, {ZaririonF::DateF, demain}});
    const struct {
        QTime heure;
        QDate debut;
        const char* jours;
    } cases[] = {{QTime(14, 5), today(), "2"}, {QTime(17, 0), today(), "2"}, {QTime(17, 30), demain, "1"}};
    for (const auto& c : cases) {
        setNow(QDateTime(today(), c.heure));
        openExisting(cle);
        ASSERT_EQ(gridRows(), 1);
        using namespace DetaiLocGrid;
        const QStringList e = gridRow(0);
        EXPECT_EQ(e[Du], jour(c.debut)) << c.heure.toString().toStdString();
        EXPECT_EQ(e[Au], jour(demain));
        EXPECT_EQ(e[NbreJours], c.jours);
        // Every yes/no column of the entry line starts at "non".
        for (int col : {Rendu, Loc, Assurance, Baton, Vendu, DetaiLocGrid::Test})
            EXPECT_EQ(e[col], non()) << col;
        // The cursor is left on the entry line's day-count cell.
        EXPECT_EQ(win().Grid1->Row(), 0);
        EXPECT_EQ(win().Grid1->Col(), NbreJours);
        closeWindow();
    }
}

// The new contract's period and the line added to a stored one read the change-over hour
// alike: "8:30" is 08:30, so at 08:15 both start today and at 08:45 both tomorrow.
TEST_F(ZaririonChargementTest, ChangeOverHourReadOneWay)
{
    // The configured text "8:30" is stored as 830, and both a new contract and the entry line of a
    // stored one compare the clock against it.
    setConfig("HeureChgS", "8:30");
    ASSERT_EQ(glb().GlbHeureChgS, 830);
    const QDate demain = today().addDays(1);
    const int32_t cle = seedContract({{ZaririonF::DateD, today()}, {ZaririonF::DateF, demain}});
    for (const auto& [heure, debut] : {std::pair{QTime(8, 15), today()}, std::pair{QTime(8, 45), demain}}) {
        setNow(QDateTime(today(), heure));
        Zaririon& w = openNew();
        EXPECT_EQ(w.MaskedEditDateD->Text(), jour(debut)) << heure.toString().toStdString();
        closeWindow();
        openExisting(cle);
        EXPECT_EQ(cell(0, DetaiLocGrid::Du), jour(debut)) << heure.toString().toStdString();
        closeWindow();
    }
}

TEST_F(ZaririonChargementTest, EntryLineOfAContractAlreadyOver)
{
    // The contract ended two days ago, so the entry line covers only tomorrow, one day.
    glb().GlbHeureChgS = 0;  // not configured: tomorrow at any time but midnight
    const int32_t cle = seedContract({{ZaririonF::DateD, today().addDays(-5)}, {ZaririonF::DateF, today().addDays(-2)}});
    openExisting(cle);
    EXPECT_EQ(cell(0, DetaiLocGrid::Du), jour(today().addDays(1)));
    EXPECT_EQ(cell(0, DetaiLocGrid::Au), jour(today().addDays(1)));
    EXPECT_EQ(cell(0, DetaiLocGrid::NbreJours), "1");
}

// Initially there are two lines plus the entry line. After the first is deleted, ChargeDetailLoc
// rebuilds the grid: S2 moves up to row 0 with its own key, and the red of S1 is not left behind
// on that row.
TEST_F(ZaririonChargementTest, ReloadDropsDeletedLinesAndTheirColours)
{
    glb().GlbListeDetailLoc = 1;
    const int32_t cle = seedContract({{ZaririonF::DateF, today()}});
    const int32_t premier = seedLine(cle, {{DetaiLocF::Article, "S1"}, {DetaiLocF::DateFicheCours, 37636.5}});
    const int32_t second = seedLine(cle, {{DetaiLocF::Article, "S2"}});
    Zaririon& w = openExisting(cle);
    ASSERT_EQ(gridRows(), 3);

    db()->exec(QStringLiteral("DELETE FROM DetaiLoc WHERE CleDetailLoc = ?"), {premier});
    w.ChargeDetailLoc();
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(0, DetaiLocGrid::Article), "S2");
    EXPECT_EQ(cell(0, DetaiLocGrid::CleDetailLoc), QString::number(second));
    EXPECT_FALSE(w.Grid1->CellColor(0, DetaiLocGrid::Article).isValid());
    EXPECT_EQ(cell(1, DetaiLocGrid::Article), "");  // the entry line

    // The last line deleted: only the entry line is left, nothing a save could store again.
    db()->exec(QStringLiteral("DELETE FROM DetaiLoc WHERE CleDetailLoc = ?"), {second});
    w.ChargeDetailLoc();
    ASSERT_EQ(gridRows(), 1);
    EXPECT_EQ(cell(0, DetaiLocGrid::Article), "");
    EXPECT_EQ(cell(0, DetaiLocGrid::CleDetailLoc), "");
}
