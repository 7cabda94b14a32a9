// The article edit window: add, rewrite and delete, the checks before a save, the number
// that must stay unique, stepping through the list, the archived articles and the
// creation of a missing article from a contract.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include "ArticlesFixture.h"
#include "articles/ArticleCommun.h"
#include "articles/ArticleED.h"
#include "articles/FichierMaitre.h"
#include "data/DateSerial.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "shell/MENU1.h"

namespace {

using namespace ArticleF;

class ArticleEDTest : public ArticlesFixture {
protected:
    void SetUp() override
    {
        ArticlesFixture::SetUp();
        tarif("A", "Adulte");
        tarif("B", "Junior");
        glb().GlbModeOuverture = 10;
    }
    // The window opened from the list to add (stays open after its add).
    std::unique_ptr<ArticleED> ajout(int16_t operateur1 = 1)
    {
        glb().GlbModeArticle = 1;
        glb().GlbOperateur1 = operateur1;
        auto w = std::make_unique<ArticleED>();
        ouvre(*w);
        return w;
    }
    std::unique_ptr<ArticleED> edition(qint64 cle, int16_t mode = 0, FlexGrid* grille = nullptr)
    {
        glb().GlbModeArticle = mode;
        glb().GlbCleArticle = int32_t(cle);
        auto w = std::make_unique<ArticleED>();
        w->GrilleListe = grille;
        ouvre(*w);
        return w;
    }
    QString listeTexte() { return FichierMaitre::texteRequeteListe(glb().GlbSqlArticle); }
};

TEST_F(ArticleEDTest, AddStoresEveryFieldCutToItsWidth)
{
    auto w = ajout();
    EXPECT_EQ(w->MiseEnService->Text(), "12.12.2026");
    EXPECT_EQ(w->ListeEtat->currentText(), "Actif");
    EXPECT_EQ(w->Text9->currentText(), "-");
    EXPECT_FALSE(w->Panel3D1->isVisibleTo(w.get()));
    EXPECT_FALSE(w->Command3->isVisibleTo(w.get()));
    ASSERT_EQ(w->Combo3->count(), 2);
    EXPECT_EQ(w->Combo3->itemText(1), "B : Junior");

    w->Text1->setText("  SK-100 ");
    w->Combo1->setCurrentText("SNOWBOARDXYZ123");        // 15 -> 10
    w->Combo2->setCurrentText("Rossignol Experience X");  // 22 -> 20
    w->ListeEtat->setCurrentText("En reparation");        // 13 -> 10
    w->Combo3->setCurrentText(w->Combo3->itemText(1));
    w->Text4->setCurrentText("Hero");
    w->MaskedGrandeur->setText("170");
    w->MaskedValAchat->setText("450.5");
    w->AutoMulti->setChecked(true);
    // A price that is no number is told, named by its caption, and nothing is added.
    w->LocSaisPr->setText("12abc");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« 12abc » n'est pas un nombre valable pour « Prix zaririon en % »"));
    w->OK_Click();
    EXPECT_TRUE(cles("SK-100").isEmpty());
    w->LocSaisPr->setText("12,5");
    dlg().expectMsgBox(vbOK, "Article ajouté");
    w->OK_Click();

    const QList<qint64> k = cles("SK-100");
    ASSERT_EQ(k.size(), 1);
    const struct {
        const QString& field;
        QVariant value;
    } attendus[] = {
        {Type, "SNOWBOARDX"}, {Marque, "Rossignol Experience"}, {EtatArticle, "En reparat"},
        {CatPrix, "B"},       {Modele, "Hero"},                {Grandeur, 170.0},
        {ValAchat, 450.5},    {Fixation, "-"},                 {AutoMulti, 1},
        {PrixLocSaisPourcents, 12.5}, {JoursLoc, 0},           {Montantrap, 0.0},
        {MiseEnService, DateSerial::toSerial(QDate(2026, 12, 12))},
    };
    for (const auto& a : attendus)
        EXPECT_EQ(champ(k[0], a.field).toString(), a.value.toString()) << a.field.toStdString();
    EXPECT_TRUE(champ(k[0], VentePrix).isNull());
    // Opened from the list: the window stays open and the list will show the new article.
    EXPECT_FALSE(w->isUnloaded());
    EXPECT_EQ(listeTexte(), " select * from Article where NumArticle = \"SK-100\"");
}

TEST_F(ArticleEDTest, InvalidCommissioningDateStoresNull)
{
    auto w = ajout();
    w->Text1->setText("D1");
    w->Combo3->setCurrentText("A : Adulte");
    w->MiseEnService->setText("31.02.2003");
    dlg().expectMsgBox(vbOK, "Article ajouté");
    w->OK_Click();
    EXPECT_TRUE(champ(cles("D1").value(0), MiseEnService).isNull());
}

TEST_F(ArticleEDTest, ChecksBeforeTheSave)
{
    auto w = ajout();
    const struct {
        const char* numero;
        const char* categorie;
        const char* message;
    } cas[] = {
        {"", "A : Adulte", "numéro d'article"},
        {"N1", "", "Vous devez donner une catégorie prix"},
        // A tariff row without a code: its entry holds only " : " and the name.
        {"N1", " : Sans code", "Vous devez donner une catégorie prix"},
    };
    for (const auto& c : cas) {
        w->Text1->setText(c.numero);
        w->Combo3->setCurrentText(c.categorie);
        // OK and F9 refuse alike: no article without number or price category.
        dlg().expectMsgBox(vbOK, QString::fromUtf8(c.message));
        w->OK_Click();
        dlg().expectMsgBox(vbOK, QString::fromUtf8(c.message));
        w->ToucheEditionArticle(Qt::Key_F9);
    }
    EXPECT_EQ(nombre("Article"), 0);
    EXPECT_EQ(dlg().prompts().at(0).flags, vbExclamation);
    EXPECT_EQ(dlg().prompts().at(0).title, "Attention");  // no title of its own: its kind

    // The stored code: the chosen entry's code or the typed one, never the ":" of an entry
    // without code.
    for (const auto& [texte, code] : {std::pair{" : Sans code", ""}, {"B : Junior", "B"}, {" b ", "b"}, {"AB", "A"}}) {
        w->Combo3->setCurrentText(texte);
        EXPECT_EQ(w->CodeCategoriePrix(), code) << texte;
    }
}

TEST_F(ArticleEDTest, NumberStaysUniqueOnAdd)
{
    article("ab12", {{CatPrix, "A"}});
    auto w = ajout();
    w->Combo3->setCurrentText("A : Adulte");
    // Upper case and blanks do not make another number.
    for (const char* n : {"AB12", " ab12 "}) {
        w->Text1->setText(n);
        dlg().expectMsgBox(vbOK, "Un article avec un numéro similaire");
        w->ToucheEditionArticle(Qt::Key_F9);
    }
    EXPECT_EQ(cles("ab12").size(), 1);

    // Two adds of the same number through OK: the second is stopped at once; through F9
    // it reaches the duplicate test.
    w->Text1->setText("N7");
    dlg().expectMsgBox(vbOK, "Article ajouté");
    w->OK_Click();
    dlg().expectMsgBox(vbOK, "Vous ne pouvez enregistrer 2 fois le même article");
    w->OK_Click();
    dlg().expectMsgBox(vbOK, "Un article avec un numéro similaire");
    w->ToucheEditionArticle(Qt::Key_F9);
    // Changing only the number adds a second article with the same data.
    w->Text1->setText("N8");
    dlg().expectMsgBox(vbOK, "Article ajouté");
    w->OK_Click();
    EXPECT_EQ(cles("N7").size(), 1);
    EXPECT_EQ(cles("N8").size(), 1);
    EXPECT_FALSE(w->isUnloaded());
}

TEST_F(ArticleEDTest, AMainDatabaseThatCannotBeOpenedIsSaidNeverAsADuplicate)
{
    auto w = ajout(0);  // from a contract: a refused add would close the window
    w->Combo3->setCurrentText("A : Adulte");
    w->Text1->setText("N9");
    glb().GlbBase = "c:\\userdat\\absente\\zaririon.mdb";
    dlg().expectMsgBox(vbOK, "absente");
    w->OK_Click();
    EXPECT_FALSE(dlg().msgBoxTexts().last().contains("similaire"));
    EXPECT_FALSE(w->isUnloaded());
}

TEST_F(ArticleEDTest, PasswordLockHoldsForOkAndF9)
{
    glb().GlbCtrPassArt = 1;
    menu1().MotPasse->setChecked(false);
    auto w = ajout();
    EXPECT_FALSE(w->OK->isEnabled());
    w->Text1->setText("P1");
    w->Combo3->setCurrentText("A : Adulte");
    w->ToucheEditionArticle(Qt::Key_F9);
    EXPECT_EQ(nombre("Article"), 0);

    menu1().MotPasse->setChecked(true);
    auto v = ajout();
    EXPECT_TRUE(v->OK->isEnabled());
    menu1().MotPasse->setChecked(false);
}

TEST_F(ArticleEDTest, EditShowsTheRecordAndRewritesIt)
{
    const qint64 autre = article("X9");
    const qint64 cle = article("E1", {{Type, "SKI"}, {Marque, "Stoeckli"}, {CatPrix, "A"}, {ValAchat, 100.0},
                                      {AutoMulti, 1}, {PrixLocSaisPourcents, 12.6}});
    auto w = edition(cle);
    EXPECT_EQ(w->Text1->text(), "E1");
    EXPECT_EQ(w->Combo1->currentText(), "SKI");
    EXPECT_EQ(w->Combo3->currentText(), "A");
    EXPECT_EQ(w->MaskedValAchat->Text(), "100.00");
    EXPECT_EQ(w->MaskedGrandeur->Text(), "0");        // Null size
    EXPECT_EQ(w->MiseEnService->ClipText(), "");       // Null date: the empty mask
    EXPECT_EQ(w->JoursLoca->text(), "");
    EXPECT_EQ(w->MontantRapporte->text(), "0.00");
    EXPECT_EQ(w->LocSaisPr->text(), "13");
    EXPECT_TRUE(w->AutoMulti->isChecked());
    EXPECT_TRUE(w->Command3->isVisibleTo(w.get()));

    // A number another article bears is not refused on an edit.
    w->Text1->setText("X9");
    w->Combo2->setCurrentText("Head");
    dlg().expectMsgBox(vbOK, "Article Modifié");
    w->OK_Click();
    EXPECT_EQ(champ(cle, NumArticle).toString(), "X9");
    EXPECT_EQ(champ(cle, Marque).toString(), "Head");
    EXPECT_EQ(champ(autre, NumArticle).toString(), "X9");
    EXPECT_FALSE(w->isUnloaded());
    EXPECT_EQ(listeTexte(), QString(" select * from Article where  Cle = %1").arg(cle));
}

TEST_F(ArticleEDTest, ASaveWritesBackOnlyTheAmountsTheClerkChanged)
{
    const QVariantMap stocke{{ValAchat, 33.333},         {PrixVenteSki, 10.005},   {PrixVenteFix, 0.125},
                             {ValVente, 10.13},          {PrixLocSaisFrs, 7.777}, {PrixLocSaisPourcents, 12.6},
                             {Montantrap, 5.555},        {Grandeur, 172.5}};
    QVariantMap champs = stocke;
    champs.insert(CatPrix, "A");
    const qint64 cle = article("E1", champs);
    auto w = edition(cle);
    ASSERT_EQ(w->MaskedValAchat->Text(), "33.33");
    ASSERT_EQ(w->LocSaisPr->text(), "13");
    // Shown rounded and left untouched: stored as they were, whatever the box shows.
    dlg().expectMsgBox(vbOK, "Article Modifié");
    w->OK_Click();
    for (auto it = stocke.begin(); it != stocke.end(); ++it)
        EXPECT_DOUBLE_EQ(champ(cle, it.key()).toDouble(), it.value().toDouble()) << it.key().toStdString();
    // A box the clerk changed writes what was typed; a second save still keeps the others.
    w->MaskedValAchat->setText("33,34");
    w->Text6->setText("rouge");
    dlg().expectMsgBox(vbOK, "Article Modifié");
    w->OK_Click();
    dlg().expectMsgBox(vbOK, "Article Modifié");
    w->OK_Click();
    EXPECT_DOUBLE_EQ(champ(cle, ValAchat).toDouble(), 33.34);
    EXPECT_DOUBLE_EQ(champ(cle, PrixVenteSki).toDouble(), 10.005);
    EXPECT_DOUBLE_EQ(champ(cle, PrixLocSaisPourcents).toDouble(), 12.6);
    EXPECT_DOUBLE_EQ(champ(cle, Montantrap).toDouble(), 5.555);
    EXPECT_EQ(champ(cle, Couleur).toString(), "rouge");
}

TEST_F(ArticleEDTest, DeleteAsksNamingTheArticleThenCloses)
{
    const qint64 cle = article("DEL", {{CatPrix, "A"}, {Marque, "Head"}, {Modele, "Kore"}});
    auto w = edition(cle, 2);
    // The question names the article as stored, even when the number field was changed;
    // No keeps it and the window open.
    w->Text1->setText("AUTRE");
    dlg().expectMsgBox(vbNo, "Supprimer l'article : DEL Head Kore ?");
    w->OK_Click();
    EXPECT_EQ(champ(cle, NumArticle).toString(), "DEL");
    EXPECT_FALSE(w->isUnloaded());

    // Yes deletes it, says so and closes; F9 asks the same question.
    dlg().expectMsgBox(vbYes, "Supprimer l'article : DEL");
    dlg().expectMsgBox(vbOK, "Article supprimé : DEL Head Kore");
    w->ToucheEditionArticle(Qt::Key_F9);
    EXPECT_TRUE(champ(cle, NumArticle).isNull());
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_EQ(dlg().prompts().at(0).flags, vbYesNo + vbQuestion + vbDefaultButton2);
}

TEST_F(ArticleEDTest, SteppingFollowsTheListWithoutWrapping)
{
    const qint64 a = article("S1", {{AutoMulti, 1}});
    const qint64 b = article("S2", {{AutoMulti, 0}});
    FlexGrid grille;
    grille.setRows(3);
    grille.setNumberMatrix(1, 0, double(a), QString::number(a));
    grille.setNumberMatrix(2, 0, double(b), QString::number(b));
    grille.setRow(1);
    auto w = edition(a, 0, &grille);
    ASSERT_TRUE(w->Command1->isVisibleTo(w.get()));
    w->Command1_Click();
    EXPECT_EQ(w->Text1->text(), "S1");
    EXPECT_TRUE(w->AutoMulti->isChecked());
    w->Command2_Click();
    EXPECT_EQ(w->Text1->text(), "S2");
    EXPECT_FALSE(w->AutoMulti->isChecked());
    EXPECT_EQ(glb().GlbCleArticle, b);
    w->Command2_Click();
    EXPECT_EQ(w->Text1->text(), "S2");
    EXPECT_EQ(grille.Row(), 2);

    // "Mode Creation": the article shown becomes the model of a new one.
    w->Command3_Click();
    EXPECT_FALSE(w->Command1->isVisibleTo(w.get()));
    EXPECT_EQ(glb().GlbModeArticle, 1);
    w->Text1->setText("S3");
    w->Combo3->setCurrentText("A");
    dlg().expectMsgBox(vbOK, "Article ajouté");
    w->OK_Click();
    EXPECT_EQ(cles("S3").size(), 1);
    EXPECT_EQ(cles("S2").size(), 1);
}

TEST_F(ArticleEDTest, ArchivedArticleKeepsItsSaleFields)
{
    glb().GlbModeOuverture = 20;
    const qint64 cle = article("AR1", {{CatPrix, "A"}, {VentePrix, 150.0}, {VenteDate, QDate(2025, 3, 1)},
                                       {VenteRemarques, "Muster"}},
                               DbKind::Article);
    auto w = edition(cle);
    EXPECT_TRUE(w->Panel3D1->isVisibleTo(w.get()));
    EXPECT_EQ(w->VentePrixText->text(), "150");
    EXPECT_EQ(w->DateVenteText->text(), "01.03.2025");
    EXPECT_EQ(w->REmarquesVenteText->text(), "Muster");

    // A sale date that is no date is refused, and nothing is written.
    w->DateVenteText->setText("32.13.2025");
    w->REmarquesVenteText->setText("Autre");
    dlg().expectMsgBox(vbOK, "n'est pas une date");
    w->OK_Click();
    EXPECT_EQ(champ(cle, VenteRemarques, DbKind::Article).toString(), "Muster");

    // A sale price is read as any price is typed; a text that is no number is named, nothing written.
    w->DateVenteText->setText("02.03.2025");
    w->VentePrixText->setText("120 Fr");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« 120 Fr » n'est pas un nombre valable pour « Prix de vente »"));
    w->OK_Click();
    EXPECT_EQ(champ(cle, VentePrix, DbKind::Article).toDouble(), 150.0);
    for (const auto& [tape, stocke] : {std::pair{"350,50", 350.5}, std::pair{"1'250.00", 1250.0}, std::pair{"120", 120.0}}) {
        w->VentePrixText->setText(tape);
        dlg().expectMsgBox(vbOK, "Article Modifié");
        w->OK_Click();
        EXPECT_EQ(champ(cle, VentePrix, DbKind::Article).toDouble(), stocke) << tape;
    }
    EXPECT_EQ(champ(cle, VenteDate, DbKind::Article).toDouble(), DateSerial::toSerial(QDate(2025, 3, 2)));
    EXPECT_EQ(champ(cle, VenteRemarques, DbKind::Article).toString(), "Autre");

    // "Mode Creation" copies it into the main database without sale fields; it stays archived.
    w->Command3_Click();
    dlg().expectMsgBox(vbOK, "Article ajouté");
    w->OK_Click();
    const QList<qint64> copie = cles("AR1");
    ASSERT_EQ(copie.size(), 1);
    EXPECT_TRUE(champ(copie[0], VentePrix).isNull());
    EXPECT_EQ(cles("AR1", DbKind::Article).size(), 1);
}

TEST_F(ArticleEDTest, CreationFromAContractClosesAfterTheAdd)
{
    article("EXIST", {{CatPrix, "A"}});
    glb().GlbOperateur1 = 5;
    queueModalScript<ArticleED>([](ArticleED& w) {
        EXPECT_EQ(w.Text1->text(), "NEU1");
        EXPECT_EQ(glb().GlbModeArticle, 1);
        EXPECT_EQ(glb().GlbOperateur1, 0);
        w.Combo3->setCurrentText("A : Adulte");
        w.OK_Click();
        EXPECT_TRUE(w.isUnloaded());
    });
    dlg().expectMsgBox(vbOK, "Article ajouté");
    ArticleED::OuvreCreation("NEU1");
    EXPECT_EQ(cles("NEU1").size(), 1);

    // A number changed to one that exists: refused, and the window closes all the same.
    queueModalScript<ArticleED>([](ArticleED& w) {
        w.Text1->setText("exist");
        w.Combo3->setCurrentText("A");
        w.OK_Click();
        EXPECT_TRUE(w.isUnloaded());
    });
    dlg().expectMsgBox(vbOK, "Un article avec un numéro similaire");
    ArticleED::OuvreCreation("NEU2");
    EXPECT_EQ(nombre("Article"), 2);
}

TEST_F(ArticleEDTest, ListsModelsSaleValueAndFocusColour)
{
    writeFile(glb().GlbEmplacementProgramme + "\\Type.Dat", {"SKI", "SNOWBOARD, BOOTS", "\"TELEMARK\""});
    article("M1", {{Marque, "Head"}, {Modele, "Supershape"}});
    article("M2", {{Marque, "head"}, {Modele, "Kore"}});
    article("M3", {{Marque, "Head"}, {Modele, "Kore"}});
    article("M4", {{Marque, "Atomic"}, {Modele, "Redster"}, {Fixation, "Salomon"}});
    auto w = ajout();
    QStringList types;
    for (int i = 0; i < w->Combo1->count(); ++i)
        types << w->Combo1->itemText(i);
    EXPECT_EQ(types, QStringList({"SKI", "SNOWBOARD", "BOOTS", "TELEMARK"}));
    EXPECT_GE(w->Text9->findText("Salomon"), 0);
    EXPECT_GE(w->Text9->findText("-"), 0);  // the articles without binding

    w->Combo2->setCurrentText("Head");
    w->Text4->setCurrentText("typed");
    w->Text4_GotFocus();
    QStringList modeles;
    for (int i = 0; i < w->Text4->count(); ++i)
        modeles << w->Text4->itemText(i);
    EXPECT_EQ(modeles, QStringList({"Kore", "Supershape"}));
    EXPECT_EQ(w->Text4->currentText(), "typed");
    EXPECT_EQ(ArticleCommun::couleurDe(w->Text4), ArticleCommun::kCyan);

    QFocusEvent in(QEvent::FocusIn);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(w->Text6, &in);
    EXPECT_EQ(ArticleCommun::couleurDe(w->Text6), ArticleCommun::kCyan);
    QCoreApplication::sendEvent(w->Text6, &out);
    EXPECT_EQ(ArticleCommun::couleurDe(w->Text6), ArticleCommun::kBlanc);

    w->PrixVenteSki->setText("300.5");
    w->PrixVenteFix->setText("99.45");
    sendKey(w->MaskedValVente, Qt::Key_Return);
    EXPECT_EQ(w->MaskedValVente->Text(), "399.95");

    // Esc closes without saving.
    w->Text1->setText("ESC");
    sendKey(w->Text1, Qt::Key_Escape);
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_EQ(nombre("Article"), 4);
}

}  // namespace

#include "contract/Zaririon.h"

namespace {

TEST_F(ArticleEDTest, ContractWindowOpensTheEditWindowForAMissingArticle)
{
    Zaririon contrat;
    ASSERT_TRUE(contrat.OuvreEditionArticle);
    queueModalScript<ArticleED>([](ArticleED& w) {
        EXPECT_EQ(w.Text1->text(), "NEU9");
        w.CANCEL_Click();
    });
    contrat.OuvreEditionArticle("NEU9");
    EXPECT_EQ(glb().GlbModeArticle, 1);
    EXPECT_EQ(glb().GlbOperateur1, 0);
    EXPECT_TRUE(cles("NEU9").isEmpty());
}

}  // namespace
