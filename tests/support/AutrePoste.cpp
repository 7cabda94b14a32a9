/*
 * Runs this test program a second time as another workstation and steps it with two empty marker
 * files under the shared data root. The parent's Processus clears both markers, passes the root
 * and its request through environment variables and starts the child on one gtest filter. The
 * child, seeing actif(), writes the loaded marker in aCharge() and waits for the go marker, which
 * the parent writes in laisse(); attendFin judges the child by its exit and gtest's output.
 */
#include "AutrePoste.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

namespace AutrePoste {

namespace {
const char* kRacine = "VELMORA_AUTRE_POSTE";
const char* kDemande = "VELMORA_AUTRE_POSTE_DEMANDE";
QString fichierCharge(const QString& r) { return r + QStringLiteral("/autre-poste-charge"); }
QString fichierFeu(const QString& r) { return r + QStringLiteral("/autre-poste-feu"); }

// Waits for a file another process makes; a process that never comes stops the wait
// after a minute instead of hanging the suite.
bool attendFichier(const QString& chemin, QProcess* p = nullptr)
{
    // 6000 polls of 10 ms make the minute.
    for (int i = 0; i < 6000; ++i) {
        if (QFile::exists(chemin))
            return true;
        // A child that has exited may have written the file just before; checking once more keeps
        // that load from being missed.
        if (p && p->state() == QProcess::NotRunning)
            return QFile::exists(chemin);
        QThread::msleep(10);
    }
    return false;
}
}  // namespace

bool actif() { return !qEnvironmentVariableIsEmpty(kRacine); }
QString racine() { return qEnvironmentVariable(kRacine); }
QString demande() { return qEnvironmentVariable(kDemande); }

void aCharge()
{
    QFile f(fichierCharge(racine()));
    f.open(QIODevice::WriteOnly);
    f.close();
    // The wait's result is not checked: after a minute without word the child goes on.
    attendFichier(fichierFeu(racine()));
}

Processus::Processus(const QString& test, const QString& racineDonnees, const QString& demandeFaite,
                     const QProcessEnvironment& enPlus)
    : m_racine(racineDonnees)
{
    // Markers left by an earlier run are removed first, or attendCharge would return at once.
    QFile::remove(fichierCharge(m_racine));
    QFile::remove(fichierFeu(m_racine));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRacine), m_racine);
    env.insert(QString::fromLatin1(kDemande), demandeFaite);
    env.insert(enPlus);
    m_p.setProcessEnvironment(env);
    m_p.setProcessChannelMode(QProcess::MergedChannels);
    m_p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
}

Processus::~Processus()
{
    if (m_p.state() != QProcess::NotRunning) {
        m_p.kill();
        m_p.waitForFinished();
    }
}

void Processus::arrete()
{
    m_p.kill();
    m_p.waitForFinished();
    m_sortie = QString::fromLocal8Bit(m_p.readAll());
}

bool Processus::attendCharge()
{
    return m_p.waitForStarted() && attendFichier(fichierCharge(m_racine), &m_p);
}

bool Processus::laisseEnregistrer()
{
    laisse();
    return attendFin();
}

void Processus::laisse()
{
    QFile f(fichierFeu(m_racine));
    f.open(QIODevice::WriteOnly);
    f.close();
}

bool Processus::termine(int delaiMs)
{
    return m_p.state() == QProcess::NotRunning || m_p.waitForFinished(delaiMs);
}

bool Processus::attendFin(int delaiMs)
{
    const bool fini = termine(delaiMs);
    if (!fini) {
        // A workstation that hangs says where it stood.
        m_p.kill();
        m_p.waitForFinished();
    }
    m_sortie = QString::fromLocal8Bit(m_p.readAll());
    // A skipped test also exits with 0, so the output must hold one passed test and no skip.
    return fini && m_p.exitStatus() == QProcess::NormalExit && m_p.exitCode() == 0
           && !m_sortie.contains(QStringLiteral("[  SKIPPED ]")) && m_sortie.contains(QStringLiteral("[  PASSED  ] 1 test"));
}

}  // namespace AutrePoste
