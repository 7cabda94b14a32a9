// Two counters of one shop, each with its own till number in its settings, sell on the same
// day: every journal row carries the till that posted it, and the cash result of each till
// holds its own sales alone, that of all tills both, and says on paper which it covers.
#include "CaisseFixture.h"

#include <QComboBox>
#include <QLocale>

#include "data/Recordset.h"
#include "data/tables/TillTables.h"
#include "platform/Clipboard.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "reports/ResultatCaisse.h"
#include "shell/MENU1.h"

namespace {

class ResultatDeuxCaisses : public CaisseFixture {
protected:
    // This counter's sale of one line, posted as the till posts it.
    void vend(const QString& numCaisse, const QString& montant)
    {
        glb().GlbNumCaisse = numCaisse.leftJustified(20, QLatin1Char(' '));
        Caisse& w = open();
        ajoute("1", "Divers", montant, "0");
        w.Command2_Click();
        ASSERT_TRUE(w.isUnloaded());
    }
    // The day's result of the till answered (0: all), as its clipboard text and its paper.
    QString resultat(MENU1& menu, const QString& caisse, QString* papier)
    {
        dlg().expectInput(caisse, "Pour quelle caisse");
        dlg().expectInput("12.12.2026", "Pour quelle date");
        dlg().expectMsgBox(vbYes, "Voulez-vous imprimer");
        dlg().expectMsgBox(vbOK, "");
        MnuResultat_Click(menu);
        *papier = printed().last().pages.value(0).textList().join(u'\n');
        return Clipboard::text();
    }
};

TEST_F(ResultatDeuxCaisses, EachTillsResultHoldsItsOwnSales)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    vend("1", "30.00");
    vend("2", "12.50");
    vend("12", "100.00");  // a third counter: its number holds the other two's digits
    {
        auto d = db();
        Recordset rs(*d, Query("SELECT NumCaisse, PrixtotalPce FROM Caisse ORDER BY PrixtotalPce"));
        QStringList lignes;
        for (; !rs.eof(); rs.moveNext())
            lignes << rs.fieldText(CaisseF::NumCaisse) + "=" + rs.fieldText(CaisseF::PrixtotalPce);
        EXPECT_EQ(lignes, (QStringList{"2" + QString(19, ' ') + "=12.5", "1" + QString(19, ' ') + "=30",
                                       "12" + QString(18, ' ') + "=100"}));
    }
    MENU1 menu;
    struct Cas {
        const char* caisse;
        const char* total;
        const char* nommee;
    };
    for (const Cas& c : {Cas{"1", "30.00", "Caisse numéro 1"}, Cas{"2", "12.50", "Caisse numéro 2"},
                         Cas{"12", "100.00", "Caisse numéro 12"}, Cas{"0", "142.50", "Toutes les caisses"}}) {
        QString papier;
        const QString presse = resultat(menu, c.caisse, &papier);
        EXPECT_TRUE(presse.contains(QStringLiteral("Total\t0.00\t") + c.total)) << c.caisse << "\n" << presse.toStdString();
        EXPECT_TRUE(papier.contains(QString::fromUtf8(c.nommee))) << c.caisse << "\n" << papier.toStdString();
    }
    QLocale::setDefault(QLocale::c());
}

}  // namespace
