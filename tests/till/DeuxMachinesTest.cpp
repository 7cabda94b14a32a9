// Two counters on two machines, one shop on a database server: each machine a process of its
// own, with its own data root, workstation name and till number, sells to one client and
// cashes on one course sheet while the machines are killed and started again at random
// moments, as a power cut or a crash would. Afterwards every sale and cash-in a machine saw
// stored is stored once, nothing is stored that a machine did not make, nothing twice, the
// client's turnover and the sheet's cashed amount hold every one stored, and each till's
// journal holds its own machine's.
#include "CaisseFixture.h"

#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QThread>

#include <iostream>
#include <map>
#include <random>
#include <set>

#include "AutrePoste.h"
#include "MoteurEssai.h"
#include "core/ChoixListe.h"
#include "core/Globals.h"
#include "core/SaisieNombre.h"
#include "courses/FicheCours.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/CourseTables.h"
#include "data/tables/PartyTables.h"
#include "data/tables/TillTables.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SysInfo.h"

namespace {

const char* const kVend = "DeuxMachines.UneMachineVend";

QString fichierJournal(const QString& racine) { return racine + QStringLiteral("/ventes.txt"); }
QString fichierFin(const QString& racine) { return racine + QStringLiteral("/fin"); }

class DeuxMachines : public CaisseFixture {
protected:
    void TearDown() override
    {
        SysInfo::setNomPosteForTest({});
        CaisseFixture::TearDown();
    }
    static ClientChoisi muller(qint64 cle)
    {
        ClientChoisi c;
        c.Cle = QString::number(cle);
        c.NumeroCle = cle;
        c.Nom = QStringLiteral("Muller");
        c.Prenom = QStringLiteral("Eva");
        c.Rabais = QStringLiteral("0");
        return c;
    }
};

// The course sheet both machines cash on.
double cleFiche() { return DateSerial::toSerial(QDateTime(QDate(2026, 12, 12), QTime(9, 0))); }

// One machine of the test: its till number is the parent's word. Its k-th attempt sells `k`
// francs at the till, or every third one cashes `k` francs on the course sheet; it writes
// the attempt down before and the result once the window took it without a word. A run
// killed and started again goes on after its last attempt.
TEST_F(DeuxMachines, UneMachineVend)
{
    if (!AutrePoste::actif())
        GTEST_SKIP() << "a machine of the two-machine test";
    const QString numero = AutrePoste::demande();
    SysInfo::setNomPosteForTest(QStringLiteral("comptoir-") + numero);
    glb().GlbNumCaisse = numero.leftJustified(20, QLatin1Char(' '));
    QFile journal(fichierJournal(root()));
    int k = 0;
    if (journal.open(QIODevice::ReadOnly))
        k = int(journal.readAll().count("essai "));
    journal.close();
    ASSERT_TRUE(journal.open(QIODevice::Append));
    const auto note = [&](const QString& ligne) {
        journal.write((ligne + u'\n').toUtf8());
        journal.flush();  // in the system's hands: a killed process keeps it
    };
    qint64 cle = 0;
    {
        Recordset rs(*db(), Query(QStringLiteral("Select Cle from Client where Nom = 'Muller'")));
        ASSERT_FALSE(rs.eof());
        cle = rs.fieldLong(ClientF::Cle);
    }
    while (!QFile::exists(fichierFin(root()))) {
        ++k;
        note(QStringLiteral("essai %1").arg(k));
        if (k % 3 == 0) {
            glb().GlbCleFicheCours = cleFiche();
            FicheCours w;
            w.Form_Load();
            w.show();
            w.TextDejaEncaisse->setText(QString::number(NombreCourant(w.TextDejaEncaisse) + k, 'f', 2));
            dlg().expectMsgBox(vbYes, "encaisser");
            w.Command2_Click();
            if (!w.isUnloaded())
                w.Unload();
        } else {
            Caisse w;
            w.Form_Load();
            w.show();
            w.Form_Activate();
            w.RecoitClient(muller(cle));
            w.Element->setText(QStringLiteral("1"));
            w.ListeRubrique->setEditText(QStringLiteral("Divers"));
            w.Montant->setText(QString::number(k));
            w.Rabais->clear();
            w.Rabais->setText(QStringLiteral("0"));
            int touche = Qt::Key_Insert;
            w.Encaisse_KeyDown(touche, 0);
            w.Command2_Click();
            w.Unload();
        }
        if (dlg().unexpected().isEmpty() && dlg().remaining().isEmpty())
            note(QStringLiteral("vendu %1").arg(k));
        else
            note(QStringLiteral("refus %1: %2").arg(k).arg(dlg().unexpected().join(QStringLiteral(" | "))));
        dlg().clear();
    }
}

TEST_F(DeuxMachines, TwoMachinesSellWhileKilledAndEverySaleSeenStoredIsStoredOnceInItsTill)
{
    SKIP_UNLESS_SERVER("machines share a shop only on a database server");
    const int secondes = qEnvironmentVariableIntValue("VELMORA_DEUX_MACHINES_SECONDES") > 0
                             ? qEnvironmentVariableIntValue("VELMORA_DEUX_MACHINES_SECONDES")
                             : 120;
    seedRow(ClientF::Table, {{ClientF::Nom, "Muller"}, {ClientF::Prenom, "Eva"}, {ClientF::CAClient, 120.0}});
    seedRow(NiveauF::Table, {{NiveauF::Niveau, "Debutant"}}, DbKind::Article);
    seedRow(TypeCoursF::Table, {{TypeCoursF::TypeCours, "Collectif"}}, DbKind::Article);
    const double premierJour = DateSerial::toSerial(QDate(2026, 12, 12));
    seedRow(FichesCoursF::Table, {{FichesCoursF::DateFiche, cleFiche()}, {FichesCoursF::Nom, "Bernet"},
                                  {FichesCoursF::Prenom, "Lia"}, {FichesCoursF::TypeCours, "Collectif"},
                                  {FichesCoursF::Niveau, "Debutant"}, {FichesCoursF::TypeCoursPrive, false},
                                  {FichesCoursF::HeureD, 4}, {FichesCoursF::HeureF, 12},
                                  {FichesCoursF::DateDebut, premierJour}, {FichesCoursF::DateFin, premierJour + 4},
                                  {FichesCoursF::Prix, 1e9}, {FichesCoursF::DejaEncaisse, 0}});

    // Each machine's data root: the shop's settings as laid out, its own from then on.
    QTemporaryDir racines[2];
    for (QTemporaryDir& r : racines) {
        ASSERT_TRUE(r.isValid());
        QDirIterator it(root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString de = it.next();
            const QString vers = r.path() + de.mid(root().size());
            if (it.fileInfo().isDir())
                QDir().mkpath(vers);
            else
                QFile::copy(de, vers);
        }
    }
    std::unique_ptr<AutrePoste::Processus> machines[2];
    const auto demarre = [&](int i) {
        machines[i] = std::make_unique<AutrePoste::Processus>(kVend, racines[i].path(), QString::number(i + 1));
    };
    std::mt19937 hasard(20261214);
    int arrets = 0;
    QElapsedTimer t;
    t.start();
    demarre(0);
    demarre(1);
    while (t.elapsed() < secondes * 1000LL) {
        QThread::msleep(std::uniform_int_distribution<int>(300, 3000)(hasard));
        const int i = int(hasard() % 2);
        machines[i]->arrete();
        ++arrets;
        demarre(i);
    }
    for (int i = 0; i < 2; ++i) {
        QFile fin(fichierFin(racines[i].path()));
        ASSERT_TRUE(fin.open(QIODevice::WriteOnly));
    }
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(machines[i]->attendFin()) << machines[i]->sortie().toStdString();

    // What each till's journal holds: the amount of each sale and cash-in, by till number.
    std::map<int, std::multiset<int>> stockees;
    double totalVentes = 0, totalCours = 0;
    {
        Recordset rs(*db(), Query(QStringLiteral("Select NumCaisse, TypeRayon, PrixtotalPce from Caisse")));
        ASSERT_TRUE(rs.isOpen());
        for (; !rs.eof(); rs.moveNext()) {
            const double montant = rs.fieldDouble(CaisseF::PrixtotalPce);
            stockees[rs.fieldText(CaisseF::NumCaisse).trimmed().toInt()].insert(int(montant));
            (rs.fieldLong(CaisseF::TypeRayon) == 5 ? totalCours : totalVentes) += montant;
        }
    }
    int vendues = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(QStringLiteral("machine %1").arg(i + 1).toStdString());
        QFile journal(fichierJournal(racines[i].path()));
        ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
        std::set<int> essais, vus;
        for (const QByteArray& ligne : journal.readAll().split('\n')) {
            if (ligne.startsWith("essai "))
                essais.insert(ligne.mid(6).toInt());
            else if (ligne.startsWith("vendu "))
                vus.insert(ligne.mid(6).toInt());
            else if (!ligne.isEmpty())
                ADD_FAILURE() << ligne.toStdString();
        }
        const std::multiset<int>& lignes = stockees[i + 1];
        for (const int k : vus)
            EXPECT_EQ(lignes.count(k), 1U) << "sale " << k << " seen stored";
        for (const int k : lignes) {
            EXPECT_TRUE(essais.count(k)) << "sale " << k << " never made";
            EXPECT_EQ(lignes.count(k), 1U) << "sale " << k;
        }
        vendues += int(vus.size());
        EXPECT_GT(vus.size(), 0U);
    }
    EXPECT_EQ(stockees.size(), 2U) << "only the two machines' tills";
    // The client's turnover: the 120 it had and every sale stored, whichever till made it;
    // the sheet: every cash-in stored.
    Recordset rs(*db(), Query(QStringLiteral("Select CAClient from Client where Nom = 'Muller'")));
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.fieldDouble(ClientF::CAClient), 120 + totalVentes);
    Recordset fiche(*db(), Query(QStringLiteral("Select DejaEncaisse from FichesCours")));
    ASSERT_FALSE(fiche.eof());
    EXPECT_DOUBLE_EQ(fiche.fieldDouble(FichesCoursF::DejaEncaisse), totalCours);
    EXPECT_GT(totalCours, 0);
    std::cout << "two machines for " << secondes << " s: " << arrets << " kills, " << vendues << " sales seen stored\n";
}

}  // namespace
