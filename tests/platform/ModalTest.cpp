/*
 * Tests showModal in test mode, where a script registered or queued for the form's type stands in
 * for the user. The script runs after Form_Load and Form_Activate while the form is visible. A
 * queued script is used once, ahead of the registered one. A form without a script, or one still
 * open when its script ends, is recorded in modalErrors(). Unload and the close box both pass
 * through Form_Unload and its Cancel. The form below is reactivated only once events are processed
 * after the command returns. routeKeys delivers KeyDown, then KeyPress.
 */
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/Modal.h"

namespace {

// Logs each form event in order; cancelUnload is copied into Cancel so a script can refuse the
// unload.
class ListeTest : public Form {
public:
    QStringList log;
    int cancelUnload = 0;
    void Form_Load() override { log << "load"; }
    void Form_Activate() override { log << "activate"; }
    void Form_Unload(int& Cancel) override
    {
        log << "unload";
        Cancel = cancelUnload;
    }
};

// Its script never unloads it, which gives the "left open" error.
class FicheTest : public Form {
public:
    QLineEdit Text1{this};
    bool loaded = false;
    void Form_Load() override { loaded = true; }
};

class ModalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resets scripts, openings and errors so no test sees another's state.
        setModalTestMode(true);
        resetModalTest();
    }
    void TearDown() override
    {
        resetModalTest();
        // Clears the activation callback so a lambda capturing a finished test's locals is never
        // called.
        setMainWindowActivate({});
    }
};

TEST_F(ModalTest, ShowModalLoadsActivatesAndRunsTheWindowsScript)
{
    registerModalScript<ListeTest>([](ListeTest& w) {
        w.log << "script";
        EXPECT_TRUE(w.isVisible());
        w.Unload();
    });
    ListeTest w;
    showModal(w);
    EXPECT_EQ(w.log, (QStringList{"load", "activate", "script", "unload"}));
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(modalOpenings().size(), 1);
    // The opening is recorded under the type's qualified name.
    EXPECT_TRUE(modalOpenings().at(0).endsWith("::ListeTest"));
    EXPECT_TRUE(modalErrors().isEmpty());
}

TEST_F(ModalTest, QueuedScriptsRunOnceBeforeTheRegisteredOne)
{
    QStringList ran;
    registerModalScript<ListeTest>([&](ListeTest& w) { ran << "always"; w.Unload(); });
    queueModalScript<ListeTest>([&](ListeTest& w) { ran << "first"; w.Unload(); });
    ListeTest a, b;
    showModal(a);
    showModal(b);
    // The queued script served a and was used up, so b got the registered one.
    EXPECT_EQ(ran, (QStringList{"first", "always"}));
}

TEST_F(ModalTest, WindowWithoutScriptOrLeftOpenIsAnError)
{
    ListeTest w;
    // No script is registered for ListeTest, so the error names the type.
    showModal(w);  // returns at once
    EXPECT_EQ(w.log, (QStringList{"load", "activate"}));
    registerModalScript<FicheTest>([](FicheTest&) {});
    FicheTest f;
    showModal(f);
    EXPECT_TRUE(f.loaded);
    ASSERT_EQ(modalErrors().size(), 2);
    EXPECT_TRUE(modalErrors().at(0).contains("ListeTest"));
    EXPECT_TRUE(modalErrors().at(1).contains("left open"));
}

TEST_F(ModalTest, UnloadCancelledKeepsTheWindowOpen)
{
    registerModalScript<ListeTest>([](ListeTest& w) {
        w.cancelUnload = 1;
        EXPECT_FALSE(w.Unload());
        EXPECT_FALSE(w.close());  // the close box goes through Form_Unload too
        EXPECT_TRUE(w.isVisible());
        w.cancelUnload = 0;
        EXPECT_TRUE(w.close());
    });
    ListeTest w;
    showModal(w);
    // Three unloads: the cancelled Unload, the cancelled close, and the close that succeeded.
    EXPECT_EQ(w.log.count("unload"), 3);
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_TRUE(modalErrors().isEmpty());
}

TEST_F(ModalTest, ClosingAWindowActivatesTheOneBelowAfterTheCommandReturns)
{
    int mainActivations = 0;
    setMainWindowActivate([&] { ++mainActivations; });
    registerModalScript<FicheTest>([](FicheTest& f) { f.Unload(); });
    registerModalScript<ListeTest>([&](ListeTest& w) {
        FicheTest fiche;
        showModal(fiche);
        // The reactivation is posted, not run inside the nested showModal.
        EXPECT_EQ(w.log.count("activate"), 1);  // not while the opening command runs
        QCoreApplication::processEvents();
        EXPECT_EQ(w.log.count("activate"), 2);
        w.Unload();
    });
    ListeTest w;
    showModal(w);
    // The main window's activation also waits for the event loop after the outer showModal.
    EXPECT_EQ(mainActivations, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(mainActivations, 1);
}

TEST_F(ModalTest, KeysReachKeyDownThenKeyPressAsTheOriginalDeliveredThem)
{
    QLineEdit edit;
    QStringList seen;
    // KeyDown gets the key code and a shift flag by reference, and a code set to 0 gets no
    // KeyPress. KeyPress may change or clear KeyAscii.
    routeKeys(
        &edit,
        [&](int& KeyCode, int Shift) {
            seen << QString("down %1 %2").arg(KeyCode).arg(Shift);
            if (KeyCode == Qt::Key_F9)
                KeyCode = 0;
        },
        [&](int& KeyAscii) {
            seen << QString("press %1").arg(KeyAscii);
            if (KeyAscii == '+')
                KeyAscii = 0;
            else if (KeyAscii >= 'a' && KeyAscii <= 'z')
                KeyAscii -= 32;  // upper-cased as typed
        });
    sendKey(&edit, Qt::Key_F9, Qt::ShiftModifier);
    sendKey(&edit, Qt::Key_Enter, Qt::KeypadModifier);
    sendText(&edit, "a+1");
    sendKey(&edit, Qt::Key_Backspace);
    sendKey(&edit, Qt::Key_Escape);
    // The log holds each KeyAscii as it arrived, before the handler changed it, so "a" still reads
    // 97.
    EXPECT_EQ(seen, (QStringList{QString("down %1 1").arg(Qt::Key_F9),           // consumed: no press
                                 QString("down %1 0").arg(Qt::Key_Return), "press 13",  // keypad Enter is Enter
                                 QString("down %1 0").arg(Qt::Key_A), "press 97",
                                 QString("down %1 0").arg(Qt::Key_Plus), "press 43",
                                 QString("down %1 0").arg(Qt::Key_1), "press 49",
                                 QString("down %1 0").arg(Qt::Key_Backspace), "press 8",
                                 QString("down %1 0").arg(Qt::Key_Escape), "press 27"}));
    // "a" arrived upper-cased, "+" was swallowed, Backspace then removed the "1".
    EXPECT_EQ(edit.text(), "A");
}

}  // namespace
