// The client search: the query its rows give, what it selects, and the operator cycle.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ClientFixture.h"
#include "parties/ClientRE.h"
#include "platform/Modal.h"

namespace {

// Every query is this head, then the conditions, then this tail; with no condition the two are
// joined directly.
const QString kTete = "Select cle, nom,prenom,adresse,npa,localite,identite From Client";
const QString kFin = " order by nom,prenom";

// SetUp writes each pick list the search window loads. Its activity line holds a comma, and so
// does its instructor name.
class ClientRETest : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        writeProgFile("\\pays.dat", {"SUISSE", "FRANCE"});
        // This one line gives two activity entries, so activities are split at the comma, unlike
        // provenances or instructors.
        writeProgFile("\\Activites.dat", {"Ski, Luge"});
        writeProgFile("\\Provenances.dat", {"Hotel"});
        writeFile(glb().GlbFichierMoniteur, {"Perren, Max"});
    }
    void open(std::function<void(ClientRE&)> script)
    {
        ClientRE w;
        queueModalScript<ClientRE>(std::move(script));
        showModal(w);
    }
    // One click moves a row's operator one step, and five clicks bring it back. As the tests show:
    // 0 equality (a prefix range on names), 1 greater than, 3 between, 4 not between, 5 equality
    // again.
    static void clics(ClientRE& w, int ligne, int n)
    {
        for (int i = 0; i < n; ++i)
            w.Picture_Click(ligne);
    }
    // The names of the clients the query left in GlbSqlClient selects, in its order.
    QStringList noms()
    {
        auto d = db();
        Recordset rs(*d, glb().GlbSqlClient);
        EXPECT_TRUE(rs.isOpen()) << rs.lastError().toStdString();
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.fieldText(ClientF::Nom) + (rs.fieldText(ClientF::Prenom).isEmpty() ? "" : " " + rs.fieldText(ClientF::Prenom));
        return out;
    }
};

TEST_F(ClientRETest, QueryTextOfTheRows)
{
    struct Cas {
        const char* nom;
        std::function<void(ClientRE&)> remplit;
        QString conditions;
    };
    const Cas cas[] = {
        {"rien", [](ClientRE&) {}, ""},
        {"nom et localité",
         [](ClientRE& w) {
             // The name row at state 0 widens "Mar" by moving its last letter one step up and one
             // step down: "Mas" and "Maq".
             w.Text[1]->setText("Mar");
             w.Text[5]->setText("Sion");
         },
         " where  (Nom BETWEEN \"Mas\"  AND \"Maq\" OR Nom = \"Mas\") AND Localite = \"Sion\" "},
        {"prénom", [](ClientRE& w) { w.Text[2]->setText("Ann"); },
         " where  (Prenom BETWEEN \"Ano\"  AND \"Anm\" Or Prenom = \"Anm\")"},
        {"moniteur seul", [](ClientRE& w) { w.ComboMoniteur->setEditText("Perren, Max"); },
         " where  TxtMoniteur = \"Perren, Max\" "},
        {"pays après les listes",
         [](ClientRE& w) {
             // The country condition comes after the list conditions even though it was filled
             // first. One click on the name row gives a strict greater-than.
             w.Combo1->setEditText("SUISSE");
             w.Activite->setEditText("Ski");
             w.Text[1]->setText("A");
             clics(w, 1, 1);
         },
         " where  (Nom > \"A\") AND Activites = \"Ski\"  AND Pays = \"SUISSE\" "},
        {"entre sans seconde valeur",
         [](ClientRE& w) {
             // The country row and the name row, each at three clicks (between) with no second
             // value, add no condition, so only the postcode equality is left.
             w.Combo1->setEditText("SUISSE");
             clics(w, 8, 3);
             w.Text[1]->setText("B");
             clics(w, 1, 3);
             w.Text[4]->setText("1950");
         },
         " where  Npa = \"1950\" "},
        {"seconde valeur seule", [](ClientRE& w) { w.Text1xx[3]->setText("Rue"); clics(w, 3, 3); }, ""},
        {"blancs", [](ClientRE& w) { w.Text[6]->setText("  "); }, " where  Telephon = \"  \" "},
        {"guillemet doublé", [](ClientRE& w) { w.Text[7]->setText("A\"B"); }, " where  Identite = \"A\"\"B\" "},
        {"hors de", [](ClientRE& w) {
             // Four clicks give "not between".
             w.Text[4]->setText("1000");
             w.Text1xx[4]->setText("2000");
             clics(w, 4, 4);
         },
         " where  Npa NOT BETWEEN \"1000\"  AND \"2000\" "},
    };
    for (const Cas& c : cas) {
        open([&](ClientRE& w) {
            c.remplit(w);
            // TexteRecherche builds the text, and OK closes the window in every case, even with no
            // condition.
            EXPECT_EQ(w.TexteRecherche(), kTete + c.conditions + kFin) << c.nom;
            w.OK_Click();
            EXPECT_TRUE(w.isUnloaded()) << c.nom;
        });
    }
}

TEST_F(ClientRETest, SearchSelectsTheClients)
{
    // Names just around "Mar" check both ends of the prefix range: "Masson" and "Meier" lie
    // outside it.
    for (const char* nom : {"Maq", "Mar", "Marti", "Mas", "Masson", "Meier"})
        seedClient({{ClientF::Nom, nom}});
    seedClient({{ClientF::Nom, "Mart"}, {ClientF::Prenom, "Ann"}, {ClientF::Npa, "1950"}, {ClientF::Pays, "SUISSE"}});
    // Name Mar in state 0: the range Maq..Mas, both included, in name order.
    open([](ClientRE& w) {
        w.Text[1]->setText("Mar");
        w.OK_Click();
    });
    EXPECT_EQ(noms(), (QStringList{"Maq", "Mar", "Mart Ann", "Marti", "Mas"}));
    // Between accepts its ends in either order; several rows all hold.
    open([](ClientRE& w) {
        // The between bounds are given high then low and still select 1950. The country typed in
        // lower case still matches the client stored as SUISSE. F5 on the activity list does not
        // search, and F5 on the country list does and closes the window.
        w.Text[4]->setText("2000");
        w.Text1xx[4]->setText("1000");
        clics(w, 4, 3);
        w.Combo1->setEditText("suisse");
        sendKey(w.Combo2, Qt::Key_F5);  // no key of its own
        sendKey(w.Activite, Qt::Key_F5);
        EXPECT_FALSE(w.isUnloaded());
        sendKey(w.Combo1, Qt::Key_F5);
    });
    EXPECT_EQ(noms(), (QStringList{"Mart Ann"}));
    // No criterion: every client.
    open([](ClientRE& w) { w.OK_Click(); });
    // Seven clients were seeded, and all are returned.
    EXPECT_EQ(noms().size(), 7);
}

TEST_F(ClientRETest, CancelAndEscLeaveTheQuery)
{
    glb().GlbSqlClient = Query("select * from Client where Nom = ?", {"X"});
    open([](ClientRE& w) { w.CANCEL_Click(); });
    open([](ClientRE& w) {
        int esc = Qt::Key_Escape;
        // Escape passed to the search key handler closes the window like Cancel, and the query is
        // left unchanged.
        w.ToucheRecherche(esc, 0);
    });
    EXPECT_EQ(glb().GlbSqlClient, Query("select * from Client where Nom = ?", {"X"}));
}

TEST_F(ClientRETest, OperatorCycleAndLoad)
{
    // An operator left at 4 reads 0 once the window has loaded.
    glb().GlbOperateur3 = 4;
    open([](ClientRE& w) {
        EXPECT_EQ(glb().GlbOperateur3, 0);
        EXPECT_EQ(w.Picture[4]->property("image").toString(), "EGAL.BMP");
        EXPECT_TRUE(w.Text1xx[3]->isHidden());
        w.Text1xx[3]->setText("Z");
        clics(w, 3, 3);
        EXPECT_FALSE(w.Text1xx[3]->isHidden());
        EXPECT_EQ(w.Picture1xx[4]->property("image").toString(), "GRAND.BMP");
        clics(w, 3, 2);  // back to equality
        EXPECT_TRUE(w.Text1xx[3]->isHidden());
        EXPECT_TRUE(w.Picture1xx[4]->isHidden());
        clics(w, 3, 1);  // six clicks from load: greater than
        EXPECT_EQ(w.Picture[4]->property("image").toString(), "PETIT.BMP");
        EXPECT_TRUE(w.Text1xx[3]->isHidden());
        clics(w, 3, 2);  // between again, the hidden value kept
        EXPECT_EQ(w.Text1xx[3]->text(), "Z");
        // The country row shows and hides its second list.
        EXPECT_TRUE(w.Combo2->isHidden());
        // Four clicks on the country row show its second list.
        clics(w, 8, 4);
        EXPECT_FALSE(w.Combo2->isHidden());
        // Lists as the files give them; nothing chosen at load.
        EXPECT_EQ(w.Combo1->count(), 2);
        EXPECT_EQ(w.Combo1->currentText(), "");
        // Two activity entries from the single "Ski, Luge" line.
        EXPECT_EQ(w.Activite->count(), 2);
        EXPECT_EQ(w.ComboMoniteur->itemText(0), "Perren, Max");
        EXPECT_EQ(w.Label[8]->text(), "Pays");
        w.CANCEL_Click();
    });
}

}  // namespace
