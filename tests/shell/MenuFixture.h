#pragma once
// The shop in a box with its main window: a fresh root whose configuration tables hold one
// row, sounds and programs recorded instead of played, and stand-ins for the windows and
// commands that later subsystems bring, each recording the shared variables it found when
// it opened.
#include <QList>
#include <QString>
#include <memory>

#include "Fixture.h"
#include "data/Recordset.h"
#include "data/tables/AdminTables.h"
#include "data/tables/ShellTables.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/Process.h"
#include "platform/Sound.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "shell/Openers.h"
#include "core/Textes.h"

// A window or command that a later subsystem brings, standing in for it in tests.
class StandIn : public Form {
public:
    explicit StandIn(QString name) : nom(std::move(name)) {}
    void Form_Load() override;

    struct Opening {
        QString target;
        Globals seen;        // the shared variables as the window found them
        QString status;      // the main window's message panel at that moment
        int mousePointer = 0;
    };
    static QList<Opening>& openings();

    QString nom;
};

class MenuTest : public ShopFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a key of the workstation file or of the main settings file of the fresh root.
    void setWorkstation(const QString& section, const QString& key, const QString& value);
    void setMain(const QString& section, const QString& key, const QString& value);
    void setTestMain(const QString& section, const QString& key, const QString& value);
    // Every target of the main window stands in, so the enabled state shows the program's own.
    void standInsForAll();
    // The main window, made once per test.
    MENU1& window();
    // The main window after its start-up, from fresh shared variables.
    MENU1& started();

    QStringList commandsRun;
    std::unique_ptr<MENU1> m_window;
};
