// The list window of a table: which keys read the key of the current row, what each
// function key opens, and that edit and delete never act on an empty list.
#include <gtest/gtest.h>

#include <QStringList>

#include "Fixture.h"
#include "articles/ListeFiches.h"
#include "core/Globals.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "shell/MENU1.h"

namespace {

// A list of two hotels (keys 7 and 9) that records what it opens.
class Essai : public ListeFiches {
public:
    using ListeFiches::LectureCle;

    // The key and mode globals are handed over as member pointers, so the list writes the current
    // row's key into GlbCleHotel and the opening mode into GlbModeHotel.
    Essai(LectureCle lecture, bool recherche, bool impression)
        : ListeFiches(nullptr, {&Globals::GlbCleHotel, &Globals::GlbModeHotel, lecture, recherche, impression})
    {
        grille(0, 0, 3000, 2000, &Essai::Grid1_DblClick);
        // Every key press on the grid goes to toucheListe, which is what sendKey exercises below.
        routeTouches({Grid1}, [this](int KeyCode, int) { toucheListe(KeyCode); });
        Grid1->setCols(2);
        Grid1->setRows(3);
        // Row 0 is the fixed header, so only rows 1 and 2 hold keys, 7 and 9.
        Grid1->setFixedRows(1);
        Grid1->setNumberMatrix(1, 0, 7, QStringLiteral("7"));
        Grid1->setNumberMatrix(2, 0, 9, QStringLiteral("9"));
        // Row 2 is made current, which is why a key that reads the row gives 9 and never 7.
        Grid1->setRow(2);
        Grid1->setCol(1);
    }
    QStringList ouvertures;

protected:
    // Records the mode with the key, so the table can show add as mode 1, delete as 2 and edit as
    // 0.
    void montreFiche() override
    {
        ouvertures << QStringLiteral("fiche %1:%2").arg(glb().GlbModeHotel).arg(glb().GlbCleHotel);
    }
    void montreRecherche() override { ouvertures << QStringLiteral("recherche"); }
    void imprime() override { ouvertures << QStringLiteral("impression"); }
    // In the table, each time a fiche opens it is followed by "rechargement", while search is
    // followed by it too and printing is not.
    void rafraichit() override { ouvertures << QStringLiteral("rechargement"); }
};

class ListeFichesTest : public ShopFixture {};

TEST_F(ListeFichesTest, EachListReadsTheRowKeyOnItsOwnKeysAndOpensWhatTheKeyNames)
{
    using Lecture = Essai::LectureCle;
    // ToutesTouches reads the key on any key, even A; CommandesListe reads it only on a key that
    // runs a command, such as F6 or Delete; EditionSeule reads it for Return but not for F3, since
    // adding uses no row. F5 opens nothing when recherche is false.
    const struct Cas {
        Lecture lecture;
        bool recherche, impression;
        int touche;
        int32_t cle;          // GlbCleHotel afterwards, from 0
        const char* ouvre;    // what opens, in order ("" nothing)
        const char* message;  // the status panel afterwards; "avant" when left alone
    } cas[] = {
        {Lecture::ToutesTouches, true, false, Qt::Key_A, 9, "", "avant"},
        {Lecture::ToutesTouches, true, false, Qt::Key_F6, 9, "", "avant"},
        {Lecture::ToutesTouches, true, false, Qt::Key_F3, 9, "fiche 1:9|rechargement", "Fonction d'ajout"},
        {Lecture::ToutesTouches, true, false, Qt::Key_F5, 9, "recherche|rechargement", "Fonction de recherche"},
        {Lecture::CommandesListe, true, true, Qt::Key_A, 0, "", "avant"},
        {Lecture::CommandesListe, true, true, Qt::Key_F7, 0, "", "avant"},
        {Lecture::CommandesListe, true, true, Qt::Key_F6, 9, "impression", "Fonction d'impression"},
        {Lecture::CommandesListe, true, true, Qt::Key_Delete, 9, "fiche 2:9|rechargement", "Fonction de suppression"},
        {Lecture::EditionSeule, false, false, Qt::Key_F3, 0, "fiche 1:0|rechargement", "Fonction d'ajout"},
        {Lecture::EditionSeule, false, false, Qt::Key_F5, 0, "", "avant"},
        {Lecture::EditionSeule, false, false, Qt::Key_Return, 9, "fiche 0:9|rechargement", "Fonction d'édition"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.touche);
        Essai w(c.lecture, c.recherche, c.impression);
        // Each case builds a fresh window and resets the key to 0 and the panel to "avant", so a
        // key that does nothing leaves both as they were.
        glb().GlbCleHotel = 0;
        menu1().Panel3D2->setText(QStringLiteral("avant"));
        sendKey(w.Grid1, c.touche);
        EXPECT_EQ(glb().GlbCleHotel, c.cle);
        EXPECT_EQ(w.ouvertures.join(QLatin1Char('|')), QString::fromUtf8(c.ouvre));
        EXPECT_EQ(menu1().Panel3D2->text(), QString::fromUtf8(c.message));
    }
}

TEST_F(ListeFichesTest, AnEmptyListEditsAndDeletesNothingButAdds)
{
    for (Essai::LectureCle lecture : {Essai::LectureCle::ToutesTouches, Essai::LectureCle::CommandesListe,
                                      Essai::LectureCle::EditionSeule}) {
        Essai w(lecture, true, true);
        // Only the header row is left, so edit, delete and double-click have no row to act on,
        // while add needs none.
        w.Grid1->setRows(1);
        glb().GlbCleHotel = 0;
        for (int touche : {Qt::Key_F2, Qt::Key_Return, Qt::Key_F4, Qt::Key_Delete})
            sendKey(w.Grid1, touche);
        w.Editer_Click();
        w.Del_Click();
        w.Grid1_DblClick();
        EXPECT_EQ(w.ouvertures.join(QLatin1Char('|')), "");
        w.Add_Click();
        EXPECT_EQ(w.ouvertures.join(QLatin1Char('|')), "fiche 1:0|rechargement");
    }
}

}  // namespace
