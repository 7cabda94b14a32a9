// Two counters on two machines, one shop on a database server: each machine a process of its
// own, with its own data root, workstation name and till number, makes rental contracts
// cashed at once, sells to one client, cashes on one course sheet, makes credit sheets with a
// deposit and settles them at its till, and one of them archives a past season meanwhile,
// while the machines are killed and started again at random moments, as a power cut or a
// crash would. Afterwards every save a machine saw stored is stored once, nothing is stored
// that a machine did not make, nothing twice, no contract number is given twice, every
// contract of the archived season is in exactly one place, the client's turnover and the
// sheet's cashed amount hold every one stored, and the day's cash result of each till holds
// its own machine's takings, that of all tills both.
#include "CaisseFixture.h"

#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>

#include <iostream>
#include <map>
#include <random>
#include <set>

#include "AutrePoste.h"
#include "MoteurEssai.h"
#include "admin/Archivage.h"
#include "contract/Zaririon.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"
#include "courses/FicheCours.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/SeasonArchives.h"
#include "data/tables/ContractTables.h"
#include "data/tables/CourseTables.h"
#include "data/tables/PartyTables.h"
#include "data/tables/SheetTables.h"
#include "data/tables/TillTables.h"
#include "platform/Clipboard.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SysInfo.h"
#include "reports/ResultatCaisse.h"
#include "shell/MENU1.h"

namespace {

const char* const kVend = "DeuxMachines.UneMachineVend";

// A machine's k-th attempt, by k modulo 6: a season contract cashed at once for k francs, a
// till sale of k francs, a cash-in of k francs on the course sheet, a credit sheet of
// 3k + 0.50 francs with a deposit of k francs, a till sale, and the settling of the sheet of
// attempt k - 2 (its balance 2(k - 2) + 0.50 francs). Every till entry of a machine thus
// names its attempt by its amount alone.
enum class Sorte { Contrat, Vente, Cours, Fiche, Solde };
Sorte sorte(int k)
{
    static const Sorte ordre[6] = {Sorte::Contrat, Sorte::Vente, Sorte::Cours, Sorte::Fiche, Sorte::Vente, Sorte::Solde};
    return ordre[k % 6];
}
double montantFiche(int k) { return 3 * k + 0.5; }
// The attempt a till entry of `centimes` belongs to.
int essaiDeLEntree(qint64 centimes) { return centimes % 100 == 50 ? int((centimes - 50) / 200) + 2 : int(centimes / 100); }

// The past season one machine archives, and its contracts seeded before the run.
constexpr int kSaison = 2021;
constexpr int kContratsSaison = 2000;
const QString kDossierArchives = QStringLiteral("c:\\Velmora\\Zaririon\\Archive\\");
// After how many attempts machine 2 archives the season.
constexpr int kEssaiArchivage = 3;

QString fichierJournal(const QString& racine) { return racine + QStringLiteral("/ventes.txt"); }
QString fichierFin(const QString& racine) { return racine + QStringLiteral("/fin"); }
// A contract's or a credit sheet's first name: the machine and its attempt.
QString prenomEssai(const QString& machine, int k) { return machine + u'-' + QString::number(k); }

// What a machine wrote down: its attempts, those it saw stored, its runs of the archiving
// (one more for each killed) and whether one ended well, and any line of a refusal.
struct Journal {
    std::set<int> essais, vus;
    int archivages = 0;
    bool archive = false;
    QStringList refus;
    // True once every kind of save was seen stored (and the season archived, for machine 2).
    bool complet(bool archiveur) const
    {
        std::set<Sorte> sortes;
        for (const int k : vus)
            sortes.insert(sorte(k));
        return sortes.size() == 5 && (archive || !archiveur);
    }
};
Journal litJournal(const QString& racine)
{
    Journal j;
    QFile f(fichierJournal(racine));
    if (!f.open(QIODevice::ReadOnly))
        return j;
    for (const QByteArray& ligne : f.readAll().split('\n')) {
        if (ligne.startsWith("essai "))
            j.essais.insert(ligne.mid(6).toInt());
        else if (ligne.startsWith("vendu "))
            j.vus.insert(ligne.mid(6).toInt());
        else if (ligne == "archivage")
            ++j.archivages;
        else if (ligne.startsWith("archivé ") && ligne.mid(9).toInt() == kContratsSaison)
            j.archive = true;
        else if (!ligne.isEmpty() && !ligne.startsWith("passe ") && !ligne.startsWith("archivage ailleurs: "))
            j.refus << QString::fromUtf8(ligne);
    }
    return j;
}

// The course sheet both machines cash on.
double cleFiche() { return DateSerial::toSerial(QDateTime(QDate(2026, 12, 12), QTime(9, 0))); }

class DeuxMachines : public CaisseFixture {
protected:
    void TearDown() override
    {
        SysInfo::setNomPosteForTest({});
        CaisseFixture::TearDown();
    }

    // ---- One machine's saves, each through its window's own road.
    void vente(qint64 client, int k)
    {
        Caisse w;
        w.Form_Load();
        w.show();
        w.Form_Activate();
        w.RecoitClient(muller(client));
        ligneCaisse(w, QString::number(k));
        w.Command2_Click();
        w.Unload();
    }
    void encaisseCours(int k)
    {
        glb().GlbCleFicheCours = cleFiche();
        FicheCours w;
        w.Form_Load();
        w.show();
        w.TextDejaEncaisse->setText(QString::number(NombreCourant(w.TextDejaEncaisse) + k, 'f', 2));
        dlg().expectMsgBox(vbYes, "encaisser");
        w.Command2_Click();
        if (!w.isUnloaded())
            w.Unload();
    }
    // A new season contract of two lines (k and 10 francs), k francs cashed at once.
    void contrat(const QString& machine, int k)
    {
        Globals& g = glb();
        g.GlbModeZaririon = 1;
        g.GlbTypeLoc = 1;
        g.GlbModeOuverture = 40;
        g.GlbOui = TexteNumero(3);
        g.GlbNon = TexteNumero(4);
        Zaririon w;
        w.Form_Load();
        w.show();
        w.Form_Activate();
        // The settings a save reads: nothing asked but the cash-in, which goes to the till.
        g.GlbSuiviLog = g.GlbClientRec = g.GlbControleCle = g.GlbHistoriqueEnc = g.GlbHistoriqueTotal = 0;
        g.GlbEncUnivers = g.GlbArticleVenduAuto = g.GlbEnrClientIdentite = g.GlbEnregistreClientCarte = 0;
        g.GlbQuestEnreClient = g.GlbOuvertureCaisse = g.GlbNbreCodeEnreg = 0;
        g.GlbOptionCaisse = 1;
        g.GlbEncaisLocAuto = 2;
        g.GlbTicketAuto = 1;
        g.GlbZaririonSaison = QStringLiteral("Location saison");
        g.GlbImprimanteCaisse = QStringLiteral("Velmora Ticket,drv,LPT1");
        w.Combo5->clear();
        w.ComboFraisCaisse->clear();
        w.Combo5->addItem(QStringLiteral("Cash"));
        w.ComboFraisCaisse->addItem(QStringLiteral("0"), 0.0);
        w.Combo5->setCurrentIndex(0);
        w.Text1->setText(QStringLiteral("Essai"));
        w.text2->setEditText(prenomEssai(machine, k));
        w.MaskedEditDateD->setText(QStringLiteral("12.12.2026"));
        w.MaskedEditDateF->setText(QStringLiteral("18.12.2026"));
        const auto ligne = [&](int row, const QString& article, double montant) {
            using namespace DetaiLocGrid;
            FlexGrid& grille = *w.Grid1;
            if (grille.Rows() <= row)
                grille.setRows(row + 1);
            for (const int col : {Rendu, Loc, Assurance, Baton, Vendu, DetaiLocGrid::Test})
                grille.setTextMatrix(row, col, g.GlbNon);
            grille.setTextMatrix(row, Article, article);
            grille.setTextMatrix(row, Du, QStringLiteral("12.12.2026"));
            grille.setTextMatrix(row, Au, QStringLiteral("18.12.2026"));
            grille.setNumberMatrix(row, NbreJours, 7, QStringLiteral("7"));
            grille.setNumberMatrix(row, NbreJoursAvant, 0, QStringLiteral("0"));
            grille.setNumberMatrix(row, Montant, montant, QString::number(montant, 'f', 2));
        };
        ligne(0, QStringLiteral("S%1").arg(k), k);
        ligne(1, QStringLiteral("B%1").arg(k), 10);
        w.Text14->setText(QString::number(k));
        dlg().expectMsgBox(vbOK, TexteNumero(551));
        int16_t fin = 0;
        w.EnregistreNouvelleFiche(fin);
        if (!w.isUnloaded())
            w.Unload();
    }
    // A new credit sheet at the till, its deposit paid.
    void ficheCredit(const QString& machine, int k)
    {
        glb().GlbClePret = 0;
        Caisse w;
        w.Form_Load();
        w.show();
        w.Form_Activate();
        ligneCaisse(w, QString::number(montantFiche(k), 'f', 2));
        w.Text1->setText(QStringLiteral("Essai"));
        w.Text2->setText(prenomEssai(machine, k));
        w.TextAcompte->setText(QString::number(k));
        dlg().expectMsgBox(vbNo, "Le client a-t-il payé");
        dlg().expectMsgBox(vbNo, "ticket de confirmation");
        w.Command4_Click();
        if (!w.isUnloaded())
            w.Unload();
    }
    // The sheet of attempt j loaded at the till and settled.
    void solde(const QString& machine, int j)
    {
        qint64 cle = 0;
        {
            Recordset rs(*db(DbKind::Credit), Query(QStringLiteral("Select Cle from PretClient where Nom = 'Essai' and Prenom = ?"),
                                                    {prenomEssai(machine, j)}));
            if (rs.eof()) {
                ADD_FAILURE() << "sheet " << j << " seen stored is gone";
                return;
            }
            cle = rs.fieldLong(PretClientF::Cle);
        }
        glb().GlbClePret = int32_t(cle);
        Caisse w;
        w.Form_Load();
        w.show();
        w.Form_Activate();
        glb().GlbClePret = 0;
        dlg().expectMsgBox(vbYes, "solder ce crédit");
        w.Command2_Click();
        if (!w.isUnloaded())
            w.Unload();
    }
    static void ligneCaisse(Caisse& w, const QString& montant)
    {
        w.Element->setText(QStringLiteral("1"));
        w.ListeRubrique->setEditText(QStringLiteral("Divers"));
        w.Montant->setText(montant);
        w.Rabais->clear();
        w.Rabais->setText(QStringLiteral("0"));
        int touche = Qt::Key_Insert;
        w.Encaisse_KeyDown(touche, 0);
    }

    // The day's cash result of till `caisse` (0: all), as the clerk asks for it: its total.
    double resultat(MENU1& menu, const QString& caisse)
    {
        dlg().expectInput(caisse, "Pour quelle caisse");
        dlg().expectInput("12.12.2026", "Pour quelle date");
        dlg().expectMsgBox(vbNo, "Voulez-vous imprimer");
        dlg().expectMsgBox(vbOK, "");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QLocale::setDefault(english);
        MnuResultat_Click(menu);
        QLocale::setDefault(QLocale::c());
        for (const QString& ligne : Clipboard::text().split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
            if (ligne.startsWith(QStringLiteral("Total\t")))
                return english.toDouble(ligne.section(u'\t', 2, 2));
        }
        ADD_FAILURE() << "no total in the result of till " << caisse.toStdString() << ":\n" << Clipboard::text().toStdString();
        return -1;
    }
};

// One machine of the test: its till number is the parent's word. It writes each attempt
// down before it and the result once the window took it without a word ("passe" when the
// sheet to settle was never seen stored); machine 2 archives the past season once, early.
// A run killed and started again goes on after its last attempt.
TEST_F(DeuxMachines, UneMachineVend)
{
    if (!AutrePoste::actif())
        GTEST_SKIP() << "a machine of the two-machine test";
    const QString numero = AutrePoste::demande();
    SysInfo::setNomPosteForTest(QStringLiteral("comptoir-") + numero);
    glb().GlbNumCaisse = numero.leftJustified(20, QLatin1Char(' '));
    glb().GlbTypeRayonGroupe = 9;
    const Journal avant = litJournal(root());
    int k = avant.essais.empty() ? 0 : *avant.essais.rbegin();
    bool archive = avant.archive;
    std::set<int> vus = avant.vus;
    QFile journal(fichierJournal(root()));
    ASSERT_TRUE(journal.open(QIODevice::Append));
    const auto note = [&](const QString& ligne) {
        journal.write((ligne + u'\n').toUtf8());
        journal.flush();  // in the system's hands: a killed process keeps it
    };
    qint64 client = 0;
    {
        Recordset rs(*db(), Query(QStringLiteral("Select Cle from Client where Nom = 'Muller'")));
        ASSERT_FALSE(rs.eof());
        client = rs.fieldLong(ClientF::Cle);
    }
    while (!QFile::exists(fichierFin(root()))) {
        if (numero == QLatin1String("2") && !archive && k >= kEssaiArchivage) {
            note(QStringLiteral("archivage"));
            const Archivage::ResultatSaison r = Archivage::archiveSaison(
                *db(), SeasonArchives::fichier(kDossierArchives, kSaison), kSaison, false, [](qint64) { return false; });
            archive = r.erreur.isEmpty() && dlg().unexpected().isEmpty();
            // Refused while the run killed before still holds the season: tried again later.
            note(archive ? QStringLiteral("archivé %1").arg(r.contrats)
                         : QStringLiteral("archivage %1: %2 %3")
                               .arg(r.autrePoste ? "ailleurs" : "refusé", r.erreur, dlg().unexpected().join(u'|')));
            dlg().clear();
        }
        ++k;
        note(QStringLiteral("essai %1").arg(k));
        switch (sorte(k)) {
        case Sorte::Contrat: contrat(numero, k); break;
        case Sorte::Vente: vente(client, k); break;
        case Sorte::Cours: encaisseCours(k); break;
        case Sorte::Fiche: ficheCredit(numero, k); break;
        case Sorte::Solde:
            if (!vus.count(k - 2)) {
                note(QStringLiteral("passe %1").arg(k));
                continue;
            }
            solde(numero, k - 2);
            break;
        }
        if (dlg().unexpected().isEmpty() && dlg().remaining().isEmpty()) {
            note(QStringLiteral("vendu %1").arg(k));
            vus.insert(k);
        } else {
            note(QStringLiteral("refus %1: %2").arg(k).arg(dlg().unexpected().join(QStringLiteral(" | "))));
        }
        dlg().clear();
    }
}

TEST_F(DeuxMachines, TwoMachinesWorkWhileKilledAndEverySaveSeenStoredIsStoredOnceAndEachTillsResultIsItsOwn)
{
    SKIP_UNLESS_SERVER("machines share a shop only on a database server");
    const int secondes = qEnvironmentVariableIntValue("VELMORA_DEUX_MACHINES_SECONDES") > 0
                             ? qEnvironmentVariableIntValue("VELMORA_DEUX_MACHINES_SECONDES")
                             : 120;
    // The client and the course sheet as the till and the sheet's window store them: what
    // every later save of theirs compares with.
    {
        const qint64 cle = seedRow(ClientF::Table, {{ClientF::Nom, "Muller"}, {ClientF::Prenom, "Eva"}, {ClientF::CAClient, 120.0}});
        Caisse& w = open();
        w.RecoitClient(muller(cle));
        w.EnregistreModifieClient();
        w.Unload();
    }
    seedRow(NiveauF::Table, {{NiveauF::Niveau, "Debutant"}}, DbKind::Article);
    seedRow(TypeCoursF::Table, {{TypeCoursF::TypeCours, "Collectif"}}, DbKind::Article);
    const double premierJour = DateSerial::toSerial(QDate(2026, 12, 12));
    seedRow(FichesCoursF::Table, {{FichesCoursF::DateFiche, cleFiche()}, {FichesCoursF::Nom, "Bernet"},
                                  {FichesCoursF::Prenom, "Lia"}, {FichesCoursF::TypeCours, "Collectif"},
                                  {FichesCoursF::Niveau, "Debutant"}, {FichesCoursF::TypeCoursPrive, false},
                                  {FichesCoursF::HeureD, 4}, {FichesCoursF::HeureF, 12},
                                  {FichesCoursF::DateDebut, premierJour}, {FichesCoursF::DateFin, premierJour + 4},
                                  {FichesCoursF::Prix, 1e9}, {FichesCoursF::DejaEncaisse, 0}});
    {
        glb().GlbCleFicheCours = cleFiche();
        FicheCours w;
        w.Form_Load();
        w.Command2_Click();
        ASSERT_TRUE(w.isUnloaded());
    }
    // The past season: contracts 1…2000, all returned, one line each.
    ASSERT_TRUE(db()->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                          "INSERT INTO Zaririon (Cle, Nom, Prenom, DateD, DateF, NbreArtL, NbreArtR, "
                                          "AEncaisse, PasArchiver, RezudazFlag, Etatloc) "
                                          "SELECT i, 'Saison', 'Anna', ?, ?, 1, 1, 0, 0, 0, 0 FROM n")
                               .arg(kContratsSaison),
                           {DateSerial::dayNumber(QDate(2021, 7, 1)), DateSerial::dayNumber(QDate(2021, 7, 7))}))
        << db()->lastError().toStdString();
    ASSERT_TRUE(db()->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                          "INSERT INTO DetaiLoc (CleDetailLoc, Cle, CleLoc, Article, Montant, NbreJours, Test, "
                                          "Rendu, Loc) SELECT i, i * 10, i, 'A', 10, 2, 0, -1, -1 FROM n")
                               .arg(kContratsSaison)))
        << db()->lastError().toStdString();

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
    // Machine 2's first archiving is killed a moment after it starts, mostly before its end.
    {
        QFile journal(fichierJournal(racines[1].path()));
        while (t.elapsed() < secondes * 1000LL
               && !(journal.open(QIODevice::ReadOnly) && journal.readAll().contains("\narchivage\n"))) {
            journal.close();
            QThread::msleep(5);
        }
        QThread::msleep(std::uniform_int_distribution<int>(0, 300)(hasard));
        machines[1]->arrete();
        ++arrets;
        demarre(1);
    }
    while (t.elapsed() < secondes * 1000LL) {
        QThread::msleep(std::uniform_int_distribution<int>(300, 3000)(hasard));
        const int i = int(hasard() % 2);
        machines[i]->arrete();
        ++arrets;
        demarre(i);
    }
    // The run ends once each machine saw every kind of save stored, and the season archived
    // (at once after a full run; a short one may need a moment more).
    for (int attente = 0; attente < 6000 && !(litJournal(racines[0].path()).complet(false)
                                              && litJournal(racines[1].path()).complet(true));
         ++attente)
        QThread::msleep(10);
    for (int i = 0; i < 2; ++i) {
        QFile fin(fichierFin(racines[i].path()));
        ASSERT_TRUE(fin.open(QIODevice::WriteOnly));
    }
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(machines[i]->attendFin()) << machines[i]->sortie().toStdString();

    // Each till's journal: its entries in cents, by till number.
    std::map<int, std::multiset<qint64>> stockees;
    {
        Recordset rs(*db(), Query(QStringLiteral("Select NumCaisse, PrixtotalPce from Caisse")));
        ASSERT_TRUE(rs.isOpen());
        for (; !rs.eof(); rs.moveNext())
            stockees[rs.fieldText(CaisseF::NumCaisse).trimmed().toInt()].insert(qRound64(rs.fieldDouble(CaisseF::PrixtotalPce) * 100));
    }
    EXPECT_EQ(stockees.size(), 2U) << "only the two machines' tills";
    // The contracts and credit sheets the machines made, by their first names.
    struct Contrat {
        qint64 cle;
        double encaisse;
        std::multiset<double> lignes;
    };
    std::multimap<QString, Contrat> contrats;
    std::multiset<qint64> clesContrats;
    {
        Recordset rs(*db(), Query(QStringLiteral("Select Cle, Nom, Prenom, Encaissement from Zaririon")));
        ASSERT_TRUE(rs.isOpen());
        for (; !rs.eof(); rs.moveNext()) {
            clesContrats.insert(rs.field(0).toLongLong());
            EXPECT_TRUE(rs.field(1).toString() == QLatin1String("Essai")
                        || (rs.field(1).toString() == QLatin1String("Saison") && rs.field(0).toInt() <= kContratsSaison))
                << "contract " << rs.field(0).toLongLong() << " no machine made";
            if (rs.field(1).toString() == QLatin1String("Essai"))
                contrats.insert({rs.field(2).toString(), Contrat{rs.field(0).toLongLong(), rs.field(3).toDouble(), {}}});
        }
        for (auto& [prenom, c] : contrats) {
            Recordset l(*db(), Query(QStringLiteral("Select Montant from DetaiLoc where CleLoc = ?"), {c.cle}));
            for (; !l.eof(); l.moveNext())
                c.lignes.insert(l.field(0).toDouble());
        }
    }
    struct Fiche {
        qint64 cle;
        double total, acompte;
        int actif;
        int lignes = 0;
    };
    std::multimap<QString, Fiche> fiches;
    {
        auto credit = db(DbKind::Credit);
        Recordset rs(*credit, Query(QStringLiteral("Select Cle, Nom, Prenom, TotalFrs, TotalAcompte, Actif from PretClient")));
        ASSERT_TRUE(rs.isOpen());
        for (; !rs.eof(); rs.moveNext()) {
            EXPECT_EQ(rs.field(1).toString(), "Essai") << "a sheet no machine made";
            fiches.insert({rs.field(2).toString(), Fiche{rs.field(0).toLongLong(), rs.field(3).toDouble(),
                                                         rs.field(4).toDouble(), rs.field(5).toInt()}});
        }
        for (auto& [prenom, f] : fiches) {
            Recordset l(*credit, Query(QStringLiteral("Select Count(*) from DetailPretClient where CleClient = ?"), {f.cle}));
            f.lignes = l.eof() ? -1 : l.field(0).toInt();
        }
    }

    double totalVentes = 0, totalCours = 0;
    int vus = 0;
    bool archive = false;
    int archivages = 0;  // runs of the archiving started, one more for each killed
    std::set<QString> prenomsEssayes;
    for (int i = 0; i < 2; ++i) {
        const QString machine = QString::number(i + 1);
        SCOPED_TRACE(("machine " + machine).toStdString());
        const Journal journal = litJournal(racines[i].path());
        const std::set<int>& essais = journal.essais;
        const std::set<int>& vu = journal.vus;
        for (const QString& refus : journal.refus)
            ADD_FAILURE() << refus.toStdString();
        EXPECT_TRUE(journal.complet(i == 1)) << "every kind of save seen stored";
        archive = archive || journal.archive;
        archivages += journal.archivages;
        // The till: each entry once, each of an attempt of this machine, each one seen stored there.
        std::map<int, int> entrees;
        qint64 centimes = 0;
        for (const qint64 c : stockees[i + 1]) {
            const int k = essaiDeLEntree(c);
            ++entrees[k];
            centimes += c;
            EXPECT_TRUE(essais.count(k)) << "entry " << c << " of no attempt";
            EXPECT_EQ(sorte(k) == Sorte::Solde, c % 100 == 50) << "entry " << c;
            if (sorte(k) == Sorte::Vente)
                totalVentes += c / 100.0;
            else if (sorte(k) == Sorte::Cours)
                totalCours += c / 100.0;
        }
        for (const auto& [k, n] : entrees)
            EXPECT_EQ(n, 1) << "attempt " << k << " in the till " << n << " times";
        for (const int k : vu)
            EXPECT_EQ(entrees.count(k), 1U) << "attempt " << k << " seen stored, not in the till";
        // Contracts and credit sheets: each seen stored is there once, whole.
        for (const int k : essais) {
            const QString prenom = prenomEssai(machine, k);
            if (sorte(k) == Sorte::Contrat) {
                prenomsEssayes.insert(prenom);
                const auto [de, a] = contrats.equal_range(prenom);
                EXPECT_LE(std::distance(de, a), 1) << "contract " << k;
                if (vu.count(k)) {
                    EXPECT_EQ(std::distance(de, a), 1) << "contract " << k << " seen stored";
                }
                for (auto it = de; it != a; ++it) {
                    EXPECT_DOUBLE_EQ(it->second.encaisse, k) << "contract " << k;
                    EXPECT_EQ(it->second.lignes, (std::multiset<double>{double(k), 10.0})) << "contract " << k;
                }
            } else if (sorte(k) == Sorte::Fiche) {
                prenomsEssayes.insert(prenom);
                const auto [de, a] = fiches.equal_range(prenom);
                EXPECT_LE(std::distance(de, a), 1) << "sheet " << k;
                if (vu.count(k)) {
                    EXPECT_EQ(std::distance(de, a), 1) << "sheet " << k << " seen stored";
                }
                for (auto it = de; it != a; ++it) {
                    EXPECT_DOUBLE_EQ(it->second.total, montantFiche(k)) << "sheet " << k;
                    EXPECT_DOUBLE_EQ(it->second.acompte, k) << "sheet " << k;
                    EXPECT_EQ(it->second.lignes, 2) << "sheet " << k << ": its line and its deposit";
                    // Settled exactly when its balance is in the till.
                    EXPECT_EQ(it->second.actif, entrees.count(k + 2) ? 0 : -1) << "sheet " << k;
                }
            }
        }
        vus += int(vu.size());
        // The day's cash result of this till: its own entries, every one.
        MENU1 menu;
        EXPECT_EQ(qRound64(resultat(menu, machine) * 100), centimes);
    }
    for (const auto& [prenom, c] : contrats)
        EXPECT_TRUE(prenomsEssayes.count(prenom)) << "contract " << prenom.toStdString() << " no machine made";
    for (const auto& [prenom, f] : fiches)
        EXPECT_TRUE(prenomsEssayes.count(prenom)) << "sheet " << prenom.toStdString() << " no machine made";
    {
        MENU1 menu;
        qint64 tous = 0;
        for (const auto& [caisse, entrees] : stockees)
            for (const qint64 c : entrees)
                tous += c;
        EXPECT_EQ(qRound64(resultat(menu, "0") * 100), tous) << "all tills";
    }

    // The season: every contract in exactly one place, all of them archived once the
    // archiving said so, and no contract number given twice in the shop (an archived
    // contract keeps its live number, shifted).
    const QString saison = SeasonArchives::fichier(kDossierArchives, kSaison);
    std::multiset<qint64> archives;
    int lignesArchivees = 0;
    if (Database::stored(local(saison))) {
        auto a = Database::open(saison);
        ASSERT_TRUE(a);
        Recordset rs(*a, Query(QStringLiteral("Select Cle from Zaririon")));
        for (; !rs.eof(); rs.moveNext())
            archives.insert(rs.field(0).toLongLong() - Archivage::kDecalageCle);
        Recordset l(*a, Query(QStringLiteral("Select Count(*) from DetaiLoc")));
        lignesArchivees = l.eof() ? -1 : l.field(0).toInt();
    }
    EXPECT_TRUE(archive) << "the season never archived";
    for (int cle = 1; cle <= kContratsSaison; ++cle) {
        EXPECT_EQ(clesContrats.count(cle) + archives.count(cle), 1U) << "season contract " << cle;
        if (archive) {
            EXPECT_EQ(archives.count(cle), 1U) << "season contract " << cle;
        }
    }
    EXPECT_EQ(lignesArchivees, int(archives.size()));
    std::set<qint64> toutes;
    for (const qint64 cle : clesContrats)
        EXPECT_TRUE(toutes.insert(cle).second) << "contract number " << cle << " given twice";
    for (const qint64 cle : archives)
        EXPECT_TRUE(toutes.insert(cle).second) << "contract number " << cle << " given twice";

    // The client's turnover: the 120 it had and every sale stored, whichever till made it;
    // the sheet: every cash-in stored.
    Recordset rs(*db(), Query(QStringLiteral("Select CAClient from Client where Nom = 'Muller'")));
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.fieldDouble(ClientF::CAClient), 120 + totalVentes);
    Recordset fiche(*db(), Query(QStringLiteral("Select DejaEncaisse from FichesCours")));
    ASSERT_FALSE(fiche.eof());
    EXPECT_DOUBLE_EQ(fiche.fieldDouble(FichesCoursF::DejaEncaisse), totalCours);
    EXPECT_GT(totalCours, 0);
    std::cout << "two machines for " << secondes << " s: " << arrets << " kills, " << vus << " saves seen stored, "
              << contrats.size() << " contracts, " << fiches.size() << " credit sheets, season "
              << (archive ? "archived" : "not archived") << " (" << archivages << " runs)\n";
}

}  // namespace
