#include "parties/Liste.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "parties/HotelEmployeCommun.h"
#include "parties/ListeFichier.h"
#include "platform/Dialogs.h"
#include "platform/WinPath.h"
#include "core/FichierPartage.h"
#include "core/WholeFile.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace FicheParties;

Liste::Liste(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("Liste"));
    // A title bar like every window: its title names the list that is open.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(4080), px(5010));
    styleFiche(this);
    Label1 = new QLabel(TexteNumero(896), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    place(Label1, 60, 0, 3915, 435);
    Label2 = new QLabel(TexteNumero(897), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    place(Label2, 60, 420, 3855, 255);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    place(List1, 60, 780, 3945, 2955);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    place(Text1, 60, 3795, 3945, 315);
    Text1->hide();
    Command1 = bouton(this, "Command1", 780, 4200);
    place(Command1, 780, 4200, 1590, 765);
    Command1->setText(TexteNumero(260));
    Command2 = bouton(this, "Command2", 2400, 4200);
    place(Command2, 2400, 4200, 1590, 765);
    Command2->setText(TexteNumero(898));

    connect(Command1, &QPushButton::clicked, this, &Liste::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Liste::Command2_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    routeKeys(Command1, [this](int& k, int s) { Command1_KeyDown(k, s); });
    routeKeys(List1, [this](int& k, int s) { List1_KeyDown(k, s); });
    routeKeys(Text1, [this](int& k, int s) { Text1_KeyDown(k, s); });
}

void Liste::Form_Load()
{
    const QString chemin = ListeFichier::Chemin(glb().GlbTypeAppel);
    const QString local = WinPath::toLocal(chemin);
    // The list is named as the menu names it ("Pays", "Marques"), in the program's language,
    // so the clerk knows which one is open.
    static const int titres[] = {162, 158, 159, 160, 161, 631, 632};
    const int16_t type = glb().GlbTypeAppel;
    const QString nom = type >= 1 && type <= 7 ? TexteNumero(titres[type - 1]).remove(QLatin1Char('&'))
                                               : QFileInfo(local.isEmpty() ? chemin : local).completeBaseName();
    setWindowTitle(TexteNumero(998).arg(nom));
    if (local.isEmpty()) {
        dialogs().MsgBox(TexteNumero(772), vbExclamation);
        return;
    }
    if (!QFile::exists(local)) {
        // A missing list starts with the single item "-", shown at the next opening.
        QString raison;
        if (!FichierPartage::CreeListe(chemin, QStringLiteral("-"), &raison))
            dialogs().MsgBox(TexteFichierNonEcrit(chemin, raison), vbExclamation);
        return;
    }
    bool ok = false;
    const QStringList items = ListeFichier::LitElements(chemin, &ok);
    // What the save compares with: the items another workstation adds or removes
    // meanwhile stay.
    m_charges = items;
    if (!ok) {
        // A list too long to be a pick list has been said as such; either way nothing is
        // shown, and nothing may be saved over the file.
        if (QFileInfo(local).size() <= TailleListeMax)
            dialogs().MsgBox(TexteNumero(739).arg(WinPath::shown(chemin)));
        Command1->setEnabled(false);
        return;
    }
    montre(items);
    Command1->setText(TexteNumero(260));
    Command2->setText(TexteNumero(329));
}

QStringList Liste::Elements() const
{
    QStringList out;
    for (int i = 0; i < List1->count(); ++i)
        out << List1->item(i)->text();
    return out;
}

void Liste::AjouteTrie(const QString& Element)
{
    int pos = List1->count();
    while (pos > 0 && QString::compare(List1->item(pos - 1)->text(), Element, Qt::CaseInsensitive) > 0)
        --pos;
    List1->insertItem(pos, Element);
}

void Liste::Command1_Click()
{
    const QString chemin = ListeFichier::Chemin(glb().GlbTypeAppel);
    // Only the clerk's added and removed items go into the list as it is now; a failed
    // write keeps the former file, and an item changed elsewhere too refuses the save, both
    // said. The list then shows the file as saved, with what other workstations added.
    if (!FichierPartage::EnregistreListe(chemin, m_charges, Elements(), ListeFichier::ElementsTexte,
                                         [this] { recharge(); }, windowTitle()))
        return;
    recharge();
    dialogs().MsgBox(LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"), QStringLiteral("MsgFichEnr")),
                     vbInformation, QStringLiteral("Info"));
}

void Liste::recharge()
{
    bool ok = false;
    const QStringList items = ListeFichier::LitElements(ListeFichier::Chemin(glb().GlbTypeAppel), &ok);
    if (!ok)
        return;
    m_charges = items;
    List1->clear();
    montre(items);
    Text1->hide();
}

void Liste::montre(QStringList items)
{
    // In order first, so that each item finds its place at the end of the list.
    std::stable_sort(items.begin(), items.end(),
                     [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    for (const QString& e : std::as_const(items))
        AjouteTrie(e);
}

void Liste::ouvreSaisie()
{
    glb().GlbModeListe = 1;
    Text1->clear();
    Text1->show();
    Text1->setFocus();
}

void Liste::Command1_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == Qt::Key_Insert) {
        KeyCode = 0;
        ouvreSaisie();
    }
}

void Liste::Command2_Click() { Unload(); }

void Liste::List1_DblClick()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    Text1->setText(item->text());
    glb().GlbModeListe = 0;
    Text1->show();
    Text1->setFocus();
}

void Liste::List1_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == Qt::Key_Delete) {
        KeyCode = 0;
        if (List1->currentRow() >= 0 && List1->currentItem() && List1->currentItem()->isSelected())
            delete List1->takeItem(List1->currentRow());
    } else if (KeyCode == Qt::Key_Insert) {
        KeyCode = 0;
        ouvreSaisie();
    }
}

void Liste::Text1_Change()
{
    // Changing the chosen item follows the typing, whichever item it is.
    if (glb().GlbModeListe == 0 && List1->currentRow() >= 0)
        List1->currentItem()->setText(Text1->text());
}

void Liste::Text1_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode != Qt::Key_Return && KeyCode != Qt::Key_Enter)
        return;
    KeyCode = 0;
    if (Text1->text().isEmpty())
        return;
    if (glb().GlbModeListe == 1) {
        AjouteTrie(Text1->text());
    } else if (List1->currentRow() >= 0) {
        // The changed item takes its sorted place; it is not added a second time.
        delete List1->takeItem(List1->currentRow());
        AjouteTrie(Text1->text());
    }
    Text1->hide();
}
