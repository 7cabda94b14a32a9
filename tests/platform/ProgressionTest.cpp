// The window of a long operation shows each news at once and stops the operation at Cancel
// (or Escape), never by going away on its own.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/Progression.h"

namespace {

TEST(ProgressionTest, ShowsEachNewsAndStopsAtCancel)
{
    Progression p("Archivage", "Annuler");
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(p.avance("Saison 2018 : 0 sur 40", 0, 40));
    EXPECT_TRUE(p.isVisible());
    EXPECT_TRUE(p.avance("Saison 2018 : 10 sur 40", 10, 40));
    EXPECT_EQ(p.Texte->text(), "Saison 2018 : 10 sur 40");
    EXPECT_EQ(p.Barre->value() * 4, p.Barre->maximum());
    EXPECT_EQ(p.signes(), 2);
    // No count known: the bar only says that work goes on.
    EXPECT_TRUE(p.avance("index", 0, 0, false));
    EXPECT_EQ(p.Barre->maximum(), 0);

    QTest::keyClick(&p, Qt::Key_Escape);
    EXPECT_TRUE(p.isVisible());
    EXPECT_TRUE(p.annule());
    EXPECT_FALSE(p.avance("Saison 2018 : 20 sur 40", 20, 40));

    // Without Cancel, Escape does nothing.
    Progression q("Mise à jour");
    q.avance("index", 1, 3);
    QTest::keyClick(&q, Qt::Key_Escape);
    EXPECT_TRUE(q.isVisible());
    EXPECT_FALSE(q.annule());
    EXPECT_FALSE(q.Annuler->isVisible());
}

TEST(ProgressionTest, CancelButtonStopsTheOperation)
{
    Progression p("Archivage", "Annuler");
    p.avance("Saison", 1, 10);
    QTest::mouseClick(p.Annuler, Qt::LeftButton);
    EXPECT_FALSE(p.avance("Saison", 2, 10));
    EXPECT_FALSE(p.Annuler->isEnabled());
}

}  // namespace
