/*
 * The suite's server is made once in demarre and dropped in TearDownTestSuite; its databases are
 * created only when it runs, and SetUp skips each test otherwise. TearDown and lit both move the
 * data layer off the server and reset the globals.
 */
#include "ServeurPropre.h"

#include "core/Globals.h"
#include "core/Settings.h"
#include "data/Database.h"
#include "platform/WinPath.h"

void ServeurPropre::demarre(const QStringList& bases)
{
    serveur = std::make_unique<PrivatePostgres>();
    if (serveur->running())
        for (const QString& base : bases)
            serveur->createDatabase(base);
}

void ServeurPropre::TearDownTestSuite()
{
    serveur.reset();
}

void ServeurPropre::SetUp()
{
    // serveur must already be set by demarre, since it is dereferenced here without a check.
    if (!serveur->running())
        GTEST_SKIP() << "no private PostgreSQL server: " << serveur->reason().toStdString();
}

void ServeurPropre::TearDown()
{
    Database::setServer(QString());
    resetGlobals();
}

void ServeurPropre::lit(const QString& racine)
{
    Database::setServer(QString());
    WinPath::setRoot(racine);
    resetGlobals();
    Settings::readAll(false);
}
