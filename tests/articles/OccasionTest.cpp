// Second-hand valuation: the sums over the live and archived contract lines and the
// suggested minimum price; the update of every article's totals.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "ArticlesFixture.h"
#include "MoteurEssai.h"
#include "articles/Occasion.h"
#include "data/DateSerial.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "core/Textes.h"

class OccasionTest : public ArticlesFixture {
protected:
    void SetUp() override
    {
        ArticlesFixture::SetUp();
        setSetting("CONFIGURATION", "PourcentMin", "0.3");
        setSetting("CONFIGURATION", "Marge", "1.2");
        glb().GlbBaseArchive = "c:\\Velmora\\archive\\2005.mdb";
    }
    void ligne(Database& base, const QString& article, const QDate& au, double montant, double jours)
    {
        Recordset rs(base, "DetaiLoc");
        rs.addNew();
        rs.setField("Article", article);
        rs.setField("Au", au);
        rs.setField("Montant", montant);
        rs.setField("NbreJours", jours);
        if (rs.hasField("CleDetailLoc"))
            rs.setField("CleDetailLoc", ++m_lignes);  // the archive keeps the live line's key
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
    std::shared_ptr<Database> archive(int annee)
    {
        auto a = Database::create("c:\\Velmora\\archive\\" + QString::number(annee) + ".mdb");
        EXPECT_TRUE(a);
        EXPECT_TRUE(Schema::create(*a, DbKind::Archive));
        return a;
    }
    Occasion& analyse(const QString& numero)
    {
        w.Text1->setText(numero);
        int k = Qt::Key_F7;
        w.Text1_KeyDown(k, 0);
        return w;
    }
    Occasion w;
    int m_lignes = 0;
};

TEST_F(OccasionTest, PrixMinimumConseille)
{
    w.Form_Load();
    const QDate mise(2005, 11, 1);
    article("S1", {{"ValVente", 1000}, {"MiseEnService", mise}, {"PrixVenteSki", 500}});
    ligne(*db(), "S1", QDate(2026, 12, 20), 300, 10);
    ligne(*db(), "S1", mise, 999, 99);  // ends on the commissioning day: not counted
    auto a2005 = archive(2005);
    ligne(*a2005, "S1", QDate(2005, 12, 30), 100, 2.5);

    analyse("S1 ");
    EXPECT_EQ(w.Label4->text(), "12.5");
    EXPECT_EQ(w.Label9->text(), "400.00");
    EXPECT_EQ(w.Label8->text(), "1000.00");
    EXPECT_EQ(w.PVski->text(), "500.00");
    EXPECT_EQ(w.Label10->text(), "01.11.2005");
    EXPECT_EQ(w.Label5->text(), "720.00");  // 1.2 x (1000 - 400)

    ligne(*db(), "S1", QDate(2026, 12, 21), 500, 1);
    analyse("S1");
    EXPECT_EQ(w.Label5->text(), "360.00");  // 1.2 x 0.3 x 1000

    // Not found: the message, the figures stay.
    dlg().expectMsgBox(vbOK);
    analyse("ZZ");
    EXPECT_EQ(w.Label5->text(), "360.00");
    EXPECT_EQ(Occasion::DossierArchives("c:\\shop\\Archive\\2005.mdb"), "c:\\shop\\Archive\\");
    EXPECT_EQ(Occasion::DossierArchives("d:\\saisons\\x.mdb"), "d:\\saisons\\");

    w.Form_DblClick();
    EXPECT_TRUE(w.Frame1->isHidden());
}

TEST_F(OccasionTest, EverySeasonPresentCountsInFull)
{
    w.Form_Load();
    article("S1", {{"ValVente", 1000}, {"MiseEnService", QDate(2000, 1, 1)}});
    // Whatever the years, every season file present counts; missing years change nothing.
    for (auto [annee, jours] : {std::pair{2014, 100}, {2020, 200}, {2026, 300}}) {
        auto a = archive(annee);
        ligne(*a, "S1", QDate(annee, 12, 30), jours, jours);
    }
    analyse("S1");
    EXPECT_EQ(w.Label4->text(), "600");
    EXPECT_EQ(w.Label9->text(), "600.00");

    // Past 16 bits; a file that is no archive is passed over and named.
    auto a2 = archive(2021);
    ligne(*a2, "S1", QDate(2021, 12, 30), 0, 20000);
    ligne(*a2, "S1", QDate(2022, 1, 30), 0, 20000);
    // On the server: a schema of that name that holds no archive.
    if (MoteurEssai::serveur()) {
        ASSERT_TRUE(Database::create("c:\\Velmora\\archive\\2019.mdb"));
    } else {
        writeFile("c:\\Velmora\\archive\\2019.MDB", {"pas une base"});
    }
    dlg().expectMsgBox(vbOK, MoteurEssai::serveur() ? "2019.mdb" : "2019.MDB");
    analyse("S1");
    EXPECT_EQ(w.Label4->text(), "40600");
}

TEST_F(OccasionTest, MiseAJourDesTotaux)
{
    w.Form_Load();
    const qint64 s1 = article("S1", {{"ValVente", 100}, {"JoursLoc", 3}});
    const qint64 s2 = article("S2", {{"JoursLoc", 7}, {"Montantrap", 5}});
    const qint64 s3 = article("S3", {{"JoursLoc", 7}, {"MiseEnService", QDate(2000, 1, 1)}});
    ligne(*db(), "S1", QDate(2027, 1, 5), 80.5, 12.5);
    auto a = archive(2030);
    for (int i = 0; i < 3; ++i)
        ligne(*a, "S3", QDate(2030, 12, 30), 1000, 20000);  // 60000 days: stored whole
    dlg().expectMsgBox(vbOK, "Articles mis à jour : 3");
    w.MnuMiseAjour_Click();
    EXPECT_EQ(champ(s1, "JoursLoc").toInt(), 12);
    EXPECT_EQ(champ(s1, "Montantrap").toDouble(), 80.5);
    EXPECT_EQ(champ(s2, "JoursLoc").toInt(), 0);
    EXPECT_EQ(champ(s2, "Montantrap").toDouble(), 0);
    EXPECT_EQ(champ(s3, "JoursLoc").toLongLong(), 60000);
    EXPECT_EQ(champ(s3, "Montantrap").toDouble(), 3000);
    EXPECT_TRUE(w.Frame1->isHidden());
    EXPECT_TRUE(dlg().msgBoxTexts().last().contains("Articles ignorés : 0"));
}

// The settings' share and margin are read as typed numbers ("0,3" is 0.3); one that is none
// is told at the window's load, naming the file, the key and the 0 taken instead.
TEST_F(OccasionTest, UnReglageQuiNEstPasUnNombreEstDitAuChargement)
{
    setSetting("CONFIGURATION", "PourcentMin", "0,3");
    setSetting("CONFIGURATION", "Marge", "1.2.0");
    dlg().expectMsgBox(vbOK, "[CONFIGURATION] Marge : « 1.2.0 » n'est pas un nombre ; le programme prend 0 à la "
                             "place.");
    w.Form_Load();
    EXPECT_EQ(dlg().msgBoxTexts().size(), 1);
    EXPECT_FALSE(dlg().msgBoxTexts().value(0).contains("PourcentMin"));
}
