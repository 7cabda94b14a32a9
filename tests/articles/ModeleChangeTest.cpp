// Brand and model replacement over the article file.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include "ArticlesFixture.h"
#include "articles/ModeleChange.h"
#include "core/Globals.h"
#include "platform/ScriptedDialogs.h"
#include "core/Textes.h"

namespace {

QStringList entrees(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

void coche(QListWidget* l, const QString& texte)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == texte)
            l->item(i)->setCheckState(Qt::Checked);
}

}  // namespace

class ModeleChangeTest : public ArticlesFixture {
protected:
    void SetUp() override
    {
        ArticlesFixture::SetUp();
        a1 = article("1", {{"Marque", "Rossi"}, {"Modele", "Hero"}});
        a2 = article("2", {{"Marque", "Rossignol"}, {"Modele", "Hero"}});
        a3 = article("3", {{"Marque", "Rossignol"}, {"Modele", "HERO elite"}});
        a4 = article("4", {{"Marque", "Atomic"}, {"Modele", ""}});
        a5 = article("5", {{"Marque", "Atomic"}});
        a6 = article("6", {{"Modele", "X"}});
        w.Form_Load();
    }
    // The question with the count (when something will change), then the count done.
    void compte(int n)
    {
        if (n > 0)
            dlg().expectMsgBox(vbYes, QString::number(n) + " article(s) vont être modifié(s)");
        dlg().expectMsgBox(vbOK, QString::number(n) + " remplacement(s) effectué(s)");
    }
    ModeleChange w;
    qint64 a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0, a6 = 0;
};

TEST_F(ModeleChangeTest, ListesDesMarquesEtDesModeles)
{
    EXPECT_EQ(w.LabelExplicaton->text(), TexteNumero(500));
    EXPECT_EQ(entrees(w.ComboMarqueRecherche), QStringList({"Atomic", "Rossi", "Rossignol"}));
    EXPECT_EQ(w.ComboMarque->currentText(), "Atomic");
    // A missing model and an empty one group apart; both show as an empty entry.
    EXPECT_EQ(entrees(w.ComboRecherche).size(), 2);
    EXPECT_EQ(w.ComboREmplace->currentText(), "");

    w.ComboMarque->setCurrentIndex(2);
    w.ComboMarque_Click();
    EXPECT_EQ(entrees(w.ComboRecherche).size(), 2);
    EXPECT_EQ(w.ComboREmplace->count(), 2);
}

TEST_F(ModeleChangeTest, RemplacementDeMarquesPuisDeModeles)
{
    compte(0);
    w.Command2_Click();
    EXPECT_EQ(dlg().prompts().last().title, TexteNumero(661));  // the window's own title
    EXPECT_EQ(dlg().prompts().last().flags, vbInformation);

    coche(w.ComboMarqueRecherche, "Rossi");
    coche(w.ComboMarqueRecherche, "Rossignol");
    w.ComboMarque->setEditText("Rossignol SA");
    compte(3);
    w.Command2_Click();
    EXPECT_EQ(entrees(w.ComboMarqueRecherche), QStringList({"Atomic", "Rossignol SA"}));
    for (qint64 a : {a1, a2, a3})
        EXPECT_EQ(champ(a, "Marque").toString(), "Rossignol SA");
    EXPECT_TRUE(champ(a6, "Marque").isNull());

    // Models of the brand, matched without regard to case as the engine does; a brand with
    // quotes in its name is matched as a value, never as query text.
    w.ComboMarque->setCurrentIndex(1);
    w.ComboMarque_Click();
    coche(w.ComboRecherche, "Hero");
    w.ComboREmplace->setEditText("Hero Elite");
    compte(2);
    w.Command1_Click();
    EXPECT_EQ(champ(a1, "Modele").toString(), "Hero Elite");
    EXPECT_EQ(champ(a2, "Modele").toString(), "Hero Elite");
    EXPECT_EQ(champ(a3, "Modele").toString(), "HERO elite");
    EXPECT_EQ(w.ComboMarque->currentText(), "Rossignol SA");

    article("7", {{"Marque", "O'Neil \"X\""}, {"Modele", "Pro"}});
    w.RempliMarques();
    w.ComboMarque->setEditText("O'Neil \"X\"");
    w.ComboMarque_Click();
    EXPECT_EQ(entrees(w.ComboRecherche), QStringList({"Pro"}));
}

TEST_F(ModeleChangeTest, EntreeVideDesModelesNeTrouveQueLeTexteVide)
{
    // Atomic: the empty entries stand for "" and for a missing model; only "" is found.
    coche(w.ComboRecherche, "");
    w.ComboREmplace->setEditText("Redster");
    compte(1);
    w.Command1_Click();
    EXPECT_EQ(champ(a4, "Modele").toString(), "Redster");
    EXPECT_TRUE(champ(a5, "Modele").isNull());
}

TEST_F(ModeleChangeTest, RemplacementVideOuNonConfirmeNeChangeRien)
{
    // Brand Atomic ticked, the new brand empty: refused, no article changed.
    coche(w.ComboMarqueRecherche, "Atomic");
    w.ComboMarque->setEditText("  ");
    dlg().expectMsgBox(vbOK, "nouvelle marque");
    w.Command2_Click();
    EXPECT_EQ(champ(a4, "Marque").toString(), "Atomic");
    // A model replacement with no new model is refused the same way.
    w.ComboMarque->setEditText("Rossignol");
    w.ComboMarque_Click();
    coche(w.ComboRecherche, "Hero");
    dlg().expectMsgBox(vbOK, "nouveau modèle");
    w.Command1_Click();
    EXPECT_EQ(champ(a2, "Modele").toString(), "Hero");

    // No to the question with the count: nothing rewritten.
    w.ComboMarque->setEditText("Atomic Austria");
    dlg().expectMsgBox(vbNo, "2 article(s) vont être modifié(s)");
    w.Command2_Click();
    EXPECT_EQ(champ(a4, "Marque").toString(), "Atomic");
    EXPECT_EQ(champ(a5, "Marque").toString(), "Atomic");
    EXPECT_EQ(dlg().prompts().last().flags, vbYesNo + vbQuestion + vbDefaultButton2);

    // The refusals speak the language chosen.
    glb().GlbDecalageLangue = 2000;
    w.ComboMarque->setEditText("");
    dlg().expectMsgBox(vbOK, "You must give the new brand.");
    w.Command2_Click();
}
