// Stock articles scanned into the rental fleet: the list file and the counters moved.
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include "ArticlesFixture.h"
#include "articles/MiseEnzaririon.h"
#include "data/tables/TillTables.h"
#include "platform/Clock.h"
#include "platform/LegacyText.h"
#include "platform/ScriptedDialogs.h"
#include "core/Textes.h"

class MiseEnzaririonTest : public ArticlesFixture {
protected:
    // Inserts one row into a table of the stock database, with the given fields, and fails the
    // test if the update is refused.
    void ligne(const QString& table, const QVariantMap& champs)
    {
        Recordset rs(*db(DbKind::Stock), table);
        rs.addNew();
        for (auto it = champs.begin(); it != champs.end(); ++it)
            rs.setField(it.key(), it.value());
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
    // Returns the first two columns of the first row found as integers, or an empty list when no
    // row matches, so a missing row never compares equal to two counters.
    QList<int> compteurs(const QString& sql, const QVariantList& params)
    {
        Recordset rs(*db(DbKind::Stock), Query(sql, params));
        if (rs.eof())
            return {};
        return {rs.field(0).toInt(), rs.field(1).toInt()};
    }
    // Types a code and sends Return, which is what adds an accepted code to ListArticle.
    void scanne(const QString& code)
    {
        w.TextArticle->setText(code);
        int k = Qt::Key_Return;
        w.TextArticle_KeyDown(k, 0);
    }
    MiseEnzaririon w;
};

TEST_F(MiseEnzaririonTest, SaisieDesCodes)
{
    // Codes of 11 and 13 digits are refused, and they stay in the box. Only the 12-digit codes
    // below are listed, and after each one the box is cleared.
    for (const char* faux : {"12345678901", "1234567890123"}) {
        scanne(faux);
        EXPECT_EQ(w.TextArticle->text(), faux);
    }
    EXPECT_EQ(w.ListArticle->count(), 0);
    scanne("000001234507");
    scanne("000001234508");
    EXPECT_EQ(w.TextArticle->text(), "");
    ASSERT_EQ(w.ListArticle->count(), 2);
    w.ListArticle->setCurrentRow(0);
    int k = Qt::Key_Delete;
    // Delete removes the current row, here the first code, and leaves 000001234508.
    w.ListArticle_KeyDown(k, 0);
    ASSERT_EQ(w.ListArticle->count(), 1);
    EXPECT_EQ(w.ListArticle->item(0)->text(), "000001234508");
}

TEST_F(MiseEnzaririonTest, UneUniteParCodeLu)
{
    // In these codes the first digit is the shop, the next nine are the article and the last two
    // the size, as the counters below bear out.
    ligne("Stock", {{"numero", 12345}, {"numMagasin", 0}, {"Stock1", 2}, {"Stock6", 1}});
    ligne("DetailStock", {{"proprietaire", 12345}, {"numMagasin", 0}, {"NoTaille", 7}, {"Stock", 1}, {"MiseEnLoc", 0}});
    ligne("Stock", {{"numero", 555}, {"numMagasin", 2}, {"Stock1", 0}});
    // Three units of size 07, one of size 08 (no size row), one of shop 2, one unknown article.
    for (const char* code : {"000001234507", "000001234507", "000001234507", "000001234508", "200000055501",
                             "000009999901"})
        scanne(code);
    // The codes that moved nothing, or only the article's total, are reported by name.
    dlg().expectMsgBox(vbOK, "000009999901");
    w.Command1_Click();
    const QString rapport = dlg().prompts().last().prompt;
    EXPECT_FALSE(rapport.contains(TexteNumero(585)));
    EXPECT_TRUE(rapport.contains("sans article en stock, rien n'a été transféré :\r000009999901")) << rapport.toStdString();
    EXPECT_TRUE(rapport.contains("seul le total de l'article a été transféré :\r000001234508")) << rapport.toStdString();
    EXPECT_FALSE(rapport.contains("000001234507"));
    // Four codes of article 12345 take Stock6 from 1 to 5, and Stock1, which held 2, ends at 0.
    EXPECT_EQ(compteurs("Select Stock1, Stock6 from Stock where numero = ? and numMagasin = 0", {12345}),
              QList<int>({0, 5}));
    // Only size 07 has a DetailStock row: its three codes move its one unit and count 3 under
    // MiseEnLoc.
    EXPECT_EQ(compteurs("Select Stock, MiseEnLoc from DetailStock where proprietaire = ? and NoTaille = 7", {12345}),
              QList<int>({0, 3}));
    EXPECT_EQ(compteurs("Select Stock1, Stock6 from Stock where numero = ? and numMagasin = 2", {555}),
              QList<int>({0, 1}));

    // The list file is named after the clock's time, and it holds one line for each of the six
    // scanned codes, the unknown one included.
    const QString fichier = local(MiseEnzaririon::FichierListe(defaultNow()));
    EXPECT_TRUE(fichier.endsWith("MiseLoc le 12.12.2026 10 00 00.txt"));
    EXPECT_EQ(LegacyText::readLines(fichier).size(), 6);

    // The transfer emptied the list: a second click moves nothing again.
    EXPECT_EQ(w.ListArticle->count(), 0);
    // Its list, in the same second, takes a name of its own: the first list stays.
    dlg().expectMsgBox(vbOK, TexteNumero(585));
    // The list is now empty, so this click writes a second, empty file with the suffix -2 and
    // changes no counter.
    w.Command1_Click();
    EXPECT_EQ(LegacyText::readLines(fichier).size(), 6);
    EXPECT_TRUE(LegacyText::readLines(local("c:\\userdat\\magasin\\stock\\MiseLoc le 12.12.2026 10 00 00-2.txt")).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(local("c:\\userdat\\magasin\\stock\\MiseLoc le 12.12.2026 10 00 00-2.txt")));
    EXPECT_EQ(compteurs("Select Stock1, Stock6 from Stock where numero = ? and numMagasin = 0", {12345}),
              QList<int>({0, 5}));
}
