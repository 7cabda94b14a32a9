#include "admin/Maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/DamagedFiles.h"
#include "data/Database.h"
#include "data/Catalogue.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Printer.h"
#include "platform/Process.h"
#include "platform/WinPath.h"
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

bool compacteBase(const QString& winPath, QString* erreur)
{
    const QString local = WinPath::toLocal(winPath);
    if (local.isEmpty() || !QFileInfo(local).isFile()) {
        *erreur = TexteNumero(786).arg(WinPath::shown(winPath));
        return false;
    }
    // The engine compacts the open file in one transaction of its own: the other
    // workstations keep their connections and find the compacted file on their next read.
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
    const QString localSource = WinPath::toLocal(source);
    const QString localCible = WinPath::toLocal(cible);
    if (localSource.isEmpty() || !QFileInfo(localSource).isFile()) {
        *erreur = TexteNumero(786).arg(WinPath::shown(source));
        return false;
    }
    if (localCible.isEmpty() || !QFileInfo(localCible).absoluteDir().exists()) {
        *erreur = TexteNumero(787).arg(WinPath::shown(cible));
        return false;
    }
    if (QFileInfo(localSource).canonicalFilePath() == QFileInfo(localCible).canonicalFilePath()) {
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
    // swapped under it; an empty or foreign file there is refused and left alone.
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
        *erreur = TexteNumero(3635).arg(QDir::toNativeSeparators(vers->path()));
        return false;
    }
    return true;
}

void FunctionSauvegardeBase1()
{
    const Globals& g = glb();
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
    // The file itself, where it lies on this machine (the settings' name is a Windows path).
    p.Print(QDir::toNativeSeparators(db->path()));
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
