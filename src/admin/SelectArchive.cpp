#include "admin/SelectArchive.h"

#include <QDir>
#include <QFileInfo>

#include "data/Database.h"
#include "data/SeasonArchives.h"

#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

SelectArchive::SelectArchive(QWidget* parent) : Form(parent)
{
    setWindowTitle(TexteNumero(649));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setFixedSize(8880 / 15, 3480 / 15);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(4, 4, 8715 / 15, 2400 / 15);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(4, 4 + 2400 / 15 + 4, 8715 / 15, 255 / 15);
    Command1 = new QPushButton(TexteNumero(202), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(4, 3480 / 15 - 495 / 15 - 4, 1215 / 15, 495 / 15);

    // Mouse or arrow keys: each new selection is the choice.
    // (The focus alone makes an item current without selecting it: that is no choice.)
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!List1->selectedItems().isEmpty())
            List1_Click();
    });
    connect(Command1, &QPushButton::clicked, this, &SelectArchive::Command1_Click);
    // Esc closes like the button: the last selection is the choice.
    for (QWidget* w : {static_cast<QWidget*>(List1), static_cast<QWidget*>(Command1)})
        routeKeys(w, [this](int& KeyCode, int) {
            if (KeyCode == Qt::Key_Escape) {
                KeyCode = 0;
                Command1_Click();
            }
        });
}

QString SelectArchive::dossierArchive(const QString& baseArchive)
{
    const qsizetype p = baseArchive.toUpper().indexOf(QStringLiteral("\\ZARIRION"));
    return (p < 0 ? QString() : baseArchive.left(p + 1)) + QStringLiteral("Zaririon\\Archive");
}

QString SelectArchive::nomFichier(const QString& chemin)
{
    return chemin.mid(chemin.lastIndexOf(u'\\') + 1);
}

void SelectArchive::Form_Load()
{
    const Globals& g = glb();
    const QString dossier =
        dossierArchive(LitCleIni(g.GlbCheminIni, QStringLiteral("BASEDONNEE"), QStringLiteral("BaseArchive")));
    // A folder without a drive lies under the program's own folder, its current folder.
    const bool relatif = !dossier.startsWith(u'\\') && !(dossier.size() >= 2 && dossier.at(1) == u':');
    // The season files also lie where the archiving writes them: beside the archive in use.
    QString saisons = SeasonArchives::dossier(g.GlbBaseArchive);
    saisons.chop(1);
    // Each folder as the list names it, and where it lies.
    const QList<std::pair<QString, QString>> dossiers{
        {dossier, relatif ? g.GlbEmplacementProgramme + u'\\' + dossier : dossier}, {saisons, saisons}};

    List1->blockSignals(true);
    List1->clear();
    QStringList vus;
    for (const auto& [win, ou] : dossiers) {
        const QString local = ou.isEmpty() ? QString() : WinPath::toLocal(ou);
        if (local.isEmpty())
            continue;
        const QString reel = Database::server().isEmpty() ? QFileInfo(local).canonicalFilePath() : Database::serverSchema(local);
        if (vus.contains(reel))
            continue;
        vus << reel;
        // A folder that cannot be listed simply gives an empty list. The clerk picks a
        // season by its file's name; the list keeps the whole path.
        // On the server the folder's seasons: every archive there is a season's.
        QStringList fichiers;
        if (Database::server().isEmpty()) {
            fichiers = QDir(local).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        } else {
            for (const SeasonArchives::Fichier& f : SeasonArchives::presentes(ou + u'\\'))
                fichiers << nomFichier(f.chemin);
        }
        for (const QString& f : std::as_const(fichiers)) {
            auto* item = new QListWidgetItem(f, List1);
            item->setData(Qt::UserRole, win + u'\\' + f);
        }
    }
    List1->setCurrentRow(-1);
    List1->blockSignals(false);
    List1->setFocus();

    Label1->setText(nomFichier(g.GlbBaseArchive));
    Command1->setText(LitTexteLangue(g.GlbFichierLangue, QStringLiteral("CODELANGUE"), QStringLiteral("OK")));
}

void SelectArchive::List1_Click()
{
    const QList<QListWidgetItem*> choix = List1->selectedItems();
    if (choix.isEmpty())
        return;
    glb().GlbBaseArchive = choix.first()->data(Qt::UserRole).toString();
    Label1->setText(nomFichier(glb().GlbBaseArchive));
}

void SelectArchive::Command1_Click() { Unload(); }
