// The ski-man edit window: add, edit and delete of one ski man, the link test that keeps
// a ski man named by a contract, and names put into proper case.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "HotelEmployeFixture.h"
#include "parties/EmployeED.h"
#include "platform/ScriptedDialogs.h"

namespace {

using namespace EmployeF;

// Fixture for the ski-man edit window, opened directly rather than modally, with the helpers
// below.
class EmployeEDTest : public HotelEmployeFixture {
protected:
    // Mode and key are set in the globals before Form_Load, which reads them. The tests use 0 to
    // edit, 1 to add and 2 to delete.
    std::unique_ptr<EmployeED> ouvreFiche(int16_t mode, int32_t cle)
    {
        glb().GlbModeEmploye = mode;
        glb().GlbCleEmploye = cle;
        auto w = std::make_unique<EmployeED>();
        w->Form_Load();
        return w;
    }
    // Nom and Prenom of the row with key `cle`, with "<null>" for a Null field. The list is empty
    // when no row has that key, which is how a deletion shows.
    QStringList noms(int32_t cle)
    {
        Recordset rs = ligne(Table, cle);
        if (rs.eof())
            return {};
        QStringList out;
        for (const QString& f : {Nom, Prenom})
            out << (rs.field(f).isNull() ? QStringLiteral("<null>") : rs.fieldText(f));
        return out;
    }
    // The query a save is expected to leave in GlbSqlEmploye, text for text.
    static Query tous() { return Query(" select * from Employe"); }
};

// An edit rewrites the names of a ski man that a contract names. Each save leaves the
// all-employees query, and adds make new rows even when nothing was typed.
TEST_F(EmployeEDTest, AddAndEditStoreTheTwoNamesAndListEverySkiMan)
{
    const int32_t luc = employe("Favre", "Luc");
    // The contract checks that editing keeps the key the contract points to.
    contrat(luc);
    // Cleared before each save, so the equality check shows the save set it.
    glb().GlbSqlEmploye = Query();

    auto w = ouvreFiche(0, luc);
    EXPECT_EQ(w->Text1->text(), "Favre");
    EXPECT_EQ(w->Text2->text(), "Luc");
    w->Text1->setText("Favre-Rey");
    w->OK_Click();
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_EQ(noms(luc), (QStringList{"Favre-Rey", "Luc"}));
    EXPECT_EQ(glb().GlbSqlEmploye, tous());

    // Two adds, with empty boxes and with the same names, give rows of their own.
    QList<int32_t> cles;
    for (int i = 0; i < 2; ++i) {
        glb().GlbSqlEmploye = Query();
        // The key passed for an add is ignored: each add gets a new key.
        auto a = ouvreFiche(1, luc);
        EXPECT_EQ(a->Text1->text(), "");
        a->OK_Click();
        EXPECT_EQ(glb().GlbSqlEmploye, tous());
    }
    auto d = db();
    Recordset rs(*d, Query("Select * From Employe").where("Cle <> ?", {luc}));
    ASSERT_EQ(rs.recordCount(), 2);
    for (; !rs.eof(); rs.moveNext()) {
        cles << rs.fieldInt(Cle);
        EXPECT_EQ(noms(cles.last()), (QStringList{"", ""}));  // empty texts, not Null
    }
    // Two adds with identical content still got two different keys.
    EXPECT_NE(cles.at(0), cles.at(1));
    // After the rename the contract still names luc by key.
    EXPECT_EQ(ligne(ZaririonF::Table, 1).fieldInt(ZaririonF::Employe), luc);
}

// A contract in the main database blocks deletion with a critical message, while one only in an
// archive does not. Each case seeds its own ski man.
TEST_F(EmployeEDTest, DeletionIsRefusedOnlyWhileAContractOfTheMainDatabaseNamesHim)
{
    struct Cas {
        const char* nom;
        DbKind contrat;  // where his contract lies; Main refuses
        bool avecContrat;
        bool supprime;
    };
    const Cas cas[] = {
        {"named by a live contract", DbKind::Main, true, false},
        {"named only in a season archive", DbKind::Archive, true, true},
        {"named by no contract", DbKind::Main, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const int32_t cle = employe("Favre", "Luc");
        if (c.avecContrat)
            contrat(cle, {}, c.contrat);
        // A marker query: deletion, refused or done, must leave it as it was.
        glb().GlbSqlEmploye = Query("Select * From Employe where Cle = 0");
        const Query avant = glb().GlbSqlEmploye;
        if (!c.supprime)
            dlg().expectMsgBox(vbOK, "La suppression est impossible sur cet élément");
        auto w = ouvreFiche(2, cle);
        // Text typed before OK in delete mode is never stored: the row either keeps its names or
        // is gone.
        w->Text1->setText("Tapé");
        w->OK_Click();
        EXPECT_TRUE(w->isUnloaded());
        EXPECT_EQ(noms(cle), c.supprime ? QStringList() : (QStringList{"Favre", "Luc"}));
        EXPECT_EQ(glb().GlbSqlEmploye, avant);
        if (!c.supprime) {
            EXPECT_EQ(dlg().prompts().last().title, "Suppression impossible");
            EXPECT_EQ(dlg().prompts().last().flags, vbCritical);
        }
    }
}

// Leaving a name box puts it into proper case. Hyphenated parts are capitalised, an all-capital
// name is lowered, and "et" stays lower case.
TEST_F(EmployeEDTest, NamesTakeProperCaseWhenTheirBoxIsLeft)
{
    auto w = ouvreFiche(1, 0);
    struct Cas {
        QLineEdit* boite;
        void (EmployeED::*quitte)();
        const char* tape;
        const char* attendu;
    };
    const Cas cas[] = {
        {w->Text2, &EmployeED::Text2_LostFocus, "jean-pierre", "Jean-Pierre"},
        {w->Text1, &EmployeED::Text1_LostFocus, "DE LA TOUR", "De La Tour"},
        {w->Text2, &EmployeED::Text2_LostFocus, "marie et paul", "Marie et Paul"},
    };
    for (const Cas& c : cas) {
        c.boite->setText(c.tape);
        ((*w).*c.quitte)();
        EXPECT_EQ(c.boite->text(), c.attendu);
    }
}

TEST_F(EmployeEDTest, CancelAndAMissingSkiManWriteNothing)
{
    const int32_t luc = employe("Favre", "Luc");
    // With this language shift the title and messages below come in English.
    glb().GlbDecalageLangue = 2000;
    auto w = ouvreFiche(1, 0);
    EXPECT_EQ(w->windowTitle(), "Ski technician");  // the English title: the shop's technician, no instructor
    w->Text1->setText("Neuf");
    w->CANCEL_Click();
    EXPECT_TRUE(w->isUnloaded());

    dlg().expectMsgBox(vbOK, "This ski technician does not exist.");
    auto absent = ouvreFiche(0, luc + 5);
    // A key with no ski man disables OK, so only Cancel is left, and nothing is written.
    EXPECT_FALSE(absent->Ok->isEnabled());
    absent->CANCEL_Click();
    EXPECT_EQ(compte(Table), 1);
    EXPECT_EQ(noms(luc), (QStringList{"Favre", "Luc"}));
}

}  // namespace
