// The contract export: the file's header and value lines, its formats and code page, the
// rows of a selection made in either direction, and the totals message.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>

#include "ExportRelu.h"
#include "RentalsFixture.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/LegacyText.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/NumberText.h"


namespace {

using namespace ZaririonF;

// Every test writes and reads this one path through local(), so each export replaces the file of
// the one before.
const QString kFichier = QStringLiteral("c:\\userdat\\magasin\\zaririon\\Zaririon.txt");

class ExportTest : public RentalsFixture {
protected:
    // Raw bytes, read before any decoding, so tests can check the code page and the exact line
    // breaks; if the open fails, the test fails and readAll gives an empty array.
    QByteArray octets()
    {
        QFile f(local(kFichier));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Each record of the file (a quoted text may hold a line break) with its values joined
    // by ";" again.
    QStringList lignesDuFichier()
    {
        // ExportRelu::lit splits the records, so a quoted CR LF inside a value stays in one entry
        // instead of cutting a record in two.
        QStringList l;
        for (const QStringList& champs : ExportRelu::lit(local(kFichier), ';'))
            l << champs.join(';');
        return l;
    }
    // Selects rows `de` to `a` as a drag from `de` does, then presses the export button.
    void exporte(int de, int a)
    {
        // The row is set before RowSel, so `de` is the anchor and the selection reaches to `a`;
        // with `de` greater than `a` it runs upward.
        liste().Grid1->setRow(de);
        liste().Grid1->setCol(1);
        liste().Grid1->setRowSel(a);
        // Registered before the click, because the export shows its message while Command2_Click
        // runs.
        dlg().expectMsgBox(vbOK, "Zaririon.txt");
        liste().Command2_Click();
    }
    // The value under a header name on a value line.
    static QString sous(const QStringList& lignes, int ligne, const QString& nom)
    {
        const int i = int(lignes.first().split(';').indexOf(nom));
        EXPECT_GE(i, 0) << nom.toStdString();
        return i < 0 ? QString() : lignes.at(ligne).split(';').value(i);
    }
};

TEST_F(ExportTest, OneContractWithThreeLinesFillsTheHeaderColumns)
{
    // The accented name checks the code page, and the remark's CR LF checks that quoting keeps a
    // break inside one value.
    const int32_t cle = contrat("MÉLANIE", {{Encaissement, 25.0},
                                           {AEncaisse, 12.5},
                                           {Commentaire, QString("deux\r\nlignes")},
                                           {DateD, QDate(2026, 12, 10)}});
    ligne(cle, {{DetaiLocF::Article, "SKI1"}, {DetaiLocF::Montant, 25.0}, {DetaiLocF::Du, QDate(2026, 12, 10)}});
    ligne(cle, {{DetaiLocF::Article, "SKI2"}, {DetaiLocF::Montant, 12.5}});
    ligne(cle, {{DetaiLocF::Article, "SKI3"}, {DetaiLocF::Montant, 0.5}});
    ouvreListe(0);
    exporte(1, 1);

    const QByteArray brut = octets();
    EXPECT_TRUE(brut.contains(QByteArray("M\xC9LANIE")));  // Windows-1252
    // The remark's own line break stays in it, between quotes.
    EXPECT_EQ(brut.count("\r\n"), 3);
    // Both counts are 3: one break ends the header, one the value line and one sits in the remark,
    // so there is no bare LF.
    EXPECT_EQ(brut.count('\n'), 3);
    EXPECT_TRUE(brut.contains(";\"deux\r\nlignes\";"));

    const QStringList l = lignesDuFichier();
    ASSERT_EQ(l.size(), 2);
    const QStringList entete = l[0].split(';');
    // Equal separator counts mean every value lines up under its header column.
    EXPECT_EQ(l[1].count(';'), l[0].count(';'));
    // The header has groups numbered 0 to 30 even though this contract has only three lines.
    EXPECT_TRUE(entete.contains("Du0") && entete.contains("Du30") && !entete.contains("Du31"));
    EXPECT_FALSE(entete.contains("TypeLoc") || entete.contains("Etatloc") || entete.contains("Rendu0"));
    // The header ends with a separator after its last name.
    EXPECT_TRUE(l[0].endsWith(';'));

    // The key is written with a leading blank, dates as dd.MM.yyyy, and Encaissement with two
    // decimals and no blank.
    EXPECT_EQ(sous(l, 1, "Cle"), " " + QString::number(cle));
    EXPECT_EQ(sous(l, 1, "Nom"), "MÉLANIE");
    EXPECT_EQ(sous(l, 1, "Commentaire"), "deux\r\nlignes");
    EXPECT_EQ(sous(l, 1, "DateD"), "10.12.2026");
    EXPECT_EQ(sous(l, 1, "Encaissement"), "25.00");
}

TEST_F(ExportTest, LineValuesAndTheHeaderHaveTheSameFieldCount)
{
    const int32_t cle = contrat("MEIER", {{Encaissement, 25.0}, {AEncaisse, 12.5}});
    ligne(cle, {{DetaiLocF::Article, "SKI1"}, {DetaiLocF::Montant, 25.0}, {DetaiLocF::Du, QDate(2026, 12, 10)}});
    ligne(cle, {{DetaiLocF::Article, "SKI2"}, {DetaiLocF::Montant, 12.5}});
    ligne(cle, {{DetaiLocF::Article, "SKI3"}, {DetaiLocF::Montant, 0.5}});
    ouvreListe(0);
    exporte(1, 1);
    const QStringList l = lignesDuFichier();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].count(';'), l[0].count(';'));
    EXPECT_EQ(sous(l, 1, "AEncaisse"), "12.50");
    // Line amounts differ from contract amounts: 25 becomes " 25", 12.5 becomes " 12.5" and 0.5
    // becomes " .5", with a leading blank, no leading zero and no trailing zeros.
    EXPECT_EQ(sous(l, 1, "Montant0"), " 25");
    EXPECT_EQ(sous(l, 1, "Montant1"), " 12.5");
    EXPECT_EQ(sous(l, 1, "Montant2"), " .5");
    // Only three lines exist, so group 3 is empty.
    EXPECT_EQ(sous(l, 1, "Montant3"), "");
    EXPECT_EQ(sous(l, 1, "Du0"), "10.12.2026");
    // The second line was given no date.
    EXPECT_EQ(sous(l, 1, "Du1"), "");
    EXPECT_EQ(sous(l, 1, "Article2"), "SKI3");
    EXPECT_EQ(sous(l, 1, "NbreJours0"), " 0");
    EXPECT_EQ(sous(l, 1, "CleLoc0"), " " + QString::number(cle));
}

TEST_F(ExportTest, ContractsWithManyLinesOutgrowTheHeader)
{
    struct Cas {
        int lignes;
        int groupesDeTrop;
    };
    // Zero lines and 31 lines (groups 0 to 30) both fit the header; 32 lines need one group more
    // than the header names.
    for (const Cas c : {Cas{0, 0}, Cas{31, 0}, Cas{32, 1}}) {
        const QString nom = QStringLiteral("LIGNES%1").arg(c.lignes);
        const int32_t cle = contrat(nom);
        for (int i = 0; i < c.lignes; ++i)
            ligne(cle, {{DetaiLocF::Article, QStringLiteral("A%1").arg(i)}});
        ouvreListe(0);
        const int r = rangee(nom);
        exporte(r, r);
        const QStringList l = lignesDuFichier();
        ASSERT_EQ(l.size(), 2) << c.lignes;
        // Counts the header names ending in 30, one for each field of a line group. With ten such
        // fields, 32 lines put ten more separators on the value line than on the header.
        const int parGroupe = int(l[0].split(';').filter(QRegularExpression("^.*30$")).size());
        EXPECT_EQ(l[1].count(';') - l[0].count(';'), c.groupesDeTrop * parGroupe) << c.lignes;
        // Clears the scripted dialogs before the next case sets up its own message.
        dlg().clear();
    }
}

TEST_F(ExportTest, ASelectionMadeUpwardsExportsItsRowsInGridOrder)
{
    contrat("ALPHA", {{Encaissement, 10.0}, {AEncaisse, 1.0}});
    contrat("BRAVO", {{Encaissement, 20.0}, {AEncaisse, 2.0}});
    contrat("CHARLIE", {{Encaissement, 30.0}, {AEncaisse, 4.0}});
    contrat("DELTA", {{Encaissement, 99.0}});
    ouvreListe(0);
    // A drag from row 3 up to row 1; the file still lists rows 1, 2 and 3, top to bottom.
    exporte(3, 1);
    const QStringList l = lignesDuFichier();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(sous(l, 1, "Nom"), "ALPHA");
    EXPECT_EQ(sous(l, 2, "Nom"), "BRAVO");
    EXPECT_EQ(sous(l, 3, "Nom"), "CHARLIE");
    const QString message = dlg().msgBoxTexts().last();
    // Totals cover only the selected rows: Encaissement 10 + 20 + 30 = 60, AEncaisse 1 + 2 + 4 =
    // 7, so the total to collect is 67 and 7 is still due; DELTA's 99 is left out.
    EXPECT_TRUE(message.startsWith("Total encaissé    \t60.00\rTotal a encaisser  \t67.00\rReste dû         \t7.00\r\r"
                                   "Fichier créé sous : " + WinPath::root() + "/c/userdat/magasin/zaririon/Zaririon.txt"))
        << message.toStdString();
    // The key of the last row visited is left for the list.
    EXPECT_EQ(glb().GlbCleZaririon, CLng32(Val(liste().Grid1->TextMatrix(3, 1))));

    // Exporting again replaces the file.
    exporte(4, 4);
    // The header and DELTA's line, not the three rows from before.
    EXPECT_EQ(lignesDuFichier().size(), 2);
}

TEST_F(ExportTest, TheArchiveListExportsFromTheArchive)
{
    // An archive contract gets a number of its own from the fixture.
    contrat("ARCHIVE", {{Encaissement, 5.0}}, DbKind::Archive);
    glb().GlbSaisonListe = 1;  // the stored day list, also on the archive
    ouvreListe(0, 0, 50);
    // The list must show the archived contract alone before the export is checked.
    ASSERT_EQ(noms(), QStringList({"ARCHIVE"}));
    exporte(1, 1);
    const QStringList l = lignesDuFichier();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(sous(l, 1, "Nom"), "ARCHIVE");
}

// Texts holding ";", a quote, CR, LF and "é", in the contract and in its line, come back
// whole and in their columns as a spreadsheet reads the file.
TEST_F(ExportTest, TextsReadBackWholeInTheirColumns)
{
    using ExportRelu::kTexte;
    // The same troublesome text is used as the name, the remark, the locality and the line's brand
    // field.
    const int32_t cle = contrat(kTexte, {{Commentaire, kTexte}, {Localite, kTexte}, {Encaissement, 25.0}});
    ligne(cle, {{DetaiLocF::Article, "SKI1"}, {DetaiLocF::MarquesMod, kTexte}, {DetaiLocF::Montant, 25.0}});
    ouvreListe(0);
    exporte(1, 1);
    // Read back with the same quoting rules a spreadsheet uses, so each value must come back whole
    // in its own column.
    const QList<QStringList> lu = ExportRelu::lit(local(kFichier), ';');
    ASSERT_EQ(lu.size(), 2);
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Nom"), kTexte);
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Commentaire"), kTexte);
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Localite"), kTexte);
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Encaissement"), "25.00");
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Article0"), "SKI1");
    EXPECT_EQ(ExportRelu::sous(lu, 1, "MarquesMod0"), kTexte);
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Montant0"), " 25");
    // The contract has one line, so group 1 is empty.
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Article1"), "");
}

}  // namespace
