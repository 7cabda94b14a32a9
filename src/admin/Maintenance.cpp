#include "admin/Maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "data/DamagedFiles.h"
#include "data/SeasonArchives.h"
#include "data/Database.h"
#include "data/Catalogue.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Printer.h"
#include "platform/Process.h"
#include "platform/WinPath.h"
#include "core/DataRoot.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/Textes.h"

namespace Maintenance {

namespace {

// The profile reader as the maintenance reads it: the value up to its first NUL.
QString litProfil(const QString& fichier, const QString& section, const QString& cle)
{
    return CoupeAuNul(IniFile::readProfileString(fichier, section, cle));
}

// A number with the sign place of a non-negative number.
QString nombre(qlonglong n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

}  // namespace

namespace {

// On the server a database of the settings is a schema of the shop's database: a server
// that does not answer is said as such, before anything is looked for there.
bool serveurRepond(QString* erreur)
{
    if (Database::server().isEmpty())
        return true;
    const DataError pourquoi = Database::reachServer();
    if (pourquoi.isNull())
        return true;
    *erreur = RaisonBase(pourquoi);
    return false;
}

// Whether the database of a setting is there; else why not, naming the file or the server.
bool presente(const QString& winPath, QString* erreur)
{
    const QString local = WinPath::toLocal(winPath);
    if (!local.isEmpty() && Database::stored(local))
        return true;
    *erreur = Database::server().isEmpty() ? TexteNumero(786).arg(WinPath::shown(winPath))
                                           : TexteNumero(3885).arg(WinPath::shown(winPath), Database::serverShown());
    return false;
}

}  // namespace

bool compacteBase(const QString& winPath, QString* erreur)
{
    if (!serveurRepond(erreur) || !presente(winPath, erreur))
        return false;
    // The engine compacts the open file in one transaction of its own: the other
    // workstations keep their connections and find the compacted file on their next read.
    // On the server it is the server's own VACUUM of the schema's tables.
    const std::shared_ptr<Database> db = OuvreBase(winPath, erreur);
    if (!db)
        return false;
    // A damaged file is not compacted: the engine would stop half-way or carry the damage on.
    const DataError etat = DamagedFiles::check(*db);
    if (!etat.isNull()) {
        *erreur = RaisonBase(etat);
        return false;
    }
    if (!db->compact()) {
        *erreur = RaisonBase(db->reason());
        return false;
    }
    return true;
}

bool copieBase(const QString& source, const QString& cible, QString* erreur)
{
    if (!serveurRepond(erreur) || !presente(source, erreur))
        return false;
    const QString localSource = WinPath::toLocal(source);
    const QString localCible = WinPath::toLocal(cible);
    const bool serveur = !Database::server().isEmpty();
    // On the server the target is a schema beside the source's: no folder to be there.
    if (localCible.isEmpty() || (!serveur && !QFileInfo(localCible).absoluteDir().exists())) {
        *erreur = TexteNumero(787).arg(WinPath::shown(cible));
        return false;
    }
    const bool memeBase = serveur ? Database::serverSchema(localSource) == Database::serverSchema(localCible)
                                  : QFileInfo(localSource).canonicalFilePath() == QFileInfo(localCible).canonicalFilePath();
    if (memeBase) {
        *erreur = TexteNumero(81).arg(WinPath::shown(source), WinPath::shown(cible));
        return false;
    }
    const std::shared_ptr<Database> de = OuvreBase(source, erreur);
    if (!de)
        return false;
    // The engine copies pages as they are: a damaged source is said, and the target kept.
    const DataError etatSource = DamagedFiles::check(*de);
    if (!etatSource.isNull()) {
        *erreur = RaisonBase(etatSource);
        return false;
    }
    // The target is written through its own connection, page by page in one transaction:
    // a workstation that has it open sees the old base or the new one, never a file
    // swapped under it; an empty or foreign file there is refused and left alone. On the
    // server the target's schema is laid out again with the source's tables and rows, in
    // one transaction of the shop's database.
    DataError pourquoi;
    const std::shared_ptr<Database> vers = Database::create(cible, &pourquoi);
    if (!vers) {
        *erreur = RaisonBase(pourquoi);
        return false;
    }
    if (!vers->copyFrom(*de)) {
        *erreur = RaisonBase(vers->reason());
        return false;
    }
    // The copy is read back whole before it is called done.
    if (!DamagedFiles::check(*vers).isNull()) {
        *erreur = TexteNumero(3635).arg(vers->where());
        return false;
    }
    return true;
}

QString fichierSauvegarde(const QString& winPath)
{
    const qsizetype barre = winPath.lastIndexOf(u'\\');
    const qsizetype point = winPath.lastIndexOf(u'.');
    return (point > barre ? winPath.left(point) : winPath) + QStringLiteral(".sql");
}

bool copiesPourSauvegarde(QString* erreur)
{
    if (Database::server().isEmpty())
        return true;
    if (!serveurRepond(erreur))
        return false;
    // Every database of the settings and every season archive: a season's schema is as
    // much the shop's as its live contracts, and a restore must find it too.
    QStringList chemins = DataRoot::databasePaths();
    for (const SeasonArchives::Fichier& f : SeasonArchives::presentes(SeasonArchives::dossier(glb().GlbBaseArchive)))
        chemins << f.chemin;
    QSet<QString> faites;
    for (const QString& chemin : std::as_const(chemins)) {
        const QString local = WinPath::toLocal(chemin);
        if (chemin.isEmpty() || local.isEmpty() || faites.contains(Database::serverSchema(local)) || !Database::stored(local))
            continue;
        faites.insert(Database::serverSchema(local));
        const QString fichier = fichierSauvegarde(chemin);
        QString pourquoi;
        const std::shared_ptr<Database> db = OuvreBase(chemin, &pourquoi);
        if (db && !db->compactInto(WinPath::toLocal(fichier)))
            pourquoi = RaisonBase(db->reason());
        if (!pourquoi.isEmpty()) {
            *erreur = TexteNumero(3886).arg(WinPath::shown(chemin), WinPath::shown(fichier), pourquoi);
            return false;
        }
    }
    return true;
}

void FunctionSauvegardeBase1()
{
    const Globals& g = glb();
    // The backup program copies files: on the server the shop's databases are written as
    // files first, and without them no backup is started that would be taken for one.
    QString erreur;
    if (!copiesPourSauvegarde(&erreur)) {
        dialogs().MsgBox(erreur, vbExclamation);
        return;
    }
    QString ligne = LitCleIni(g.GlbIniCourant, QStringLiteral("BASEDONNEE"), QStringLiteral("Sauvegarde"));
    const QString updateExe = litProfil(g.GlbIniCourant, QStringLiteral("UPDATE"), QStringLiteral("UpdateExe"));
    const QString updateFile = litProfil(g.GlbIniCourant, QStringLiteral("UPDATE"), QStringLiteral("UpdateFile"));
    // The update program gets its file as one argument, never through a command line.
    const bool demarre = updateExe.size() > 2 ? Process::start(updateExe, {updateFile})
                                              : Process::startCommandLine(ligne);
    if (!demarre)
        dialogs().MsgBox(TexteNumero(703).arg(WinPath::shown(g.GlbIniCourant)), vbOKOnly);
}

void Command3d4_Click(FenetrePrincipale&) { FunctionSauvegardeBase1(); }
void Sauvemnu_Click(FenetrePrincipale&) { FunctionSauvegardeBase1(); }

void MnuOptimise_Click(FenetrePrincipale& menu)
{
    menu.setMousePointer(11);
    menu.message(TexteNumero(3104));
    menu.Data1.Close();
    menu.Data2.Close();
    menu.Data3.Close();
    QString erreur;
    const bool ok = compacteBase(glb().GlbBase, &erreur);
    menu.setMousePointer(0);
    if (ok) {
        menu.message(TexteNumero(626));
    } else {
        menu.message({});
        dialogs().MsgBox(TexteNumero(760).arg(erreur),
                         vbExclamation);
    }
}

void Command1_Click(FenetrePrincipale& menu)
{
    const Globals& g = glb();
    menu.Data1.Close();
    const QString reel = g.GlbEmplacementProgramme + QStringLiteral("\\Zariri.ini");
    const QString test = g.GlbEmplacementProgramme + QStringLiteral("\\Test.ini");
    const QString section = QStringLiteral("BASEDONNEE");
    // Both copies run first; the report then says what each one did.
    bool toutes = true;
    const auto copie = [&](const QString& cle) {
        const QString source = litProfil(reel, section, cle);
        const QString cible = litProfil(test, section, cle);
        QString erreur;
        if (copieBase(source, cible, &erreur))
            return QStringLiteral("\r") + TexteNumero(84).arg(WinPath::shown(source), WinPath::shown(cible)) + TexteNumero(75);
        toutes = false;
        return QStringLiteral("\r") + TexteNumero(711).arg(WinPath::shown(source), erreur);
    };
    QString rapport = TexteNumero(83) + QStringLiteral("\r");
    rapport += copie(QStringLiteral("Base"));
    rapport += copie(QStringLiteral("BasePret"));
    dialogs().MsgBox(rapport, toutes ? vbOKOnly : vbOKOnly + vbExclamation);
}

void UpClientRech_Click(FenetrePrincipale&)
{
    const Globals& g = glb();
    dialogs().MsgBox(TexteNumero(86) + WinPath::shown(g.GlbBaseClientRecherche), vbOKOnly);
    QString erreur;
    if (!copieBase(g.GlbBase, g.GlbBaseClientRecherche, &erreur))
        dialogs().MsgBox(TexteNumero(711).arg(WinPath::shown(g.GlbBase), erreur), vbExclamation);
}

namespace {

// The engine's type code, size and attribute flags of a field, as the listing prints them.
struct Description {
    int type, taille, attributs;
};
Description decrit(const FieldDef& f)
{
    constexpr int fixe = 1, variable = 2, compteur = 16, modifiable = 32;
    switch (f.type) {
    case FieldType::YesNo: return {1, 1, fixe + modifiable};
    case FieldType::Byte: return {2, 1, fixe + modifiable};
    case FieldType::Integer: return {3, 2, fixe + modifiable};
    case FieldType::Long: return {4, 4, fixe + modifiable};
    case FieldType::Counter: return {4, 4, fixe + compteur + modifiable};
    case FieldType::Currency: return {5, 8, fixe + modifiable};
    case FieldType::Single: return {6, 4, fixe + modifiable};
    case FieldType::Double: return {7, 8, fixe + modifiable};
    case FieldType::DateTime: return {8, 8, fixe + modifiable};
    case FieldType::Text: return {10, f.size > 0 ? f.size : 255, variable + modifiable};
    case FieldType::Memo: return {12, 0, variable + modifiable};
    }
    return {12, 0, variable + modifiable};
}

}  // namespace

void basemnu_Click(FenetrePrincipale& menu)
{
    const Globals& g = glb();
    menu.setMousePointer(11);
    menu.message(TexteNumero(597));
    const std::shared_ptr<Database> db = OuvreBase(g.GlbBase);
    if (!db) {
        menu.setMousePointer(0);
        return;
    }
    // Every table definition, the engine's own included, in the engine's order.
    QList<Catalogue::Table> tables;
    Catalogue::tables(*db, &tables);

    Printer& p = printer();
    p.setOrientation(vbPRORPortrait);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(5);
    // The file itself, where it lies on this machine (the settings' name is a Windows path);
    // on the server, the server and the database's schema there.
    p.Print(db->where());
    p.Print();
    dialogs().MsgBox(TexteNumero(598) + nombre(tables.size()), vbOKOnly);
    for (const auto& [table, duMoteur] : std::as_const(tables)) {
        // The engine's own tables are not part of the shop's structure.
        if (duMoteur || table.startsWith(QLatin1String("MSys")))
            continue;
        p.Print();
        p.Print();
        p.Print(table);
        p.Print();
        for (const FieldDef& f : db->fields(table)) {
            const Description d = decrit(f);
            p.Print(QStringLiteral("---") + f.name + QStringLiteral(" Type : ") + nombre(d.type) +
                    QStringLiteral(" Size : ") + nombre(d.taille) + QStringLiteral(" Attributs : ") + nombre(d.attributs));
        }
    }
    p.EndDoc();
    menu.setMousePointer(0);
}

}  // namespace Maintenance
