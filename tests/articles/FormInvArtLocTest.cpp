// Inventory of the rental articles against a counted file.
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include "ArticlesFixture.h"
#include "articles/FormInvArtLoc.h"
#include "platform/Clock.h"
#include "platform/LegacyText.h"
#include "platform/ScriptedDialogs.h"
#include "core/Textes.h"

// Five articles, four SKI and one BOOT. There are contract lines for S3 and for Z9, which is not
// an article. The form loads before each test.
class FormInvArtLocTest : public ArticlesFixture {
protected:
    void SetUp() override
    {
        ArticlesFixture::SetUp();
        article("S1", {{"Type", "SKI"}, {"Marque", "Atomic"}, {"Modele", "Redster"}});
        article("S2", {{"Type", "SKI"}, {"Marque", "Head"}, {"Modele", "Supershape"}});
        article("S3", {{"Type", "SKI"}, {"Marque", "Fischer"}, {"Modele", "RC4"}});
        article("S4", {{"Type", "SKI"}, {"Marque", "Volkl"}, {"Modele", "Deacon"}});
        article("B1", {{"Type", "BOOT"}, {"Marque", "Lange"}});
        ligneContrat("S3");
        ligneContrat("Z9");
        w.Form_Load();
    }
    void ligneContrat(const QString& numero)
    {
        // A DetaiLoc row holding only the article number.
        Recordset rs(*db(), "DetaiLoc");
        rs.addNew();
        rs.setField("Article", numero);
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
    void coche(const QString& type)
    {
        for (int i = 0; i < w.ListeTypeArticle->count(); ++i)
            if (w.ListeTypeArticle->item(i)->text() == type)
                w.ListeTypeArticle->item(i)->setCheckState(Qt::Checked);
    }
    QStringList restants()
    {
        Recordset rs(*db(), Query("Select NumArticle from Article order by NumArticle"));
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.fieldText("NumArticle");
        return out;
    }
    // Reads the report file whose name FichierRapport derives from the fixture's current date.
    QStringList rapport() { return LegacyText::readLines(local(FormInvArtLoc::FichierRapport(defaultNow().date()))); }
    FormInvArtLoc w;
};

TEST_F(FormInvArtLocTest, SansTypeCocheRienNEstFait)
{
    EXPECT_EQ(w.Label1->text(), TexteNumero(509));
    // The type list holds two entries, SKI and BOOT, the types of the seeded articles.
    EXPECT_EQ(w.ListeTypeArticle->count(), 2);
    dlg().expectMsgBox(vbOK, TexteNumero(594));
    // With no type ticked, only a message appears and nothing else happens.
    w.Command2_Click();
    coche("SKI");
    w.LabelFichier->setText("c:\\userdat\\inventaire.txt");
    // Answering No at the confirmation deletes nothing and writes no report.
    dlg().expectMsgBox(vbNo, TexteNumero(593));
    w.Command2_Click();
    EXPECT_EQ(restants().size(), 5);
    EXPECT_TRUE(rapport().isEmpty());
}

TEST_F(FormInvArtLocTest, InventaireContreLeFichier)
{
    // A Windows file: CR LF line ends, a stray CR and blanks around a number, a blank line.
    {
        QFile f(local("c:\\userdat\\inventaire.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("S1\r\nS2 \r\n\r\nS1\r\nX7\r\r\n S3\r\n");
    }
    dlg().expectFile("c:\\userdat\\inventaire.txt");
    w.Command1_Click();
    EXPECT_EQ(w.LabelFichier->text(), "c:\\userdat\\inventaire.txt");
    coche("SKI");
    // The confirmation joins three texts with CR separators.
    dlg().expectMsgBox(vbYes, TexteNumero(591) + "\r" + TexteNumero(592) + "\r\r" + TexteNumero(593));
    w.Command2_Click();
    // S2 matches once its blank is trimmed; S3 stands on a contract line; S4 was not counted.
    EXPECT_EQ(restants(), QStringList({"B1", "S1", "S2", "S3"}));
    // A deletion row carries the brand and model of the article. A row for a number to add leaves
    // those two fields empty.
    EXPECT_EQ(rapport(), QStringList({"Efface l'article;S4;Volkl;Deacon", "Article a ajouter dans la base;S1;;",
                                      "Article a ajouter dans la base;X7;;", "Article a ajouter dans la base;S3;;",
                                      "Article a ajouter dans la base;Z9;;"}));
}

TEST_F(FormInvArtLocTest, SansFichierLisibleRienNEstEfface)
{
    coche("SKI");
    coche("BOOT");
    // No file chosen: refused before the question, every article stays.
    dlg().expectMsgBox(vbOK, "ouvrir le fichier inventaire");
    w.Command2_Click();
    dlg().expectMsgBox(vbOK, "ouvrir le fichier inventaire");
    // Called directly, the run checks for a file as well.
    w.InventaireArticles();  // the run itself refuses too
    EXPECT_EQ(restants().size(), 5);

    // A file that cannot be read, or one without a number, deletes nothing either.
    w.LabelFichier->setText("c:\\userdat\\absent.txt");
    dlg().expectMsgBox(vbYes);
    dlg().expectMsgBox(vbOK, "absent.txt");
    w.Command2_Click();
    // A file holding only blank lines gives the "aucun numéro" message.
    writeFile("c:\\userdat\\vide.txt", {"", "  "});
    w.LabelFichier->setText("c:\\userdat\\vide.txt");
    dlg().expectMsgBox(vbYes);
    dlg().expectMsgBox(vbOK, "aucun numéro");
    w.Command2_Click();
    EXPECT_EQ(restants().size(), 5);
    EXPECT_TRUE(rapport().isEmpty());

    // Several ticked types are all inventoried.
    writeFile("c:\\userdat\\inventaire.txt", {"S1", "B1"});
    w.LabelFichier->setText("c:\\userdat\\inventaire.txt");
    dlg().expectMsgBox(vbYes);
    w.Command2_Click();
    // With both types ticked, S2 and S4 are deleted, and S3 stays because it has a contract line.
    EXPECT_EQ(restants(), QStringList({"B1", "S1", "S3"}));
}
