// The contract at the counter, driven as the clerk drives it: a shown window, clicks on the
// grid's cells, keys to whichever control has the focus, the events between them processed,
// and message boxes that take the focus away and give it back as real ones do.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ContractFixture.h"
#include "contract/FicheMontage.h"
#include "contract/Rezudaz.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "shell/Openers.h"

using namespace DetaiLocGrid;

class ZaririonClavierTest : public ContractFixture {
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        dlg().setShowsBoxes(true);
    }
    void TearDown() override
    {
        Openers::resetForTest();
        ContractFixture::TearDown();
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

    // The save is refused before the print question: the clerk answers nothing for it.
    dlg().expectMsgBox(vbYes, "Rien encaissé");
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

    // Reopened for return: the stored lines come back, and F4 returns the clicked one.
    setLanguageTexts({{"ChangeDate", "Retour"}});
    devant(openExisting(cle, 3));
    ASSERT_EQ(cell(2, Article), "SK3");
    clique(1, Article);
    touche(Qt::Key_F4);  // already on its last day: no question
    EXPECT_EQ(cell(1, Rendu), oui());
    EXPECT_EQ(cell(0, Rendu), non());
    EXPECT_EQ(cell(2, Rendu), non());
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

// The period typed and changed at the counter: the days box, the weekdays and the lines
// follow the header; a line with dates of its own is asked about once; a date is read as
// the shop types it, an impossible one is refused and never reaches a line; the stored
// lines bill the days the header shows.
TEST_F(ZaririonClavierTest, PeriodTypedAndChangedCarriesTheLines)
{
    setLanguageTexts({{"MsgAucunMntEnc", "Rien encaissé"}, {"MsgQuesImpFich", "Imprimer ?"},
                      {"MsgDateDebLocErr", "Date de début erronée."}, {"MsgDateFinLocErr", "Date de fin erronée."}});
    std::map<int, double> prix;
    for (int n = 1; n <= 31; ++n)
        prix[n] = 5.0 + 5 * n;  // 1 day 10.00, 2 days 15.00 ...
    seedTarif("A", prix);
    for (const char* a : {"SK1", "SK2", "SK3"})
        seedArticle(a, {{ArticleF::Type, "SKI"}, {ArticleF::CatPrix, "A"}});
    setConfig("HeureChgS", "08:00");
    devant(openNew());
    Zaririon& w = win();
    w.Text1->setText("Rey");
    // After the change-over hour the rental starts tomorrow.
    ASSERT_EQ(w.MaskedEditDateD->Text(), "13.12.2026");
    w.Grid1->setFocus();
    attend();
    tape(QStringLiteral("SK1\rSK2\rSK3\r"));
    ASSERT_EQ(cell(2, Montant), "10.00");

    auto remplace = [&](MaskedEdit* champ, const QString& texte) {
        QTest::mouseClick(champ, Qt::LeftButton);
        attend();
        champ->selectAll();
        tape(texte);
    };
    auto ligne = [&](int r) {
        return QStringList{cell(r, Du), cell(r, Au), cell(r, NbreJours), cell(r, Montant)}.join(QLatin1Char(' '));
    };

    // A typed last day: days box, weekday and the three lines.
    remplace(w.MaskedEditDateF, QStringLiteral("15.12.2026"));
    clique(0, Article);
    EXPECT_EQ(w.Label9->text(), "3");
    EXPECT_EQ(w.Label11->text(), "Mardi");
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(ligne(r), "13.12.2026 15.12.2026 3 20.00") << r;

    // Line 1 is given a day more of its own.
    clique(1, Au);
    tape(QStringLiteral("+"));
    ASSERT_EQ(ligne(1), "13.12.2026 16.12.2026 4 25.00");

    // The days box: the lines on the header's period follow, the other one only if asked.
    QTest::mouseClick(w.Label9, Qt::LeftButton);
    attend();
    w.Label9->selectAll();
    dlg().expectMsgBox(vbNo, "propres dates");
    tape(QStringLiteral("2"));
    EXPECT_EQ(w.MaskedEditDateF->Text(), "14.12.2026");
    EXPECT_EQ(ligne(0), "13.12.2026 14.12.2026 2 15.00");
    EXPECT_EQ(ligne(2), "13.12.2026 14.12.2026 2 15.00");
    EXPECT_EQ(ligne(1), "13.12.2026 16.12.2026 4 25.00");

    // A first day typed short (dd.mm.yy) with Enter; asked no more.
    remplace(w.MaskedEditDateD, QStringLiteral("14.12.26\r"));
    EXPECT_EQ(w.MaskedEditDateD->Text(), "14.12.2026");
    EXPECT_EQ(w.Label10->text(), "Lundi");
    EXPECT_EQ(w.Label9->text(), "1");
    EXPECT_EQ(ligne(0), "14.12.2026 14.12.2026 1 10.00");

    // An impossible date: the expected form is named and the field gets its date back.
    dlg().expectMsgBox(vbOK, "jj.mm.aaaa");
    remplace(w.MaskedEditDateD, QStringLiteral("31.02.26"));
    clique(0, Article);
    EXPECT_EQ(w.MaskedEditDateD->Text(), "14.12.2026");
    // The mask no longer spoils a short date: 3.1.27 is the 3rd of January 2027.
    remplace(w.MaskedEditDateF, QStringLiteral("3.1.27"));
    clique(0, Article);
    EXPECT_EQ(w.MaskedEditDateF->Text(), "03.01.2027");
    EXPECT_EQ(w.Label9->text(), "21");
    EXPECT_EQ(ligne(2), "14.12.2026 03.01.2027 21 110.00");
    EXPECT_EQ(cell(3, Du), "14.12.2026") << "the waiting line takes the header's date";

    dlg().expectMsgBox(vbYes, "Rien encaissé");
    dlg().expectMsgBox(vbNo, "Imprimer ?");
    touche(Qt::Key_F9);
    ASSERT_TRUE(w.isUnloaded());
    Recordset lignes(*db(), Query(QStringLiteral("Select Article, NbreJours, Montant from DetaiLoc order by Article")));
    QStringList stockees;
    for (; !lignes.eof(); lignes.moveNext())
        stockees << lignes.fieldText("Article") + " " + lignes.fieldText("NbreJours") + " " + lignes.fieldText("Montant");
    EXPECT_EQ(stockees.join(QLatin1Char('|')), "SK1 21 110|SK2 4 25|SK3 21 110");
}

// Leaving a changed contract with Esc or the close box asks; "No" keeps everything typed,
// "Yes" closes; an unchanged contract closes without a word.
TEST_F(ZaririonClavierTest, LeavingAChangedContractAsksFirst)
{
    const int32_t cle = contratTroisLignes(0);
    touche(Qt::Key_Escape);
    ASSERT_TRUE(win().isUnloaded()) << "unchanged: closed at once";

    devant(openExisting(cle, 0));
    Zaririon& w = win();
    QTest::mouseClick(w.Text3, Qt::LeftButton);
    attend();
    tape(QStringLiteral("Rue du Lac 3"));
    dlg().expectMsgBox(vbNo, "pas enregistré");
    touche(Qt::Key_Escape);
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(w.Text3->text(), "Rue du Lac 3");

    clique(2, Article);
    dlg().expectMsgBox(vbNo, "pas enregistré");
    touche(Qt::Key_Escape);  // from the lines as well
    EXPECT_FALSE(w.isUnloaded());

    dlg().expectMsgBox(vbNo, "pas enregistré");
    EXPECT_FALSE(w.close()) << "the close box keeps it too";
    EXPECT_FALSE(w.isUnloaded());

    dlg().expectMsgBox(vbYes, "pas enregistré");
    touche(Qt::Key_Escape);
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, cle, ZaririonF::Adresse).toString(), "");
}

// A binding sheet from a contract line: F6 on the clicked line opens the sheet, typed and
// confirmed with OK; the saved contract's line carries the key of the stored sheet.
TEST_F(ZaririonClavierTest, BindingSheetFromAContractLine)
{
    setLanguageTexts({{"MsgAucunMntEnc", "Rien encaissé"}, {"MsgQuesImpFich", "Imprimer ?"}});
    seedTarif("A", {{1, 10}});
    for (const char* a : {"SK1", "SK2"})
        seedArticle(a, {{ArticleF::Type, "SKI"}, {ArticleF::CatPrix, "A"}});
    Openers::setWindowForTest("FicheMontage", [] { return std::make_unique<FicheMontage>(); });
    devant(openNew());
    win().Text1->setText("Rey");
    win().Grid1->setFocus();
    attend();
    tape(QStringLiteral("SK1\rSK2\r"));

    clique(1, Article);
    queueModalScript<FicheMontage>([&](FicheMontage& f) {
        QApplication::setActiveWindow(&f);
        f.TextPrenom->setFocus();
        attend();
        QTest::keyClicks(f.TextPrenom, QStringLiteral("Lea"));
        QTest::keyClicks(f.TextPoids, QStringLiteral("55"));
        f.CheckImpression->setChecked(false);
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        attend();
    });
    touche(Qt::Key_F6);
    const double cle = cell(1, DateFiche).toDouble();
    ASSERT_GT(cle, 0);
    EXPECT_TRUE(cell(0, DateFiche).isEmpty() || cell(0, DateFiche) == "0");

    dlg().expectMsgBox(vbYes, "Rien encaissé");
    dlg().expectMsgBox(vbNo, "Imprimer ?");
    touche(Qt::Key_F9);
    ASSERT_TRUE(win().isUnloaded());
    Recordset fiche(*db(), Query(QStringLiteral("Select DateFiche, Prenom, Poids from FicheMontage")));
    ASSERT_FALSE(fiche.eof());
    EXPECT_DOUBLE_EQ(fiche.fieldDouble("DateFiche"), cle);
    EXPECT_EQ(fiche.fieldText("Prenom"), "Lea");
    Recordset ligne(*db(), Query(QStringLiteral("Select DateFiche from DetaiLoc where Article = ?"), {"SK2"}));
    ASSERT_FALSE(ligne.eof());
    EXPECT_DOUBLE_EQ(ligne.fieldDouble("DateFiche"), cle);
}

// Brought back before the change-over hour, a return counts for the day before, but a line
// never ends before its first day: a line of today and one that starts tomorrow, each
// returned in the morning, are a day's rental, stored and printed as such.
TEST_F(ZaririonClavierTest, ReturnBeforeTheChangeOverHourNeverEndsBeforeTheLineStarts)
{
    setLanguageTexts({{"ChangeDate", "Retour"}, {"MsgAucunMntEnc", "Rien encaissé"},
                      {"MsgFicheCrsImp", "Impression en cours"}});
    seedTarif("A", {{0, 5}, {1, 10}, {2, 18}, {3, 25}, {4, 30}});
    setConfig("HeureChgP", "10:00");
    setNow(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    const struct {
        QDate du, au;
        int jours;
        double montant;
        const char* retourne;  // the line's last day once returned
    } cas[] = {{QDate(2026, 12, 13), QDate(2026, 12, 15), 3, 25, "13.12.2026"},
               {QDate(2026, 12, 14), QDate(2026, 12, 17), 4, 30, "14.12.2026"}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.retourne);
        const int32_t cle = seedContract({{ZaririonF::Nom, "Dupont"}, {ZaririonF::DateD, k.du},
                                          {ZaririonF::DateF, k.au}, {ZaririonF::TypeLoc, 0}});
        const int32_t ligne = seedLine(cle, {{DetaiLocF::Article, "SK1"}, {DetaiLocF::Du, k.du}, {DetaiLocF::Au, k.au},
                                             {DetaiLocF::NbreJours, k.jours}, {DetaiLocF::Montant, k.montant},
                                             {DetaiLocF::Cat, "A"}});
        devant(openExisting(cle, 3));
        clique(0, Article);
        dlg().expectMsgBox(vbYes, "Retour : SK1");
        touche(Qt::Key_F4);
        EXPECT_EQ(cell(0, Du), k.du.toString("dd.MM.yyyy"));
        EXPECT_EQ(cell(0, Au), k.retourne);
        EXPECT_EQ(cell(0, NbreJours), "1");
        EXPECT_EQ(cell(0, Montant), "10.00");
        EXPECT_EQ(cell(0, Rendu), oui());
        EXPECT_EQ(win().Label18->text(), "10.00");

        printed().clear();
        dlg().expectMsgBox(vbYes, "Rien encaissé");
        dlg().expectMsgBox(vbOK, "Impression en cours");
        touche(Qt::Key_F9, Qt::ShiftModifier);
        ASSERT_TRUE(win().isUnloaded());
        auto stocke = [&](const QString& champ) {
            return storedField(DetaiLocF::Table, DetaiLocF::CleDetailLoc, ligne, champ);
        };
        EXPECT_EQ(DateSerial::toDate(stocke(DetaiLocF::Du).toDouble()), k.du);
        EXPECT_EQ(DateSerial::toDate(stocke(DetaiLocF::Au).toDouble()).toString("dd.MM.yyyy"), k.retourne);
        EXPECT_EQ(stocke(DetaiLocF::NbreJours).toInt(), 1);
        EXPECT_DOUBLE_EQ(stocke(DetaiLocF::Montant).toDouble(), 10.0);
        const QStringList textes = textesImprimes(printed());
        qsizetype reste = -1;
        for (qsizetype i = 0; i < textes.size() && reste < 0; ++i)
            if (textes[i].startsWith(QString::fromUtf8("Reste dû")))
                reste = i;
        ASSERT_GE(reste, 0) << textes.join('|').toStdString();
        EXPECT_EQ(textes.value(reste + 1), "10.00");
    }
}

// An exchange on a contract written for tomorrow: the new article is billed from the
// contract's first day for the days it runs, with the insurance category of its tariff;
// the waiting line of the reopened contract starts on that day too.
TEST_F(ZaririonClavierTest, ExchangeOnTomorrowsContract)
{
    seedTarif("A", {{1, 10}, {2, 18}, {3, 25}, {4, 30}, {5, 34}}, "Z");
    seedTarif("B", {{1, 15}, {2, 25}, {3, 33}, {4, 40}, {5, 45}}, "Z");
    seedTarif("Z", {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}, {}, 1);
    seedArticle("SK1", {{ArticleF::Type, "SKI"}, {ArticleF::CatPrix, "A"}});
    seedArticle("SK2", {{ArticleF::Type, "SKI"}, {ArticleF::CatPrix, "B"}});
    glb().GlbCatRezudaz = QChar();
    setNow(QDateTime(QDate(2026, 12, 12), QTime(18, 0)));
    const int32_t cle = seedContract({{ZaririonF::Nom, "Dupont"}, {ZaririonF::DateD, QDate(2026, 12, 14)},
                                      {ZaririonF::DateF, QDate(2026, 12, 17)}, {ZaririonF::TypeLoc, 0},
                                      {ZaririonF::Assurance, 10}});
    seedLine(cle, {{DetaiLocF::Article, "SK1"}, {DetaiLocF::Du, QDate(2026, 12, 14)}, {DetaiLocF::Au, QDate(2026, 12, 17)},
                   {DetaiLocF::NbreJours, 4}, {DetaiLocF::Montant, 30.0}, {DetaiLocF::Cat, "A"},
                   {DetaiLocF::Assurance, 0}, {DetaiLocF::CatAss, "Z"}, {DetaiLocF::MontantCatAss, 5.0}});
    devant(openExisting(cle, 0));
    EXPECT_EQ(cell(1, Du), "14.12.2026") << "the waiting line starts with the contract";
    EXPECT_EQ(cell(1, NbreJours), "4");

    clique(0, Article);
    queueModalScript<Rezudaz>([&](Rezudaz& r) {
        QApplication::setActiveWindow(&r);
        r.Article->setFocus();
        attend();
        QTest::keyClicks(r.Article, QStringLiteral("SK2"));
        QTest::keyClick(r.Article, Qt::Key_Return);
        attend();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        attend();
    });
    touche(Qt::Key_F12);
    EXPECT_EQ(gridRow(0).mid(Du, 2).join(' '), "14.12.2026 14.12.2026");
    EXPECT_EQ(cell(0, NbreJours), "0");
    EXPECT_EQ(cell(0, Montant), "0.00");
    EXPECT_EQ(cell(1, Article), "SK2");
    EXPECT_EQ(cell(1, Du), "14.12.2026");
    EXPECT_EQ(cell(1, Au), "17.12.2026");
    EXPECT_EQ(cell(1, NbreJours), "4");
    EXPECT_EQ(cell(1, NbreJoursAvant), "0");
    EXPECT_EQ(cell(1, Montant), "40.00");
    EXPECT_EQ(cell(1, CatAss), "Z");
    EXPECT_EQ(cell(1, MontantCatAss), "5.00");
    EXPECT_EQ(cell(1, MontantAssurance), "5.00") << "the category's rate, not 10 % of the rent";
}

// Two workstations on one data root hold the same contract: the second is warned, and its
// save and close leave the mark the first still holds, so a third is warned as well; the
// mark is gone once every holder has closed. Each window's title names the contract.
TEST_F(ZaririonClavierTest, OpenMarkBelongsToEachWorkstationHoldingTheContract)
{
    setLanguageTexts({{"MsgAucunMntEnc", "Rien encaissé"}, {"MsgQuesImpFich", "Imprimer ?"}});
    const int32_t cle = contratTroisLignes(0);
    auto marque = [&] { return storedField(ZaririonF::Table, ZaririonF::Cle, cle, ZaririonF::FicheOuverte).toInt(); };
    EXPECT_EQ(marque(), -1) << "stored as the Yes of a Yes/No field while one window holds it";
    EXPECT_TRUE(win().windowTitle().contains(QStringLiteral("n° %1 - Dupont").arg(cle)))
        << win().windowTitle().toStdString();
    Zaririon& poste1 = win();

    auto ouvre = [&](std::unique_ptr<Zaririon>& w) {
        Globals& g = glb();
        g.GlbModeZaririon = 0;
        g.GlbCleZaririon = cle;
        g.GlbModeOuverture = 40;
        w = std::make_unique<Zaririon>();
        w->Form_Load();
        w->show();
        w->Form_Activate();
        QApplication::setActiveWindow(w.get());
        attend();
    };
    std::unique_ptr<Zaririon> poste2;
    dlg().expectMsgBox(vbOK, QString::fromUtf8("déjà ouverte"));
    ouvre(poste2);
    EXPECT_EQ(marque(), -1) << "Yes while any window holds it";
    poste2->Grid1->setFocus();
    attend();
    dlg().expectMsgBox(vbYes, "Rien encaissé");
    dlg().expectMsgBox(vbNo, "Imprimer ?");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    attend();
    ASSERT_TRUE(poste2->isUnloaded()) << "saved and closed";
    EXPECT_EQ(marque(), -1) << "the first workstation still holds it";

    std::unique_ptr<Zaririon> poste3;
    dlg().expectMsgBox(vbOK, QString::fromUtf8("déjà ouverte"));
    ouvre(poste3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    attend();
    ASSERT_TRUE(poste3->isUnloaded());
    EXPECT_EQ(marque(), -1);

    devant(poste1);
    touche(Qt::Key_Escape);
    ASSERT_TRUE(poste1.isUnloaded());
    EXPECT_EQ(marque(), 0);
    std::unique_ptr<Zaririon> poste4;
    ouvre(poste4);  // no warning
    EXPECT_EQ(marque(), -1);
    poste4->Unload();
    EXPECT_EQ(marque(), 0);
}
