/*
 * Checks how the statistics window prepares itself for each opening number, and how its Analyse
 * action screens a choice before it opens a chart. ouvre sets the global opening number first and
 * then builds and loads the window, so each window takes the number given to it. Rows, and a
 * countries file, are written before a window opens, because the lists are filled while the window
 * loads. Dialog answers are queued before the action that shows them. A registered modal script
 * counts each chart and closes it at once, so that a click returns and the number of charts opened
 * can be checked.
 */
#include "StatistiqueFixture.h"
#include "platform/LegacyText.h"
#include "platform/WinPath.h"
#include "reports/Graphiques.h"
#include "reports/Statistiques.h"
#include "core/Textes.h"

namespace {

using StatistiquesFenetreTest = StatistiqueTest;

// Collects the items in list order, so a test can compare the whole content of a combo at once.
QStringList elements(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// The window as the menu item opens it for one statistic.
std::unique_ptr<statistiques> ouvre(int16_t numero)
{
    glb().GlbModeOuverture = numero;
    auto w = std::make_unique<statistiques>();
    w->Form_Load();
    return w;
}

TEST_F(StatistiquesFenetreTest, EachNumberPreparesItsChoices)
{
    auto& base = *principale();
    ajoute(base, "Tarif", {{"Cle", 1}, {"CategoriePrix", "B"}, {"NomCat", "Junior"}});
    ajoute(base, "Tarif", {{"Cle", 2}, {"CategoriePrix", "A"}, {"NomCat", "Adulte"}});
    ajoute(base, "Categorie", {{"Cle", 1}, {"Nom", "Hotel"}});
    ajoute(base, "Categorie", {{"Cle", 2}, {"Nom", QVariant()}});
    // Three lines give four countries: the quoted line keeps its comma as one name, and the
    // unquoted "ALLEMAGNE,FRANCE" splits in two.
    LegacyText::writeLines(WinPath::toLocal(glb().GlbEmplacementProgramme + "\\pays.dat"),
                           {"SUISSE", "\"CONGO, REP.\"", "ALLEMAGNE,FRANCE"});

    struct Cas {
        int16_t numero;
        QStringList liste;  // empty: not checked
        bool selection, dates, type;  // shown / enabled
    };
    // In case 1 the tariffs are listed by category letter, A before B, as letter, three spaces and
    // name. In case 2 the category with a null name becomes an empty first item. In every listed
    // case "Tous" comes last.
    const Cas cas[] = {
        {1, {"A   Adulte", "B   Junior", "Tous"}, true, true, true},
        {2, {"", "Hotel", "Tous"}, true, true, true},
        {4, {"ALLEMAGNE", "CONGO, REP.", "FRANCE", "SUISSE", "Tous"}, true, true, true},
        {5, {"Autres", "Bon Voucher", "Carte de crédit", "Facturation", "Paiement comptant", "Sans paiement", "Tous"}, true, true, true},
        {6, {"Tous"}, false, true, true},
        {8, {}, false, false, false},
        {11, {}, false, false, false},
        {20, {"Tous"}, true, true, true},
        {23, {"Tous"}, true, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.numero);
        auto w = ouvre(c.numero);
        // Both dates start at the day of the fixed clock, whatever the statistic.
        EXPECT_EQ(w->Text1->text(), "12.12.2026");
        EXPECT_EQ(w->Text2->text(), "12.12.2026");
        EXPECT_EQ(w->Combo2->currentText(), "1. Barres");
        EXPECT_EQ(elements(w->Combo2), QStringList({"1. Barres", "2. Barres 3D", "3 - 2D Bar", "4 - 3D Bar"}));
        if (!c.liste.isEmpty()) {
            EXPECT_EQ(elements(w->Combo1), c.liste);
        }
        // "Tous" is the current choice even in the cases where the combo is hidden.
        EXPECT_EQ(w->Combo1->currentText(), "Tous");
        EXPECT_EQ(!w->Combo1->isHidden(), c.selection);
        EXPECT_EQ(!w->Label1->isHidden(), c.selection);
        EXPECT_EQ(w->Text1->isEnabled(), c.dates);
        EXPECT_EQ(w->Text2->isEnabled(), c.dates);
        EXPECT_EQ(w->Combo2->isEnabled(), c.type);
    }
    EXPECT_EQ(ouvre(1)->windowTitle(), texte("StaCACatArt"));
    EXPECT_EQ(ouvre(1)->Label1->text(), texte("Article"));
    EXPECT_EQ(ouvre(20)->windowTitle(), "Statistiques");
    EXPECT_EQ(ouvre(20)->Label1->text(), "Catégorie client");

    // The size usage table: no dates, no chart type, the article types sorted.
    auto t = ouvre(25);
    EXPECT_EQ(t->windowTitle(), "Type article");
    EXPECT_FALSE(t->Text1->isEnabled());
    EXPECT_TRUE(t->Combo2->isHidden());
    EXPECT_TRUE(t->Label2->isHidden());
    EXPECT_EQ(elements(t->Combo1).mid(0, 5), QStringList({"Bâtons", "Big foot", "Bob", "Chaussures", "Hard boots"}));
    // Fifteen article types in all; only the first five are compared, and these are in sorted
    // order.
    EXPECT_EQ(t->Combo1->count(), 15);

    // The hotels come from the search alone.
    auto h = ouvre(3);
    // Statistic 3 opens with an empty hotel list, which only the F6 search fills.
    EXPECT_EQ(h->Combo1->count(), 0);
    EXPECT_EQ(h->Combo1->currentText(), "");
    EXPECT_EQ(h->Label1->text(), texte("StaHotelF6"));
}

TEST_F(StatistiquesFenetreTest, CountryListWithoutItsFileHoldsTous)
{
    QFile::remove(WinPath::toLocal(glb().GlbEmplacementProgramme + "\\pays.dat"));
    EXPECT_EQ(elements(ouvre(4)->Combo1), QStringList({"Tous"}));
}

TEST_F(StatistiquesFenetreTest, HotelSearchTakesFourLettersAndBoundsBothIncluded)
{
    auto& base = *principale();
    int cle = 1;
    for (const char* nom : {"Hotc", "Hotd", "Hotdog", "Hotel Alpina", "Hotf", "Hotg", "O'Hara"})
        ajoute(base, "Hotel", {{"Cle", cle++}, {"Residence", nom}});
    auto w = ouvre(3);

    // Surrounding spaces do not count: " Hot " is three letters, so the minimum-length message is
    // shown and the list stays empty.
    w->Combo1->setEditText(" Hot ");
    dlg().expectMsgBox(vbOK, texte("MsgMin4Car"));
    int key = Qt::Key_F6;
    w->Combo1_KeyDown(key, 0);
    EXPECT_EQ(w->Combo1->count(), 0);

    w->Combo1->setEditText(" Hote ");
    key = Qt::Key_F6;
    w->Combo1_KeyDown(key, 0);
    // Of the six names starting with "Hot", the search for "Hote" yields these four, from Hotd to
    // Hotf, and leaves Hotc and Hotg out. No item is selected.
    EXPECT_EQ(elements(w->Combo1), QStringList({"Hotd", "Hotdog", "Hotel Alpina", "Hotf"}));
    EXPECT_EQ(w->Combo1->currentText(), "");

    // A quote is a letter like any other; the search in statistic 1 lists hotels too.
    auto c = ouvre(1);
    c->Combo1->setEditText("O'Ha");
    key = Qt::Key_F6;
    c->Combo1_KeyDown(key, 0);
    EXPECT_EQ(elements(c->Combo1), QStringList({"O'Hara"}));
}

TEST_F(StatistiquesFenetreTest, AnalyseChecksTheChoiceBeforeTheChart)
{
    int charts = 0;
    // Unloading inside the script closes each chart at once, so Command1_Click returns and charts
    // counts every chart the action opened.
    registerModalScript<Graphiques>([&](Graphiques& g) {
        ++charts;
        g.Unload();
    });
    // "Tous" goes to the chart at once, with today in both dates (the chart finds the
    // list empty).
    auto w = ouvre(4);
    dlg().expectMsgBox(vbOK, texte("MsgAucunElPr"));
    w->Command1_Click();
    EXPECT_EQ(charts, 1);

    // One value needs a period.
    w->Combo1->setEditText("SUISSE");
    // A single value with both dates still on the same day gets an information message and opens
    // no chart, so the count stays at 1.
    dlg().expectMsgBox(vbOK, texte("MsgDateDF"));
    w->Command1_Click();
    EXPECT_EQ(charts, 1);
    EXPECT_EQ(dlg().prompts().last().flags, vbInformation);

    // A date that is not a date stops the action with its own message.
    w->Text1->setText("01.12.2026");
    w->Text2->setText("31.13.2026");
    // A bad end date gives message 529 and a bad start date gives 531; neither opens a chart.
    dlg().expectMsgBox(vbOK, TexteNumero(529));
    w->Command1_Click();
    w->Text2->setText("31.12.2026");
    w->Text1->setText("1er décembre");
    dlg().expectMsgBox(vbOK, TexteNumero(531));
    w->Command1_Click();
    EXPECT_EQ(charts, 1);

    w->Text1->setText("01.12.2026");
    dlg().expectMsgBox(vbOK, texte("MsgAucunEnrTrou"));
    int key = Qt::Key_F7;
    // F7 through ToucheStatistique runs the same analysis as the button and opens the second
    // chart.
    w->ToucheStatistique(key);
    EXPECT_EQ(charts, 2);

    // A hotel needs four letters; "Tous" typed by hand needs nothing.
    auto h = ouvre(3);
    h->Text1->setText("01.12.2026");
    h->Combo1->setEditText(" Hot ");
    dlg().expectMsgBox(vbOK, texte("MsgMin4Car"));
    h->Command1_Click();
    EXPECT_EQ(charts, 2);
    h->Combo1->setEditText("Tous");
    // Equal dates make "Tous" typed by hand go straight to the chart, as it does when chosen from
    // the list.
    h->Text1->setText(h->Text2->text());
    dlg().expectMsgBox(vbOK, texte("MsgAucunElPr"));
    h->Command1_Click();
    EXPECT_EQ(charts, 3);

    // Numbers without a computation do nothing; Esc closes.
    auto n = ouvre(22);
    // Statistic 22 shows nothing and opens no chart on Analyse; Escape then unloads the window.
    n->Command1_Click();
    key = Qt::Key_Escape;
    n->ToucheStatistique(key);
    EXPECT_TRUE(n->isUnloaded());
}

}  // namespace
