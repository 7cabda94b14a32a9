// The pick-list editor and the pick-list files.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ClientFixture.h"
#include "articles/ArticleCommun.h"
#include "parties/Liste.h"
#include "parties/ListeFichier.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "shell/Openers.h"

namespace {

class ListeTest : public ClientFixture {
protected:
    void open(int16_t numero, std::function<void(Liste&)> script)
    {
        glb().GlbTypeAppel = numero;
        queueModalScript<Liste>(std::move(script));
        ASSERT_TRUE(Openers::show(QStringLiteral("Liste")));
    }
    static void key(QWidget* w, Liste& l, int k)
    {
        int code = k;
        if (w == l.List1)
            l.List1_KeyDown(code, 0);
        else if (w == l.Text1)
            l.Text1_KeyDown(code, 0);
        else
            l.Command1_KeyDown(code, 0);
    }
};

TEST_F(ListeTest, MissingFileIsCreatedWithADash)
{
    open(2, [](Liste& w) {
        // Drawn with a title bar, so the clerk sees which list is open.
        EXPECT_EQ(w.windowTitle(), "Liste de choix : Pays");  // as the menu names it
        EXPECT_FALSE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowTitleHint));
        EXPECT_EQ(w.List1->count(), 0);
        EXPECT_EQ(w.Command2->text(), "&Sortie");
        w.Command2_Click();
    });
    EXPECT_EQ(readBytes(progFile("\\pays.dat")), QByteArray("-\r\n"));
    open(2, [](Liste& w) {
        EXPECT_EQ(w.Elements(), QStringList{"-"});
        EXPECT_EQ(w.Command1->text(), "&Enregistre");
        EXPECT_EQ(w.Command2->text(), "&Quitter");
        w.Command2_Click();
    });
}

TEST_F(ListeTest, ItemsAreReadSortedAndSavedOnePerLine)
{
    // The file's case differs from the name the editor uses.
    writeProgFile("\\TYPEPAI.DAT", {"visa", "Cash", "\"Dupont, Jean\"", "Meier, Anna", "  Bon  ", ""});
    dlg().expectMsgBox(vbOK, "");
    open(1, [](Liste& w) {
        EXPECT_EQ(w.Elements(), (QStringList{"Anna", "Bon", "Cash", "Dupont, Jean", "Meier", "visa"}));
        w.Command1_Click();
        EXPECT_FALSE(w.isUnloaded());
        w.Command2_Click();
    });
    EXPECT_EQ(dlg().prompts().last().title, "Info");
    // The item with a comma is written between quotes and comes back whole.
    EXPECT_EQ(ListeFichier::LitElements(progFile("\\typepai.dat")),
              (QStringList{"Anna", "Bon", "Cash", "Dupont, Jean", "Meier", "visa"}));
    EXPECT_EQ(readBytes(progFile("\\typepai.dat")),
              QByteArray("Anna\r\nBon\r\nCash\r\n\"Dupont, Jean\"\r\nMeier\r\nvisa\r\n"));
}

// Entries holding a comma, a quote or blanks at an end, the one typed and the one the file
// held quoted, keep their text after a save that only adds another, for every reader.
TEST_F(ListeTest, EntriesWithCommasAndQuotesKeepTheirTextAfterASave)
{
    writeProgFile("\\pays.dat", {"SUISSE", "\"Salomon \"\"Pro\"\", S.A.\""});
    dlg().expectMsgBox(vbOK, "");
    open(2, [](Liste& w) {
        EXPECT_EQ(w.Elements(), (QStringList{"Salomon \"Pro\", S.A.", "SUISSE"}));
        key(w.List1, w, Qt::Key_Insert);
        w.Text1->setText("Corée, Rép. de");
        key(w.Text1, w, Qt::Key_Return);
        w.Command1_Click();
        w.Command2_Click();
    });
    const QStringList attendu{"Corée, Rép. de", "Salomon \"Pro\", S.A.", "SUISSE"};
    EXPECT_EQ(ListeFichier::LitElements(progFile("\\pays.dat")), attendu);
    EXPECT_EQ(ArticleCommun::elementsListe("\\pays.dat"), attendu);
    EXPECT_EQ(readBytes(progFile("\\pays.dat")),
              QByteArray("\"Cor\xE9" "e, R\xE9p. de\"\r\n\"Salomon \"\"Pro\"\", S.A.\"\r\nSUISSE\r\n"));

    // A second save of the list as it was loaded changes nothing.
    dlg().expectMsgBox(vbOK, "");
    open(2, [&](Liste& w) {
        EXPECT_EQ(w.Elements(), attendu);
        w.Command1_Click();
        w.Command2_Click();
    });
    EXPECT_EQ(ListeFichier::LitElements(progFile("\\pays.dat")), attendu);
}

TEST_F(ListeTest, InsertDeleteAndEditInPlace)
{
    writeProgFile("\\marques.dat", {"Atomic", "Head", "Salomon"});
    open(3, [](Liste& w) {
        // Insert, from the list or the save button, adds at the sorted place.
        key(w.Command1, w, Qt::Key_Insert);
        EXPECT_FALSE(w.Text1->isHidden());
        w.Text1->setText("fischer");
        key(w.Text1, w, Qt::Key_Return);
        EXPECT_TRUE(w.Text1->isHidden());
        key(w.List1, w, Qt::Key_Insert);
        key(w.Text1, w, Qt::Key_Return);  // empty: nothing, the box stays
        EXPECT_FALSE(w.Text1->isHidden());
        w.Text1->setText(" ");
        key(w.Text1, w, Qt::Key_Return);
        EXPECT_EQ(w.Elements(), (QStringList{" ", "Atomic", "fischer", "Head", "Salomon"}));
        // Delete removes the chosen item; nothing without a choice.
        w.List1->setCurrentRow(0);
        key(w.List1, w, Qt::Key_Delete);
        w.List1->setCurrentRow(-1);
        key(w.List1, w, Qt::Key_Delete);
        EXPECT_EQ(w.Elements(), (QStringList{"Atomic", "fischer", "Head", "Salomon"}));
        // A double click changes the chosen item, the first one too, as it is typed;
        // Enter ends the change without adding a copy.
        w.List1->setCurrentRow(0);
        w.List1_DblClick();
        EXPECT_EQ(w.Text1->text(), "Atomic");
        w.Text1->setText("Völkl");
        EXPECT_EQ(w.List1->item(0)->text(), "Völkl");
        key(w.Text1, w, Qt::Key_Return);
        EXPECT_EQ(w.Elements(), (QStringList{"fischer", "Head", "Salomon", "Völkl"}));
        w.Command2_Click();  // closed without saving
    });
    EXPECT_EQ(readBytes(progFile("\\marques.dat")), QByteArray("Atomic\r\nHead\r\nSalomon\r\n"));
}

TEST_F(ListeTest, EmptyListSavesAnEmptyFileInWindows1252)
{
    writeProgFile("\\Activites.dat", {"Ski"});
    dlg().expectMsgBox(vbOK);
    open(7, [](Liste& w) {
        w.List1->setCurrentRow(0);
        key(w.List1, w, Qt::Key_Delete);
        w.Command1_Click();
        w.Command2_Click();
    });
    EXPECT_EQ(readBytes(progFile("\\Activites.dat")), QByteArray());
    dlg().expectMsgBox(vbOK);
    open(7, [](Liste& w) {
        EXPECT_EQ(w.List1->count(), 0);
        key(w.List1, w, Qt::Key_Insert);
        w.Text1->setText("Randonnée");
        key(w.Text1, w, Qt::Key_Return);
        w.Command1_Click();
        w.Command2_Click();
    });
    EXPECT_EQ(readBytes(progFile("\\Activites.dat")), QByteArray("Randonn\xE9" "e\r\n"));
}

TEST_F(ListeTest, TypedItemsGiveNumbersInTheirPlainForm)
{
    writeProgFile("\\Provenances.dat", {"007", "1.50", "\"0042\"", "Hotel"});
    EXPECT_EQ(ListeFichier::LitElementsTypes(progFile("\\Provenances.dat")), (QStringList{"7", "1.5", "0042", "Hotel"}));
}

}  // namespace

namespace {

// A file far beyond what a pick list holds is taken for a damaged one: said once, naming
// it, nothing listed, and the editor cannot save the empty list over it.
TEST_F(ListeTest, AFileTooLongForAPickListIsSaidOnceAndNeverSavedOver)
{
    QStringList lignes;
    for (int i = 0; i < 30000; ++i)
        lignes << QStringLiteral("Marque %1").arg(i, 5, 10, QLatin1Char('0'));
    writeProgFile("\\marques.dat", lignes);
    const QByteArray avant = readBytes(progFile("\\marques.dat"));
    dlg().expectMsgBox(vbOK, "marques.dat est trop long pour une liste (256 Ko au plus)");
    open(3, [](Liste& w) {
        EXPECT_EQ(w.List1->count(), 0);
        EXPECT_FALSE(w.Command1->isEnabled());
        w.Command2_Click();
    });
    bool lu = true;
    EXPECT_TRUE(ListeFichier::LitElements(progFile("\\marques.dat"), &lu).isEmpty());
    EXPECT_FALSE(lu);
    EXPECT_EQ(readBytes(progFile("\\marques.dat")), avant);
}

}  // namespace
