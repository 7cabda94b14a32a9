#include "MoteurEssai.h"

#include "PrivatePostgres.h"
#include "data/Database.h"
#include "data/PgConnection.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A cluster the tests make their databases in: the one the run shares (given by
// VELMORA_TEST_CLUSTER, a connection string to its superuser without a database name), or
// one of the program's own.
struct Cluster {
    std::unique_ptr<PrivatePostgres> propre;
    QString partage;
    // The cluster's own database, through which the tests' databases are made and dropped.
    std::unique_ptr<PgConnection> admin;
    // The databases made and not dropped yet.
    QSet<QString> bases;

    bool pret() const { return !partage.isEmpty() || (propre && propre->running()); }
    QString raison() const { return propre ? propre->reason() : QString(); }
    QString connexion(const QString& nom) const
    {
        if (!partage.isEmpty()) {
            QString q = nom;
            q.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
            return partage + QStringLiteral(" dbname='") + q + QLatin1Char('\'');
        }
        return propre ? propre->connection(nom) : QString();
    }
};

Cluster& commun()
{
    static Cluster c;
    return c;
}

// A cluster of the program's own for a test that stops and starts its server, while the run
// shares one; null when the program uses its own anyway.
std::unique_ptr<Cluster>& aPart()
{
    static std::unique_ptr<Cluster> c;
    return c;
}
bool aPartActif = false;

Cluster& courant() { return aPartActif && aPart() ? *aPart() : commun(); }

Cluster* demarre()
{
    Cluster& c = courant();
    if (!c.propre && c.partage.isEmpty()) {
        if (&c == &commun())
            c.partage = qEnvironmentVariable("VELMORA_TEST_CLUSTER");
        if (c.partage.isEmpty())
            c.propre = std::make_unique<PrivatePostgres>();
    }
    return c.pret() ? &c : nullptr;
}

bool adminExec(Cluster& c, const QString& sql)
{
    auto& a = c.admin;
    if (!a || !a->isConnected()) {
        DataError why;
        a = PgConnection::connect(c.connexion(QStringLiteral("postgres")), &why, QStringLiteral("/nonexistent"));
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

void supprime(Cluster& c, const QString& nom)
{
    if (c.bases.remove(nom))
        adminExec(c, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nom));
}

// Drops what the program made in the cluster and lets it go (a cluster of its own stops).
void ferme(Cluster& c)
{
    if (c.pret())
        for (const QString& nom : QSet<QString>(c.bases))
            supprime(c, nom);
    c.bases.clear();
    c.admin.reset();
    c.propre.reset();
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
    return demarre() ? QString() : courant().raison();
}

QString MoteurEssai::connexion(const QString& nom)
{
    Cluster* c = demarre();
    return c ? c->connexion(nom) : QString();
}

QString MoteurEssai::nouvelleBase(const QString& modele)
{
    if (!serveur())
        return {};
    // Unique across the test programs sharing a cluster, also after one was killed and left
    // its databases behind.
    static int numero = 0;
    const QString nom = QStringLiteral("essai_%1_%2_%3")
                            .arg(QCoreApplication::applicationPid())
                            .arg(QRandomGenerator::global()->generate() % 1000000u)
                            .arg(++numero);
    Database::setServer(QString());  // the template has no connection left open on it
    Cluster* c = demarre();
    if (!c) {
        ADD_FAILURE() << "the tests' database server: " << courant().raison().toStdString();
        return {};
    }
    if (!adminExec(*c, QStringLiteral("CREATE DATABASE %1%2").arg(nom, modele.isEmpty() ? QString() : " TEMPLATE " + modele)))
        return {};
    c->bases.insert(nom);
    const QString cx = c->connexion(nom);
    Database::setServer(cx);
    qputenv("VELMORA_TEST_SERVER", cx.toUtf8());
    return nom;
}

void MoteurEssai::libere(const QString& nom)
{
    Database::closeAll();
    if (nom.isEmpty())
        return;
    Database::setServer(QString());
    if (demarre())
        supprime(courant(), nom);
}

PrivatePostgres* MoteurEssai::cluster()
{
    if (!serveur())
        return nullptr;
    Cluster* c = demarre();
    return c ? c->propre.get() : nullptr;
}

void MoteurEssai::clusterAPart(bool actif)
{
    if (!serveur() || qEnvironmentVariableIsEmpty("VELMORA_TEST_CLUSTER"))
        return;  // the program's own cluster serves already
    if (actif) {
        if (!aPart())
            aPart() = std::make_unique<Cluster>();
        aPartActif = true;
    } else {
        aPartActif = false;
    }
}

void MoteurEssai::arrete()
{
    Database::setServer(QString());
    if (aPart())
        ferme(*aPart());
    aPart().reset();
    aPartActif = false;
    ferme(commun());
}
