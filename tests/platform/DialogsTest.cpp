#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <QWindow>
#include <QTimer>

#include "platform/Clipboard.h"
#include "platform/ColumnText.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TexteEnLignes.h"

namespace {

TEST(ScriptedDialogsTest, AnswersFromTheQueueAndRecordsEveryPrompt)
{
    ScriptedDialogs& d = useScriptedDialogs();
    d.expectMsgBox(vbYes, "quitter");
    d.expectInput("3", "copies");
    d.expectPrinter("Ticket 80,DRV,LPT1:");
    EXPECT_EQ(dialogs().MsgBox("Etes-vous sûr de vouloir quitter ?", vbYesNo + vbQuestion, "Confirmation"), vbYes);
    EXPECT_EQ(dialogs().InputBox("Nombre de copies", "Impression", "2"), "3");
    EXPECT_EQ(dialogs().ChoosePrinter({"Laser,DRV,LPT2:", "Ticket 80,DRV,LPT1:"}, "Laser,DRV,LPT2:"),
              "Ticket 80,DRV,LPT1:");
    ASSERT_EQ(d.prompts().size(), 3);
    EXPECT_EQ(d.prompts().at(0).title, "Confirmation");
    EXPECT_EQ(d.prompts().at(0).flags, vbYesNo + vbQuestion);
    EXPECT_EQ(d.prompts().at(1).defaultText, "2");
    EXPECT_TRUE(d.unexpected().isEmpty());
    EXPECT_TRUE(d.remaining().isEmpty());
}

TEST(ScriptedDialogsTest, UnexpectedPromptsAreRecordedAndAnsweredSafely)
{
    ScriptedDialogs& d = useScriptedDialogs();
    // Nothing expected: Yes/No gives No, OK/Cancel gives Cancel, an input box "".
    EXPECT_EQ(dialogs().MsgBox("Supprimer ?", vbYesNo), vbNo);
    EXPECT_EQ(dialogs().MsgBox("Continuer ?", vbYesNoCancel), vbCancel);
    EXPECT_EQ(dialogs().InputBox("Nom"), "");
    EXPECT_EQ(d.unexpected().size(), 3);
    EXPECT_FALSE(d.prompts().at(0).expected);

    // Another question than the one expected does not use up the expectation.
    d.clear();
    d.expectMsgBox(vbYes, "imprimer");
    EXPECT_EQ(dialogs().MsgBox("Enregistrer ?", vbYesNo), vbNo);
    EXPECT_EQ(dialogs().MsgBox("Voulez-vous imprimer ?", vbYesNo), vbYes);
    EXPECT_EQ(d.unexpected().size(), 1);
    EXPECT_TRUE(d.remaining().isEmpty());

    // An answer the box does not offer is a wrong question, not a Yes.
    d.clear();
    d.expectMsgBox(vbYes);
    EXPECT_EQ(dialogs().MsgBox("Fiche imprimée", vbOKOnly), vbOK);
    EXPECT_EQ(d.unexpected().size(), 1);

    // What was expected and never asked shows in remaining().
    d.clear();
    d.expectFile("c:\\import\\clients.txt");
    EXPECT_EQ(d.remaining().size(), 1);
}

// A box that names no title takes the title of the window it is asked over, else the word
// the source gives for its kind; the main window (the shop's name) names nothing. Both the
// shown box and the scripted record carry it.
TEST(ScriptedDialogsTest, ABoxWithoutTitleIsNamedByItsWindowOrItsKind)
{
    ScriptedDialogs& d = useScriptedDialogs();
    Dialogs::setTitleSource([](int flags, bool input) {
        return input ? QStringLiteral("Eingabe") : (flags & 0x70) == vbQuestion ? QStringLiteral("Frage") : QStringLiteral("Meldung");
    });
    dialogs().MsgBox("Drucken?", vbYesNo + vbQuestion);
    dialogs().MsgBox("Gespeichert", vbOKOnly, "  ");
    dialogs().InputBox("Datum");
    dialogs().MsgBox("Löschen?", vbYesNo + vbQuestion, "Artikel löschen");

    QMainWindow main;
    main.setWindowTitle("Velmora 4.01 : Sport Muster");
    main.show();
    QApplication::setActiveWindow(&main);
    QCoreApplication::processEvents();
    dialogs().MsgBox("Drucken?", vbYesNo + vbQuestion);

    Form w;
    w.setWindowTitle("Tarife");
    w.show();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    dialogs().MsgBox("Drucken?", vbYesNo + vbQuestion);
    dialogs().InputBox("Datum");

    QStringList titres;
    for (const ScriptedDialogs::Prompt& p : d.prompts())
        titres << p.title;
    EXPECT_EQ(titres, QStringList({"Frage", "Meldung", "Eingabe", "Artikel löschen", "Frage", "Tarife", "Tarife"}));
    Dialogs::setTitleSource({});
}

// A report in a box (the day result): its tab-separated columns stand as a table, the
// amounts to the right, the other lines as they are; a box without a tab stays plain text.
TEST(QtDialogsTest, TabSeparatedColumnsAreShownLinedUp)
{
    EXPECT_EQ(columnText("Mot de passe incorrect"), "");
    EXPECT_EQ(columnText("Résultat\r\rRayon\tRabais\tEncaissé\rSkis <A>\t10.00\t1'250.50\r\rFin"),
              "Résultat<br><br><table cellspacing=\"0\" cellpadding=\"2\"><tr><td>Rayon&nbsp;&nbsp;</td><td>Rabais&nbsp;&nbsp;</td>"
              "<td>Encaissé&nbsp;&nbsp;</td></tr><tr><td>Skis &lt;A&gt;&nbsp;&nbsp;</td>"
              "<td align=\"right\">10.00&nbsp;&nbsp;</td><td align=\"right\">1'250.50&nbsp;&nbsp;</td></tr></table>"
              "<br>Fin<br>");
}

// A long text known by its first lines; every line read when asked, the readings counted,
// the sign told a few times from inside the reading.
class TexteEssai : public TexteEnLignes {
public:
    TexteEssai(qsizetype lignes, qsizetype premieres) : m_lignes(lignes), m_premieres(premieres) {}
    QStringList debut() const override
    {
        QStringList l;
        for (qsizetype i = 0; i < m_premieres; ++i)
            l << ligne(i);
        return l;
    }
    bool tout() const override { return m_lu; }
    bool litTout(const std::function<void()>& signe) override
    {
        ++lectures;
        for (int i = 0; signe && i < 3; ++i) {
            signe();
            pendant();
        }
        m_lu = !echoue;
        return m_lu;
    }
    qsizetype nombre() const override { return m_lu ? m_lignes : m_premieres; }
    QString ligne(qsizetype i) const override
    {
        return QStringLiteral("%1%2\tSki\t%3").arg(m_lu ? "A" : "a").arg(i).arg(100 + i);
    }
    int lectures = 0;
    bool echoue = false;
    std::function<void()> pendant = [] {};

private:
    qsizetype m_lignes, m_premieres;
    bool m_lu = false;
};

// The box of a long text shows its first lines in columns at once, then reads the rest under a
// sign that repaints (the time gone shown whole), the box on the screen with its first rows; the
// rows shown then are those of the whole reading, in columns wide enough for the longer lines.
// A report of thousands of lines (the second-hand list of a large shop) shows in the box of
// many lines at once, its columns apart; laid out whole as a message it held the program for
// minutes.
TEST(QtDialogsTest, AMessageOfThousandsOfLinesShowsAScreenAtATime)
{
    QtDialogs d;
    QString texte = "Articles\r\rNumero\tJours\r\n";
    for (int i = 0; i < 5000; ++i)
        texte += QStringLiteral("A%1\t%2\r\n").arg(i).arg(i * 2);
    int lignes = -1, colonnes = -1, titre = -1;
    QString derniere;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        if (auto* vue = box->findChild<QTableView*>()) {
            lignes = vue->model()->rowCount();
            colonnes = vue->model()->columnCount();
            derniere = vue->model()->index(lignes - 1, 1).data().toString();
            titre = vue->columnSpan(0, 0);  // the heading runs across the columns
        }
        box->findChild<QPushButton*>()->click();
    });
    EXPECT_EQ(d.MsgBox(texte, vbOKOnly, "Articles"), vbOK);
    EXPECT_EQ(lignes, 5003);
    EXPECT_EQ(colonnes, 2);
    EXPECT_EQ(derniere, "9998");
    EXPECT_EQ(titre, 2);
}

TEST(QtDialogsTest, ALongTextShowsItsFirstLinesThenReadsTheRestUnderASign)
{
    QtDialogs d;
    TexteEssai t(100000, 60);
    struct Vu {
        bool affichee = false, signe = false, tempsEntier = false;
        int lignes = 0;
        QString premiere;
    };
    QList<Vu> pendant;
    int apres = -1, colonnes = -1;
    QString premiere, cellule;
    int alignement = 0;
    bool signeApres = true, assezLarge = false;
    QTableView* vue = nullptr;
    t.pendant = [&] {
        QWidget* box = QApplication::activeModalWidget();
        vue = box ? box->findChild<QTableView*>() : nullptr;
        auto* barre = box ? box->findChild<QProgressBar*>() : nullptr;
        auto* temps = box ? box->findChild<QLabel*>() : nullptr;
        pendant << Vu{box && box->isVisible() && box->windowHandle()->isExposed(), barre && barre->isVisible(),
                      temps && temps->isVisible() && !temps->text().isEmpty() &&
                          temps->width() >= temps->fontMetrics().horizontalAdvance(temps->text()),
                      vue ? vue->model()->rowCount() : -1, vue ? vue->model()->index(0, 0).data().toString() : QString()};
    };
    std::function<void()> regarde = [&] {
        // Once the reading is over.
        if (t.lectures == 0)
            return QTimer::singleShot(5, regarde);
        {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            vue = box->findChild<QTableView*>();
            apres = vue->model()->rowCount();
            colonnes = vue->model()->columnCount();
            premiere = vue->model()->index(0, 0).data().toString();
            cellule = vue->model()->index(99999, 0).data().toString();
            alignement = vue->model()->index(59, 2).data(Qt::TextAlignmentRole).toInt();
            signeApres = box->findChild<QProgressBar*>()->isVisible();
            assezLarge = vue->columnWidth(0) >= vue->sizeHintForIndex(vue->model()->index(99999, 0)).width();
            vue->scrollToBottom();
            QApplication::processEvents();
            box->findChild<QPushButton*>()->click();
        }
    };
    QTimer::singleShot(0, regarde);
    EXPECT_EQ(d.MsgBoxLignes(t, vbOKOnly, "Article"), vbOK);
    ASSERT_EQ(pendant.size(), 3);
    for (const Vu& v : pendant) {
        EXPECT_TRUE(v.affichee);
        EXPECT_TRUE(v.signe);
        EXPECT_TRUE(v.tempsEntier);
        EXPECT_EQ(v.lignes, 60);
        EXPECT_EQ(v.premiere, "a0");
    }
    EXPECT_EQ(apres, 100000);
    EXPECT_EQ(colonnes, 3);
    EXPECT_EQ(premiere, "A0");
    EXPECT_EQ(cellule, "A99999");
    EXPECT_TRUE(alignement & Qt::AlignRight);
    EXPECT_FALSE(signeApres);
    EXPECT_TRUE(assezLarge);
    EXPECT_EQ(t.lectures, 1);
}

// A reading that fails (the text tells why) leaves the first lines, and scrolling asks again
// for nothing; a text known whole shows no sign.
TEST(QtDialogsTest, ALongTextWhoseReadingFailsKeepsItsFirstLines)
{
    QtDialogs d;
    for (const bool echoue : {true, false}) {
        TexteEssai t(100, echoue ? 60 : 100);
        t.echoue = echoue;
        if (!echoue)
            t.litTout({});
        int lignes = -1;
        std::function<void()> regarde = [&] {
            if (t.lectures == 0)
                return QTimer::singleShot(5, regarde);
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            auto* vue = box->findChild<QTableView*>();
            vue->scrollToBottom();
            QApplication::processEvents();
            lignes = vue->model()->rowCount();
            box->findChild<QPushButton*>()->click();
        };
        QTimer::singleShot(0, regarde);
        d.MsgBoxLignes(t, vbOKOnly, "Article");
        EXPECT_EQ(lignes, echoue ? 60 : 100);
        EXPECT_EQ(t.lectures, 1);
    }
}

// The clipboard takes the lines a long text holds, put together at the first paste, and
// reads nothing more then.
TEST(QtDialogsTest, ALongTextReachesTheClipboardAsHeld)
{
    auto t = std::make_shared<TexteEssai>(3, 2);
    Clipboard::setText(t);
    EXPECT_EQ(Clipboard::text(), "a0\tSki\t100\ra1\tSki\t101\r");
    EXPECT_EQ(t->lectures, 0);
    t->litTout({});
    Clipboard::setText(t);
    const QString tout = "A0\tSki\t100\rA1\tSki\t101\rA2\tSki\t102\r";
    EXPECT_EQ(Clipboard::text(), tout);
    EXPECT_EQ(Clipboard::text(), tout);
    EXPECT_EQ(t->lectures, 1);
}

TEST(QtDialogsTest, FilterBecomesQtFilter)
{
    EXPECT_EQ(QtDialogs::qtFilter("Texte (*.txt)|*.txt|Tous|*.*"), "Texte (*.txt);;Tous (*.*)");
    EXPECT_EQ(QtDialogs::qtFilter("Images|*.bmp;*.jpg"), "Images (*.bmp *.jpg)");
}

}  // namespace

TEST(QtDialogsTest, ButtonsSpeakTheProgramsLanguageNotTheMachines)
{
    struct Case {
        const char* lang;
        const char* yes;
        const char* no;
        const char* cancel;
    };
    for (const Case& c : {Case{"de", "&Ja", "&Nein", "Abbrechen"}, Case{"fr", "&Oui", "&Non", "Annuler"},
                          Case{"en", "&Yes", "&No", "Cancel"}}) {
        SCOPED_TRACE(c.lang);
        QString chosen = QString::fromLatin1(c.lang);
        QtDialogs::setLanguageSource([&chosen] { return chosen; });
        EXPECT_EQ(QtDialogs::language(), chosen);
        EXPECT_EQ(QtDialogs::buttonText(vbYes), QString::fromUtf8(c.yes));
        EXPECT_EQ(QtDialogs::buttonText(vbNo), QString::fromUtf8(c.no));
        EXPECT_EQ(QtDialogs::buttonText(vbCancel), QString::fromUtf8(c.cancel));
    }
    QtDialogs::setLanguageSource({});
    QtDialogs::useLanguage(QStringLiteral("en"));
}
