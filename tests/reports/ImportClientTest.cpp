/*
 * Tests the client import menu command. Each run expects a notice about the file's layout, a file
 * choice, then a result message. The command reads semicolon-separated lines into the Client
 * table, marking every added row with Identite "IMP". Cases cover field truncation, the shorter
 * credit-client layout, a cancelled choice, a file outside the data root, and lines that make the
 * whole file refused.
 */
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "ResultatsFixture.h"
#include "data/tables/PartyTables.h"
#include "platform/ScriptedDialogs.h"
#include "reports/ImportClient.h"

namespace {

using ImportClientTest = ResultatsTest;

// Data-root path in Windows form; writeFile and local map it onto the test's directory.
const QString kFichier = QStringLiteral("c:\\userdat\\magasin\\zaririon\\clients.txt");

TEST_F(ImportClientTest, EachLineAddsOneClientMarkedImported)
{
    const QString long30 = QString(30, QChar('x'));
    // The second line's 30-character title and address become 25 characters, and its postcode
    // keeps 7 of its 9 digits. Its seventh field and the fields after the telephone are not
    // stored. The empty last line still adds a client, with an empty name.
    writeFile(kFichier, {"T;N;P;A;;;;1950;L;SUISSE",
                         long30 + ";Nom;Pré;" + long30 + ";A2;A3;ignoré;123456789;Sion;FRANCE;a@b.ch;0271234567;trop;plus",
                         "T;N;P;A;;;;1950;L;;;;;;;-",
                         ""});
    // Importing the same file twice adds the four clients again, with no check for duplicates.
    for (int fois = 0; fois < 2; ++fois) {
        dlg().expectMsgBox(vbOK, "Le fichier de base doit contenir");
        dlg().expectFile(kFichier);
        dlg().expectMsgBox(vbOK, "4 client(s) ajouté(s) au fichier des clients.");
        ImportClient_Click(menu());
    }

    auto d = db();
    Recordset rs(*d, Query("SELECT * FROM Client WHERE Identite = ? ORDER BY Cle", {"IMP"}));
    ASSERT_EQ(rs.recordCount(), 8);  // four lines, twice
    using namespace ClientF;
    EXPECT_EQ(rs.fieldText(Titre), "T");
    EXPECT_EQ(rs.fieldText(Nom), "N");
    EXPECT_EQ(rs.fieldText(Npa), "1950");
    EXPECT_EQ(rs.fieldText(Localite), "L");
    EXPECT_EQ(rs.fieldText(Pays), "SUISSE");
    EXPECT_EQ(rs.fieldText(Email), "");
    EXPECT_EQ(rs.fieldText(FacNom), "");
    EXPECT_EQ(rs.fieldDouble(Poids1), 0);
    EXPECT_FALSE(rs.fieldBool(VIP));
    rs.moveNext();
    EXPECT_EQ(rs.fieldText(Titre), QString(25, QChar('x')));
    EXPECT_EQ(rs.fieldText(Adresse), QString(25, QChar('x')));
    EXPECT_EQ(rs.fieldText(Prenom), "Pré");
    EXPECT_EQ(rs.fieldText(Adresse3), "A3");
    EXPECT_EQ(rs.fieldText(Npa), "1234567");
    EXPECT_EQ(rs.fieldText(Localite), "Sion");
    EXPECT_EQ(rs.fieldText(Pays), "FRANCE");
    EXPECT_EQ(rs.fieldText(Email), "a@b.ch");
    EXPECT_EQ(rs.fieldText(Telephon), "0271234567");
    rs.moveNext();
    // The credit-client export's layout: country, e-mail and telephone empty.
    EXPECT_EQ(rs.fieldText(Localite), "L");
    EXPECT_EQ(rs.fieldText(Pays), "");
    rs.moveNext();
    EXPECT_EQ(rs.fieldText(Nom), "");
}

TEST_F(ImportClientTest, NoFileChosenImportsNothing)
{
    // An empty file choice ends the command after the notice: no client is added and no count is
    // shown.
    dlg().expectMsgBox(vbOK);
    dlg().expectFile("");
    ImportClient_Click(menu());
    auto d = db();
    Recordset rs(*d, Query("SELECT * FROM Client WHERE Identite = ?", {"IMP"}));
    EXPECT_EQ(rs.recordCount(), 0);
}

}  // namespace

namespace {

// A file picked outside the data root is read where it is; one that cannot be read is named.
TEST_F(ImportClientTest, AFileOutsideTheDataRootIsImportedWhereItIs)
{
    // The file is created in a temporary directory outside the data root, with a CRLF line end.
    QTemporaryDir ailleurs;
    ASSERT_TRUE(ailleurs.isValid());
    const QString chemin = ailleurs.filePath("clients.txt");
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("M;Dehors;Paul;Rue 1;;;;1950;Sion;SUISSE\r\n");
    f.close();
    dlg().expectMsgBox(vbOK, "Le fichier de base doit contenir");
    dlg().expectFile(chemin);
    dlg().expectMsgBox(vbOK, "1 client(s) ajouté(s)");
    ImportClient_Click(menu());
    auto d = db();
    Recordset rs(*d, Query("SELECT Nom FROM Client WHERE Identite = ?", {"IMP"}));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.fieldText("Nom"), "Dehors");

    dlg().expectMsgBox(vbOK, "Le fichier de base doit contenir");
    dlg().expectFile(ailleurs.filePath("absent.txt"));
    // An unreadable path ends in a message naming that path.
    dlg().expectMsgBox(vbOK, ailleurs.filePath("absent.txt"));
    ImportClient_Click(menu());
}

}  // namespace

namespace {

// A line the client file cannot hold whole refuses the whole file, naming the line and why;
// a file that is not text at all adds nobody.
TEST_F(ImportClientTest, ALineThatCannotBeStoredWholeRefusesTheFile)
{
    struct Cas {
        QByteArray mauvaiseLigne;
        const char* message;
    };
    // A 10 MB name gives the length error, a control character is shown as "?" in the message, and
    // a line of raw bytes with NULs is refused too.
    const Cas cas[] = {
        {"M;" + QByteArray(10 * 1024 * 1024, 'n') + ";Paul;Rue 1;;;;1950;Sion", "Ligne 2 : Nom : 25 caractères au plus"},
        {"M;Du\x01pont;Paul", "Ligne 2 : « Du?pont » contient des caractères qui ne sont pas du texte."},
        {QByteArray("\x7f""ELF\x02\x01\x01\0\0\0;\x03\0>\0", 16), "Ligne 2 : "},
    };
    for (const Cas& c : cas) {
        QFile f(local(kFichier));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The good first line is never stored: the bad second line refuses the whole file, so the
        // count stays 0 for every case.
        f.write("M;Bon;Paul;Rue 1;;;;1950;Sion\r\n" + c.mauvaiseLigne + "\r\nM;Suivant;Luc\r\n");
        f.close();
        dlg().expectMsgBox(vbOK, "Le fichier de base doit contenir");
        dlg().expectFile(kFichier);
        dlg().expectMsgBox(vbOK, c.message);
        ImportClient_Click(menu());
        auto d = db();
        Recordset rs(*d, Query("SELECT Cle FROM Client WHERE Identite = ?", {"IMP"}));
        EXPECT_EQ(rs.recordCount(), 0) << c.message;
    }
    EXPECT_TRUE(dlg().msgBoxTexts().last().contains("Aucun client n'a été importé.")) << dlg().msgBoxTexts().last().toStdString();
}

}  // namespace
