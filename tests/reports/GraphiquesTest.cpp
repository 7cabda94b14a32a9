/*
 * Tests the chart window that the statistics window opens. The fixture sets the opening mode
 * number, loads a fresh statistiques form, types the choice and the two dates into it, then builds
 * and loads a Graphiques on that form. Each test seeds contracts, detail lines or articles in the
 * archive and main databases. It then reads back the chart's points as "label=value" strings, its
 * title, its clipboard export and its amounts axis. For modes 6 and 7 it reads the size analysis
 * file cataille.txt, which the load writes in place of a chart.
 */
#include <QDir>
#include <QLabel>
#include <QChart>
#include <QValueAxis>
#include <cmath>

#include "StatistiqueFixture.h"
#include "data/ArchiveSommes.h"
#include "platform/LegacyText.h"
#include "platform/WinPath.h"
#include "reports/Graphiques.h"
#include "reports/Statistiques.h"
#include "shell/MENU1.h"
#include "core/NumberText.h"
#include "core/Textes.h"

namespace {

// Fixture that owns the statistics form, so the form outlives every chart built on it through a
// raw pointer.
class GraphiquesTest : public StatistiqueTest {
protected:
    // The statistics window of one number with its choice and dates, and the chart it opens.
    std::unique_ptr<Graphiques> graphique(int16_t numero, const QString& choix, const QString& debut = "12.12.2026",
                                          const QString& fin = "12.12.2026")
    {
        // The mode picks the analysis, as the tests below use it: 4 by country, 5 by type of
        // payment, 1 by price category, 3 by hotel, 6 and 7 by size.
        glb().GlbModeOuverture = numero;
        // Assigning a new form destroys the previous one, so each call starts from a freshly
        // loaded form.
        stat = std::make_unique<statistiques>();
        stat->Form_Load();
        // The fields are set after Form_Load, so the chart reads exactly the choice and dates
        // passed here.
        stat->Combo1->setEditText(choix);
        stat->Text1->setText(debut);
        stat->Text2->setText(fin);
        // The chart takes its parameters from the form it is given; its own Form_Load computes the
        // points, title and messages.
        auto g = std::make_unique<Graphiques>(stat.get());
        g->Form_Load();
        return g;
    }
    // Points are numbered from 1 to NombrePoints and read from series 1, giving strings such as
    // "14.01.2000=200".
    static QStringList points(const Graphiques& g)
    {
        QStringList l;
        for (int i = 1; i <= g.NombrePoints(); ++i)
            l << g.Etiquette(i) + "=" + g.Valeur(i, 1);
        return l;
    }
    // Writes the country list to pays.dat beside the program; the per-value chart gives one point
    // per entry, with 0 for a country that has no contract.
    void pays(const QStringList& lignes) const
    {
        LegacyText::writeLines(WinPath::toLocal(glb().GlbEmplacementProgramme + "\\pays.dat"), lignes);
    }
    std::unique_ptr<statistiques> stat;
};

// The 13th and 22nd fall outside, and the 16th is FRANCE. The 14th gives 120 + 80 = 200, and the
// 21st gives 150. The title's total is 350.00.
TEST_F(GraphiquesTest, ChartByDayRunsOfOneDayFromTheDayBeforeToTheDayAfter)
{
    auto& a = *archive();
    contrat(a, 30001, 0, QDate(2000, 1, 13), 999, {{"Pays", "SUISSE"}});
    contrat(a, 30002, 0, QDate(2000, 1, 14), 120, {{"Pays", "SUISSE"}});
    contrat(a, 30003, 0, QDate(2000, 1, 14), 80, {{"Pays", "SUISSE"}});
    contrat(a, 30004, 0, QDate(2000, 1, 16), 77, {{"Pays", "FRANCE"}});
    // This contract differs in its second argument (-1) and is still counted, as the 21.01.2000
    // point shows.
    contrat(a, 30005, -1, QDate(2000, 1, 21), 150, {{"Pays", "SUISSE"}});
    contrat(a, 30006, 0, QDate(2000, 1, 22), 999, {{"Pays", "SUISSE"}});

    // The choice " SUISSE " is matched without its blanks; the panel shows "SUISSE".
    auto g = graphique(4, " SUISSE ", "15.01.2000", "20.01.2000");
    EXPECT_EQ(points(*g), QStringList({"14.01.2000=200", "21.01.2000=150"}));
    EXPECT_EQ(g->Titre(), "CA total 350.00");
    EXPECT_EQ(g->TypeGraphique(), 1);
    EXPECT_EQ(menu1().Panel3D2->text(), "Analyse de la catégorie : SUISSE");
    EXPECT_EQ(g->Command2->text(), TexteNumero(262));
    EXPECT_EQ(g->Quitter->text(), TexteNumero(329));

    // The export copies the title, then each point as label, tab, value, tab, each ending in \r.
    // The same text is shown after the export message.
    dlg().expectMsgBox(vbOK, texte("MsgExport"));
    g->Command2_Click();
    const QString export_ = "CA total 350.00\r14.01.2000\t200\t\r21.01.2000\t150\t\r";
    EXPECT_EQ(Clipboard::text(), export_);
    EXPECT_EQ(dlg().prompts().last().prompt, texte("MsgExport") + "\r" + export_);

    // Typed end first: the same points.
    const QStringList dansLOrdre = points(*g);
    // Dropping the form before rebuilding shows that the reversed dates alone give the result.
    stat.reset();
    EXPECT_EQ(points(*graphique(4, " SUISSE ", "20.01.2000", "15.01.2000")), dansLOrdre);

    // A value with no rental: the message, the title of the load, no point; Esc closes.
    dlg().expectMsgBox(vbOK, texte("MsgAucunEnrTrou"));
    stat.reset();
    auto vide = graphique(4, "ITALIE", "15.01.2000", "20.01.2000");
    EXPECT_EQ(vide->Titre(), "Chiffre d'affaire pour le pays : ITALIE");
    EXPECT_EQ(vide->NombrePoints(), 0);
    // The key is passed as an int variable, which Graph1_KeyDown takes by reference.
    int key = Qt::Key_Escape;
    vide->Graph1_KeyDown(key, 0);
    EXPECT_TRUE(vide->isUnloaded());
}

// The 14th comes before the 16th whatever the insertion order, and the two amounts of the 16th add
// to 10 + 30 = 40.
TEST_F(GraphiquesTest, ChartByDayHasOnePointPerDayInDateOrder)
{
    auto& a = *archive();
    contrat(a, 30001, 0, QDate(2000, 1, 16), 10, {{"Pays", "SUISSE"}});
    contrat(a, 30002, 0, QDate(2000, 1, 14), 20, {{"Pays", "SUISSE"}});
    contrat(a, 30003, 0, QDate(2000, 1, 16), 30, {{"Pays", "SUISSE"}});
    auto g = graphique(4, "SUISSE", "01.01.2000", "31.01.2000");
    EXPECT_EQ(points(*g), QStringList({"14.01.2000=20", "16.01.2000=40"}));
    EXPECT_EQ(g->Titre(), "CA total 60.00");
}

// The amounts axis reads on round marks, whatever the highest bar.
TEST_F(GraphiquesTest, AmountsAxisOnRoundMarks)
{
    // The highest bar is 189 and the other 40.5; the axis must start at 0, reach at least 189 and
    // step by whole multiples of 5.
    auto& a = *archive();
    contrat(a, 30001, 0, QDate(2000, 1, 14), 189, {{"Pays", "SUISSE"}});
    contrat(a, 30002, 0, QDate(2000, 1, 16), 40.5, {{"Pays", "SUISSE"}});
    auto g = graphique(4, "SUISSE", "01.01.2000", "31.01.2000");
    const QList<QAbstractAxis*> axes = g->Graphe()->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    const auto* y = qobject_cast<QValueAxis*>(axes.first());
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->min(), 0);
    EXPECT_GE(y->max(), 189);
    // Step between marks, for example a maximum of 200 over 5 marks gives 200 / 4 = 50.
    const double pas = (y->max() - y->min()) / (y->tickCount() - 1);
    EXPECT_EQ(pas, std::floor(pas)) << pas;
    EXPECT_EQ(std::fmod(pas, 5), 0) << pas;
    EXPECT_EQ(y->labelFormat(), "%.0f");
}

TEST_F(GraphiquesTest, ChartPerValueOnePointPerEntryOfTheList)
{
    // The list is given out of order; the points come sorted by name, with ITALIE at 0.
    pays({"SUISSE", "FRANCE", "ITALIE"});
    auto& a = *archive();
    contrat(a, 30001, 0, QDate(2000, 1, 14), 100, {{"Pays", "SUISSE"}, {"TypePaiement", "Facturation"}});
    contrat(a, 30002, -1, QDate(2000, 2, 14), 50, {{"Pays", "SUISSE"}, {"TypePaiement", "Facturation"}});
    contrat(a, 30003, 0, QDate(2000, 1, 16), 30, {{"Pays", "FRANCE"}, {"TypePaiement", "Autres"}});

    // Equal default dates put no bound on the dates, so SUISSE sums January and February: 100 + 50
    // = 150.
    auto g = graphique(4, "Tous");
    EXPECT_EQ(g->Titre(), "Chiffre d'affaire par pays");
    EXPECT_EQ(points(*g), QStringList({"FRANCE=30", "ITALIE=0", "SUISSE=150"}));
    EXPECT_EQ(menu1().Panel3D2->text(), "Analyse effectuée");
    dlg().expectMsgBox(vbOK, texte("MsgExport"));
    g->Command2_Click();
    EXPECT_EQ(Clipboard::text(), "Chiffre d'affaire par pays\rFRANCE\t30\t\rITALIE\t0\t\rSUISSE\t150\t\r");

    // Differing dates bound the contracts too; the type of chart is the leading number.
    g = graphique(5, "Tous", "01.01.2000", "31.01.2000");
    EXPECT_EQ(g->Titre(), "Chiffre d'affaire par type de paiement");
    EXPECT_EQ(points(*g).filter("=").mid(0, 3), QStringList({"Autres=30", "Bon Voucher=0", "Carte de crédit=0"}));
    EXPECT_TRUE(points(*g).contains("Facturation=100"));
    // Combo2's leading number sets the chart type: "4 - 3D Bar" gives TypeGraphique 4, where the
    // default load gave 1.
    stat->Combo2->setEditText("4 - 3D Bar");
    Graphiques g4(stat.get());
    g4.Form_Load();
    EXPECT_EQ(g4.TypeGraphique(), 4);
}

// A value's or a day's point is its amounts added in the order the records come, to the last
// digit, whatever the case its contracts give the value in.
TEST_F(GraphiquesTest, ChartPerValueAddsTheAmountsAsTheRecordsCome)
{
    // The countries come in mixed case ("Suisse", "SUISSE"), yet all five amounts land on SUISSE.
    pays({"SUISSE", "FRANCE"});
    auto& a = *archive();
    int cle = 30001;
    for (const double montant : {0.3, 0.1, 7.15, 1e-17, 0.2})
        contrat(a, cle++, 0, QDate(2000, 1, 14), montant, {{"Pays", cle % 2 ? "Suisse" : "SUISSE"}});
    // A record with a key, type, date and country but no amount adds nothing to the point.
    ajoute(a, "Zaririon", {{"Cle", cle}, {"TypeLoc", 0}, {"DateD", QDate(2000, 1, 14)}, {"Pays", "SUISSE"}});
    // The records come by day and amount.
    double attendu = 0;
    // Summing in the records' order, smallest first, gives the exact double the chart must show;
    // another order could differ in the last digit.
    for (const double montant : {1e-17, 0.1, 0.2, 0.3, 7.15})
        attendu += montant;
    auto g = graphique(4, "Tous");
    EXPECT_EQ(points(*g), QStringList({"FRANCE=0", "SUISSE=" + TexteNombre(attendu)}));
    // The same amounts make the day's point of the chart by day.
    g = graphique(4, "SUISSE", "13.01.2000", "15.01.2000");
    EXPECT_EQ(points(*g), QStringList({"14.01.2000=" + TexteNombre(attendu)}));
    // The title's total is the same sum rounded to two decimals: 7.75.
    EXPECT_EQ(g->Titre(), "CA total 7.75");
}

TEST_F(GraphiquesTest, PriceCategoriesByCodeFromTheLinesAndTheArchivedLines)
{
    auto& a = *archive();
    auto& m = *principale();
    // Tarif in the main database gives each price category code its name.
    ajoute(m, "Tarif", {{"Cle", 1}, {"CategoriePrix", "A"}, {"NomCat", "Adulte"}});
    ajoute(m, "Tarif", {{"Cle", 2}, {"CategoriePrix", "B"}, {"NomCat", "Junior"}});
    int cle = 1;
    for (auto [cat, montant] : {std::pair{"A", 40.0}, {"A", 60.0}, {"B", 10.5}})
        ajoute(a, "DetaiLoc", {{"CleDetailLoc", cle++}, {"CleLoc", 30001}, {"Cat", cat}, {"Du", QDate(2026, 12, 1)}, {"Montant", montant}});
    auto g = graphique(1, "Tous");
    // With no date bound the two A lines add to 40 + 60 = 100, and B stays 10.5.
    EXPECT_EQ(points(*g), QStringList({"A=100", "B=10.5"}));

    for (auto [cat, montant] : {std::pair{"A", 30.0}, {"A", 20.0}, {"B", 99.0}})
        ajoute(m, "archivedetailoc", {{"CleDetailLoc", cle++}, {"CleLoc", 1}, {"Cat", cat}, {"Du", QDate(2026, 12, 1)}, {"Montant", montant}});
    // The code is taken from "A   Adulte" before the blanks, as the panel text "A" shows.
    g = graphique(1, "A   Adulte", "01.12.2026", "02.12.2026");
    // The daily point for A is 50, the sum of the two archivedetailoc lines for A (30 + 20). The
    // 40 and 60 DetaiLoc lines of that day do not appear in it.
    EXPECT_EQ(points(*g), QStringList({"01.12.2026=50"}));
    EXPECT_EQ(menu1().Panel3D2->text(), "Analyse de la catégorie : A");
}

TEST_F(GraphiquesTest, NoChartOfAllHotels)
{
    // The hotel mode with "Tous" shows the no-element message and leaves the chart empty with an
    // empty title.
    dlg().expectMsgBox(vbOK, texte("MsgAucunElPr"));
    auto g = graphique(3, "Tous");
    EXPECT_EQ(g->NombrePoints(), 0);
    EXPECT_EQ(g->Titre(), "");

    // A list of two hotels: no message, still no chart.
    stat->Combo1->addItems({"Hotel A", "Hotel B"});
    stat->Combo1->setEditText("Tous");
    Graphiques deux(stat.get());
    deux.Form_Load();
    EXPECT_EQ(deux.NombrePoints(), 0);
}

// Size classes are steps of five taken downward: 172 and 174 fall in 170, 999 in 995, and an
// article without size in 0. Ski class 170 sums 10 + 5 + 2.5 + 100 = 117.5 with no date bound.
TEST_F(GraphiquesTest, SizeAnalysisWritesTheTurnoverPerClassOfFive)
{
    auto& a = *archive();
    auto& m = *principale();
    int cle = 1;
    const auto article = [&](const char* num, const char* type, const QVariant& taille) {
        ajoute(m, "Article", {{"Cle", cle++}, {"NumArticle", num}, {"Type", type}, {"Grandeur", taille}});
    };
    article("A1", "ski", 172);
    article("A2", "ski", 174);
    article("A3", "ski", 999);
    article("A4", "ski", 1000);
    article("A5", "ski", QVariant());
    // The line is written "o'6" in lower case and still meets this article, giving class 180 its
    // 1.
    article("O'6", "ski", 180);  // a quote in the number is a character like any other
    article("X1", "surf", 170);
    article("Y1", "snowboard", 152);
    int ligneCle = 1;
    const auto ligne = [&](const char* num, const QDate& du, double montant) {
        ajoute(a, "DetaiLoc", {{"CleDetailLoc", ligneCle++}, {"CleLoc", 30001}, {"Article", num}, {"Du", du}, {"Montant", montant}});
    };
    ligne("A1", QDate(2000, 1, 15), 10);
    ligne("A1", QDate(2000, 1, 14), 5);
    ligne("A2", QDate(2000, 1, 20), 2.5);
    ligne("A2", QDate(2000, 1, 21), 100);
    for (const char* n : {"A3", "A4", "A5"})
        ligne(n, QDate(2000, 1, 17), 7);
    ligne("X1", QDate(2000, 1, 17), 8);
    ligne("o'6", QDate(2000, 1, 10), 1);
    ligne("Y1", QDate(2000, 1, 17), 4);

    const QString fichier = WinPath::toLocal("c:\\userdat\\magasin\\zaririon\\cataille.txt");
    // Each run expects message 530, then message 528 followed by the file's native path. It draws
    // no point, sets the panel to "Analyse effectuée" and returns the file's lines.
    const auto analyse = [&](int16_t numero, const QString& debut, const QString& fin) {
        dlg().expectMsgBox(vbOK, TexteNumero(530));
        dlg().expectMsgBox(vbOK, TexteNumero(528) + " : " + QDir::toNativeSeparators(fichier));
        stat.reset();
        auto g = graphique(numero, "Tous", debut, fin);
        EXPECT_EQ(g->NombrePoints(), 0);
        EXPECT_EQ(menu1().Panel3D2->text(), "Analyse effectuée");
        return LegacyText::readLines(fichier);
    };
    // Equal dates: every line.
    EXPECT_EQ(analyse(6, "12.12.2026", "12.12.2026"), QStringList({" 0; 7", " 170; 117.5", " 180; 1", " 995; 7"}));
    // The dates themselves bound the lines; the file is written anew.
    EXPECT_EQ(analyse(6, "15.01.2000", "20.01.2000"), QStringList({" 0; 7", " 170; 12.5", " 995; 7"}));
    // Either end first bounds the same lines; snowboards are surf and snowboard.
    EXPECT_EQ(analyse(7, "20.01.2000", "15.01.2000"), QStringList({" 150; 4", " 170; 8"}));
    EXPECT_EQ(stat->windowTitle(), texte("StaCATailleSno"));
    // The archive's sums per article, once filled, give every line's total the same way.
    QString erreur;
    // Filling the archive's per-article sums must leave both the unbounded and the bounded results
    // unchanged.
    ASSERT_TRUE(ArchiveSommes::complete(a, &erreur)) << erreur.toStdString();
    EXPECT_EQ(analyse(6, "12.12.2026", "12.12.2026"), QStringList({" 0; 7", " 170; 117.5", " 180; 1", " 995; 7"}));
    EXPECT_EQ(analyse(6, "15.01.2000", "20.01.2000"), QStringList({" 0; 7", " 170; 12.5", " 995; 7"}));
}

// Numbers and types in other cases meet the same lines; an article without number counts the lines
// without article and those of the empty number; with a period or without, from the
// lines or from the archive's sums per article alike.
TEST_F(GraphiquesTest, SizeAnalysisMeetsTheLinesWhateverTheCaseOfTheirNumber)
{
    auto& a = *archive();
    int cle = 1;
    // K1 and k1 are two ski articles in class 170 whose numbers differ only in case; one article
    // has a null number, another an empty one.
    for (const auto& [num, taille] : std::initializer_list<std::pair<QVariant, int>>{
             {"K1", 170}, {"k1", 171}, {QVariant(), 180}, {"", 185}, {"Z9", 190}})
        ajoute(*principale(), "Article", {{"Cle", cle++}, {"NumArticle", num}, {"Type", "ski"}, {"Grandeur", taille}});
    // A type in another case is a ski as well.
    ASSERT_TRUE(principale()->exec("UPDATE Article SET Type = 'SKI' WHERE NumArticle = 'Z9'"));
    int ligneCle = 1;
    for (const auto& [num, jour, montant] : std::initializer_list<std::tuple<QVariant, int, double>>{
             {"K1", 15, 1.5}, {"k1", 16, 2}, {QVariant(), 15, 4}, {"", 16, 8}, {"k1", 31, 100}, {"z9", 17, 0.25}})
        ajoute(a, "DetaiLoc", {{"CleDetailLoc", ligneCle++}, {"CleLoc", 30001}, {"Article", num},
                                {"Du", QDate(2000, 1, jour)}, {"Montant", montant}});
    const auto analyse = [&](const QString& debut, const QString& fin) {
        dlg().expectMsgBox(vbOK, TexteNumero(530));
        dlg().expectMsgBox(vbOK, TexteNumero(528));
        stat.reset();
        graphique(6, "Tous", debut, fin);
        return LegacyText::readLines(WinPath::toLocal("c:\\userdat\\magasin\\zaririon\\cataille.txt"));
    };
    // Each K1/k1 line meets both articles, so 170 gets (1.5 + 2 + 100) × 2 = 207. The null-number
    // and empty-number articles each get the null line and the empty line, 4 + 8 = 12. The z9 line
    // gives ".25", printed without a leading zero.
    const QStringList tout{" 170; 207", " 180; 12", " 185; 12", " 190; .25"};
    // Within the 15th to the 20th the 31st's 100 drops out: (1.5 + 2) × 2 = 7.
    const QStringList periode{" 170; 7", " 180; 12", " 185; 12", " 190; .25"};
    EXPECT_EQ(analyse("12.12.2026", "12.12.2026"), tout);
    EXPECT_EQ(analyse("15.01.2000", "20.01.2000"), periode);
    QString erreur;
    ASSERT_TRUE(ArchiveSommes::complete(a, &erreur)) << erreur.toStdString();
    EXPECT_EQ(analyse("12.12.2026", "12.12.2026"), tout);
    EXPECT_EQ(analyse("15.01.2000", "20.01.2000"), periode);
}

}  // namespace
