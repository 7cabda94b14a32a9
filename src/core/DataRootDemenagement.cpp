// `velmora --move-to-server`: a shop whose databases are files under its data root puts them
// on its database server (Demenagement.h does the copy and its check), then its settings
// name the server.
#include "core/DataRoot.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSysInfo>

#include "core/FCT.h"
#include "core/Globals.h"
#include "core/ReglagesMagasin.h"
#include "core/Settings.h"
#include "core/Textes.h"
#include "data/DamagedFiles.h"
#include "data/Database.h"
#include "data/Demenagement.h"
#include "data/MagasinServeur.h"
#include "data/SeasonArchives.h"
#include "platform/IniFile.h"
#include "platform/WinPath.h"

namespace DataRoot {

namespace {

QString natif(const QString& chemin) { return QDir::toNativeSeparators(chemin); }

// The settings file and key that say where the shop's databases are.
const QString kSection = QStringLiteral("BASEDONNEE");
const QString kCle = QStringLiteral("Serveur");

// What the copy found wrong, in the program's language.
QString ecartDit(const Demenagement::Ecart& e)
{
    using S = Demenagement::Ecart::Sorte;
    switch (e.sorte) {
    case S::Lignes: return TexteNumero(3760).arg(e.base, e.table, e.ici, e.serveur);
    case S::Somme: return TexteNumero(3761).arg(e.base, e.table, e.champ, e.ici, e.serveur);
    case S::Compteur: return TexteNumero(3762).arg(e.base, e.table, e.champ, e.ici, e.serveur);
    case S::Valeur: return TexteNumero(3767).arg(e.base, e.table, e.ici, e.champ);
    case S::Champ: return TexteNumero(3768).arg(e.base, e.table, e.champ);
    case S::Aucun: break;
    }
    return {};
}

}  // namespace

int demenageEnLigneDeCommande(const QString& root, const QString& server, const std::function<void(const QString&)>& sortie,
                              QString* erreurs)
{
    const int16_t decalage = decalageDesReglages(root);
    glb().GlbDecalageLangue = decalage;
    const auto refuse = [&](const QString& texte) {
        *erreurs += QStringLiteral("velmora: ") + texte + u'\n';
        resetGlobals();
        return 1;
    };
    if (!isLaidOut(root))
        return refuse(TexteNumero(3543).arg(natif(root)));
    WinPath::setRoot(root);
    if (const QStringList refus = reglagesRefuses(true); !refus.isEmpty())
        return refuse(refus.join(QStringLiteral("\nvelmora: ")));
    resetGlobals();
    Settings::readWorkstation();
    const QString prog = glb().GlbEmplacementProgramme;
    const QString live = prog + QStringLiteral("\\Zariri.INI");
    const QString test = prog + QStringLiteral("\\TEST.INI");
    // The live settings say where the shop works: a shop already on a server stays there.
    const QString deja = IniFile::readProfileString(live, kSection, kCle).trimmed();
    resetGlobals();
    glb().GlbDecalageLangue = decalage;
    if (!deja.isEmpty())
        return refuse(TexteNumero(3755).arg(natif(root), deja));

    // The server first: one that does not answer, or a connection string with a password,
    // stops the run before any file is read.
    Database::setServer(server);
    const DataError injoignable = Database::reachServer();
    Database::setServer(QString());
    if (!injoignable.isNull())
        return refuse(RaisonBase(injoignable));

    // Every database the live and the test settings name, and every season of their
    // archive folders, each file once.
    QList<Demenagement::Base> bases;
    QSet<QString> vus;
    DataError horsRacine;
    const auto ajoute = [&](const QString& chemin, DbKind kind) {
        const QString local = WinPath::toLocal(chemin);
        if (local.isEmpty()) {
            horsRacine = DataError(DataCode::OutsideRoot, QStringLiteral("%1 lies outside the data root").arg(chemin), chemin);
            return;
        }
        if (!QFileInfo::exists(local))
            return;  // a database never made holds nothing to copy
        const QString cle = QFileInfo(local).canonicalFilePath();
        if (vus.contains(cle))
            return;
        vus.insert(cle);
        bases << Demenagement::Base{WinPath::shown(chemin), local, kind};
    };
    for (bool modeTest : {false, true}) {
        resetGlobals();
        Settings::readAll(modeTest);
        for (const BaseReglee& b : basesReglees())
            if (!b.chemin.isEmpty())
                ajoute(b.chemin, b.kind);
        for (const SeasonArchives::Fichier& f : SeasonArchives::presentes(SeasonArchives::dossier(glb().GlbBaseArchive)))
            ajoute(f.chemin, DbKind::Archive);
    }
    resetGlobals();
    glb().GlbDecalageLangue = decalage;
    // The test settings of an earlier run that stopped may name the server already: the
    // files are read on their own engine.
    Database::setServer(QString());
    if (!horsRacine.isNull())
        return refuse(TexteNumero(3759).arg(RaisonBase(horsRacine)));

    // Each file opened as the program opens it (a save a power cut left unfinished rolled
    // back, an earlier layout brought up) and read whole: a damaged one is named, and
    // nothing goes to the server.
    for (qsizetype i = 0; i < bases.size();) {
        const Demenagement::Base& b = bases[i];
        if (b.kind == DbKind::Archive && !SeasonArchives::defaut(b.local).estArchive()) {
            sortie(TexteNumero(3763).arg(natif(b.local)));
            bases.removeAt(i);
            continue;
        }
        DataError pourquoi;
        const std::shared_ptr<Database> db = Database::openLocal(b.local, &pourquoi);
        if (db && db->version() != Schema::kVersion)
            pourquoi = DataError(DataCode::Busy, QStringLiteral("%1 not brought up").arg(b.local), b.local);
        if (db && pourquoi.isNull())
            pourquoi = DamagedFiles::check(*db);
        if (!pourquoi.isNull()) {
            Database::closeAll();
            return refuse(TexteNumero(3759).arg(RaisonBase(pourquoi)));
        }
        ++i;
    }
    Database::closeAll();

    Database::setServer(server);
    sortie(TexteNumero(3750).arg(server, QString::number(bases.size())));
    const QString origine = QSysInfo::machineHostName() + u':' + QFileInfo(root).canonicalFilePath();
    // With the databases, in the same transaction, what the shop's further machines take when
    // they join: its settings, pick lists and label files, and this machine's till number, so
    // that a machine can join right after the move. Made again with the copy by a second run.
    Demenagement::EnPlus magasin;
    magasin.schemas << MagasinServeur::schema();
    bool publicationRefusee = false;
    int caisse = 0;
    magasin.ecrit = [&](DataError* pourquoi) {
        resetGlobals();
        glb().GlbDecalageLangue = decalage;
        Settings::readWorkstation();
        caisse = IniFile::readProfileString(live, QStringLiteral("CAISSE"), QStringLiteral("NumCaisse")).trimmed().toInt();
        *pourquoi = ReglagesMagasin::publie();
        resetGlobals();
        glb().GlbDecalageLangue = decalage;
        publicationRefusee = !pourquoi->isNull();
        return !publicationRefusee;
    };
    Demenagement::Resultat r = Demenagement::copie(
        bases, origine,
        [&](const Demenagement::Etape& e) {
            if (!e.table.isEmpty())
                sortie(TexteNumero(3777).arg(QString::number(e.fait), QString::number(e.total), e.base, e.table,
                                             QString::number(e.lignes)));
            else
                sortie(TexteNumero(e.controle ? 3752 : 3751).arg(QString::number(e.fait), QString::number(e.total), e.base));
        },
        magasin);
    const auto echoue = [&](const QString& pourquoi) {
        Demenagement::relache(r);
        Database::setServer(QString());
        return refuse(pourquoi + u'\n' + TexteNumero(3764));
    };
    if (!r.ok) {
        if (publicationRefusee)
            return echoue(TexteNumero(3781).arg(RaisonBase(r.raison)));
        if (!r.raison.isNull())
            return echoue(TexteNumero(3759).arg(RaisonBase(r.raison)));
        if (r.occupation == Demenagement::Occupation::AutreMagasin)
            return echoue(TexteNumero(3756).arg(server, QString::number(r.basesTrouvees)));
        if (r.occupation == Demenagement::Occupation::CopieChangee)
            return echoue(TexteNumero(3757).arg(server));
        return echoue(ecartDit(r.ecart));
    }
    if (r.occupation == Demenagement::Occupation::CopiePrecedente)
        sortie(TexteNumero(3758));
    sortie(TexteNumero(3780).arg(caisse));

    // Only now the settings name the server: the test settings first, the live ones last,
    // so that a run stopped between them leaves the shop working on its files.
    QList<IniFile::FileEntries> reglages;
    if (QFileInfo::exists(WinPath::toLocal(test)))
        reglages << IniFile::FileEntries{test, {IniFile::Entry{kSection, kCle, server}}};
    reglages << IniFile::FileEntries{live, {IniFile::Entry{kSection, kCle, server}}};
    QString nonEcrit;
    if (!IniFile::writeProfileFiles(reglages, &nonEcrit)) {
        Demenagement::relache(r);
        Database::setServer(QString());
        return refuse(TexteNumero(3766).arg(natif(WinPath::toLocal(nonEcrit))));
    }
    Demenagement::relache(r);
    Database::setServer(QString());
    QStringList fichiers, dossiers;
    for (const IniFile::FileEntries& f : std::as_const(reglages))
        fichiers << natif(WinPath::toLocal(f.winFile));
    for (const Demenagement::Base& b : std::as_const(bases)) {
        const QString d = natif(QFileInfo(b.local).absolutePath());
        if (!dossiers.contains(d))
            dossiers << d;
    }
    sortie(TexteNumero(3753).arg(fichiers.join(QStringLiteral(", ")), server));
    sortie(TexteNumero(3754).arg(QString::number(r.bases), QString::number(r.lignes), server, dossiers.join(QStringLiteral(", "))));
    resetGlobals();
    return 0;
}

}  // namespace DataRoot
