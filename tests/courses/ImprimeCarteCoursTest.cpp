// The course cards of a contract: one page for each line with a course sheet.
#include <gtest/gtest.h>

#include "CoursFixture.h"
#include "courses/ImprimeCarteCours.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"

namespace {

namespace F = FichesCoursF;
using ImprimeCarteCoursTest = CoursFixture;

TEST_F(ImprimeCarteCoursTest, EachLineWithASheetPrintsOnePageOfTwoCards)
{
    fiche(cleA(9), {{F::Nom, "Rey"}, {F::Prenom, "Anne"}, {F::HeureD, 0}, {F::HeureF, 8}, {F::Age, QVariant()},
                    {F::Langues, "Anglais"}});
    fiche(cleA(10), {{F::Nom, "Favre"}, {F::Age, 9}});
    FlexGrid grid;
    grid.setCols(DetaiLocGrid::kColumns);
    grid.setRows(5);
    // The line keeps its sheet's key beside the text it shows, as the contract writes it.
    const double cles[] = {0, cleA(9), 0, cleA(10), cleA(11)};  // the last sheet was deleted
    for (int r = 1; r < 5; ++r) {
        grid.setNumberMatrix(r, DetaiLocGrid::DateFicheCours, cles[r], QString::number(cles[r], 'g', 15));
        grid.setTextMatrix(r, DetaiLocGrid::Du, "12.12.2026");
        grid.setTextMatrix(r, DetaiLocGrid::Au, QStringLiteral("1%1.12.2026").arg(r));
    }
    ImprimeCartesCours(grid, "Client", "Jean", QImage());
    EXPECT_EQ(grid.Row(), 4);
    ASSERT_EQ(printed().documents().size(), 2);
    const PrintedDocument& premier = printed().documents()[0];
    EXPECT_EQ(premier.printer, "Velmora Atelier");
    ASSERT_EQ(premier.pages.size(), 1);
    const PrintedPage& page = premier.pages[0];
    EXPECT_EQ(page.textList().count("Client Jean"), 2);
    EXPECT_EQ(page.textList().count("de/from 08:00 à/until 10:00"), 2);
    EXPECT_EQ(page.textList().count("du 12.12.2026 au 11.12.2026"), 2);
    const PrintedText* age = page.find("Age");
    ASSERT_NE(age, nullptr);
    // The age stands beside the language, its value 0 for an empty age.
    const QStringList textes = page.textList();
    EXPECT_EQ(textes.at(textes.indexOf("Age") + 1), "0");
    EXPECT_EQ(page.find("Langue/Language")->y, age->y);
    // The level block starts below the age block, which keeps its empty line.
    EXPECT_GT(page.find("Niveau/Level")->y, page.find("Anglais")->y + 10 * 23);
    const double W = printer().Width();
    EXPECT_NEAR(page.texts[0].x, std::nearbyint(W * 0.02), 1);
    EXPECT_NEAR(page.texts[textes.lastIndexOf("Fiche zaririon")].x, std::nearbyint(W * 0.52), 1);
    EXPECT_NE(printed().documents()[1].pages[0].find("Favre"), nullptr);
}

}  // namespace
