// The client list: its keys and buttons on an empty and a filled list, and the address
// export of the listed clients.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ExportRelu.h"
#include "ClientFixture.h"
#include "parties/ClientED.h"
#include "parties/ClientRE.h"
#include "parties/ClientSS.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "shell/MENU1.h"
#include "shell/Openers.h"

namespace {

// Fixture for the client list tests: each test drives the list through a script that runs while
// the list is open as a modal window, and every edit window it opens is recorded and cancelled at
// once.
class ClientSSTest : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        writeProgFile("\\Provenances.dat", {"-"});
        writeProgFile("\\Activites.dat", {"-"});
        // The edit window records the mode and key it was opened with.
        registerModalScript<ClientED>([this](ClientED& w) {
            // Each opening is recorded as "mode:key", read from the globals the edit window was
            // given; for example, editing client 5 gives "0:5".
            ouvertures << QString("%1:%2").arg(glb().GlbModeClient).arg(glb().GlbCleClient);
            // Cancelling closes the edit window without writing, so control returns to the list
            // and its script carries on.
            w.CANCEL_Click();
        });
    }
    // The script is queued for the next ClientSS before the opener runs it by name; the ASSERT
    // ends the test if no window could be shown.
    void openList(std::function<void(ClientSS&)> script)
    {
        queueModalScript<ClientSS>(std::move(script));
        ASSERT_TRUE(Openers::show(QStringLiteral("ClientSS")));
    }
    // Sends one key to the grid with no Shift state. The code goes through a local int, as a
    // reference parameter of Grid1_KeyDown would need.
    static void key(ClientSS& w, int k)
    {
        int code = k;
        w.Grid1_KeyDown(code, 0);
    }
    // The "mode:key" strings in the order the edit windows opened; a new fixture per test starts
    // it empty.
    QStringList ouvertures;
};

// On a list with no client, only the header row exists. Edit and delete, by button or key, open
// nothing. Insert and Add open the edit window in add mode. F5 opens the search.
TEST_F(ClientSSTest, EmptyListOnlyAddsSearchesAndCloses)
{
    queueModalScript<ClientRE>([](ClientRE& w) { w.CANCEL_Click(); });
    openList([this](ClientSS& w) {
        // One row is the header alone.
        EXPECT_EQ(w.Grid1->Rows(), 1);
        EXPECT_EQ(w.Grid1->TextMatrix(0, 6), "Ident.");
        // Column 0 holds the key and is kept one unit wide, so it is hidden.
        EXPECT_EQ(w.Grid1->ColWidth(0), 1);
        w.Editer_Click();
        w.Del_Click();
        for (int k : {int(Qt::Key_Return), int(Qt::Key_F2), int(Qt::Key_Delete), int(Qt::Key_F4)})
            key(w, k);
        // None of the edit or delete commands reached the edit window.
        EXPECT_TRUE(ouvertures.isEmpty());
        key(w, Qt::Key_Insert);
        w.Add_Click();
        // Insert and the Add button each opened the edit window once, both in mode 1 with key 1.
        EXPECT_EQ(ouvertures, (QStringList{"1:1", "1:1"}));
        // F5 opens ClientRE, which the queued script cancels; only the status text is left behind.
        key(w, Qt::Key_F5);
        EXPECT_EQ(menu1().Panel3D2->text(), "Fonction de recherche");
        key(w, Qt::Key_Escape);
    });
    // Over the whole test the search window opened just once, from F5.
    EXPECT_EQ(modalOpenings().count("ClientRE"), 1);
}

// With the header row current, Return, Editer and F4 act on the first client rather than on a key
// read from the header. Shift+F2 acts like F2, and Left only sets the status text.
TEST_F(ClientSSTest, CommandsOnTheHeaderRowActOnTheFirstClient)
{
    const qint64 a = seedClient({{ClientF::Nom, "Aebi"}});
    const qint64 b = seedClient({{ClientF::Nom, "Zurbriggen"}});
    // Ordering by nom puts Aebi in row 1 and Zurbriggen in row 2.
    glb().GlbSqlClient = Query("select cle,nom,prenom,adresse,npa,localite,identite from Client order by nom");
    openList([&](ClientSS& w) {
        ASSERT_EQ(w.Grid1->Rows(), 3);
        EXPECT_EQ(w.Grid1->TextMatrix(2, 1), "Zurbriggen");
        // After loading, the header row is current.
        EXPECT_EQ(w.Grid1->Row(), 0);
        key(w, Qt::Key_Return);       // the first client
        w.Grid1->setRow(0);
        w.Editer_Click();             // the same, never a number no row shows
        w.Grid1->setRow(0);
        // F4 opens the edit window in mode 2, deletion, on the first client.
        key(w, Qt::Key_F4);
        EXPECT_EQ(menu1().Panel3D2->text(), "Fonction de suppression");
        w.Grid1->setRow(2);
        int f2 = Qt::Key_F2;
        // The Shift mask is passed as the second argument; the expected openings show it is
        // ignored for F2.
        w.Grid1_KeyDown(f2, vbShiftMask);  // Shift+F2 acts as F2
        w.Grid1->setRow(2);
        w.Del_Click();
        // The panel is cleared so the next check sees only the text that Left writes.
        menu1().Panel3D2->clear();
        key(w, Qt::Key_Left);
        EXPECT_EQ(menu1().Panel3D2->text(), "Fonction d'édition");
        key(w, Qt::Key_Escape);
    });
    // Traced in order: Return and Editer on row 0 give "0:a", F4 on row 0 gives "2:a", Shift+F2
    // and Del on row 2 give "0:b" and "2:b". Left adds no entry.
    EXPECT_EQ(ouvertures, (QStringList{QString("0:%1").arg(a), QString("0:%1").arg(a), QString("2:%1").arg(a),
                                       QString("0:%1").arg(b), QString("2:%1").arg(b)}));
}

// After Add saves "Neuf", two clients exist yet the grid has one data row. The list is read again
// from the query the edit window left, and that query selects the new client alone.
TEST_F(ClientSSTest, ListReloadsFromTheQueryTheEditWindowLeaves)
{
    seedClient({{ClientF::Nom, "Aebi"}});
    glb().GlbSqlClient = Query("select cle,nom,prenom,adresse,npa,localite,identite from Client");
    queueModalScript<ClientED>([](ClientED& w) {
        w.Text1->setText("Neuf");
        w.OK_Click();
    });
    openList([](ClientSS& w) {
        w.Add_Click();
        ASSERT_EQ(w.Grid1->Rows(), 2);
        EXPECT_EQ(w.Grid1->TextMatrix(1, 1), "Neuf");
        // The header row survives the reload.
        EXPECT_EQ(w.Grid1->TextMatrix(0, 1), "Nom");
        w.Annuler_Click();
    });
}

// ---------------------------------------------------------------- address export

class ClientExporteTest : public ClientSSTest {
protected:
    // Runs one address export. The email question is answered with `email`, the file-type input
    // with `type`, and the closing message is acknowledged. The list is then closed and the bytes
    // of adresse.txt are returned.
    QByteArray exporte(int email, const QString& type)
    {
        QByteArray out;
        // The answers are queued in the order the export asks its questions.
        dlg().expectMsgBox(email, "adresse Email");
        dlg().expectInput(type, "Fichier Txt");
        dlg().expectMsgBox(vbOK, "Fichier crée");
        openList([](ClientSS& w) {
            w.Printing_Click();
            w.Annuler_Click();
        });
        // The file is read as raw bytes, so separators, CR LF and Latin-1 letters are compared
        // exactly.
        return readBytes(progFile("\\adresse.txt"));
    }
};

// With no selection, the export only shows its message and never touches the file.
TEST_F(ClientExporteTest, EmptyQueryOnlySaysSo)
{
    // An earlier file holding "ancien" shows whether the export overwrote anything.
    writeProgFile("\\adresse.txt", {"ancien"});
    dlg().expectMsgBox(vbOK, "Aucune sélection");
    openList([](ClientSS& w) {
        w.Printing_Click();
        w.Annuler_Click();
    });
    EXPECT_EQ(readBytes(progFile("\\adresse.txt")), QByteArray("ancien\r\n"));
}

// Three clients: one with an email, one whose email is a single blank, and one empty. With vbYes
// the empty client is dropped but the blank email still counts. The answer " 2" gives semicolons
// just as "2" does, and "1" gives tabs.
TEST_F(ClientExporteTest, SeparatorAndEmailChoice)
{
    seedClient({{ClientF::Nom, "Müller"}, {ClientF::Prenom, "Jo;e"}, {ClientF::Email, "m@x.ch"}, {ClientF::Pays, "SUISSE"}});
    seedClient({{ClientF::Nom, "Blanc"}, {ClientF::Email, " "}});
    seedClient({});
    glb().GlbSqlClient = Query("select cle,nom,prenom,adresse,npa,localite,identite from Client order by Cle");
    const QByteArray entete = "Nom;Prenom;Adresse;Adresse2;Adresse3;Npa;localite;Pays;Email;\r\n";
    // ü is the single byte 0xFC. "Jo;e" is quoted in semicolon mode but not in tab mode. Every
    // line, the header included, ends with the separator and then CR LF.
    const QByteArray muller = "M\xFCller;\"Jo;e\";;;;;;SUISSE;m@x.ch;\r\n";
    struct Cas { int email; QString type; QByteArray attendu; };
    const Cas cas[] = {
        {vbNo, " 2", entete + muller + "Blanc;;;;;;;; ;\r\n" + ";;;;;;;;;\r\n"},
        {vbYes, "2", entete + muller + "Blanc;;;;;;;; ;\r\n"},
        {vbYes, "1", "Nom\tPrenom\tAdresse\tAdresse2\tAdresse3\tNpa\tlocalite\tPays\tEmail\t\r\n"
                    "M\xFCller\tJo;e\t\t\t\t\t\tSUISSE\tm@x.ch\t\r\n"
                    "Blanc\t\t\t\t\t\t\t\t \t\r\n"},
    };
    // Each case runs a full export again and overwrites the file; the streamed type names the
    // failing case.
    for (const Cas& c : cas)
        EXPECT_EQ(exporte(c.email, c.type), c.attendu) << c.type.toStdString();
    // The fourth status panel is left empty after the exports.
    EXPECT_EQ(menu1().Panel3D4->text(), "");
}

// A separator, quote or line break inside a field is quoted, so every line keeps its nine
// fields for a CSV reader; the message names the file where it really is.
TEST_F(ClientExporteTest, FieldsHoldingSeparatorsAreQuoted)
{
    seedClient({{ClientF::Nom, "Dupont; fils"}, {ClientF::Prenom, "Jean \"Jo\""}, {ClientF::Adresse, "Rue 1\r\nCase 2"},
                {ClientF::Localite, "Sion\tVS"}, {ClientF::Email, "d@x.ch"}});
    glb().GlbSqlClient = Query("select cle,nom,prenom,adresse,npa,localite,identite from Client");
    const QByteArray entete = "Nom;Prenom;Adresse;Adresse2;Adresse3;Npa;localite;Pays;Email;\r\n";
    EXPECT_EQ(exporte(vbNo, "2"),
              entete + "\"Dupont; fils\";\"Jean \"\"Jo\"\"\";\"Rue 1\r\nCase 2\";;;;Sion\tVS;;d@x.ch;\r\n");
    EXPECT_EQ(exporte(vbNo, "1"), QByteArray("Nom\tPrenom\tAdresse\tAdresse2\tAdresse3\tNpa\tlocalite\tPays\tEmail\t\r\n"
                                             "Dupont; fils\t\"Jean \"\"Jo\"\"\"\t\"Rue 1\r\nCase 2\"\t\t\t\t\"Sion\tVS\"\t\td@x.ch\t\r\n"));
    // The message of the last export names the file with native separators, as a local path.
    const QString message = dlg().msgBoxTexts().last();
    EXPECT_EQ(message, "Fichier crée : " + QDir::toNativeSeparators(local(progFile("\\adresse.txt"))));
}

// Both files are parsed back with the matching separator. Each line must give one record whose
// fields are whole: ten fields, nine values plus the empty one after the trailing separator.
TEST_F(ClientExporteTest, FieldsReadBackWholeInTheirColumns)
{
    using ExportRelu::kTexte;
    const QString mot = kTexte + "\tx";
    seedClient({{ClientF::Nom, mot}, {ClientF::Adresse, kTexte}, {ClientF::Npa, "1950"}, {ClientF::Localite, mot}});
    glb().GlbSqlClient = Query("select cle,nom,prenom,adresse,npa,localite,identite from Client");
    for (const char* type : {"1", "2"}) {
        exporte(vbNo, type);
        // Type "1" is read with tabs, "2" with semicolons.
        const QList<QStringList> lu = ExportRelu::lit(local(progFile("\\adresse.txt")), *type == '1' ? '\t' : ';');
        ASSERT_EQ(lu.size(), 2) << type;
        EXPECT_EQ(lu[1], (QStringList{mot, "", kTexte, "", "", "1950", mot, "", "", ""})) << type;
    }
}

// The list query has only cle and nom, yet Adresse3 and Email still come out. They are read from
// the Client row with the listed key, while the order stays that of the query, A before B.
TEST_F(ClientExporteTest, QueryWithoutTheAddressFieldsReadsThemByKey)
{
    seedClient({{ClientF::Nom, "B"}, {ClientF::Adresse3, "Case 9"}, {ClientF::Email, "b@x"}});
    seedClient({{ClientF::Nom, "A"}, {ClientF::Email, "a@x"}});
    glb().GlbSqlClient = Query("select cle,nom from Client order by nom");
    EXPECT_EQ(exporte(vbYes, "1"), QByteArray("Nom\tPrenom\tAdresse\tAdresse2\tAdresse3\tNpa\tlocalite\tPays\tEmail\t\r\n"
                                              "A\t\t\t\t\t\t\t\ta@x\t\r\n"
                                              "B\t\t\t\tCase 9\t\t\t\tb@x\t\r\n"));
}

// A query that selects nobody still runs the whole dialog sequence and writes the header line
// alone.
TEST_F(ClientExporteTest, NoClientGivesTheHeaderOnly)
{
    glb().GlbSqlClient = Query("select * from Client where Nom = ?", {"Personne"});
    EXPECT_EQ(exporte(vbNo, "1"), QByteArray("Nom\tPrenom\tAdresse\tAdresse2\tAdresse3\tNpa\tlocalite\tPays\tEmail\t\r\n"));
}

}  // namespace
