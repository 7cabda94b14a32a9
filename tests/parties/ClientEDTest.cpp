// The client edit window: load, save in its three modes, field rules, capitalisation and
// the postcode lookup.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ClientFixture.h"
#include "data/DateSerial.h"
#include "parties/ClientED.h"
#include "platform/MaskedEdit.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"

namespace {

// Each test starts from the same two pick-list files and five postcode rows. Two of the rows share
// 1950, so the lookup can be seen finding one locality, finding two, or finding none.
class ClientEDTest : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        // The three lines come back as three entries: "007" shows as "7", and the quoted line
        // loses its quotes but keeps its comma, so a provenance line is one entry and is not split
        // at the comma.
        writeProgFile("\\Provenances.dat", {"Hotel", "007", "\"Ami, voisin\""});
        writeProgFile("\\Activites.dat", {"Ski", "Luge"});
        // 9658 is seeded while 9659 is not, and 1950 is seeded twice (Sion, then Uvrier), so the
        // lookup lists two localities in that order.
        seed(TableLocF::Table, {{TableLocF::NPA, 3920}, {TableLocF::Localite, "Zermatt"}});
        seed(TableLocF::Table, {{TableLocF::NPA, 1950}, {TableLocF::Localite, "Sion"}});
        seed(TableLocF::Table, {{TableLocF::NPA, 1950}, {TableLocF::Localite, "Uvrier"}});
        seed(TableLocF::Table, {{TableLocF::NPA, 1000}, {TableLocF::Localite, "Lausanne"}});
        seed(TableLocF::Table, {{TableLocF::NPA, 9658}, {TableLocF::Localite, "Wildhaus"}});
    }
    // Opens the window in a mode on a client; the script drives it and must close it.
    void open(int16_t mode, qint64 cle, std::function<void(ClientED&)> script)
    {
        // Mode and key are globals, so they are set before the window is built and shown. The
        // tests use 0 to edit, 1 to add and 2 to delete.
        glb().GlbModeClient = mode;
        // The key global is 32-bit, so the qint64 keys returned by seed are narrowed here.
        glb().GlbCleClient = int32_t(cle);
        ClientED w;
        queueModalScript<ClientED>(std::move(script));
        // w lives only in this call, so every widget check belongs inside the script; once
        // showModal returns, only the database is left to inspect.
        showModal(w);
    }
};

TEST_F(ClientEDTest, OkInAddModeWithNothingTypedMakesAPlainClient)
{
    open(1, 0, [](ClientED& w) {
        EXPECT_EQ(w.ComboTitre->currentText(), "Monsieur");
        EXPECT_EQ(w.Combo1->currentText(), "SUISSE");
        // Three entries from the three file lines, in file order.
        EXPECT_EQ(w.ProvenanceClient->count(), 3);
        EXPECT_EQ(w.ProvenanceClient->itemText(1), "7");
        EXPECT_EQ(w.ProvenanceClient->itemText(2), "Ami, voisin");
        EXPECT_EQ(w.Label1->text(), "Nom");
        EXPECT_EQ(w.FrameAdresseFac->title(), "Adresse de facturation (Si diff. de l'adresse standard)");
        w.OK_Click();
    });
    ASSERT_EQ(clientCount(), 1);
    auto d = db();
    Recordset rs(*d, ClientF::Table);
    EXPECT_EQ(rs.fieldText(ClientF::Titre), "Monsieur");
    EXPECT_EQ(rs.fieldText(ClientF::Pays), "SUISSE");
    EXPECT_EQ(rs.fieldText(ClientF::FacPays), "SUISSE");
    // An empty name is stored as an empty string, not Null, while the untouched birth date and
    // turnover below stay Null.
    EXPECT_EQ(rs.field(ClientF::Nom), QVariant(QString("")));
    EXPECT_EQ(rs.field(ClientF::Rabais).toDouble(), 0);
    EXPECT_EQ(rs.field(ClientF::poids(3)).toDouble(), 0);
    EXPECT_EQ(rs.fieldInt(ClientF::VIP), 0);
    EXPECT_TRUE(rs.field(ClientF::DateNaissance).isNull());
    EXPECT_TRUE(rs.field(ClientF::CAClient).isNull());
    // The list then shows the clients of the saved name.
    Recordset liste(*d, glb().GlbSqlClient);
    EXPECT_EQ(liste.recordCount(), 1);
}

TEST_F(ClientEDTest, EditShowsTheRecordAndWritesItBack)
{
    // The card number is seeded in full; the window shows only its last four digits, and saving
    // writes that masked text back.
    const qint64 cle = seedClient({{ClientF::Nom, "Dupont"},   {ClientF::VIP, true},     {ClientF::poids(1), 72.0},
                                   {ClientF::DateNaissance, QDate(1980, 5, 3)},           {ClientF::CAClient, 99.5},
                                   {ClientF::Provenance, "Hotel"}, {ClientF::NumCarteCredit, "4111111111111234"}});
    open(0, cle, [](ClientED& w) {
        EXPECT_EQ(w.Text1->text(), "Dupont");
        EXPECT_EQ(w.TextRabais->text(), "0");  // Null discount
        // Poids[0] shows field poids(1) because the control arrays count from 0 and the field
        // helpers from 1; in the same way Sem[1] below writes sem(2). 72.0 shows without decimals.
        EXPECT_EQ(w.Poids[0]->Text(), "72");
        EXPECT_TRUE(w.CheckClientVIP->isChecked());
        EXPECT_EQ(w.DateNaissance->text(), "03.05.1980");
        EXPECT_EQ(w.DateMembre->text(), "");
        EXPECT_EQ(w.Combo1->currentText(), "");  // a Null country stays empty
        EXPECT_EQ(w.NumCarteCredit->text(), "************1234");
        // A comma is read as the decimal point: "7,5" is stored as 7.5.
        w.TextRabais->setText("7,5");
        w.Sem[1]->setText("300");
        w.DateNaissance->clear();  // emptied: the wrong date is taken back
        // One-digit day and month with a two-digit year: "1.2.05" is saved as 01.02.2005.
        w.DateMembre->setText("1.2.05");
        w.Email->setText("d@x.ch");
        w.OK_Click();
    });
    EXPECT_EQ(clientField(cle, ClientF::Rabais).toDouble(), 7.5);
    EXPECT_EQ(clientField(cle, ClientF::sem(2)).toDouble(), 300);
    // A checked VIP box is stored as -1, not 1.
    EXPECT_EQ(clientField(cle, ClientF::VIP).toInt(), -1);
    EXPECT_EQ(clientField(cle, ClientF::Email).toString(), "d@x.ch");
    EXPECT_EQ(clientField(cle, ClientF::NumCarteCredit).toString(), "************1234");
    EXPECT_TRUE(clientField(cle, ClientF::DateNaissance).isNull());
    EXPECT_EQ(DateSerial::toText(clientField(cle, ClientF::DateMembre).toDouble()), "01.02.2005");
    EXPECT_EQ(clientField(cle, ClientF::CAClient).toDouble(), 99.5);  // turnover untouched
    EXPECT_EQ(clientCount(), 1);
}

// Each unreadable date is reported by its field name, and that field keeps its stored value: the
// membership date stays 01.01.2020 and the birth date stays Null. The other fields, here the first
// name, are still saved.
TEST_F(ClientEDTest, BadDatesAreReportedAndTheRestIsSaved)
{
    const qint64 cle = seedClient({{ClientF::Nom, "Dupont"}, {ClientF::DateMembre, QDate(2020, 1, 1)}});
    // Both messages are expected in this order: membership date first, then birth date.
    dlg().expectMsgBox(vbOK, "Le format de la date : Date Membre est incorrect");
    dlg().expectMsgBox(vbOK, "Le format de la date : Date Naissance est incorrect");
    open(0, cle, [](ClientED& w) {
        w.DateMembre->setText("hier");
        // A well-formed date that does not exist, such as 31 February, is refused like the word
        // "hier".
        w.DateNaissance->setText("31.02.1990");
        w.Text2->setText("Jean");
        w.OK_Click();
    });
    EXPECT_EQ(clientField(cle, ClientF::Prenom).toString(), "Jean");
    EXPECT_EQ(DateSerial::toText(clientField(cle, ClientF::DateMembre).toDouble()), "01.01.2020");
    EXPECT_TRUE(clientField(cle, ClientF::DateNaissance).isNull());
}

TEST_F(ClientEDTest, DiscountIsReadAsTypedOrRefusedKeepingTheStoredOne)
{
    // The till applies the stored discount to every sale of the client: "7,5" is 7.5, a
    // percentage beyond 100 or a text that is no number is told, the former discount kept.
    const struct {
        const char* tape;
        double stocke;
    } cas[] = {{"7,5", 7.5}, {"100", 100}, {" 12.25 ", 12.25}};
    for (const auto& c : cas) {
        const qint64 cle = seedClient({{ClientF::Nom, "Dupont"}, {ClientF::Rabais, 5.0}});
        open(0, cle, [&c](ClientED& w) {
            w.TextRabais->setText(c.tape);
            w.OK_Click();
        });
        EXPECT_EQ(clientField(cle, ClientF::Rabais).toDouble(), c.stocke) << c.tape;
    }
    // Each bad entry is tried on a fresh client whose discount is 5. "abc", "-3", "7.5 %" and
    // "1'0" are not numbers at all. "1'000,5" reads as 1000.5 and "100.5" as 100.5; both are
    // numbers but lie above 100, so they get the out-of-range message.
    for (const char* faux : {"abc", "-3", "7.5 %", "1'0", "1'000,5", "100.5"}) {
        const qint64 cle = seedClient({{ClientF::Nom, "Dupont"}, {ClientF::Rabais, 5.0}});
        const bool horsLimites = QString(faux).startsWith("1'000") || QString(faux) == "100.5";
        dlg().expectMsgBox(vbOK, QString::fromUtf8(horsLimites ? "« %1 » est hors des limites de « Rabais » : tapez un nombre de 0 à 100."
                                                               : "« %1 » n'est pas un nombre valable pour « Rabais »")
                                     .arg(faux));
        open(0, cle, [faux](ClientED& w) {
            w.TextRabais->setText(faux);
            w.OK_Click();
            // A refused OK leaves the window open with the text as typed, so the script must
            // cancel to close it.
            EXPECT_FALSE(w.isUnloaded());
            EXPECT_EQ(w.TextRabais->text(), faux);
            w.CANCEL_Click();
        });
        EXPECT_EQ(clientField(cle, ClientF::Rabais).toDouble(), 5) << faux;
    }
}

// Sixty characters in the locality exceed its limit of 50. OK is refused with a message naming 50,
// and the stored "Sion" is kept rather than cut down.
TEST_F(ClientEDTest, TooLongTextIsRefusedAndNothingIsCut)
{
    const qint64 cle = seedClient({{ClientF::Nom, "Dupont"}, {ClientF::Localite, "Sion"}});
    dlg().expectMsgBox(vbOK, "50");
    open(0, cle, [](ClientED& w) {
        w.Text5->setEditText(QString(60, 'x'));
        w.OK_Click();
        EXPECT_FALSE(w.isUnloaded());
        w.CANCEL_Click();
    });
    EXPECT_EQ(clientField(cle, ClientF::Localite).toString(), "Sion");
}

// Cancel drops an edit. In delete mode, OK removes the client with no further question.
TEST_F(ClientEDTest, DeleteRemovesAtOnceAndCancelSavesNothing)
{
    const qint64 a = seedClient({{ClientF::Nom, "A"}});
    const qint64 b = seedClient({{ClientF::Nom, "B"}});
    // The list query is set beforehand so the last check shows that deleting leaves it as it was.
    glb().GlbSqlClient = Query("select * from Client");
    open(0, b, [](ClientED& w) {
        w.Text1->setText("Change");
        w.CANCEL_Click();
    });
    EXPECT_EQ(clientField(b, ClientF::Nom).toString(), "B");
    open(2, a, [](ClientED& w) {
        EXPECT_EQ(w.Text1->text(), "A");
        w.OK_Click();
    });
    // With the row gone, clientField finds nothing and returns an invalid QVariant.
    EXPECT_FALSE(clientField(a, ClientF::Nom).isValid());
    EXPECT_EQ(clientCount(), 1);
    EXPECT_EQ(glb().GlbSqlClient, Query("select * from Client"));
}

// Key 0 names no client. In both edit and delete mode, OK reports that the client no longer
// exists, writes nothing and closes the window without a Cancel.
TEST_F(ClientEDTest, KeyNamingNoClientChangesNothing)
{
    seedClient({{ClientF::Nom, "A"}});
    for (int16_t mode : {int16_t(0), int16_t(2)}) {
        dlg().expectMsgBox(vbOK, "n'existe plus");
        open(mode, 0, [](ClientED& w) {
            w.Text1->setText("Neuf");
            w.OK_Click();
        });
    }
    EXPECT_EQ(clientCount(), 1);
}

// A letter after a space or hyphen is capitalised, but a word starting with "et" stays lower case:
// "et" itself and also "etienne". Particles such as "de la" are capitalised.
TEST_F(ClientEDTest, NamesAreCapitalisedOnLeaving)
{
    struct Cas { const char* tape; const char* attendu; };
    const Cas cas[] = {{"jean-pierre de la tour", "Jean-Pierre De La Tour"},
                       {"dupont et fils", "Dupont et Fils"},
                       {"jean etienne", "Jean etienne"}};
    open(1, 0, [&](ClientED& w) {
        for (const Cas& c : cas) {
            w.Text1->setText(c.tape);
            w.Text1_LostFocus();
            EXPECT_EQ(w.Text1->text(), c.attendu);
        }
        // The locality box follows the same rule on its edit text.
        w.Text5->setEditText("saas-fee");
        w.Text5_LostFocus();
        EXPECT_EQ(w.Text5->currentText(), "Saas-Fee");
        w.CANCEL_Click();
    });
}

TEST_F(ClientEDTest, PostcodeLookup)
{
    struct Cas { const char* npa; QStringList localites; bool suisse; };
    // "1000", "9658" and "1950 Sion" (read by its leading number) find rows: the list is filled in
    // seeded order and the country becomes SUISSE. "999", "9659", "abc" and "2000" find none, so
    // the list stays empty and the country stays FRANCE.
    const Cas cas[] = {{"999", {}, false},        {"1000", {"Lausanne"}, true}, {"9658", {"Wildhaus"}, true},
                       {"9659", {}, false},       {"1950 Sion", {"Sion", "Uvrier"}, true},
                       {"abc", {}, false},        {"2000", {}, false}};
    open(1, 0, [&](ClientED& w) {
        for (const Cas& c : cas) {
            // Each case starts from a foreign country, an empty list and typed text, so a hit
            // shows up both in the list and in the country switching.
            w.Combo1->setEditText("FRANCE");
            w.Text5->clear();
            w.Text5->setEditText("Tapé");
            w.Text4->setText(c.npa);
            w.Text4_LostFocus();
            QStringList l;
            for (int i = 0; i < w.Text5->count(); ++i)
                l << w.Text5->itemText(i);
            EXPECT_EQ(l, c.localites) << c.npa;
            EXPECT_EQ(w.Combo1->currentText(), c.suisse ? "SUISSE" : "FRANCE") << c.npa;
            if (!c.localites.isEmpty()) {
                EXPECT_EQ(w.Text5->currentText(), c.localites.first());
            }
        }
        // In range without a locality: the box is emptied, the country stays.
        EXPECT_EQ(w.Text5->currentText(), "");
        // F2 runs it too; the billing postcode fills the billing locality and sets the
        // client's own country, never the billing country.
        w.Text4->setText("3920");
        int f2 = Qt::Key_F2;
        w.Text4_KeyDown(f2, 0);
        EXPECT_EQ(w.Text5->currentText(), "Zermatt");
        w.Combo1->setEditText("ITALIE");
        w.FacPays->setEditText("ALLEMAGNE");
        w.FacNpa->setText("1950");
        w.FacNpa_LostFocus();
        EXPECT_EQ(w.FacLocalite->currentText(), "Sion");
        EXPECT_EQ(w.Combo1->currentText(), "SUISSE");
        EXPECT_EQ(w.FacPays->currentText(), "ALLEMAGNE");
        w.CANCEL_Click();
    });
}

TEST_F(ClientEDTest, MissingPickListFilesAreCreatedWithADash)
{
    QFile::remove(local(progFile("\\Provenances.dat")));
    QFile::remove(local(progFile("\\Activites.dat")));
    // The two creation messages are expected in this order, provenances first.
    dlg().expectMsgBox(vbOK, "provenance client a été créé");
    dlg().expectMsgBox(vbOK, "activités client a été créé");
    open(1, 0, [](ClientED& w) {
        EXPECT_EQ(w.ProvenanceClient->count(), 1);
        EXPECT_EQ(w.ProvenanceClient->itemText(0), "-");
        EXPECT_EQ(w.Activite->itemText(0), "-");
        w.CANCEL_Click();
    });
    // The new file holds one dash line ending in CR LF.
    EXPECT_EQ(readBytes(progFile("\\Provenances.dat")), QByteArray("-\r\n"));
}

// The instructor file gives one entry per line, with commas kept inside the entry. A file name of
// blanks only gives an empty list.
TEST_F(ClientEDTest, InstructorListFromItsFileWhenSet)
{
    writeFile(glb().GlbFichierMoniteur, {"Perren, Max", "Julen Anna"});
    open(1, 0, [](ClientED& w) {
        ASSERT_EQ(w.ComboMoniteur->count(), 2);
        EXPECT_EQ(w.ComboMoniteur->itemText(0), "Perren, Max");
        w.CANCEL_Click();
    });
    glb().GlbFichierMoniteur = "   ";
    open(1, 0, [](ClientED& w) {
        EXPECT_EQ(w.ComboMoniteur->count(), 0);
        w.CANCEL_Click();
    });
}

}  // namespace
