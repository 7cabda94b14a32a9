// Files that survive a full disk and damage. On a real small file system (a memory file
// system the test mounts when it may) filled to 0, 4, 8 … 1024 KB left, every file the
// shop writes is tried: a settings save, the wrong-password counter, a small and a large
// export, a contract save and a season archiving. Each completes whole, or leaves its file
// as it was and says why; the settings read back afterwards. A database found damaged is
// named with its path, and nothing is saved or copied into it as if done.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "ContractFixture.h"
#include "MoteurEssai.h"
#include "admin/Archivage.h"
#include "admin/Maintenance.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/SeasonArchives.h"
#include "data/tables/ContractTables.h"
#include "platform/IniFile.h"
#include "platform/IniFileSave.h"
#include "platform/LegacyText.h"
#include "platform/MaskedEdit.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/MotDePasse.h"
#include "core/Settings.h"
#include "core/Textes.h"
#include "core/RaisonFichier.h"
#include "core/WholeFile.h"

namespace {

using namespace DetaiLocGrid;

QByteArray lit(const QString& local)
{
    QFile f(local);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void copieArbre(const QString& de, const QString& vers)
{
    QDirIterator it(de, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = vers + src.mid(de.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(dst);
        else
            ASSERT_TRUE(QFile::copy(src, dst)) << dst.toStdString();
    }
}

int compte(Database& d, const QString& sql, const QVariantList& v = {})
{
    Recordset rs(d, Query(sql, v));
    EXPECT_TRUE(rs.isOpen()) << rs.lastError().toStdString();
    return rs.isOpen() ? rs.field(0).toInt() : -1;
}

class DisquePleinTest : public ContractFixture {
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        SKIP_UNLESS_FILES("the files on a disk too small for them");
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a small file system takes the rights of root";
        m_point = std::make_unique<QTemporaryDir>();
        const QByteArray point = QFile::encodeName(m_point->path());
        if (::mount("tmpfs", point.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16m,mode=0700") != 0)
            GTEST_SKIP() << "no memory file system can be mounted here: " << std::strerror(errno);
        m_monte = true;
        // The shop's data root moves onto the small disk.
        Database::closeAll();
        copieArbre(root(), m_point->path());
        WinPath::setRoot(m_point->path());
        resetGlobals();
        FermeFichierLangue();
        Settings::readAll(false);
        setMarks();
        glb().GlbNumTypePaiement = 0;
    }

    void TearDown() override
    {
        if (m_win && !m_win->isUnloaded())
            m_win->Unload();
        m_win.reset();
        Database::closeAll();
        if (m_monte)
            ::umount2(QFile::encodeName(m_point->path()).constData(), MNT_DETACH);
        m_point.reset();
        ContractFixture::TearDown();
    }

    // Leaves exactly `ko` KB free on the small disk (a file of filling takes the rest).
    void laisse(qint64 ko)
    {
        const QString remplissage = m_point->path() + "/remplissage";
        QFile::remove(remplissage);
        struct statvfs s{};
        ASSERT_EQ(::statvfs(QFile::encodeName(m_point->path()).constData(), &s), 0);
        const qint64 libre = qint64(s.f_bavail) * qint64(s.f_frsize);
        const qint64 taille = libre - ko * 1024;
        ASSERT_GE(taille, 0) << "the disk holds less than " << ko << " KB";
        if (taille == 0)
            return;
        const int fd = ::open(QFile::encodeName(remplissage).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::posix_fallocate(fd, 0, taille), 0);
        ::close(fd);
    }

    // The files beside a written one that a write left behind.
    QStringList restes(const QString& local) const
    {
        const QFileInfo fi(local);
        return QDir(fi.path()).entryList({"." + fi.fileName() + ".*"}, QDir::Files | QDir::Hidden);
    }

    std::unique_ptr<QTemporaryDir> m_point;
    bool m_monte = false;
};

TEST_F(DisquePleinTest, EachSaveIsWholeOrLeavesItsFileAndSaysWhy)
{
    Globals& g = glb();
    const QString ini = WinPath::toLocal(g.GlbCheminIni);
    const QString base = g.GlbBase;
    const QString petit = QStringLiteral("c:\\userdat\\magasin\\zaririon\\Credit.txt");
    const QString grand = QStringLiteral("c:\\userdat\\magasin\\zaririon\\LocVente.txt");
    ASSERT_TRUE(EcritFichierEntier(petit, QStringList{"ancien;1"}));
    ASSERT_TRUE(EcritFichierEntier(grand, QStringList{"ancien;2"}));
    // A large export: about 400 KB.
    QStringList grandes;
    for (int i = 0; i < 8000; ++i)
        grandes << QStringLiteral("%1;Muster;Hans;Rue du Rhône %1;1950 Sion;027 322 00 00;").arg(i, 6, 10, QLatin1Char('0'));

    // The seasons to archive: one contract of season 2021 at each level, all returned.
    g.GlbBaseArchive = QStringLiteral("c:\\Velmora\\Zaririon\\Archive\\2026.mdb");
    const QString saison = SeasonArchives::fichier(SeasonArchives::dossier(g.GlbBaseArchive), 2021);
    QDir().mkpath(QFileInfo(WinPath::toLocal(saison)).path());
    auto live = db();
    ASSERT_TRUE(live->exec("INSERT INTO Article (NumArticle, MontantTest, Montantrap, JoursLoc) VALUES ('A', 0, 0, 0)"));

    const QString plein = TexteNumero(3620);
    int archives = 0, contrats = 0, echecs = 0;
    for (int ko = 0; ko <= 1024; ko += 4) {
        const std::string cas = std::to_string(ko) + " KB left";
        const int cle = 1000 + ko;
        QFile::remove(m_point->path() + "/remplissage");
        ASSERT_TRUE(live->exec("INSERT INTO Zaririon (Cle, Nom, DateD, NbreArtL, NbreArtR, AEncaisse, PasArchiver, "
                               "RezudazFlag, Etatloc) VALUES (?, 'Client', ?, 1, 1, 0, 0, 0, 0)",
                               {cle, DateSerial::dayNumber(QDate(2021, 12, 24))}));
        ASSERT_TRUE(live->exec("INSERT INTO DetaiLoc (CleLoc, Article, Montant, NbreJours, Test) "
                               "VALUES (?, 'A', 10, 2, 0)",
                               {cle}));
        const int avantZaririon = compte(*live, "SELECT count(*) FROM Zaririon");
        laisse(ko);

        // The settings: whole with the new value, or as they were with the reason.
        {
            const QByteArray avant = lit(ini);
            FileWrite::Failure pourquoi;
            const QString valeur = QStringLiteral("Magasin %1 ").arg(ko) + QString(300, u'x');
            if (IniFile::writeProfileStrings(g.GlbCheminIni, {{"CONFIGURATION", "MsgCaisse", valeur}}, &pourquoi)) {
                EXPECT_EQ(IniFile::readProfileString(g.GlbCheminIni, "CONFIGURATION", "MsgCaisse"), valeur.left(254)) << cas;
            } else {
                ++echecs;
                EXPECT_EQ(lit(ini), avant) << cas;
                EXPECT_EQ(pourquoi.fault, FileWrite::Fault::DiskFull) << cas;
                EXPECT_EQ(pourquoi.path, QDir::toNativeSeparators(ini)) << cas;
            }
            EXPECT_EQ(IniFile::examine(ini), IniFile::Health::Sound) << cas;
            EXPECT_TRUE(restes(ini).isEmpty()) << cas;
        }
        // The wrong-password counter, kept in the same file.
        {
            const QByteArray avant = lit(ini);
            const int n = MotDePasse::echecs() + 1;
            FileWrite::Failure pourquoi;
            int atteint = 0;
            if (MotDePasse::ajouteEchec(&atteint, &pourquoi)) {
                EXPECT_EQ(atteint, n) << cas;
                EXPECT_EQ(MotDePasse::echecs(), n) << cas;
            } else {
                EXPECT_EQ(lit(ini), avant) << cas;
                EXPECT_TRUE(RaisonFichier(pourquoi) == plein) << cas;
            }
        }
        // A small and a large export over older ones.
        for (const auto& [fichier, lignes] : {std::pair{petit, QStringList{"Muster;Hans;12.50", "Meier;Anna;7.00"}},
                                              std::pair{grand, grandes}}) {
            const QString local = WinPath::toLocal(fichier);
            const QByteArray avant = lit(local);
            FileWrite::Failure pourquoi;
            if (EcritFichierEntier(fichier, lignes, &pourquoi)) {
                QByteArray attendu;
                for (const QString& l : lignes)
                    attendu += LegacyText::encodeCp1252(l) + "\r\n";
                EXPECT_EQ(lit(local), attendu) << cas;
            } else {
                EXPECT_EQ(lit(local), avant) << cas;
                const QString message = TexteFichierNonEcrit(fichier, pourquoi);
                EXPECT_TRUE(message.contains(QDir::toNativeSeparators(local)) && message.contains(plein))
                    << cas << ": " << message.toStdString();
            }
            EXPECT_TRUE(restes(local).isEmpty()) << cas;
        }
        // A contract save from its window.
        {
            Zaririon& w = openNew(0);
            g.GlbClientRec = 0;
            g.GlbControleCle = 0;
            g.GlbOptionCaisse = 0;
            g.GlbHistoriqueEnc = 0;
            g.GlbHistoriqueTotal = 0;
            g.GlbSuiviLog = 0;
            g.GlbQuestEnreClient = 0;
            w.Text1->setText(QStringLiteral("Muster"));
            w.MaskedEditDateD->setText(QStringLiteral("12.12.2026"));
            w.MaskedEditDateF->setText(QStringLiteral("18.12.2026"));
            fillLine(0, QStringLiteral("S%1").arg(ko), QStringLiteral("40.00"));
            setCell(0, Du, QStringLiteral("12.12.2026"));
            setCell(0, Au, QStringLiteral("18.12.2026"));
            setCell(0, NbreJours, QStringLiteral("7"));
            dlg().clear();
            int16_t fin = 0;
            w.EnregistreNouvelleFiche(fin);
            const QStringList dits = dlg().msgBoxTexts();
            if (w.isUnloaded()) {
                ++contrats;
                EXPECT_TRUE(dits.isEmpty()) << cas << ": " << dits.join(" | ").toStdString();
                EXPECT_EQ(compte(*live, "SELECT count(*) FROM Zaririon"), avantZaririon + 1) << cas;
            } else {
                ASSERT_FALSE(dits.isEmpty()) << cas;
                EXPECT_TRUE(dits.last().contains(plein, Qt::CaseInsensitive)) << cas << ": " << dits.last().toStdString();
                EXPECT_EQ(compte(*live, "SELECT count(*) FROM Zaririon"), avantZaririon) << cas;
                m_win->Unload();
            }
            dlg().clear();
        }
        // The season archiving of the contract seeded at this level.
        {
            const auto r = Archivage::archiveSaison(*live, saison, 2021, false);
            const int reste = compte(*live, "SELECT count(*) FROM Zaririon WHERE Cle = ?", {cle});
            if (r.erreur.isEmpty()) {
                ++archives;
                EXPECT_EQ(reste, 0) << cas;
                auto archive = Database::open(saison);
                ASSERT_TRUE(archive) << cas;
                EXPECT_EQ(compte(*archive, "SELECT count(*) FROM Zaririon WHERE Cle = ?", {cle + Archivage::kDecalageCle}),
                          1)
                    << cas;
            } else {
                EXPECT_EQ(reste, 1) << cas;
                // The making of a season file says the engine's own words.
                EXPECT_TRUE(r.erreur.contains(plein, Qt::CaseInsensitive) || r.erreur.contains("disk is full"))
                    << cas << ": " << r.erreur.toStdString();
            }
        }
        ASSERT_FALSE(HasFatalFailure()) << cas;
    }
    EXPECT_GT(echecs, 0) << "the disk was never full";
    EXPECT_GT(contrats, 0);
    EXPECT_GT(archives, 0);

    // The disk freed, the shop starts with its settings and its files are sound.
    QFile::remove(m_point->path() + "/remplissage");
    EXPECT_EQ(live->integrity(), "ok");
    Database::closeAll();
    resetGlobals();
    FermeFichierLangue();
    EXPECT_TRUE(Settings::startFileProblems().isEmpty()) << Settings::startFileProblems().join(" | ").toStdString();
    Settings::readAll(false);
    EXPECT_EQ(glb().GlbBase, base);
    EXPECT_TRUE(glb().GlbMsgCaisse.startsWith("Magasin"));
}

// A printout kept for the clerk as a PDF file: whole and named, or no file at all and the
// clerk told which file and why; never a document cut by the full disk.
TEST_F(DisquePleinTest, APrintoutIsKeptWholeOrNotAtAll)
{
    Printer::setInstalledPrintersForTest({});
    usePrinterDevices();
    const QDir dossier(m_point->path() + "/printouts");
    const QString plein = TexteNumero(3620);
    int gardes = 0, refuses = 0;
    // A document of about 27 KB: cut at every level below that, whole above; the first
    // level leaves no room at all, and the documents after it are whole again.
    for (int ko = 0; ko <= 48; ko += 4) {
        const std::string cas = std::to_string(ko) + " KB left";
        QFile::remove(m_point->path() + "/remplissage");
        for (const QString& f : dossier.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dossier.filePath(f));
        laisse(ko);
        dlg().clear();
        ChoisitImprimante(QStringLiteral("Nowhere 3000,DRV,LPT1:"));
        Printer& p = printer();
        for (int page = 0; page < 6; ++page) {
            if (page > 0)
                p.NewPage();
            for (int l = 0; l < 40; ++l) {
                p.setFontBold(l % 2 == 0);
                p.Print(QStringLiteral("Contrat %1, ligne %2 : Ski Atomic Redster %3 cm, 7 jours, 84.00").arg(ko).arg(l).arg(150 + l));
            }
        }
        p.EndDoc();
        const QStringList dits = dlg().msgBoxTexts();
        ASSERT_EQ(dits.size(), 1) << cas << ": " << dits.join(" | ").toStdString();
        const QStringList pdf = dossier.entryList({"*.pdf"}, QDir::Files);
        EXPECT_TRUE(dossier.entryList({"*.part", ".*"}, QDir::Files | QDir::Hidden).isEmpty()) << cas;
        if (dits[0].contains(QStringLiteral("Le document est enregistré"))) {
            ++gardes;
            ASSERT_EQ(pdf.size(), 1) << cas;
            EXPECT_TRUE(dits[0].contains(QDir::toNativeSeparators(dossier.filePath(pdf[0])))) << cas;
            EXPECT_TRUE(lit(dossier.filePath(pdf[0])).trimmed().endsWith("%%EOF")) << cas;
        } else {
            ++refuses;
            EXPECT_TRUE(pdf.isEmpty()) << cas;
            EXPECT_TRUE(dits[0].contains(plein) && dits[0].contains(QDir::toNativeSeparators(dossier.path())))
                << cas << ": " << dits[0].toStdString();
        }
        dlg().clear();
    }
    EXPECT_GT(gardes, 0);
    EXPECT_GT(refuses, 0) << "the disk was never full";
}

// A main database whose pages are damaged: the save that meets the damage is refused with
// the file named as damaged, every later save into it too, and neither the copy nor the
// compaction carries the damage on or says it is done.
using BaseEndommageeTest = ContractFixture;

TEST_F(BaseEndommageeTest, ADamagedDatabaseIsNamedAndTakesNoSave)
{
    SKIP_UNLESS_FILES("a damaged page of a database file");
    Globals& g = glb();
    auto live = db();
    for (int i = 0; i < 400; ++i)
        seedContract({{ZaririonF::Nom, QStringLiteral("Client %1").arg(i)}, {ZaririonF::Prenom, "Hans"}});
    // An index of the contracts the save must write into, its pages overwritten.
    Recordset racine(*live, Query("SELECT rootpage, name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Zaririon' "
                                  "AND sql IS NOT NULL"));
    ASSERT_FALSE(racine.eof());
    const int page = racine.field(0).toInt();
    const int taille = compte(*live, "PRAGMA page_size");
    const QString chemin = live->path();
    racine.close();
    live.reset();
    Database::closeAll();
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(qint64(page - 1) * taille));
        f.write(QByteArray(taille, '\x5a'));
    }

    Zaririon& w = openNew(0);
    g.GlbClientRec = 0;
    g.GlbControleCle = 0;
    g.GlbOptionCaisse = 0;
    w.Text1->setText(QStringLiteral("Muster"));
    w.MaskedEditDateD->setText(QStringLiteral("12.12.2026"));
    w.MaskedEditDateF->setText(QStringLiteral("18.12.2026"));
    fillLine(0, QStringLiteral("S1"), QStringLiteral("40.00"));
    const QString endommagee = TexteNumero(120).arg(QDir::toNativeSeparators(chemin));
    dlg().expectMsgBox(vbOK, endommagee);
    int16_t fin = 0;
    w.EnregistreNouvelleFiche(fin);
    EXPECT_FALSE(w.isUnloaded());

    // Any later save into the file is refused as well, though it would touch no damaged page.
    live = db();
    {
        Transaction t(*live);
        EXPECT_FALSE(t.isActive());
        EXPECT_EQ(live->reason().code, DataCode::Damaged);
        EXPECT_EQ(RaisonBase(live->reason()), endommagee);
    }
    // Neither copied nor compacted, each saying why.
    QString erreur;
    const QString copie = QStringLiteral("c:\\userdat\\magasin\\copie\\zariri.mdb");
    QDir().mkpath(QFileInfo(WinPath::toLocal(copie)).path());
    EXPECT_FALSE(Maintenance::copieBase(g.GlbBase, copie, &erreur));
    EXPECT_EQ(erreur, endommagee);
    EXPECT_FALSE(QFileInfo::exists(WinPath::toLocal(copie)));
    EXPECT_FALSE(Maintenance::compacteBase(g.GlbBase, &erreur));
    EXPECT_EQ(erreur, endommagee);
}

}  // namespace
