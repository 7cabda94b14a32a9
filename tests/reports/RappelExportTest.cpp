/*
 * Checks three menu exports. The first is the reminder of unreturned rental articles
 * (MNUARTICLENONRENDU_Click), the second the credit clients' address file (ExportCredit_Click),
 * and the third the addresses with rental sales over a period (ListeAdLocVente_Click). The client
 * import also reads back the credit file. Contracts and their article lines come from the
 * ResultatsTest fixture, and credit sheets from ExportTest::feuille. Each test queues the dialog
 * answers, runs the command, then reads the written files, whose fields are split by ';' and lines
 * end with CR LF. The reminder writes a file of the day and the same text to rappel.txt.
 */
#include <QDate>
#include <QStringList>

#include "ExportRelu.h"
#include "ResultatsFixture.h"
#include "data/tables/PartyTables.h"
#include "reports/ImportClient.h"
#include "data/tables/ContractTables.h"
#include "data/tables/SheetTables.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "reports/ExportAdresses.h"
#include "reports/RappelArticles.h"
#include "core/Globals.h"
#include "core/Textes.h"
#include "core/WholeFile.h"
#include "platform/FileWrite.h"
#include <cerrno>

namespace {

using RappelTest = ResultatsTest;

// Trailing separators after pleines filled article columns, out of the 150 that each reminder line
// carries: 3 articles leave 147 semicolons.
QString videsApres(int pleines)
{
    return QString(150 - pleines, QChar(';'));
}

TEST_F(RappelTest, OneLinePerContractWithItsUnreturnedArticles)
{
    const QDate du(2026, 12, 1), au(2027, 4, 30);
    // Two clients of the same name: each contract stays on one line. Keys beyond 16 bits.
    contrat(40001, "Zermatten", true, du, au, {{"101", "Atomic Redster", false}, {"102", "Nordica", true}});
    contrat(40002, "Bonvin", true, du, au,
            {{"201", "Head", false}, {"202", "Rossignol", true}, {"203", "Salomon", false}, {"204", "Fischer", false},
             {"205", "K2", true}});
    contrat(40003, "Zermatten", true, du, au, {{"301", "Völkl", false}});
    // Aymon's contract passes false and runs one day; it shows only when the day rentals are asked
    // for with Yes.
    contrat(40004, "Aymon", false, du, du, {{"401", "Elan", false}});
    // Lines stored interleaved, as a busy counter stores them.
    contrat(40005, "Zermatten", true, du, au, {});
    {
        // Adds lines to 40001, 40003, 40001 one after another, each with article 9 followed by the
        // key and no description. Contract 40005 keeps no line and gets no reminder row.
        auto d = db();
        Recordset l(*d, DetaiLocF::Table);
        for (qlonglong cle : {40001, 40003, 40001}) {
            l.addNew();
            l.setField(DetaiLocF::CleLoc, cle);
            l.setField(DetaiLocF::Article, QString("9%1").arg(cle));
            l.setField(DetaiLocF::Rendu, false);
            ASSERT_TRUE(l.update());
        }
    }

    dlg().expectMsgBox(vbNo, "zaririons journalières");
    MNUARTICLENONRENDU_Click(menu());
    // The name 121226 matches 12.12.2026, the day the fixture offers as default date elsewhere,
    // written ddMMyy.
    const QString jour = glb().GlbEmplacementProgramme + "\\rappel\\121226.txt";
    const QStringList lignes = contenu(jour).split("\r\n");
    // The header, three contracts and the empty piece after the final CR LF; on No, Aymon is left
    // out.
    ASSERT_EQ(lignes.size(), 4 + 1) << contenu(jour).toStdString();
    EXPECT_TRUE(lignes.at(0).startsWith("Titre;Nom;Prenom;Adresse;Adresse2;Adresse3;Npa;Localite;Article1;Article2;"));
    EXPECT_TRUE(lignes.at(0).endsWith(";Article150"));
    // 8 address columns plus 150 article columns make 158 fields, hence 157 separators.
    EXPECT_EQ(lignes.at(0).count(';'), 157);
    const QString adresse = "Monsieur;%1;Jean;Rue du Lac 1;;;1936;Verbier;";
    // Each article is its number, two spaces and its description, so a line with no description
    // keeps the spaces. Rows come in name order, 40001 before 40003, and the interleaved lines
    // join their own contract's row.
    EXPECT_EQ(lignes.at(1), adresse.arg("Bonvin") + "201  Head;203  Salomon;204  Fischer" + videsApres(3));
    EXPECT_EQ(lignes.at(2), adresse.arg("Zermatten") + "101  Atomic Redster;940001  ;940001  " + videsApres(3));
    EXPECT_EQ(lignes.at(3), adresse.arg("Zermatten") + "301  Völkl;940003  " + videsApres(2));
    EXPECT_EQ(lignes.at(4), "");
    // rappel.txt holds the same text as the day's file.
    EXPECT_EQ(contenu(glb().GlbEmplacementProgramme + "\\rappel\\rappel.txt"), contenu(jour));
    EXPECT_EQ(menu().Panel3D2->text(), TexteNumero(563) + " :" + WinPath::shown(glb().GlbEmplacementProgramme + "\\rappel\\rappel.txt"));
    EXPECT_TRUE(menu().Panel3D2->text().contains(WinPath::root()));
    EXPECT_EQ(menu().MousePointer(), 0);

    // Yes adds the day rentals, in the order of the names; the file of the day is replaced.
    dlg().expectMsgBox(vbYes, "zaririons journalières");
    MNUARTICLENONRENDU_Click(menu());
    const QStringList avecJour = contenu(jour).split("\r\n");
    // Aymon's contract adds one row and sorts first by name.
    ASSERT_EQ(avecJour.size(), 6);
    EXPECT_TRUE(avecJour.at(1).startsWith(adresse.arg("Aymon") + "401  Elan;"));
}

TEST_F(RappelTest, NothingToRemindLeavesTheHeadingAlone)
{
    // Only a returned article: message 94, and the file holds the header line alone.
    contrat(7, "Bonvin", true, QDate(2026, 12, 1), QDate(2027, 4, 30), {{"201", "Head", true}});
    dlg().expectMsgBox(vbNo);
    dlg().expectMsgBox(vbOK, TexteNumero(94));
    MNUARTICLENONRENDU_Click(menu());
    const QString copie = contenu(glb().GlbEmplacementProgramme + "\\rappel\\rappel.txt");
    EXPECT_EQ(copie.count("\r\n"), 1);
    EXPECT_TRUE(copie.startsWith("Titre;Nom;"));
}

TEST_F(RappelTest, AContractShowsItsFirst150Articles)
{
    QList<Ligne> lignes;
    // 152 unreturned articles, of which only the first 150 are written, the last field being
    // article 150.
    for (int i = 1; i <= 152; ++i)
        lignes.append({QString::number(i), "M", false});
    contrat(9, "Bonvin", true, QDate(2026, 12, 1), QDate(2027, 4, 30), lignes);
    dlg().expectMsgBox(vbNo);
    MNUARTICLENONRENDU_Click(menu());
    const QStringList l = contenu(glb().GlbEmplacementProgramme + "\\rappel\\rappel.txt").split("\r\n");
    ASSERT_EQ(l.size(), 3);
    const QStringList champs = l.at(1).split(';');
    EXPECT_EQ(champs.size(), 158);
    EXPECT_EQ(champs.last(), "150  M");
}

TEST_F(RappelTest, AFullDiskKeepsTheFormerCopyAndSaysWhy)
{
    contrat(7, "Bonvin", true, QDate(2026, 12, 1), QDate(2027, 4, 30), {{"201", "Head", false}});
    const QString copie = glb().GlbEmplacementProgramme + "\\rappel\\rappel.txt";
    // The former copy is written first, then file writes fail with ENOSPC, so message 3620 shows
    // and rappel.txt keeps its text. The failure is switched off again before the file is read
    // back.
    ASSERT_TRUE(EcritFichierEntier(copie, {"ancien"}));
    FileWrite::failForTest(ENOSPC);
    dlg().expectMsgBox(vbNo);
    dlg().expectMsgBox(vbOK, TexteNumero(3620));
    MNUARTICLENONRENDU_Click(menu());
    FileWrite::failForTest(0);
    EXPECT_EQ(contenu(copie), "ancien\r\n");
}

class ExportTest : public ResultatsTest {
protected:
    // Adds one credit sheet with the address A, 1950, Sion. titre and acompte may be a null
    // QVariant; actif false closes the sheet and perte marks it written off.
    void feuille(const QVariant& titre, const QString& nom, const QString& prenom, double total, const QVariant& acompte,
                 bool actif = true, bool perte = false)
    {
        using namespace PretClientF;
        auto d = db(DbKind::Credit);
        Recordset rs(*d, Table);
        rs.addNew();
        rs.setField(Titre, titre);
        rs.setField(Nom, nom);
        rs.setField(Prenom, prenom);
        rs.setField(Adresse, "A");
        rs.setField(Npa, "1950");
        rs.setField(Localite, "Sion");
        rs.setField(TotalFrs, total);
        rs.setField(TotalAcompte, acompte);
        rs.setField(Actif, actif);
        rs.setField(PerteDeb, perte);
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
};

TEST_F(ExportTest, CreditClientsWhoStillOweOrAreOwed)
{
    // Exported are active sheets not written off whose balance is not zero at the centime, in
    // either direction. Conthey's leftover of 0.1 + 0.2 − 0.3 counts as settled, and a null
    // deposit owes the whole total.
    feuille("T", "Nendaz", "Paul", 100, 40);
    feuille(QVariant(), "Ayent", "Marie", 50, 80);     // deposits above the total: exported
    feuille("T", "Bramois", "Luc", 70.3, 70.3);        // settled: not exported
    feuille("T", "Conthey", "Ana", 0.1 + 0.2, 0.3);    // settled but for a rounding remainder
    feuille("T", "Dorenaz", "Eva", 90, QVariant());     // nothing paid yet: owes it all
    feuille("T", "Evolene", "Jo", 90, 10, false);       // closed
    feuille("T", "Fully", "Max", 90, 10, true, true);   // written off

    // The former content is replaced, not appended to.
    writeFile("c:\\userdat\\magasin\\zaririon\\Credit Exporte.txt", {"ancien"});
    dlg().expectMsgBox(vbOK, "Exportation effectuee : Credit Exporte.txt");
    ExportCredit_Click(menu());
    // Lines come in name order, and the null title of Ayent leaves the first field empty.
    EXPECT_EQ(contenu("c:\\userdat\\magasin\\zaririon\\Credit Exporte.txt"),
              ";Ayent;Marie;A;;;;1950;Sion;;;;;;;-\r\n"
              "T;Dorenaz;Eva;A;;;;1950;Sion;;;;;;;-\r\n"
              "T;Nendaz;Paul;A;;;;1950;Sion;;;;;;;-\r\n");
}

TEST_F(ExportTest, RentalSalesOfContractsStrictlyInsideThePeriod)
{
    // Only contracts starting after the period start and ending before its end count, so
    // StartsOnStart and EndsOnEnd, which touch a bound, stay out. Of Inside's lines the zero
    // amount is dropped and the returned article kept.
    contrat(1, "Inside", true, QDate(2003, 1, 2), QDate(2003, 12, 30),
            {{"1", "A", false, 12.5}, {"2", "B", false, 0}, {"3", "C", true, 1250}});
    contrat(2, "StartsOnStart", true, QDate(2003, 1, 1), QDate(2003, 3, 1), {{"4", "D", false, 10}});
    contrat(3, "EndsOnEnd", true, QDate(2003, 2, 1), QDate(2003, 12, 31), {{"5", "E", false, 10}});
    contrat(4, "Later", true, QDate(2004, 3, 15), QDate(2004, 4, 1), {{"6", "F", false, 10}});

    dlg().expectInput("01.01.2003", "Quel est la date debut d'analyse");
    dlg().expectInput("31.12.2003", "Quel est la date fin d'analyse");
    dlg().expectMsgBox(vbOK, WinPath::root() + "/c/userdat/magasin/zaririon/LVExporte.txt");
    ListeAdLocVente_Click(menu());
    // The first prompt offers 12.12.2026 as its default.
    EXPECT_EQ(dlg().prompts().at(0).defaultText, "12.12.2026");
    const QString fichier = "c:\\userdat\\magasin\\zaririon\\LVExporte.txt";
    const QStringList lignes = contenu(fichier).split("\r\n");
    ASSERT_EQ(lignes.size(), 4);
    EXPECT_EQ(lignes.at(0), "Titre;Nom;Prenom;Ad1;Ad2;Ad3;Npa;Localite;Pays;Email;Montant");
    // The two sale lines are sorted before comparing, so the order in which they are written is
    // not checked.
    QStringList donnees = lignes.mid(1, 2);
    donnees.sort();
    EXPECT_EQ(donnees.join("|").toStdString(),
              "Monsieur;Inside;Jean;Rue du Lac 1;;;1936;Verbier;SUISSE;inside@example.ch;12.50|"
              "Monsieur;Inside;Jean;Rue du Lac 1;;;1936;Verbier;SUISSE;inside@example.ch;1250.00");

    // The period typed end first writes the same file.
    const QString avant = contenu(fichier);
    writeFile(fichier, {});
    dlg().expectInput("31.12.2003");
    dlg().expectInput("01.01.2003");
    dlg().expectMsgBox(vbOK);
    ListeAdLocVente_Click(menu());
    EXPECT_EQ(contenu(fichier), avant);

    // A date that is not one: the message, and the earlier file stays.
    dlg().expectInput("01.01.2003");
    dlg().expectInput("demain");
    dlg().expectMsgBox(vbOK, "Format de date invalide");
    ListeAdLocVente_Click(menu());
    // The header and both lines of the earlier run remain.
    EXPECT_EQ(contenu(fichier).count("\r\n"), 3);
}

// Texts holding ";", a quote, CR, LF and "é" come back whole and in their columns, as a
// spreadsheet reads the files, and through the client import for the credit clients' file.
TEST_F(ExportTest, AddressesReadBackWholeInTheirColumns)
{
    using ExportRelu::kTexte;
    {
        using namespace PretClientF;
        auto d = db(DbKind::Credit);
        Recordset rs(*d, Table);
        rs.addNew();
        rs.setField(Titre, "M.");
        rs.setField(Nom, kTexte);
        rs.setField(Prenom, "Jo");
        rs.setField(Adresse, kTexte);
        rs.setField(Adresse2, "Case 9");
        rs.setField(Npa, "1950");
        rs.setField(Localite, kTexte);
        rs.setField(TotalFrs, 100);
        rs.setField(TotalAcompte, 40);
        rs.setField(Actif, true);
        rs.setField(PerteDeb, false);
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
    const QString credit = "c:\\userdat\\magasin\\zaririon\\Credit Exporte.txt";
    dlg().expectMsgBox(vbOK, "Exportation effectuee");
    ExportCredit_Click(menu());
    const QList<QStringList> lu = ExportRelu::lit(local(credit), ';');
    ASSERT_EQ(lu.size(), 1);
    // 16 fields, with the text back whole in name, address and locality, and the last field "-".
    EXPECT_EQ(lu[0], (QStringList{"M.", kTexte, "Jo", kTexte, "Case 9", "", "", "1950", kTexte, "", "", "", "", "", "",
                                  "-"}));

    // The import shows its notice, takes the credit file as its choice, then reports one client.
    dlg().expectMsgBox(vbOK, "Le fichier de base doit contenir");
    dlg().expectFile(credit);
    dlg().expectMsgBox(vbOK, "1 client(s)");
    ImportClient_Click(menu());
    {
        using namespace ClientF;
        auto d = db();
        // Imported clients carry the identity IMP; each field comes back as exported, the country
        // empty.
        Recordset c(*d, Query("SELECT * FROM Client WHERE Identite = ?", {"IMP"}));
        ASSERT_EQ(c.recordCount(), 1);
        EXPECT_EQ(c.fieldText(Titre), "M.");
        EXPECT_EQ(c.fieldText(Nom), kTexte);
        EXPECT_EQ(c.fieldText(Prenom), "Jo");
        EXPECT_EQ(c.fieldText(Adresse), kTexte);
        EXPECT_EQ(c.fieldText(Adresse2), "Case 9");
        EXPECT_EQ(c.fieldText(Npa), "1950");
        EXPECT_EQ(c.fieldText(Localite), kTexte);
        EXPECT_EQ(c.fieldText(Pays), "");
    }

    // The rental sales of a contract and the reminder of its unreturned article.
    contrat(1, kTexte, true, QDate(2026, 12, 1), QDate(2027, 4, 30), {{"7", kTexte, false, 12.5}}, kTexte);
    // The period 01.11.2026–01.05.2027 holds the contract strictly inside.
    dlg().expectInput("01.11.2026");
    dlg().expectInput("01.05.2027");
    dlg().expectMsgBox(vbOK, "LVExporte.txt");
    ListeAdLocVente_Click(menu());
    const QList<QStringList> ventes = ExportRelu::lit(local("c:\\userdat\\magasin\\zaririon\\LVExporte.txt"), ';');
    ASSERT_EQ(ventes.size(), 2);
    // Columns are found by header name through sous; Jean and SUISSE come from the fixture's
    // contract.
    EXPECT_EQ(ExportRelu::sous(ventes, 1, "Nom"), kTexte);
    EXPECT_EQ(ExportRelu::sous(ventes, 1, "Prenom"), "Jean");
    EXPECT_EQ(ExportRelu::sous(ventes, 1, "Localite"), kTexte);
    EXPECT_EQ(ExportRelu::sous(ventes, 1, "Pays"), "SUISSE");
    EXPECT_EQ(ExportRelu::sous(ventes, 1, "Montant"), "12.50");

    dlg().expectMsgBox(vbNo);
    MNUARTICLENONRENDU_Click(menu());
    const QList<QStringList> rappel = ExportRelu::lit(local(glb().GlbEmplacementProgramme + "\\rappel\\rappel.txt"), ';');
    ASSERT_EQ(rappel.size(), 2);
    EXPECT_EQ(ExportRelu::sous(rappel, 1, "Nom"), kTexte);
    EXPECT_EQ(ExportRelu::sous(rappel, 1, "Npa"), "1936");
    EXPECT_EQ(ExportRelu::sous(rappel, 1, "Localite"), kTexte);
    // Article1 joins the number 7, two spaces and the description holding the test text.
    EXPECT_EQ(ExportRelu::sous(rappel, 1, "Article1"), "7  " + kTexte);
}

}  // namespace
