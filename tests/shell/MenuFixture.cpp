/*
 * Test fixture for the main window. SetUp puts processes and sounds in test mode, clears openers
 * and recorded openings, makes each modal StandIn unload at once, and seeds one configuration row
 * and one article type. StandIn::Form_Load records each opening in a static list that tests read
 * after a click. started() resets globals and closes the language file before running the window's
 * Form_Load.
 */
#include "MenuFixture.h"

#include "data/Database.h"

void StandIn::Form_Load()
{
    // glb() is stored as the opener left it at this moment, so tests still see the variables even
    // if the handler changes them after the window closes.
    openings().append({nom, glb(), menu1().Panel3D2->text(), menu1().MousePointer()});
}

QList<StandIn::Opening>& StandIn::openings()
{
    // This function-local static list is shared by all StandIns across tests, which is why SetUp
    // clears it.
    static QList<Opening> list;
    return list;
}

void MenuTest::SetUp()
{
    ShopFixture::SetUp();
    Process::setTestMode(true);
    Process::clearRequests();
    Sound::setTestMode(true);
    Sound::clearRequests();
    Openers::resetForTest();
    StandIn::openings().clear();
    // Without this script a modal StandIn would stay open; Unload closes it after Form_Load has
    // recorded the opening.
    registerModalScript<StandIn>([](StandIn& w) { w.Unload(); });

    // One configuration row and one department type, so the start-up has nothing to ask.
    auto article = db(DbKind::Article);
    Recordset conf(*article, ConfigurationF::Table);
    conf.addNew();
    conf.setField(ConfigurationF::Euro, 1.0);
    conf.update();
    Recordset types(*article, TypeArticleF::Table);
    types.addNew();
    types.setField(TypeArticleF::Description, QStringLiteral("Location"));
    types.update();
}

void MenuTest::TearDown()
{
    m_window.reset();
    Openers::resetForTest();
    Process::clearRequests();
    Sound::clearRequests();
    ShopFixture::TearDown();
}

void MenuTest::setWorkstation(const QString& section, const QString& key, const QString& value)
{
    IniFile::writeProfileString(QStringLiteral("Rezedif.ini"), section, key, value);
}

void MenuTest::setMain(const QString& section, const QString& key, const QString& value)
{
    IniFile::writeProfileString(glb().GlbEmplacementProgramme + QStringLiteral("\\Zariri.INI"), section, key, value);
}

void MenuTest::setTestMain(const QString& section, const QString& key, const QString& value)
{
    IniFile::writeProfileString(glb().GlbEmplacementProgramme + QStringLiteral("\\TEST.INI"), section, key, value);
}

void MenuTest::standInsForAll()
{
    for (const Openers::Route& r : Openers::routes()) {
        // Available routes keep their real targets; only waiting ones are replaced, by a StandIn
        // window or by a command that logs its control name in commandsRun.
        if (r.available)
            continue;
        if (!r.window.isEmpty()) {
            const QString name = r.window;
            Openers::setWindowForTest(name, [name] { return std::make_unique<StandIn>(name); });
        } else {
            const QString control = r.control;
            Openers::setCommandForTest(control, [this, control](MENU1&) { commandsRun << control; });
        }
    }
    // A window built before this call would keep its earlier enabled states, so it is refreshed
    // against the new openers.
    if (m_window)
        m_window->refreshAvailability();
}

MENU1& MenuTest::window()
{
    if (!m_window)
        m_window = std::make_unique<MENU1>();
    return *m_window;
}

MENU1& MenuTest::started()
{
    // A program start begins with fresh shared variables and no language file open.
    resetGlobals();
    FermeFichierLangue();
    window().Form_Load();
    return *m_window;
}
