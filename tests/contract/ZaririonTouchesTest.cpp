// The header's command keys in every mode.
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ContractFixture.h"
#include "data/Recordset.h"
#include "platform/MaskedEdit.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "till/Caisse.h"

namespace {

class ZaririonTouchesTest : public ContractFixture {
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        setLanguageTexts({{"MsgQuesCont", "Rien n a ete encaisse. Continuer ?"}});
    }
    int contrats()
    {
        Recordset rs(*db(), QStringLiteral("Zaririon"));
        return rs.recordCount();
    }
};

TEST_F(ZaririonTouchesTest, NothingCashedAnsweredNoStopsEveryMode)
{
    const int32_t cle = seedContract({{"Nom", "Rey"}});
    struct Cas {
        int16_t mode;
        int key;
        int shift;
    } cas[] = {{1, Qt::Key_F9, 0}, {1, Qt::Key_F9, vbShiftMask}, {0, Qt::Key_F9, 0}, {3, Qt::Key_F9, vbCtrlMask},
               {0, Qt::Key_F9, vbShiftMask}};
    for (const Cas& c : cas) {
        Zaririon& w = c.mode == 1 ? openNew() : openExisting(cle, c.mode);
        w.Text1->setText("Rey");
        w.Text14->setText("0.00");
        dlg().expectMsgBox(vbNo, "Rien n a ete encaisse. Continuer ?");
        w.ToucheFiche(c.key, c.shift);
        EXPECT_FALSE(w.isUnloaded()) << c.mode;
        EXPECT_EQ(dlg().prompts().last().flags, vbYesNo + vbQuestion);
        EXPECT_EQ(contrats(), 1) << c.mode;
        closeWindow();
    }
}

TEST_F(ZaririonTouchesTest, EscF5AndTheTillKey)
{
    Zaririon& w = openNew();
    glb().GlbOptionCaisse = 0;
    glb().GlbTypeAppel = 0;
    sendKey(w.Text11, Qt::Key_F8);
    EXPECT_EQ(glb().GlbTypeAppel, 0);
    EXPECT_TRUE(modalOpenings().isEmpty());
    glb().GlbOptionCaisse = 1;
    queueModalScript<Caisse>([](Caisse& c) { c.Unload(); });
    w.ToucheFiche(Qt::Key_F8, 0);
    EXPECT_EQ(glb().GlbTypeAppel, 1);
    w.ToucheFiche(Qt::Key_F5, 0);  // focus to the last day (the window is not active here)
    sendKey(w.Text15, Qt::Key_A);  // any other key does nothing
    EXPECT_FALSE(w.isUnloaded());
    // The "a" reached the comment: the changed contract asks before it is dropped.
    dlg().expectMsgBox(vbYes, "pas enregistré");
    sendKey(w.Text13, Qt::Key_Escape);
    EXPECT_TRUE(w.isUnloaded());
}

TEST_F(ZaririonTouchesTest, ArchiveModeOnlyPrintsAndCloses)
{
    Zaririon& w = openNew(0, 50);
    fillLine(0, "1", "123.45");
    w.CalculeTotaux();
    for (int shift : {0, vbShiftMask, vbCtrlMask})
        w.ToucheFiche(Qt::Key_F9, shift);  // prints, no question, no save
    w.ToucheFiche(Qt::Key_F11, 0);
    w.ToucheFiche(Qt::Key_F8, 0);
    EXPECT_EQ(w.Text12->text(), "0");
    EXPECT_EQ(glb().GlbTypeAppel, 0);
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(contrats(), 0);
    sendKey(w.Command1, Qt::Key_F9);
    EXPECT_FALSE(w.isUnloaded());
    sendKey(w.Command1, Qt::Key_Escape);
    EXPECT_TRUE(w.isUnloaded());
}

TEST_F(ZaririonTouchesTest, FocusColoursOfTheHeaderFields)
{
    Zaririon& w = openNew();
    w.show();
    w.activateWindow();
    for (QWidget* f : std::initializer_list<QWidget*>{w.Text11, w.Text12, w.Text13, w.Text18, w.Label9}) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(f, &in);
        EXPECT_EQ(f->palette().color(QPalette::Base), QColor(0, 255, 255)) << f->objectName().toStdString();
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(f, &out);
        EXPECT_EQ(f->palette().color(QPalette::Base), QColor(255, 255, 255)) << f->objectName().toStdString();
    }
}

}  // namespace

namespace {

// The keys hand over to the saves; what the saves store is theirs to test.
TEST_F(ZaririonTouchesTest, F9AndShiftF9SaveByMode)
{
    const int32_t cle = seedContract(
        {{"Nom", "Rey"}, {"DateD", QDate(2026, 12, 10)}, {"DateF", QDate(2026, 12, 14)}, {"TypeLoc", 0}});
    struct Cas {
        int16_t mode;
        int shift;
        const char* impressionAuto;
        QStringList questions;  // in order; each answered No
    } cas[] = {
        {1, 0, "Impression automatique activée", {}},
        // The "on" text saved by the German or English program switches it on as well.
        {1, 0, "Automatischdruck ein", {}},
        {1, 0, "Automatique print enabled", {}},
        {1, 0, "Automatischdruck aus", {"Voulez-vous imprimer la fiche"}},
        {1, 0, "", {"Voulez-vous imprimer la fiche"}},
        {1, vbCtrlMask, "", {"Voulez-vous imprimer la fiche"}},
        {0, 0, "Impression automatique activée", {"Voulez-vous imprimer la fiche"}},
        {3, 0, "", {}},
        {1, vbShiftMask, "", {""}},   // the save's own end message, then the key closes
        {0, vbShiftMask, "", {""}},
    };
    // Both roads of F9 ask the one question of the language file.
    setLanguageTexts({{"MsgQuesImpFich", "Voulez-vous imprimer la fiche ?"}});
    for (const Cas& c : cas) {
        setConfig("ImpressionAuto", c.impressionAuto);
        glb().GlbEncaisLocAuto = 0;
        glb().GlbEncUnivers = 0;
        Zaririon& w = c.mode == 1 ? openNew() : openExisting(cle, c.mode);
        w.Text1->setText("Rey");
        w.Text14->setText("20.00");
        for (const QString& q : c.questions)
            dlg().expectMsgBox(q.isEmpty() ? vbOK : vbNo, q);
        w.ToucheFiche(Qt::Key_F9, c.shift);
        EXPECT_TRUE(w.isUnloaded()) << c.mode << " " << c.shift;
        EXPECT_TRUE(dlg().remaining().isEmpty()) << c.mode << " " << c.shift;
    }
    EXPECT_EQ(contrats(), 1 + 7);
}

// The automatic-print setting keeps the caption of the language it was saved in; the
// contract says it in the clerk's language, on or off as it was saved.
TEST_F(ZaririonTouchesTest, AutomaticPrintingIsSaidInTheClerksLanguage)
{
    struct Cas {
        const char* enregistre;
        int16_t langue;
        const char* montre;
    } cas[] = {
        {"Automatischdruck aus", 3, "Automatique print disenabled"},
        {"Automatischdruck ein", 3, "Automatique print enabled"},
        {"Automatique print enabled", 2, "Automatischdruck ein"},
        {"Impression automatique désactivée", 2, "Automatischdruck aus"},
        {"Automatischdruck ein", 1, "Impression automatique activée"},
        {"", 3, "Automatique print disenabled"},
    };
    for (const Cas& c : cas) {
        setConfig("ImpressionAuto", QString::fromUtf8(c.enregistre));
        glb().GlbLangue = c.langue;
        glb().GlbDecalageLangue = int16_t((c.langue - 1) * 1000);
        EXPECT_EQ(openNew().Label24->text(), QString::fromUtf8(c.montre)) << c.enregistre << " " << c.langue;
    }
}

}  // namespace
