// The contract at the counter, driven as the clerk drives it: a shown window, clicks on the
// grid's cells, keys to whichever control has the focus, the events between them processed,
// and message boxes that take the focus away and give it back as real ones do.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "ContractFixture.h"
#include "contract/Rezudaz.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

using namespace DetaiLocGrid;

class ZaririonClavierTest : public ContractFixture {
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        dlg().setShowsBoxes(true);
    }
    // The window in front, with the focus where the clerk left it.
    Zaririon& devant(Zaririon& w)
    {
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        QCoreApplication::processEvents();
        return w;
    }
    void attend() { QCoreApplication::processEvents(); }
    int contrats() { return Recordset(*db(), Query(QStringLiteral("Select * from Zaririon"))).recordCount(); }
    // A click in the middle of a line's cell (the contract grid has no heading row). A window
    // left inactive by a message box comes to the front with the click, after its press.
    void clique(int row, int col)
    {
        FlexGrid* g = win().Grid1;
        const QPoint p = g->visualRect(g->model()->index(row, col)).center();
        QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        attend();
        if (QApplication::activeWindow() != &win())
            devant(win());
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        attend();
    }
    // A key to whichever control has the focus now; after a message box the window is
    // brought back to the front first.
    void touche(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        if (!QApplication::activeWindow())
            devant(win());
        QWidget* cible = QApplication::focusWidget();
        ASSERT_NE(cible, nullptr);
        QTest::keyClick(cible, Qt::Key(key), m);
        attend();
    }
    void tape(const QString& texte)
    {
        for (QChar c : texte) {
            if (!QApplication::activeWindow())
                devant(win());
            QWidget* cible = QApplication::focusWidget();
            ASSERT_NE(cible, nullptr);
            if (c == QLatin1Char('\r'))
                QTest::keyClick(cible, Qt::Key_Return);
            else
                QTest::keyClicks(cible, QString(c));
            attend();
        }
    }
    // A stored day contract (TypeLoc 0) of three articles, 10.12 to 15.12.2026, opened for return.
    int32_t contratTroisLignes(int16_t mode)
    {
        const int32_t cle = seedContract({{ZaririonF::Nom, "Dupont"}, {ZaririonF::DateD, QDate(2026, 12, 10)},
                                          {ZaririonF::DateF, QDate(2026, 12, 15)}, {ZaririonF::TypeLoc, 0}});
        for (const char* article : {"100", "200", "300"})
            seedLine(cle, {{DetaiLocF::Article, article}, {DetaiLocF::Du, QDate(2026, 12, 10)},
                           {DetaiLocF::Au, QDate(2026, 12, 15)}, {DetaiLocF::NbreJours, 6},
                           {DetaiLocF::Montant, 60.0}, {DetaiLocF::Cat, "A"}});
        devant(openExisting(cle, mode));
        return cle;
    }
};

// Returning articles one by one: the question of one line never leaves the next click, or
// the next F4, on that line.
TEST_F(ZaririonClavierTest, ReturnsOneByOneAfterTheirQuestions)
{
    setLanguageTexts({{"ChangeDate", "Retour"}});
    seedTarif("A", {{1, 10}, {2, 18}, {3, 25}, {4, 30}, {5, 35}, {6, 40}});
    contratTroisLignes(3);
    ASSERT_TRUE(win().CheckTypeLoc->isChecked());
    clique(1, Article);
    ASSERT_EQ(win().Grid1->Row(), 1);

    dlg().expectMsgBox(vbYes, "Retour : 200");
    touche(Qt::Key_F4);
    EXPECT_EQ(cell(1, Rendu), oui());
    EXPECT_EQ(cell(1, Au), "12.12.2026");

    clique(2, Article);
    EXPECT_EQ(win().Grid1->Row(), 2);
    dlg().expectMsgBox(vbYes, "Retour : 300");
    touche(Qt::Key_F4);
    EXPECT_EQ(cell(1, Rendu), oui()) << "the line returned before stays returned";
    EXPECT_EQ(cell(2, Rendu), oui());
    EXPECT_EQ(cell(0, Rendu), non());

    // A "No" to the question still returns the clicked line, and only it.
    clique(0, Cat);
    EXPECT_EQ(win().Grid1->Row(), 0);
    dlg().expectMsgBox(vbNo, "Retour : 100");
    touche(Qt::Key_F4);
    EXPECT_EQ(cell(0, Rendu), oui());
    EXPECT_EQ(cell(0, Au), "15.12.2026");
    EXPECT_EQ(cell(1, Rendu), oui());
    EXPECT_EQ(cell(2, Rendu), oui());

    // F4 on a returned line undoes the return only when the clerk says so.
    clique(1, Article);
    dlg().expectMsgBox(vbNo, "déjà rendu. Annuler son retour ? : 200");
    touche(Qt::Key_F4);
    EXPECT_EQ(cell(1, Rendu), oui());
    dlg().expectMsgBox(vbYes, "déjà rendu");
    touche(Qt::Key_F4);
    EXPECT_EQ(cell(1, Rendu), non());
    EXPECT_EQ(cell(2, Rendu), oui());
}

namespace {
// Every text of the documents printed, in order.
QStringList textesImprimes(const PrinterRecorder& p)
{
    QStringList out;
    for (const PrintedDocument& d : p.documents())
        for (const PrintedPage& page : d.pages)
            out << page.textList();
    return out;
}
}  // namespace

// A new contract typed at the counter: a surname too long for its field is refused at F9
// before anything is printed; once mended, the print follows the save and names the number
// the contract was stored under.
TEST_F(ZaririonClavierTest, NewContractIsPrintedOnlyOnceStoredUnderItsNumber)
{
    setLanguageTexts({{"MsgAucunMntEnc", "Rien encaissé"}, {"MsgQuesImpFich", "Imprimer ?"}});
    seedTarif("A", {{1, 10}, {2, 18}, {3, 25}});
    for (const char* a : {"SK1", "SK2", "SK3"})
        seedArticle(a, {{ArticleF::Type, "SKI"}, {ArticleF::CatPrix, "A"}});
    seedContract({{ZaririonF::Nom, "Avant"}});  // the counter has moved on: the new key is not 1
    devant(openNew());
    win().Text1->setFocus();
    attend();
    tape(QString(40, QLatin1Char('M')));
    win().Grid1->setFocus();
    attend();
    tape(QStringLiteral("SK1\rSK2\rSK3\r"));
    ASSERT_EQ(cell(2, Article), "SK3");

    dlg().expectMsgBox(vbYes, "Rien encaissé");
    dlg().expectMsgBox(vbYes, "Imprimer ?");
    dlg().expectMsgBox(vbOK, "au plus");
    touche(Qt::Key_F9);
    EXPECT_TRUE(textesImprimes(printed()).isEmpty()) << "nothing printed for a refused save";
    EXPECT_FALSE(win().isUnloaded());
    EXPECT_EQ(win().Text1->text().size(), 40);

    win().Text1->clear();
    win().Text1->setFocus();
    attend();
    tape(QStringLiteral("Muller"));
    win().Grid1->setFocus();
    attend();
    dlg().expectMsgBox(vbYes, "Rien encaissé");
    dlg().expectMsgBox(vbYes, "Imprimer ?");
    touche(Qt::Key_F9);
    const int32_t cle = glb().GlbCleZaririon;
    EXPECT_GT(cle, 1);
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, cle, ZaririonF::Nom).toString(), "MULLER");
    EXPECT_TRUE(textesImprimes(printed()).contains(QStringLiteral("Contrat n°  : ") + QString::number(cle)))
        << textesImprimes(printed()).join(QLatin1Char('|')).toStdString();
}

// A contract with neither surname nor first name: F9 asks; "No" leaves everything typed and
// puts the cursor in the surname, "Yes" saves it as it is.
TEST_F(ZaririonClavierTest, ContractWithoutANameAsksBeforeItIsSaved)
{
    setLanguageTexts({{"MsgAucunMntEnc", "Rien encaissé"}, {"MsgQuesImpFich", "Imprimer ?"}});
    seedTarif("A", {{1, 10}});
    seedArticle("SK1", {{ArticleF::Type, "SKI"}, {ArticleF::CatPrix, "A"}});
    devant(openNew());
    win().Grid1->setFocus();
    attend();
    tape(QStringLiteral("SK1\r"));

    dlg().expectMsgBox(vbNo, "ni nom ni prénom");
    touche(Qt::Key_F9);
    EXPECT_FALSE(win().isUnloaded());
    EXPECT_EQ(win().focusWidget(), win().Text1);
    EXPECT_EQ(cell(0, Article), "SK1");
    EXPECT_EQ(contrats(), 0);

    win().Grid1->setFocus();
    attend();
    dlg().expectMsgBox(vbYes, "ni nom ni prénom");
    dlg().expectMsgBox(vbYes, "Rien encaissé");
    dlg().expectMsgBox(vbNo, "Imprimer ?");
    touche(Qt::Key_F9);
    EXPECT_TRUE(win().isUnloaded());
    EXPECT_EQ(contrats(), 1);
}

// An exchange on the day the article went out: Enter in the new-article box looks the
// article up as Tab does, and the replaced line ends on its first day with no rent and no
// insurance.
TEST_F(ZaririonClavierTest, ExchangeOnTheFirstDayTypedWithEnter)
{
    seedTarif("A", {{0, 5}, {1, 10}, {2, 18}});
    seedTarif("B", {{0, 7}, {1, 15}, {2, 25}});
    seedArticle("SK1", {{ArticleF::Type, "SKI"}, {ArticleF::CatPrix, "A"}});
    seedArticle("SK2", {{ArticleF::Type, "SKI"}, {ArticleF::CatPrix, "B"}, {ArticleF::Marque, "Vento"}});
    glb().GlbHeureChgP = 2300;  // the swap is today
    glb().GlbCatRezudaz = QChar();
    devant(openNew());
    win().Text1->setText("Rey");
    win().Grid1->setFocus();
    attend();
    tape(QStringLiteral("SK1\r"));
    win().Text11->setText("10");  // insurance rate %
    ASSERT_EQ(cell(0, MontantAssurance), "1.00");

    clique(0, Article);
    bool categorieApresEntree = false;
    queueModalScript<Rezudaz>([&](Rezudaz& r) {
        QApplication::setActiveWindow(&r);
        r.Article->setFocus();
        attend();
        QTest::keyClicks(r.Article, QStringLiteral("SK2"));
        QTest::keyClick(r.Article, Qt::Key_Return);
        attend();
        categorieApresEntree = r.CategorieText->text() == QStringLiteral("B") && r.Marque->text().startsWith("Vento");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        attend();
    });
    touche(Qt::Key_F12);
    EXPECT_TRUE(categorieApresEntree);
    EXPECT_EQ(cell(0, Du), "12.12.2026");
    EXPECT_EQ(cell(0, Au), "12.12.2026");
    EXPECT_EQ(cell(0, NbreJours), "0");
    EXPECT_EQ(cell(0, Montant), "0.00");
    EXPECT_EQ(cell(0, MontantAssurance), "0.00");
    EXPECT_EQ(cell(0, Rendu), oui());
    EXPECT_EQ(cell(1, Article), "SK2");
    EXPECT_EQ(cell(1, Du), "12.12.2026");
}
