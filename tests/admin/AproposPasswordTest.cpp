/*
 * Checks the about box's lines for each system and battery code, and that opening it from the main
 * menu reads this machine's power supply from a given folder. It also checks that the password
 * window hands the typed text to the main window's TextReponse only when confirmed.
 * registerModalScript runs a script when a window is shown modally, and modalOpenings lists the
 * windows that opened.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Fixture.h"
#include "admin/APROPOS.h"
#include "admin/FormPassword.h"
#include "platform/Modal.h"
#include "platform/SysInfo.h"
#include "shell/MENU1.h"

namespace {

using AboutBoxTest = ShopFixture;

TEST_F(AboutBoxTest, LinesByCode)
{
    // Code 3 gives an empty line whatever the version.
    struct Os { int code; float version; const char* text; } os[] = {
        {0, 0, "Operating system : Unidentified"},
        {1, 4.1f, "Operating system : Windows 95, ver. 4.1"},
        {2, 10, "Operating system : Windows NT, ver. 10"},
        {3, 10, ""},
    };
    for (const Os& c : os)
        EXPECT_EQ(APROPOS::texteSysteme(c.code, c.version), c.text) << c.code;

    // Each known battery code replaces the text. The second argument is what an unknown code
    // leaves unchanged.
    struct Bat { int code; const char* text; } bat[] = {
        {1, "Battery state : Battery OK"},       {2, "Battery state : Battery Low"},
        {4, "Battery state : Battery Critical"}, {8, "Battery state : Battery Charging"},
        {128, "Battery state : No Battery Status"}, {255, "Battery state : No Battery Status"},
        {3, "before"},  // a code the box does not know writes nothing
    };
    for (const Bat& c : bat)
        EXPECT_EQ(APROPOS::texteBatterie(c.code, "before"), c.text) << c.code;
}

TEST_F(AboutBoxTest, ShowsThisMachine)
{
    // A workstation without a battery; the system is not Windows, so unidentified.
    QTemporaryDir supplies;
    // A supply folder holding only AC/online with the value 1 stands for mains power with no
    // battery, which gives "No Battery Status".
    QDir(supplies.path()).mkdir("AC");
    QFile online(supplies.path() + "/AC/online");
    ASSERT_TRUE(online.open(QIODevice::WriteOnly));
    online.write("1\n");
    online.close();
    SysInfo::setPowerSupplyFolderForTest(supplies.path());

    MENU1 main;
    QString os, bat;
    // The script reads both labels while the box is open, then clicks its Command3D1 button.
    registerModalScript<APROPOS>([&](APROPOS& a) {
        os = a.OS->text();
        bat = a.Bat->text();
        a.Command3D1_Click();
    });
    main.MnuAide_Click();
    // The folder override is reset to an empty path once the box has been shown.
    SysInfo::setPowerSupplyFolderForTest({});
    EXPECT_EQ(modalOpenings(), QStringList({"APROPOS"}));
    EXPECT_EQ(os, "Operating system : Unidentified");
    EXPECT_EQ(bat, "Battery state : No Battery Status");
}

TEST_F(AboutBoxTest, PasswordWindowHandsOverTheTextAsTyped)
{
    // The main window must exist, since the password window writes to its TextReponse.
    MENU1 main;
    // An empty password is handed over just like a non-empty one.
    for (const char* typed : {"Sapin", ""}) {
        FormPassword f;
        f.Form_Load();
        EXPECT_TRUE(f.Text1->text().isEmpty());
        EXPECT_EQ(f.Text1->echoMode(), QLineEdit::Password);
        f.Text1->setText(typed);
        f.Command1_Click();
        EXPECT_TRUE(f.Valide);
        EXPECT_TRUE(f.isUnloaded());
        EXPECT_EQ(main.TextReponse->text(), typed);
    }

    // Closed by its frame: nothing handed over.
    main.TextReponse->setText("Text1");
    FormPassword f;
    f.Text1->setText("autre");
    f.Unload();
    EXPECT_FALSE(f.Valide);
    EXPECT_EQ(main.TextReponse->text(), "Text1");
}

}  // namespace
