#pragma once
// Another workstation on the same data root: the test program run again in a process of
// its own on one test, which plays the other workstation's part. That test does nothing in
// an ordinary run (it skips itself); run by the parent it uses the parent's data root,
// loads its window, says so, waits for the parent's word and then saves.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace AutrePoste {

// True in the process that plays the other workstation; its data root and what the
// parent asked it to do (a word of the test's own).
bool actif();
QString racine();
QString demande();

// In the other workstation: it has loaded; returns once the parent says it may save.
void aCharge();

class Processus {
public:
    // Starts this test program on `test` ("Suite.Test") for the data root `racine`, with
    // `enPlus` added to its environment (a display of its own, for instance).
    Processus(const QString& test, const QString& racine, const QString& demande,
              const QProcessEnvironment& enPlus = {});
    ~Processus();
    // Waits until the other workstation has loaded; false when it stopped before.
    bool attendCharge();
    // Lets it save, and waits for its end: true when its test passed.
    bool laisseEnregistrer();
    // Lets it go on without waiting (both workstations then act at the same moment)…
    void laisse();
    // …and waits for its end, at most `delaiMs` (then it is killed): true when its test passed.
    bool attendFin(int delaiMs = 60000);
    // True once it has ended, waiting at most `delaiMs` for that.
    bool termine(int delaiMs);
    // Kills it where it stands, as a crash or a power cut would, and waits for its end.
    void arrete();
    QString sortie() const { return m_sortie; }

private:
    QProcess m_p;
    QString m_racine;
    QString m_sortie;
};

}  // namespace AutrePoste
