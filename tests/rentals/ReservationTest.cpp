// The reservation window, the reservation list and its search.
#include <cmath>

#include <QComboBox>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "Fixture.h"
#include "PrintSystemStandIn.h"
#include "contract/Zaririon.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "platform/Clipboard.h"
#include "platform/ComboImprimantes.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "rentals/ListePrereservation.h"
#include "rentals/RechercheResArticle.h"
#include "rentals/ReservationArticleED.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "core/Textes.h"

namespace {

class ReservationTest : public ShopFixture {
protected:
    static QDate today() { return defaultNow().date(); }  // Saturday 12.12.2026

    // Writes one resArticle row straight into the reservation database and returns the key the
    // insert produced. It bypasses the window, so tests start from known rows. The description
    // defaults to "-", the same text the window shows when no article was found.
    int32_t reserve(const QString& article, const QString& nom, const QDate& du, const QDate& au,
                    const QString& description = QStringLiteral("-"))
    {
        auto d = db(DbKind::Reservation);
        Recordset rs(*d, ResArticleF::Table);
        EXPECT_TRUE(rs.addNew());
        rs.setField(ResArticleF::Article1, article);
        rs.setField(ResArticleF::Nom, nom);
        rs.setField(ResArticleF::DateDu, du);
        rs.setField(ResArticleF::DateAu, au);
        rs.setField(ResArticleF::Description, description);
        EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
        return int32_t(rs.lastInsertId());
    }

    // Adds an article to the main database under its number. Each key of `fields` is an ArticleF
    // field name and is set as given, so a test fills only the brand, model or size it checks.
    void article(const QString& num, const QVariantMap& fields)
    {
        auto d = db(DbKind::Main);
        Recordset rs(*d, ArticleF::Table);
        EXPECT_TRUE(rs.addNew());
        rs.setField(ArticleF::NumArticle, num);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            rs.setField(it.key(), it.value());
        EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
    }

    // Reads back every reservation in key order, so index 0 is the row with the lowest key. Dates
    // go through fieldDate().date(), so they compare equal to a QDate whatever time part the
    // column holds.
    QList<QVariantMap> reservations()
    {
        auto d = db(DbKind::Reservation);
        // Plain select with no filter: reads every resArticle row.
        Recordset rs(*d, Query("Select * from resArticle order by cle"));
        QList<QVariantMap> out;
        for (; !rs.eof(); rs.moveNext()) {
            QVariantMap m;
            for (const QString& f : {ResArticleF::cle, ResArticleF::Article1, ResArticleF::Nom, ResArticleF::Commentaire,
                                     ResArticleF::Description})
                m.insert(f, rs.field(f));
            m.insert(ResArticleF::DateDu, rs.fieldDate(ResArticleF::DateDu).date());
            m.insert(ResArticleF::DateAu, rs.fieldDate(ResArticleF::DateAu).date());
            out << m;
        }
        return out;
    }

    // The window takes its mode and key from globals inside Form_Load, so both must be set before
    // it loads. In these tests mode 1 adds, 0 edits the key and 2 deletes it.
    std::unique_ptr<ReservationArticleED> ouvre(int16_t mode, int32_t cle = 0)
    {
        glb().GlbModeReservation = mode;
        glb().GlbCleReservation = cle;
        auto w = std::make_unique<ReservationArticleED>();
        w->Form_Load();
        return w;
    }

    // Opens the list the way the menu does: load, then show, then activation. That order matters
    // because later tests depend on the printer field that exists only once the window is shown.
    std::unique_ptr<ListePrereservation> liste()
    {
        MENU1& m = menu1();
        m.Command4_Click();  // sets the full list query; the list opens through its script
        auto w = std::make_unique<ListePrereservation>();
        w->Form_Load();
        w->show();
        w->Form_Activate();
        return w;
    }

    static QStringList colonne(const ListePrereservation& w, int c)
    {
        QStringList out;
        // Row 0 is the header, so the data rows start at 1.
        for (int r = 1; r < w.Grid1->Rows(); ++r)
            out << w.Grid1->TextMatrix(r, c);
        return out;
    }

    // Sends a key to the KeyPress handler of the date field it names. Any field other than
    // TextDateDu goes to TextDateAu.
    static void touche(ReservationArticleED& w, MaskedEdit* champ, char c)
    {
        // Passed by reference: the handler sets it to 0 when it consumes the key.
        int k = c;
        if (champ == w.TextDateDu)
            w.TextDateDu_KeyPress(k);
        else
            w.TextDateAu_KeyPress(k);
        EXPECT_EQ(k, 0) << "the date fields take digits only";
    }

    void SetUp() override
    {
        ShopFixture::SetUp();
        // Any reservation list the menu opens modally is unloaded at once. Command4_Click then
        // returns having only set the list query, and liste() builds the window the tests drive.
        registerModalScript<ListePrereservation>([](ListePrereservation& l) { l.Unload(); });
    }
};

// ---------------------------------------------------------------- reservation window

TEST_F(ReservationTest, AddNeedsAnArticleThenStoresTheWindowAsItStands)
{
    // In add mode both dates start on today, with the weekday in words and "-" as the description.
    auto w = ouvre(1);
    EXPECT_EQ(w->TextDateDu->Text(), "12.12.2026");
    EXPECT_EQ(w->TextDateAu->Text(), "12.12.2026");
    EXPECT_EQ(w->JoursDu->text(), "Samedi");
    EXPECT_EQ(w->Description->text(), "-");

    // No article: nothing happens, no message, the window stays.
    w->Command1_Click();
    EXPECT_FALSE(w->isUnloaded());
    EXPECT_TRUE(reservations().isEmpty());

    // An article the file lacks keeps "-"; the texts are stored untrimmed.
    w->TextArticle1->setText(" X99 ");
    w->TextNom->setText("l'Hôte");
    w->TextCommentaire->setPlainText("ligne 1\nligne 2");
    // With equal dates, "+" on the last day moves only that day, so the period ends tomorrow, as
    // the check on DateAu below expects.
    touche(*w, w->TextDateAu, '+');
    w->Command1_Click();
    EXPECT_TRUE(w->isUnloaded());
    const auto rows = reservations();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][ResArticleF::Article1], " X99 ");
    EXPECT_EQ(rows[0][ResArticleF::Nom], "l'Hôte");
    EXPECT_EQ(rows[0][ResArticleF::Description], "-");
    // The edit's "\n" is stored as "\r\n".
    EXPECT_EQ(rows[0][ResArticleF::Commentaire], "ligne 1\r\nligne 2");
    EXPECT_EQ(rows[0][ResArticleF::DateDu].toDate(), today());
    EXPECT_EQ(rows[0][ResArticleF::DateAu].toDate(), today().addDays(1));
}

TEST_F(ReservationTest, LookupWritesBrandModelAndSize)
{
    // Each article leaves out some of brand, model and size, so the cases below show "-" standing
    // in for a missing part.
    article("A1", {{ArticleF::Marque, "Atomic"}, {ArticleF::Modele, "Redster"}, {ArticleF::Grandeur, 170.0}});
    article("A2", {{ArticleF::Modele, "Pro"}, {ArticleF::Grandeur, 42.5}});
    article("O'1", {{ArticleF::Marque, "Head"}});
    auto w = ouvre(1);
    const struct {
        const char* numero;
        const char* attendu;
    } cas[] = {{"A1", "Atomic, Redster, 170"}, {"A2", "-, Pro, 42.5"}, {"O'1", "Head, -, -"}, {"inconnu", "Head, -, -"}};
    for (const auto& c : cas) {
        w->TextArticle1->setText(c.numero);
        // The lookup runs when the field loses focus, so the test calls that handler directly.
        w->TextArticle1_LostFocus();
        EXPECT_EQ(w->Description->text(), c.attendu) << c.numero;
    }
}

TEST_F(ReservationTest, PlusAndMinusKeysMoveTheDays)
{
    auto w = ouvre(1);
    // "+" on the first day when both are equal moves both forward.
    touche(*w, w->TextDateDu, '+');
    EXPECT_EQ(w->TextDateDu->Text(), "13.12.2026");
    EXPECT_EQ(w->TextDateAu->Text(), "13.12.2026");
    EXPECT_EQ(w->JoursAu->text(), "Dimanche");
    // "-" on the last day when both are equal moves both back.
    touche(*w, w->TextDateAu, '-');
    EXPECT_EQ(w->TextDateDu->Text(), "12.12.2026");
    EXPECT_EQ(w->TextDateAu->Text(), "12.12.2026");
    // "-" on the first day and "+" on the last move one day alone.
    touche(*w, w->TextDateDu, '-');
    touche(*w, w->TextDateAu, '+');
    EXPECT_EQ(w->TextDateDu->Text(), "11.12.2026");
    EXPECT_EQ(w->TextDateAu->Text(), "13.12.2026");
    EXPECT_EQ(w->JoursDu->text(), "Vendredi");
    // An incomplete date moves nothing.
    w->TextDateDu->setText("05.01.____");
    const QString incomplet = w->TextDateDu->Text();
    touche(*w, w->TextDateDu, '+');
    EXPECT_EQ(w->TextDateDu->Text(), incomplet);
    EXPECT_EQ(w->TextDateAu->Text(), "13.12.2026");
    // Other keys reach the field.
    int k = '7';
    w->TextDateDu_KeyPress(k);
    EXPECT_EQ(k, '7');
}

TEST_F(ReservationTest, WeekdaysAreFrenchOrGerman)
{
    const QDate mercredi(2026, 12, 9);
    // Language 1 gives French names; 2 and 3 both give German.
    for (const auto& [langue, attendu] : {std::pair{1, "Mercredi"}, {2, "Mittwoch"}, {3, "Mittwoch"}}) {
        glb().GlbLangue = int16_t(langue);
        EXPECT_EQ(ReservationArticleED::JourDate(mercredi), attendu) << langue;
    }
    // Set back to French before opening the window, so its labels can be checked in French.
    glb().GlbLangue = 1;
    const int32_t cle = reserve("A1", "Dupont", mercredi, mercredi.addDays(1));
    auto w = ouvre(0, cle);
    EXPECT_EQ(w->JoursDu->text(), "Mercredi");
    EXPECT_EQ(w->JoursAu->text(), "Jeudi");
}

TEST_F(ReservationTest, EditLoadsAndStoresDeleteIgnoresTheFields)
{
    // The second reservation is the one deleted below, so exactly the first must remain.
    const int32_t cle = reserve("A1", "Dupont", today(), today().addDays(2), "Atomic, Redster, 170");
    const int32_t autre = reserve("B2", "Muller", today(), today());
    auto w = ouvre(0, cle);
    EXPECT_EQ(w->TextArticle1->text(), "A1");
    EXPECT_EQ(w->TextNom->text(), "Dupont");
    EXPECT_EQ(w->Description->text(), "Atomic, Redster, 170");
    EXPECT_EQ(w->TextDateAu->Text(), "14.12.2026");
    w->TextNom->setText("Durand");
    w->Command1_Click();
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_EQ(reservations()[0][ResArticleF::Nom], "Durand");

    auto e = ouvre(2, autre);
    // Clearing the article does not stop a delete, whereas an add with no article does nothing.
    e->TextArticle1->clear();
    e->Command1_Click();
    EXPECT_TRUE(e->isUnloaded());
    ASSERT_EQ(reservations().size(), 1);
    EXPECT_EQ(reservations()[0][ResArticleF::cle].toInt(), cle);

    // A reservation deleted meanwhile: said at once, and "&Ok" cannot write a new one.
    dlg().expectMsgBox(vbOK, "n'existe plus");
    auto perdue = ouvre(0, autre);
    EXPECT_FALSE(perdue->Command1->isEnabled());
}

TEST_F(ReservationTest, ABadPeriodIsRefusedAndNothingIsWritten)
{
    const int32_t cle = reserve("A1", "Dupont", today(), today());
    struct Cas {
        const char* du;
        const char* au;
        const char* message;
    };
    // Three refusals: a date with unfilled places, a day that does not exist, and an end before
    // the start. Each is matched by a part of its message.
    for (const Cas& c : {Cas{"12.12.____", "12.12.2026", "pas valides"}, Cas{"31.02.2026", "12.12.2026", "pas valides"},
                         Cas{"14.12.2026", "13.12.2026", "avant le premier"}}) {
        // Reopened for each case, since a refused "&Ok" leaves the window open on the edited
        // fields.
        auto w = ouvre(0, cle);
        w->TextDateDu->setText(c.du);
        w->TextDateAu->setText(c.au);
        dlg().expectMsgBox(vbOK, c.message);
        w->Command1_Click();
        EXPECT_FALSE(w->isUnloaded()) << c.du;
        EXPECT_EQ(reservations()[0][ResArticleF::DateDu].toDate(), today());
        EXPECT_EQ(reservations()[0][ResArticleF::DateAu].toDate(), today());
    }
}

TEST_F(ReservationTest, TicketPrintsTheWindowWithoutSaving)
{
    // The printer setting is name, driver and port separated by commas. The printed document names
    // only the first part.
    glb().GlbImprimanteFicheMontage = "Velmora Atelier,winspool,LPT2:";
    auto w = ouvre(1);
    w->TextArticle1->setText("A1");
    w->TextNom->setText("Dupont");
    // The two comment lines print as two separate texts, "casque" and "bâtons", in the list below.
    w->TextCommentaire->setPlainText("casque\nbâtons");
    dlg().expectMsgBox(vbOK, TexteNumero(583));
    // Prints the ticket without storing anything: the window stays and the table stays empty.
    w->Command3_Click();
    EXPECT_FALSE(w->isUnloaded());
    EXPECT_TRUE(reservations().isEmpty());

    const PrintedDocument& doc = printed().last();
    EXPECT_EQ(doc.printer, "Velmora Atelier");
    EXPECT_TRUE(doc.ended);
    ASSERT_EQ(doc.pages.size(), 1);
    const auto& t = doc.pages[0].texts;
    QStringList textes;
    for (const PrintedText& p : t)
        textes << p.text;
    EXPECT_EQ(textes, QStringList({"Réservation", "Numero d'article", "A1", "Description", "-", "Reservé par", "Dupont",
                                   "Date Debut", "12.12.2026", "Date de fin", "12.12.2026", "Commentaire", "casque",
                                   "bâtons", " ", " "}));
    EXPECT_EQ(doc.pages[0].find("Réservation")->font.name, "8 cpi");
    EXPECT_EQ(doc.pages[0].find("Numero d'article")->font.name, "16 cpi");
    EXPECT_EQ(doc.pages[0].find("Dupont")->font.name, "8 cpi");
    // Each print starts below the one before.
    for (int i = 1; i < t.size(); ++i)
        EXPECT_GT(t[i].y, t[i - 1].y) << t[i].text.toStdString();
    EXPECT_EQ(dlg().prompts().last().flags, vbInformation);
    EXPECT_EQ(dlg().prompts().last().title, "Information");  // no title of its own: its kind
}

// The contract window finds a reservation the window stored: ends included.
TEST_F(ReservationTest, ContractCheckReadsTheStoredPeriod)
{
    auto w = ouvre(1);
    w->TextArticle1->setText("A1");
    w->TextNom->setText("Dupont");
    w->TextDateDu->setText("10.12.2026");
    w->TextDateAu->setText("12.12.2026");
    w->Command1_Click();
    ASSERT_TRUE(w->isUnloaded());
    Zaririon z;
    // The stored period ends on the first day asked, and that still counts as reserved.
    EXPECT_FALSE(z.ArticleReserve("A1", "12.12.2026", "14.12.2026").isEmpty());
    // Starting the day after the stored end finds nothing.
    EXPECT_TRUE(z.ArticleReserve("A1", "13.12.2026", "14.12.2026").isEmpty());
}

// ---------------------------------------------------------------- reservation list

TEST_F(ReservationTest, ListShowsEveryReservationByArticle)
{
    // Inserted before A1, yet the check below shows it second: the list is ordered by article.
    reserve("B2", "Muller", today(), today());
    const int32_t a = reserve("A1", "Dupont", QDate(2026, 12, 10), QDate(2026, 12, 14), "Atomic");
    auto w = liste();
    // Headed in words, not by the table's field names.
    QStringList titres;
    for (int c = 0; c < w->Grid1->Cols(); ++c)
        titres << w->Grid1->TextMatrix(0, c);
    EXPECT_EQ(titres, QStringList({"Numéro", "Du", "Au", "Nom", "Article", "Description"}));
    EXPECT_EQ(colonne(*w, 4), QStringList({"A1", "B2"}));
    // Column 0 holds the key, which the list buttons use to open the window.
    EXPECT_EQ(w->Grid1->TextMatrix(1, 0), QString::number(a));
    EXPECT_EQ(w->Grid1->TextMatrix(1, 1), "10.12.2026");
    EXPECT_EQ(w->Grid1->TextMatrix(1, 5), "Atomic");
    EXPECT_EQ(w->Grid1->ColWidth(3), 3000);
    EXPECT_EQ(w->Grid1->ColWidth(5), 2000);
    // The printer field: the current printer once the window has painted, every installed
    // printer when opened.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QCoreApplication::processEvents();
    // Printer::printerText gives the same text the combo shows, so the two can be compared.
    EXPECT_EQ(w->ListImprimante->currentText(), Printer::printerText(printer().DeviceName()));
    // The combo fills with every installed printer only when its popup opens.
    w->ListImprimante->showPopup();
    EXPECT_EQ(w->ListImprimante->count(), defaultPrinters().size());
    EXPECT_TRUE(w->ListImprimante->itemText(0).startsWith("Velmora Laser"));
    w->ListImprimante->hidePopup();
    // The offset moves the texts to the German set. Command7 rebuilds the headers with it, as
    // "Vom" and "Name" show.
    glb().GlbDecalageLangue = 1000;
    w->Command7_Click();
    EXPECT_EQ(w->Grid1->TextMatrix(0, 1), "Vom");
    EXPECT_EQ(w->Grid1->TextMatrix(0, 3), "Name");
}

TEST_F(ReservationTest, TodaysReservationsIncludeBothEnds)
{
    // Of the four, the one starting tomorrow and the one ended yesterday fall outside today. The
    // other two show in article order.
    reserve("A1", "hier-aujourdhui", today().addDays(-1), today());
    reserve("A2", "demain", today().addDays(1), today().addDays(3));
    reserve("A3", "fini-hier", today().addDays(-5), today().addDays(-1));
    reserve("A4", "aujourdhui", today(), today());
    auto w = liste();
    w->Command7_Click();
    EXPECT_EQ(colonne(*w, 3), QStringList({"hier-aujourdhui", "aujourdhui"}));
    // The query stays for the repaints.
    w->Form_Paint();
    EXPECT_EQ(colonne(*w, 3).size(), 2);
}

TEST_F(ReservationTest, SearchBuildsTheListQuery)
{
    reserve("A120", "Dupont", today().addDays(-3), today());
    reserve("312", "de l'Isle", today(), today().addDays(2));
    reserve("B7", "Martin", today(), today().addDays(2));
    auto w = liste();

    // Queues a script for the search window that Command5 opens modally. The script checks the
    // preset date, fills the three fields and confirms. The result is column 4, sorted so the
    // query's order does not matter.
    auto cherche = [&](const QString& article, const QString& nom, const QString& date) {
        queueModalScript<RechercheResArticle>([=](RechercheResArticle& r) {
            EXPECT_EQ(r.TextDate->text(), "12.12.2026");
            r.TextArticle->setText(article);
            r.TextNom->setText(nom);
            r.TextDate->setText(date);
            r.Command1_Click();
        });
        w->Command5_Click();
        QStringList l = colonne(*w, 4);
        l.sort();
        return l;
    };
    // The preset date alone: only the reservations still running after today.
    EXPECT_EQ(cherche("", "", "12.12.2026"), QStringList({"312", "B7"}));
    // Article matching is by part of the number: "12" finds both "A120" and "312".
    EXPECT_EQ(cherche("12", "", ""), QStringList({"312", "A120"}));
    // The apostrophe is quoted into the name filter and still matches part of the name.
    EXPECT_EQ(cherche("", "'Is", ""), QStringList({"312"}));
    // "MAR" matches "Martin", so names compare without case. Filled fields combine: the date and
    // the name must both match.
    EXPECT_EQ(cherche("", "MAR", "12.12.2026"), QStringList({"B7"}));
    // Every field empty: the query in force stays.
    EXPECT_EQ(cherche("", "", ""), QStringList({"B7"}));

    // A date that is not one: a message, the window stays open for a correction.
    queueModalScript<RechercheResArticle>([this](RechercheResArticle& r) {
        r.TextDate->setText("32.13.2026");
        dlg().expectMsgBox(vbOK, "pas valide");
        r.Command1_Click();
        EXPECT_FALSE(r.isUnloaded());
        // Command2 closes the window without searching, so the list keeps its last result.
        r.Command2_Click();
    });
    w->Command5_Click();
    EXPECT_EQ(colonne(*w, 4), QStringList({"B7"}));
}

TEST_F(ReservationTest, ListButtonsOpenTheReservationWindow)
{
    const int32_t cle = reserve("A1", "Dupont", today(), today());
    auto w = liste();

    // The header row holds no key: nothing opens.
    w->Grid1->setRow(0);
    w->Command2_Click();
    w->Command3_Click();
    EXPECT_TRUE(modalOpenings().filter("ReservationArticleED").isEmpty());

    w->Grid1->setRow(1);
    w->Grid1->setCol(3);
    queueModalScript<ReservationArticleED>([cle](ReservationArticleED& r) {
        EXPECT_EQ(glb().GlbModeReservation, 0);
        EXPECT_EQ(glb().GlbCleReservation, cle);
        EXPECT_EQ(r.TextNom->text(), "Dupont");
        r.TextNom->setText("Durand");
        r.Command1_Click();
    });
    w->Grid1_DblClick();
    // After the window closes, the list reloads and the current column is back at 0.
    EXPECT_EQ(w->Grid1->Col(), 0);
    EXPECT_EQ(colonne(*w, 3), QStringList({"Durand"}));

    queueModalScript<ReservationArticleED>([](ReservationArticleED& r) {
        EXPECT_EQ(glb().GlbModeReservation, 1);
        r.TextArticle1->setText("Z9");
        r.Command1_Click();
    });
    w->Command1_Click();
    EXPECT_EQ(colonne(*w, 4), QStringList({"A1", "Z9"}));

    // Rows are in article order, A1 then Z9, so row 1 is A1 and the delete leaves Z9.
    w->Grid1->setRow(1);
    queueModalScript<ReservationArticleED>([](ReservationArticleED& r) {
        EXPECT_EQ(glb().GlbModeReservation, 2);
        r.Command1_Click();
    });
    w->Command2_Click();
    EXPECT_EQ(colonne(*w, 4), QStringList({"Z9"}));
}

TEST_F(ReservationTest, ClipboardListHasOneLinePerReservation)
{
    const int32_t a = reserve("A1", "Dupont", QDate(2026, 12, 10), QDate(2026, 12, 14));
    const int32_t b = reserve("B2", "Muller", today(), today());
    auto w = liste();
    // One line per reservation: key, article, first day, last day and name, separated by ";". Each
    // line ends with "\r" and the description is left out.
    const QString attendu = QStringLiteral(" %1;A1;10.12.2026;14.12.2026;Dupont\r %2;B2;12.12.2026;12.12.2026;Muller\r").arg(a).arg(b);
    dlg().expectMsgBox(vbOK, TexteNumero(564));
    w->Command6_Click();
    // The message shows the text, two "\r", then the same list that goes to the clipboard.
    EXPECT_EQ(dlg().msgBoxTexts().last(), TexteNumero(564) + "\r\r" + attendu);
    EXPECT_EQ(Clipboard::text(), attendu);
}

// The ticket and the list say they are printed only once the print system took them: a
// stopped printer is said with the file kept, and no note then claims otherwise.
TEST_F(ReservationTest, TicketAndListSayPrintedOnlyWhenThePrinterTookThem)
{
    // A destructor puts the recorder back at scope end, even when a failed ASSERT returns early.
    // Later tests then print to the recorder again.
    struct RemetImprimante {
        ~RemetImprimante()
        {
            setPrintSystem(nullptr);
            usePrinterRecorder();
        }
    } remet;
    reserve("A1", "Dupont", today(), today());
    glb().GlbImprimanteFicheMontage = "Velmora Atelier,winspool,LPT2:";
    // Two documents, each printed once with a print system that refuses the job and once with one
    // that takes it.
    const std::function<void()> documents[] = {
        [this] {
            auto w = ouvre(1);
            w->TextArticle1->setText("A1");
            w->TextNom->setText("Dupont");
            w->Command3_Click();
        },
        [this] {
            auto w = liste();
            w->ListImprimante->setEditText("Velmora Laser,winspool,LPT1:");
            w->Command8_Click();
        }};
    for (const auto& imprime : documents) {
        for (const bool refuse : {true, false}) {
            SCOPED_TRACE(refuse ? "refused" : "accepted");
            auto ps = std::make_unique<PrintSystemStandIn>();
            if (refuse)
                ps->etat.failure = PrintFailure::QueueStopped;
            setPrintSystem(std::move(ps));
            usePrinterDevices();
            dlg().clear();
            dlg().expectMsgBox(vbOK, refuse ? QStringLiteral("n'est pas imprimé sur l'imprimante") : QString());
            imprime();
            // Waits for the jobs, so the print system's answer is known before the messages are
            // read.
            Printer::waitForJobs();
            const QString dit = dlg().msgBoxTexts().join("|");
            // Either confirmation text appears exactly when the job was taken.
            EXPECT_EQ(dit.contains(TexteNumero(582)) || dit.contains(TexteNumero(583)), !refuse) << dit.toStdString();
        }
    }
}

TEST_F(ReservationTest, PrintedListRunsOverPages)
{
    // Forty rows are more than one page holds. The two-digit padding makes A00 to A39 sort in
    // number order.
    for (int i = 0; i < 40; ++i)
        reserve(QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Client %1").arg(i), today(), today(),
                QStringLiteral("Desc %1").arg(i));
    auto w = liste();
    w->ListImprimante->setEditText("Velmora Laser,winspool,LPT1:");
    dlg().expectMsgBox(vbOK, TexteNumero(582));
    w->Command8_Click();
    const PrintedDocument& doc = printed().last();
    EXPECT_EQ(doc.printer, "Velmora Laser");
    ASSERT_GE(doc.pages.size(), 2);
    const double W = printed().paperWidth();
    const double H = printed().paperHeight();
    const PrintedPage& p1 = doc.pages[0];
    EXPECT_NE(p1.find("Page 1     Impression des Réservation d'article au : 12.12.2026"), nullptr);
    // One reservation: article, days and name on a line, the description under the name.
    const PrintedText* art = p1.find("A00");
    const PrintedText* nom = p1.find("Client 0");
    const PrintedText* desc = p1.find("Desc 0");
    ASSERT_TRUE(art && nom && desc);
    // The article starts at a tenth of the rounded paper width, the name at half of it.
    EXPECT_DOUBLE_EQ(art->x, std::round(W) * 0.1);
    EXPECT_DOUBLE_EQ(nom->x, std::round(W) * 0.5);
    EXPECT_EQ(art->y, nom->y);
    EXPECT_DOUBLE_EQ(desc->x, nom->x);
    EXPECT_GT(desc->y, nom->y);
    // The next page goes on at a tenth of the height, without a header; the closing line
    // is on the last page only.
    const PrintedPage& p2 = doc.pages[1];
    EXPECT_FALSE(p2.textList().join("|").contains("Page 1"));
    // Continued pages start at a tenth of the rounded height.
    EXPECT_DOUBLE_EQ(p2.texts.first().y, std::round(H) * 0.1);
    auto ligneDeFin = [&](const PrintedPage& p) {
        for (const PrintedLine& l : p.lines)
            if (l.y1 == std::round(H) * 0.95)
                return true;
        return false;
    };
    EXPECT_FALSE(ligneDeFin(p1));
    EXPECT_TRUE(ligneDeFin(doc.pages.last()));
    int lignes = 0;
    for (const PrintedPage& p : doc.pages)
        lignes += int(p.textList().filter(QRegularExpression("^Desc ")).size());
    // Counting every "Desc " line across the pages checks that each reservation printed exactly
    // once.
    EXPECT_EQ(lignes, 40);
}

}  // namespace
