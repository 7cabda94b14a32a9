// The search window of a table: a press on a row's operator picture steps that row and no
// other, every opening starts each row at equality, and the buttons reach the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "Fixture.h"
#include "articles/RechercheFiches.h"
#include "core/Globals.h"

namespace {

// A search window of two rows: the operator of each row is kept in GlbOperateur1 and
// GlbOperateur2.
class DeuxCriteres : public RechercheFiches {
public:
    DeuxCriteres() : RechercheFiches(nullptr, "DeuxCriteres", "Essai")
    {
        Globals& g = glb();
        // rangee returns the row's label, its operator picture and its range picture, in that
        // order.
        std::tie(Label1, Picture2, Picture102) = rangee(120, "Label1", 388, &g.GlbOperateur1, "Picture2",
                                                        valeur("Text1", 30), "Picture102", Text101, 4740, 2000);
        std::tie(Label2, Picture3, Picture103) = rangee(480, "Label2", 437, &g.GlbOperateur2, "Picture3",
                                                        valeur("Text2", 30), "Picture103", Text102, 4740, 2000);
        boutons(5160, 1320, false);
    }
    // Counts the clicks instead of searching, so the test can tell that Ok reached the window.
    void OK_Click() override { ++recherches; }

    // These default member initializers run before the constructor body, so rangee is handed real
    // widgets and never null.
    QLineEdit* Text101 = valeur("Text101", 30);
    QLineEdit* Text102 = valeur("Text102", 30);
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLabel *Picture2 = nullptr, *Picture3 = nullptr, *Picture102 = nullptr, *Picture103 = nullptr;
    int recherches = 0;
};

void presse(QWidget* w)
{
    // Sends a left-button press at (2, 2) straight to the widget, with no mouse movement needed.
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

using RechercheFichesTest = ShopFixture;

TEST_F(RechercheFichesTest, APressOnARowsPictureStepsThatRowOnly)
{
    Globals& g = glb();
    g.GlbOperateur1 = 4;
    g.GlbOperateur2 = 2;
    DeuxCriteres w;
    w.Form_Load();
    // The window is shown so that isVisible, which also depends on the parent being shown, tells
    // whether the second value is showing.
    w.show();
    EXPECT_EQ(g.GlbOperateur1, 0) << "every opening starts at equality";
    EXPECT_EQ(g.GlbOperateur2, 0);
    EXPECT_EQ(w.Label1->text(), "Nom");
    EXPECT_FALSE(w.Ok->text().isEmpty());

    for (int i = 0; i < 3; ++i)
        presse(w.Picture3);
    EXPECT_EQ(g.GlbOperateur2, 3);
    EXPECT_EQ(g.GlbOperateur1, 0) << "the other row stays";
    EXPECT_TRUE(w.Text102->isVisible()) << "between shows the second value";
    EXPECT_FALSE(w.Text101->isVisible());

    presse(w.Picture103);  // the second picture only shows the range
    EXPECT_EQ(g.GlbOperateur2, 3);
    presse(w.Picture2);
    EXPECT_EQ(g.GlbOperateur1, 1);

    w.Ok->click();
    EXPECT_EQ(w.recherches, 1);
    // Ok leaves the window open, while Cancel unloads it.
    EXPECT_FALSE(w.isUnloaded());
    w.Cancel->click();
    EXPECT_TRUE(w.isUnloaded());
}

}  // namespace
