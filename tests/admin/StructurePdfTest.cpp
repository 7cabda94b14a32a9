// The structure print of the shop's database, as the printer writes it: every table of the
// demo shop over as many pages as it needs, nothing cut at the foot of a page.
#include "Fixture.h"
#include "PdfCheck.h"
#include "admin/Maintenance.h"
#include "data/Catalogue.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "core/Textes.h"

namespace {

class StructurePdfTest : public ShopFixture {
protected:
    QList<Catalogue::Table> catalogue()
    {
        QList<Catalogue::Table> out;
        EXPECT_TRUE(Catalogue::tables(*db(), &out));
        return out;
    }
    QStringList tables()
    {
        QStringList out;
        for (const Catalogue::Table& t : catalogue())
            if (!t.duMoteur)
                out << t.nom;
        return out;
    }
    void annonce() { dlg().expectMsgBox(vbOK, TexteNumero(598) + " " + QString::number(catalogue().size())); }
};

TEST_F(StructurePdfTest, EveryTableOnAsManyPagesAsNeeded)
{
    const QStringList attendues = tables();
    ASSERT_GT(attendues.size(), 10);

    // The recorded print: pages follow one another, each line inside the page.
    annonce();
    Maintenance::basemnu_Click(menu1());
    const PrintedDocument& d = printed().last();
    ASSERT_GT(d.pages.size(), 1);
    QStringList imprimees;
    for (const PrintedPage& p : d.pages) {
        for (const PrintedText& t : p.texts) {
            EXPECT_LE(t.y + PrinterRecorder::lineHeight(t.font), printed().paperHeight()) << t.text.toStdString();
            imprimees << t.text;
        }
    }
    for (const QString& t : attendues)
        EXPECT_TRUE(imprimees.contains(t)) << t.toStdString();

    if (!pdfToolsPresent())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    annonce();
    const QStringList fichiers = printToPdf(root(), dlg(), 1, [] { Maintenance::basemnu_Click(menu1()); });
    ASSERT_EQ(fichiers.size(), 1);
    const QList<PdfPage> pages = pdfPages(fichiers.first());
    ASSERT_GT(pages.size(), 1);
    EXPECT_EQ(pdfLayoutFaults(pages).join("\n").toStdString(), "");
    QStringList mots;
    for (const PdfPage& p : pages)
        mots << p.texts();
    for (const QString& t : attendues)
        EXPECT_TRUE(mots.contains(t)) << t.toStdString();
}

}  // namespace
