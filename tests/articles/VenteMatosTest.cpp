// Sale of rental equipment: the pending rows and their move to the article database.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "ArticlesFixture.h"
#include "articles/VenteMatos.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "core/Textes.h"

class VenteMatosTest : public ArticlesFixture {
protected:
    void SetUp() override
    {
        ArticlesFixture::SetUp();
        // The form is loaded in SetUp, so the date and labels are filled before each test.
        w.Form_Load();
    }
    void ligne(const QString& numero, const QString& prix, const QString& remarque)
    {
        w.NumeroText->setText(numero);
        w.PrixText->setText(prix);
        w.RemarquesText->setText(remarque);
        int k = Qt::Key_Return;
        // Return in the remarks field adds the three typed values as a pending row.
        w.RemarquesText_KeyDown(k, 0);
    }
    QStringList textes(const QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    VenteMatos w;
};

TEST_F(VenteMatosTest, LignesEnAttente)
{
    EXPECT_EQ(w.DateText->Text(), "12.12.2026");
    EXPECT_EQ(w.Label1->text(), TexteNumero(33));
    ligne("A1", "10", "r1");
    ligne("A2", "20", "r2");
    ligne("A3", "30", "r3");
    EXPECT_EQ(w.DateText->Text(), "12.12.2026");  // the date stays for the next row
    // An impossible date gets a message, and nothing is added: the list still holds 3 rows, and
    // the number stays typed.
    w.DateText->setText("31.02.2026");
    dlg().expectMsgBox(vbOK);
    ligne("A4", "40", "r4");
    EXPECT_EQ(w.NumeroText->text(), "A4");
    EXPECT_EQ(w.List1->count(), 3);
    // A price that is no number is named; the row waits as typed.
    w.DateText->setText("12.12.2026");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« 12 Fr » n'est pas un nombre valable pour « %1 »").arg(w.Label2->text()));
    ligne("A4", "12 Fr", "r4");
    EXPECT_EQ(w.List1->count(), 3);
    EXPECT_EQ(w.PrixText->text(), "12 Fr");
    EXPECT_EQ(w.NumeroText->text(), "A4");

    w.List1->setCurrentRow(1);
    int k = Qt::Key_Delete;
    // Delete removes row 1, A2, from all three lists at once, so the number, price and remark of
    // each row stay lined up.
    w.List1_KeyDown(k, 0);
    EXPECT_EQ(textes(w.List1), QStringList({"A1", "A3"}));
    EXPECT_EQ(textes(w.List2), QStringList({"10", "30"}));
    EXPECT_EQ(textes(w.List3), QStringList({"r1", "r3"}));

    w.List1->clearSelection();
    // With no current row, Delete gets a message and removes nothing.
    w.List1->setCurrentRow(-1);
    dlg().expectMsgBox(vbOK);
    k = Qt::Key_Delete;
    w.List1_KeyDown(k, 0);
    EXPECT_EQ(w.List1->count(), 2);
}

TEST_F(VenteMatosTest, ArchivageDesArticlesVendus)
{
    // With no pending row, the click only gets a message and the window stays open.
    dlg().expectMsgBox(vbOK, TexteNumero(577));
    w.Command1_Click();
    EXPECT_FALSE(w.isUnloaded());

    article("S1", {{"Marque", "Atomic"}, {"EtatArticle", "Loc"}, {"JoursLoc", 40}, {"MultiCategorie", "AB"}});
    article("S2", {{"Marque", "Head"}});
    article("S3", {{"Marque", "Stoeckli"}});
    // The first S1 row is moved and takes S1 out of the live file, so the second S1 row then finds
    // no article and is named with " S2".
    ligne("S1", "12,50", "bon état");
    ligne("S1", "", "");
    ligne("S3", "1'250.00", "");  // typed with the Swiss thousands mark: 1250, not 1
    ligne(" S2", "5", "");  // typed with a blank: matches nothing
    // The numbers that find no article are named and stay listed; the window stays open.
    dlg().expectMsgBox(vbOK, "Aucun article ne porte ces numéros");
    w.Command1_Click();
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_TRUE(dlg().prompts().last().prompt.endsWith("\rS1\r S2")) << dlg().prompts().last().prompt.toStdString();
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List2->item(1)->text(), "5");
    EXPECT_EQ(champ(cles("S3", DbKind::Article).value(0), "VentePrix", DbKind::Article).toDouble(), 1250);
    EXPECT_TRUE(cles("S1").isEmpty());
    EXPECT_EQ(cles("S2").size(), 1);

    // Once every row is moved, the window closes.
    for (QListWidget* l : {w.List1, w.List2, w.List4, w.List3})
        delete l->takeItem(0);
    // With the blank gone, S2 is found, and once this last row has moved the window unloads.
    w.List1->item(0)->setText("S2");
    w.Command1_Click();
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(cles("S2", DbKind::Article).size(), 1);
    const QList<qint64> copie = cles("S1", DbKind::Article);
    ASSERT_EQ(copie.size(), 1);
    // The copy in the article database keeps the first S1 row's price and remark, together with
    // the article's own state and rental days.
    EXPECT_EQ(champ(copie[0], "VentePrix", DbKind::Article).toDouble(), 12.5);  // the cents kept
    EXPECT_EQ(champ(copie[0], "VenteRemarques", DbKind::Article).toString(), "bon état");
    EXPECT_EQ(champ(copie[0], "EtatArticle", DbKind::Article).toString(), "Loc");
    EXPECT_EQ(champ(copie[0], "JoursLoc", DbKind::Article).toInt(), 40);
    EXPECT_TRUE(champ(copie[0], "VenteDate", DbKind::Article).isValid());
}
