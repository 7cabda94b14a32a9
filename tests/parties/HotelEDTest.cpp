// The hotel edit window: add, edit and delete of one hotel, what it leaves in the hotel
// list query, names put into proper case, and a key that names no hotel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "HotelEmployeFixture.h"
#include "parties/HotelED.h"
#include "platform/ScriptedDialogs.h"
#include "core/Textes.h"

namespace {

using namespace HotelF;

// Fixture for the hotel edit window, opened directly after setting the mode and key globals it
// reads on load.
class HotelEDTest : public HotelEmployeFixture {
protected:
    std::unique_ptr<HotelED> ouvreFiche(int16_t mode, int32_t cle)
    {
        glb().GlbModeHotel = mode;
        glb().GlbCleHotel = cle;
        auto w = std::make_unique<HotelED>();
        w->Form_Load();
        return w;
    }
    // Fills the six boxes in order, Residence to Localite; missing entries become empty texts
    // through value(i).
    static void remplit(HotelED& w, const QStringList& textes, bool montantNull)
    {
        QLineEdit* boites[] = {w.Text1, w.Text2, w.Text3, w.Text4, w.Text5, w.Text6};
        for (int i = 0; i < 6; ++i)
            boites[i]->setText(textes.value(i));
        w.CheckMontantNull->setChecked(montantNull);
    }
    // Residence, Telephone, Fax, Adresse, Npa, Localite of a stored row; "<null>" for Null.
    QStringList champs(int32_t cle)
    {
        Recordset rs = ligne(Table, cle);
        // A missing row fails the test here, before its fields are read.
        EXPECT_FALSE(rs.eof());
        QStringList out;
        for (const QString& f : {Residence, Telephone, Fax, Adresse, Npa, Localite})
            out << (rs.field(f).isNull() ? QStringLiteral("<null>") : rs.fieldText(f));
        return out;
    }
    // Residences the hotel list query selects.
    QStringList listees()
    {
        auto d = db();
        Recordset rs(*d, glb().GlbSqlHotel);
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.fieldText(Residence);
        return out;
    }
};

// Two adds and one edit of Alpes. Each save stores the boxes as typed and keeps the flag. It
// leaves the hotel list query selecting the saved hotel alone.
TEST_F(HotelEDTest, AddAndEditStoreEveryBoxAsTypedAndListTheSavedHotelAlone)
{
    const int32_t alpes = hotel("Alpes", "1950", "Sion", true);
    hotel("Bellevue");
    struct Cas {
        const char* nom;
        int16_t mode;
        QStringList textes;
        bool montantNull;
    };
    const Cas cas[] = {
        {"add, every box empty", 1, {}, false},
        {"add, filled", 1, {"Beau Site", "027 1", "027 2", "rue des pins 4", "1936", "Verbier"}, true},
        {"edit, boxes emptied and flag cleared", 0, {"Alpes", "", "", "", "", ""}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Every case passes Alpes's key; the adds ignore it, as the key checks below show.
        auto w = ouvreFiche(c.mode, alpes);
        remplit(*w, c.textes, c.montantNull);
        w->OK_Click();
        EXPECT_TRUE(w->isUnloaded());
        // The key of the saved hotel is left in GlbCleHotel.
        const int32_t cle = glb().GlbCleHotel;
        if (c.mode == 0)
            EXPECT_EQ(cle, alpes);
        else
            EXPECT_NE(cle, alpes);
        QStringList attendus = c.textes;
        // Missing boxes were typed empty, so they are expected as empty texts.
        while (attendus.size() < 6)
            attendus << QString();
        EXPECT_EQ(champs(cle), attendus);  // empty boxes are empty texts, never Null
        EXPECT_EQ(ligne(Table, cle).fieldBool(MontantNull), c.montantNull);
        EXPECT_EQ(listees(), QStringList{attendus.at(0)});
    }
    // Two seeded hotels plus two adds give four; the edit adds no row.
    EXPECT_EQ(compte(Table), 4);
}

// Delete mode shows the loaded hotel, ignores text typed over it, and removes the row on OK. No
// question is asked, even though a contract names the hotel. The contract keeps the name and the
// list query is left as set.
TEST_F(HotelEDTest, LoadsTheHotelAndDeleteRemovesItAtOnceWhateverWasTyped)
{
    using namespace ZaririonF;
    const int32_t alpes = hotel("Alpes", "1950", "Sion", true);
    const int32_t autre = hotel("Bellevue");
    contrat(0, "Alpes");
    glb().GlbSqlHotel = Query("Select * From Hotel");

    auto w = ouvreFiche(2, alpes);
    EXPECT_EQ(w->Text1->text(), "Alpes");
    EXPECT_EQ(w->Text5->text(), "1950");
    EXPECT_EQ(w->Text6->text(), "Sion");
    EXPECT_EQ(w->Text3->text(), "");
    EXPECT_TRUE(w->CheckMontantNull->isChecked());
    w->Text1->setText("Tapé");
    w->OK_Click();

    EXPECT_TRUE(w->isUnloaded());
    EXPECT_TRUE(ligne(HotelF::Table, alpes).eof());
    EXPECT_FALSE(ligne(HotelF::Table, autre).eof());
    EXPECT_EQ(listees(), QStringList{"Bellevue"});  // the list query is left as it was
    auto d = db();
    Recordset contrats(*d, ZaririonF::Table);
    EXPECT_EQ(contrats.fieldText(ZaririonF::Hotel), "Alpes");
    EXPECT_TRUE(dlg().prompts().isEmpty());
}

// In edit and delete mode, a key with no hotel brings a message and a disabled OK. Cancel then
// writes nothing.
TEST_F(HotelEDTest, AKeyThatNamesNoHotelIsSaidAndNothingIsWritten)
{
    const int32_t alpes = hotel("Alpes");
    for (int16_t mode : {0, 2}) {
        SCOPED_TRACE(mode);
        dlg().expectMsgBox(vbOK, "n'existe pas");
        auto w = ouvreFiche(mode, alpes + 10);
        EXPECT_FALSE(w->Ok->isEnabled());
        w->Text1->setText("Fantôme");
        w->CANCEL_Click();
        EXPECT_TRUE(w->isUnloaded());
    }
    EXPECT_EQ(compte(Table), 1);
    EXPECT_EQ(champs(alpes).at(0), "Alpes");
}

// Leaving the name or locality box changes its case. Lower-case words each get a capital, while an
// all-capital name keeps only its first capital. The address is stored as typed, and a postcode
// does not fill the locality.
TEST_F(HotelEDTest, NameAndLocalityTakeProperCaseWhenLeftOtherBoxesStayAsTyped)
{
    auto w = ouvreFiche(1, 0);
    struct Cas {
        QLineEdit* boite;
        void (HotelED::*quitte)();
        const char* tape;
        const char* attendu;
    };
    const Cas cas[] = {
        {w->Text1, &HotelED::Text1_LostFocus, "hotel des alpes", "Hotel Des Alpes"},
        {w->Text1, &HotelED::Text1_LostFocus, "CHALET ETOILE", "Chalet etoile"},
        {w->Text6, &HotelED::Text6_LostFocus, "mont-fleuri", "Mont-Fleuri"},
    };
    for (const Cas& c : cas) {
        c.boite->setText(c.tape);
        ((*w).*c.quitte)();
        EXPECT_EQ(c.boite->text(), c.attendu);
    }
    // A postcode fills no locality, an address keeps its case.
    w->Text4->setText("rue du lac 3");
    w->Text5->setText("1950");
    w->Text6->clear();
    // OK in add mode stores the row, and its key is read back from GlbCleHotel.
    w->OK_Click();
    Recordset rs = ligne(Table, glb().GlbCleHotel);
    EXPECT_EQ(rs.fieldText(Adresse), "rue du lac 3");
    EXPECT_EQ(rs.fieldText(Localite), "");
    EXPECT_EQ(rs.fieldText(Residence), "Chalet etoile");
}

// Cancel after typing writes no row and leaves the list query unchanged. Under this language shift
// the title stays "Hotel" and the label comes from text 370.
TEST_F(HotelEDTest, CancelWritesNothingAndTheCaptionIsHotelInEveryLanguage)
{
    glb().GlbSqlHotel = Query("Select * From Hotel");
    glb().GlbDecalageLangue = 1000;
    auto w = ouvreFiche(1, 0);
    EXPECT_EQ(w->windowTitle(), "Hotel");
    EXPECT_EQ(w->Label1->text(), TexteNumero(370));
    w->Text1->setText("Neuf");
    w->CANCEL_Click();
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_EQ(compte(Table), 0);
    EXPECT_EQ(glb().GlbSqlHotel, Query("Select * From Hotel"));
}

}  // namespace
