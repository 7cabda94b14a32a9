#include "StatistiqueFixture.h"
#include "data/ArchiveSommes.h"
#include "reports/Statistiques.h"

namespace {

using StatistiqueCalculTest = StatistiqueTest;

std::unique_ptr<statistiques> ouvre(int16_t numero, const QString& debut = {}, const QString& fin = {})
{
    glb().GlbModeOuverture = numero;
    auto w = std::make_unique<statistiques>();
    w->Form_Load();
    if (!debut.isEmpty()) {
        w->Text1->setText(debut);
        w->Text2->setText(fin);
    }
    return w;
}

TEST_F(StatistiqueCalculTest, CountsOfArchivedAndCurrentContracts)
{
    auto& a = *archive();
    auto& m = *principale();
    contrat(a, 30001, -1, QDate(2025, 12, 1), 0);
    contrat(a, 30002, -1, QDate(2025, 12, 2), 0);
    contrat(a, 30003, 0, QDate(2025, 12, 3), 0);
    contrat(m, 1, 0, QDate(2026, 12, 1), 0);
    struct Cas {
        int16_t numero;
        const char* cle;
        const char* compte;
    };
    for (const Cas& c : {Cas{8, "MsgNbreLocSai", " 2"}, Cas{9, "MsgNbreLocJour", " 1"}, Cas{10, "MsgNbreLocSaiCrs", " 0"},
                         Cas{11, "MsgNbreLocJourCrs", " 1"}}) {
        dlg().expectMsgBox(vbOK, texte(c.cle));
        ouvre(c.numero)->Command1_Click();
        EXPECT_EQ(dlg().prompts().last().prompt, texte(c.cle) + c.compte);
        EXPECT_EQ(dlg().prompts().last().title, "Info");
        EXPECT_EQ(dlg().prompts().last().flags, vbInformation);
    }
}

TEST_F(StatistiqueCalculTest, CashedAmountsAddArchiveAndMainOneDayWiderEachSide)
{
    auto& a = *archive();
    auto& m = *principale();
    contrat(a, 30001, 0, QDate(2025, 11, 29), 1000);  // outside the range below
    contrat(a, 30002, 0, QDate(2025, 11, 30), 60.01);
    contrat(a, 30003, 0, QDate(2026, 1, 1), 40.02);
    contrat(a, 30004, 0, QDate(2026, 1, 2), 1000);    // outside
    contrat(a, 30005, -1, QDate(2025, 12, 10), 500);
    contrat(m, 1, 0, QDate(2025, 12, 15), 0);

    // Day contracts: 100.03 from both databases rounds to 100.05.
    dlg().expectMsgBox(vbOK, texte("MsgCalocJrs"));
    ouvre(20, "01.12.2025", "31.12.2025")->Command1_Click();
    EXPECT_EQ(dlg().prompts().last().prompt, texte("MsgCalocJrs") + "100.05");
    EXPECT_EQ(dlg().prompts().last().title, "Infos");

    // Without a range every day contract counts; 100.02 would round down.
    contrat(m, 2, 0, QDate(2026, 12, 1), -0.01);
    dlg().expectMsgBox(vbOK, texte("MsgCalocJrs"));
    ouvre(20)->Command1_Click();
    EXPECT_EQ(dlg().prompts().last().prompt, texte("MsgCalocJrs") + "2100.00");

    // Season contracts: no rounding; no season contract in the main database adds 0.
    contrat(a, 30006, -1, QDate(2025, 12, 11), 0.03);
    dlg().expectMsgBox(vbOK, texte("MsgCaLocSais"));
    ouvre(21)->Command1_Click();
    EXPECT_EQ(dlg().prompts().last().prompt, texte("MsgCaLocSais") + "500.03");
}

TEST_F(StatistiqueCalculTest, InsuranceTurnoverFourSumsByLineDate)
{
    auto& a = *archive();
    auto& m = *principale();
    contrat(m, 1, 0, QDate(2026, 12, 1), 0, {{"Assurance", 10.0}});
    contrat(m, 2, -1, QDate(2026, 12, 1), 0, {{"Assurance", 0.0}});  // no rate: not counted
    contrat(a, 30001, 0, QDate(2025, 12, 1), 0, {{"Assurance", 5.0}});
    const auto ligne = [](Database& base, int cle, int contrat, const QDate& du, double montant, bool assure) {
        ajoute(base, "DetaiLoc", {{"CleDetailLoc", cle}, {"CleLoc", contrat}, {"Du", du}, {"Montant", montant}, {"Assurance", assure}});
    };
    ligne(m, 1, 1, QDate(2026, 12, 1), 100, true);
    ligne(m, 2, 1, QDate(2026, 12, 31), 50, true);   // outside December 1 to 30
    ligne(m, 3, 1, QDate(2026, 12, 2), 300, false);  // not insured
    ligne(m, 4, 2, QDate(2026, 12, 2), 300, true);
    ligne(a, 1, 30001, QDate(2026, 12, 5), 200, true);

    dlg().expectMsgBox(vbOK, texte("MsgCaAssjourCrs"));
    ouvre(23, "01.12.2026", "30.12.2026")->Command1_Click();
    const QString attendu = texte("MsgCaAssjourCrs") + "\t10.00\r" + texte("MsgCaAssSaisCrs") + "\t0.00\r" + texte("MsgCaAssJourArch") +
                            "\t10.00\r" + texte("MsgCaAssSaisArch") + "\t0.00\r";
    EXPECT_EQ(dlg().prompts().last().prompt, attendu);

    dlg().expectMsgBox(vbOK, texte("MsgCaAssjourCrs") + "\t15.00\r");
    ouvre(23)->Command1_Click();
}

// The period of the insurance turnover counts whichever of its dates was typed first, as the
// shop's engine did.
TEST_F(StatistiqueCalculTest, InsuranceTurnoverTakesItsPeriodEndFirst)
{
    auto& m = *principale();
    contrat(m, 1, 0, QDate(2026, 12, 1), 0, {{"Assurance", 10.0}});
    ajoute(m, "DetaiLoc", {{"CleDetailLoc", 1}, {"CleLoc", 1}, {"Du", QDate(2026, 12, 1)}, {"Montant", 100}, {"Assurance", true}});
    ajoute(m, "DetaiLoc", {{"CleDetailLoc", 2}, {"CleLoc", 1}, {"Du", QDate(2026, 12, 31)}, {"Montant", 50}, {"Assurance", true}});
    for (const auto& [debut, fin] : {std::pair{"01.12.2026", "30.12.2026"}, std::pair{"30.12.2026", "01.12.2026"}}) {
        dlg().expectMsgBox(vbOK, texte("MsgCaAssjourCrs") + "\t10.00\r");
        ouvre(23, debut, fin)->Command1_Click();
    }
}

TEST_F(StatistiqueCalculTest, SizeUsageTableCountsEveryLineOfAnArticle)
{
    auto& a = *archive();
    auto& m = *principale();
    int cle = 1;
    const auto article = [&](const QVariant& num, const QVariant& type, const QVariant& taille) {
        ajoute(m, "Article", {{"Cle", cle++}, {"NumArticle", num}, {"Type", type}, {"Grandeur", taille}});
    };
    article("S1", "Ski", 146);
    article("S2", "Ski", 150.4);
    article("S3", "Ski", 151);
    article("S4", "Ski", 520);
    article("S5", "Ski", 160);      // no line: adds nothing
    article("B1", QVariant(), 30);  // no type
    article("s6", "ski", 100);      // another type: types compare exactly
    int ligneCle = 1;
    const auto ligne = [&](const QString& num, double jours, double montant) {
        ajoute(a, "DetaiLoc", {{"CleDetailLoc", ligneCle++}, {"CleLoc", 30001}, {"Article", num}, {"NbreJours", jours}, {"Montant", montant}});
    };
    ligne("S1", 2, 40);
    ligne("S1", 3, 60);  // a second line of the same article counts as well
    ligne("s2", 1, 20);  // article numbers compare without regard to case
    ligne("S3", 4, 80);
    ligne("S4", 6, 90);
    ligne("B1", 1, 10);
    ligne("S6", 0, 25);

    auto w = ouvre(25);
    const QString attendu = QStringLiteral(
        "Type article\tGrandeur\tNbre jours\tGrand. Prt\tMontant\r"
        "Ski\t 150\t 6\t37.50\t 120\r"
        "Ski\t 155\t 4\t25.00\t 80\r"
        "Ski\t 500\t 6\t37.50\t 90\r"
        "Indefini\t 30\t 1\t100.00\t 10\r"
        "ski\t 100\t 0\t0.00\t 25\r");
    dlg().expectMsgBox(vbOK, "Type article\tGrandeur");
    w->Command1_Click();
    EXPECT_EQ(dlg().prompts().last().prompt, attendu);
    EXPECT_EQ(Clipboard::text(), attendu);
    EXPECT_FALSE(w->Label2->isHidden());
    EXPECT_EQ(w->Label2->text(), "s6");
}

// The size usage table from the archive's sums per article is the one the lines give one by
// one: numbers in other cases, an article without number (it counts the lines of "-"), lines
// without article, amounts that add up differently in another order, articles recorded in
// another order than their numbers'. Any change of the lines moves the sums with it.
TEST_F(StatistiqueCalculTest, SizeUsageFromTheArchiveSumsEqualsTheLinesSummedOneByOne)
{
    auto& a = *archive();
    auto& m = *principale();
    const auto article = [&](int cle, const QVariant& num, const QVariant& type, double taille) {
        ajoute(m, "Article", {{"Cle", cle}, {"NumArticle", num}, {"Type", type}, {"Grandeur", taille}});
    };
    article(1, "ZX9", "Ski", 171);
    article(2, "a1", "SKI", 172);
    article(3, "B7", "Ski", 168.5);
    article(4, QVariant(), "Ski", 171);
    article(5, "A1", "Ski", 150);
    article(6, "", QVariant(), 160);
    article(7, "é1", "Snow", 140);
    article(8, "E1", "Snow", 141);
    article(9, "b7", "Ski", 175);
    int ligneCle = 1;
    const auto ligne = [&](const QVariant& num, double jours, double montant) {
        ajoute(a, "DetaiLoc", {{"CleDetailLoc", ligneCle++}, {"CleLoc", 30001}, {"Article", num}, {"NbreJours", jours}, {"Montant", montant}});
    };
    ligne("zx9", 1, 0.1);
    ligne("ZX9", 2, 0.2);
    ligne("Zx9", 0.5, 0.7);
    ligne("A1", 1, 0.3);
    ligne("a1", 1, 0.6);
    ligne("b7", 2.5, 0.1);
    ligne("-", 3, 1.1);
    ligne("-", 1, 2.2);
    ligne(QVariant(), 1, 0.4);
    ligne("", 2, 0.5);
    ligne("É1", 1, 10);
    ligne("é1", 1, 0.05);
    ligne("e1", 4, 3.3);
    ligne("inconnu", 9, 9);

    const auto table = [&] {
        auto w = ouvre(25);
        dlg().expectMsgBox(vbOK, "Type article\tGrandeur");
        w->Command1_Click();
        return dlg().prompts().last().prompt.toStdString();
    };
    // The table the lines summed one by one gave before the archive kept its sums.
    const std::string attendu = "Type article\tGrandeur\tNbre jours\tGrand. Prt\tMontant\r"
                                "Ski\t 150\t 2\t14.29\t .9\r"
                                "Ski\t 170\t 2\t14.29\t .1\r"
                                "Ski\t 175\t 10\t71.43\t 4.4\r"
                                "SKI\t 175\t 2\t100.00\t .9\r"
                                "Indefini\t 160\t 3\t100.00\t .9\r"
                                "Snow\t 140\t 2\t33.33\t 10.05\r"
                                "Snow\t 145\t 4\t66.67\t 3.3\r";
    const auto sommes = [&] {
        Recordset rs(a, Query("select count(*) from DetaiLocSommes"));
        return rs.field(0).toInt();
    };
    EXPECT_EQ(sommes(), 0);
    EXPECT_EQ(table(), attendu);
    QString erreur;
    ASSERT_TRUE(ArchiveSommes::complete(a, &erreur)) << erreur.toStdString();
    EXPECT_EQ(sommes(), 9);
    EXPECT_EQ(table(), attendu);

    // Lines added, changed and deleted afterwards (a contract deleted from the archive
    // list) move the sums: the table read from them is the one the lines give.
    for (const char* sql : {"UPDATE DetaiLoc SET Montant = Montant + 1 WHERE Article = 'inconnu'",
                            "DELETE FROM DetaiLoc WHERE rowid = (SELECT min(rowid) FROM DetaiLoc)"}) {
        ligne("b7", 1, 0.2);
        ASSERT_TRUE(a.exec(sql));
        ASSERT_GT(sommes(), 0);
        const std::string desSommes = table();
        EXPECT_NE(desSommes, attendu);
        ASSERT_TRUE(ArchiveSommes::vide(a, &erreur));
        EXPECT_EQ(table(), desSommes) << sql;
        ASSERT_TRUE(ArchiveSommes::complete(a, &erreur));
    }
}

}  // namespace
