#include "MoteurEssai.h"

#include "PrivatePostgres.h"
#include "data/Database.h"
#include "data/PgConnection.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<PrivatePostgres>& leCluster()
{
    static std::unique_ptr<PrivatePostgres> c;
    return c;
}

// The cluster's own database, through which the tests' databases are made and dropped.
std::unique_ptr<PgConnection>& admin()
{
    static std::unique_ptr<PgConnection> a;
    return a;
}

PrivatePostgres* demarre()
{
    auto& c = leCluster();
    if (!c)
        c = std::make_unique<PrivatePostgres>();
    return c->running() ? c.get() : nullptr;
}

bool adminExec(const QString& sql)
{
    PrivatePostgres* pp = demarre();
    if (!pp)
        return false;
    auto& a = admin();
    if (!a || !a->isConnected()) {
        DataError why;
        a = PgConnection::connect(pp->connection(), &why, QStringLiteral("/nonexistent"));
        if (!a) {
            ADD_FAILURE() << why.text.toStdString();
            return false;
        }
    }
    // A server a test stopped and started again: the next statement connects again.
    if (!a->exec(sql) && (a->reason().code != DataCode::ConnectionLost || !a->exec(sql))) {
        ADD_FAILURE() << sql.toStdString() << ": " << a->reason().text.toStdString();
        return false;
    }
    return true;
}

}  // namespace

bool MoteurEssai::serveur()
{
    static const bool s = qEnvironmentVariable("VELMORA_TEST_ENGINE").compare(QLatin1String("postgresql"),
                                                                             Qt::CaseInsensitive) == 0;
    return s;
}

QString MoteurEssai::raison()
{
    if (!serveur())
        return {};
    demarre();
    return leCluster()->running() ? QString() : leCluster()->reason();
}

QString MoteurEssai::connexion(const QString& nom)
{
    PrivatePostgres* pp = demarre();
    return pp ? pp->connection(nom) : QString();
}

QString MoteurEssai::nouvelleBase(const QString& modele)
{
    if (!serveur())
        return {};
    static int numero = 0;
    const QString nom = QStringLiteral("essai_%1_%2").arg(QCoreApplication::applicationPid()).arg(++numero);
    Database::setServer(QString());  // the template has no connection left open on it
    if (!demarre()) {
        ADD_FAILURE() << "the tests' database server: " << leCluster()->reason().toStdString();
        return {};
    }
    if (!adminExec(QStringLiteral("CREATE DATABASE %1%2").arg(nom, modele.isEmpty() ? QString() : " TEMPLATE " + modele)))
        return {};
    const QString c = connexion(nom);
    Database::setServer(c);
    qputenv("VELMORA_TEST_SERVER", c.toUtf8());
    return nom;
}

void MoteurEssai::libere(const QString& nom)
{
    Database::closeAll();
    if (nom.isEmpty())
        return;
    Database::setServer(QString());
    adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nom));
}

PrivatePostgres* MoteurEssai::cluster() { return serveur() ? demarre() : nullptr; }

void MoteurEssai::arrete()
{
    Database::setServer(QString());
    admin().reset();
    leCluster().reset();
}
