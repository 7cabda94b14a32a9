// Bar-code import: the hand-held reader's program writes the codes read so far into a
// Barman file; each code becomes a contract line as if its number had been typed.
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "contract/Zaririon.h"
#include "data/tables/ContractTables.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/Process.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

using namespace DetaiLocGrid;

namespace {

const QString kProgrammeLecteur = QStringLiteral("c:\\BARDDE\\BARDDE.EXE");
const QString kConfigurationLecteur = QStringLiteral("c:\\BARDDE\\confcom1.ini");

// The reader's file belongs to this running program: another workstation importing at the
// same moment on the same data root reads its own codes, never these.
QString fichierBarman()
{
    return QStringLiteral("c:\\userdat\\magasin\\zaririon\\Barman%1.bar").arg(QCoreApplication::applicationPid());
}

}  // namespace

QString Zaririon::CodeBarreLigne(const QString& Ligne)
{
    // The code is everything after the second comma; a line with fewer commas is the code.
    const qsizetype premiere = Ligne.indexOf(QLatin1Char(','));
    const qsizetype seconde = premiere < 0 ? -1 : Ligne.indexOf(QLatin1Char(','), premiere + 1);
    QString code = seconde < 0 ? Ligne : Ligne.mid(seconde + 1);
    if (code.size() <= 2)
        return {};
    if (code.startsWith(QLatin1Char('I')))
        code.remove(0, 1);
    // The article's number without its zeros; a code that is no number names no article.
    const std::optional<double> numero = LitNombreSaisi(code, FormesSaisie::Entier);
    return numero ? TexteNombre(*numero, FormesNombre::Quinze) : QString();
}

void Zaririon::Barman_Click()
{
    const Globals& g = glb();
    if (g.GlbBarMan != 1 || archive())
        return;

    // The last import's file is replaced; a file that cannot go would be imported twice.
    const QString fichier = fichierBarman();
    const QString local = WinPath::toLocal(fichier);
    if (local.isEmpty() || (QFileInfo::exists(local) && !QFile::remove(local))) {
        dialogs().MsgBox(TexteNumero(3087), vbOKOnly);
        return;
    }

    // The reader's program takes its two commands as arguments: write the codes into the
    // file, then end.
    const Process::ReaderResult lecture = Process::runReader(
        kProgrammeLecteur,
        {kConfigurationLecteur, QStringLiteral("[ReadData(0,FILE,") + fichier + QStringLiteral(")]"),
         QStringLiteral("[Exit()]")},
        fichier);
    if (!lecture.started) {
        dialogs().MsgBox(TexteNumero(732) + kProgrammeLecteur,
                         vbOKOnly);
        return;
    }
    if (!lecture.fileFound) {
        dialogs().MsgBox(TexteNumero(3087), vbOKOnly);
        return;
    }
    // Read once: named by this run, the file would otherwise stay behind when the run ends.
    QFile::remove(local);

    for (const QString& ligne : lecture.lines) {
        QString code = CodeBarreLigne(ligne);
        if (code.isEmpty())
            continue;
        if (Grid1->Rows() == 1) {
            Grid1->setTextMatrix(0, Du, MaskedEditDateD->Text());
            Grid1->setTextMatrix(0, Au, MaskedEditDateF->Text());
            EcritNombreLigne(0, NbreJours, JoursEntete());
        }
        const int r = Grid1->Rows() - 1;
        Grid1->setTextMatrix(r, Article, code);
        Grid1->setRow(r);
        int16_t multiCategorie = 0;
        SaisieArticleLigne(code, multiCategorie);
        if (CheckLocMN->isChecked())
            EcritMontantLigne(r, Montant, 0.0);
        CalculeTotaux();
        AjouteLigne();
    }
    Combo5->setFocus();
}
