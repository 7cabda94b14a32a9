/*
 * Lets the clerk list articles sold, each with price, date and remarks, and then moves those
 * articles out of the main database into the article data database along with their sale details.
 * List1, List2, List4 and List3 are parallel columns: row i of each belongs to the same sale, so
 * every addition and removal touches all four at the same index. Return in the remarks box adds a
 * row once the price and date are checked, and Delete in List1 removes one. Command1 moves the
 * rows through ArchivageArticle, which drops only the rows it handled.
 */
#include "articles/VenteMatos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "data/ArticleMove.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

namespace {

}  // namespace

// The fields sit in one row above the four lists, in the same column order; PrixText is declared a
// positive number so that ControleNombre can check and read it.
VenteMatos::VenteMatos(QWidget* parent) : Form(parent)
{
    setWindowTitle(TexteNumero(664));
    Label1 = new QLabel(this);
    NumeroText = new QLineEdit(this);
    Label2 = new QLabel(this);
    PrixText = new QLineEdit(this);
    Label4 = new QLabel(this);
    DateText = new MaskedEdit(this);
    DateText->setMask(QStringLiteral("##.##.####"));
    Label3 = new QLabel(this);
    RemarquesText = new QLineEdit(this);
    List1 = new QListWidget(this);
    List2 = new QListWidget(this);
    List4 = new QListWidget(this);
    List3 = new QListWidget(this);
    Command1 = new QPushButton(this);
    Command2 = new QPushButton(this);

    auto* g = new QGridLayout(this);
    const QList<std::pair<QLabel*, QWidget*>> colonnes = {
        {Label1, NumeroText}, {Label2, PrixText}, {Label4, DateText}, {Label3, RemarquesText}};
    for (int c = 0; c < colonnes.size(); ++c) {
        g->addWidget(colonnes[c].first, 0, c);
        g->addWidget(colonnes[c].second, 1, c);
    }
    g->addWidget(List1, 2, 0);
    g->addWidget(List2, 2, 1);
    g->addWidget(List4, 2, 2);
    g->addWidget(List3, 2, 3);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(Command1);
    boutons->addWidget(Command2);
    g->addLayout(boutons, 3, 0, 1, 4);
    resize(620, 360);

    for (QWidget* w : {static_cast<QWidget*>(NumeroText), static_cast<QWidget*>(PrixText),
                       static_cast<QWidget*>(DateText)})
        routeKeys(w, [this](int& KeyCode, int Shift) { Champ_KeyDown(KeyCode, Shift); });
    routeKeys(RemarquesText, [this](int& KeyCode, int Shift) { RemarquesText_KeyDown(KeyCode, Shift); });
    routeKeys(List1, [this](int& KeyCode, int Shift) { List1_KeyDown(KeyCode, Shift); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    DeclareNombre(PrixText, [this] { return Label2->text(); }, FormesSaisie::Positif);
}

void VenteMatos::Form_Load()
{
    // The date starts at Date() each time the window loads.
    DateText->setText(Date().toString(QStringLiteral("dd.MM.yyyy")));
    Label1->setText(TexteNumero(33));
    Label2->setText(TexteNumero(34));
    Label4->setText(TexteNumero(35));
    Label3->setText(TexteNumero(36));
    Command1->setText(TexteNumero(37));
    Command2->setText(TexteNumero(38));
}

void VenteMatos::Champ_KeyDown(int& KeyCode, int)
{
    if (KeyCode == Qt::Key_Escape) {
        KeyCode = 0;
        Unload();
    }
}

void VenteMatos::RemarquesText_KeyDown(int& KeyCode, int)
{
    if (KeyCode == Qt::Key_Escape) {
        KeyCode = 0;
        Unload();
        return;
    }
    if (KeyCode != Qt::Key_Return)
        return;
    KeyCode = 0;
    // The price as any price is typed ("12,50", "1'250.00"); another text is told and the row
    // waits, nothing listed.
    const std::optional<double> prix = ControleNombre(PrixText);
    if (!prix)
        return;
    bool ok = false;
    // Only the date's validity is checked here; ArchivageArticle later reads the stored text with
    // the same dd.MM.yyyy layout.
    DateSerial::fromText(DateText->Text(), &ok);
    if (!ok) {
        dialogs().MsgBox(texteLangue(QStringLiteral("MsgFmtDatInc")), vbOKOnly);
        return;
    }
    List1->addItem(NumeroText->text());
    List2->addItem(PrixText->text());
    List2->item(List2->count() - 1)->setData(Qt::UserRole, *prix);  // the price kept beside its text
    List4->addItem(DateText->Text());
    List3->addItem(RemarquesText->text());
    // The date is kept for the next row, so several sales on one day need it typed only once.
    NumeroText->clear();
    PrixText->clear();
    RemarquesText->clear();
    NumeroText->setFocus();
}

void VenteMatos::List1_KeyDown(int& KeyCode, int)
{
    if (KeyCode != Qt::Key_Delete)
        return;
    // Nothing is removed unless a row is both current and selected; row i then leaves all four
    // lists so they stay aligned.
    const int i = List1->currentRow();
    if (i < 0 || !List1->currentItem()->isSelected()) {
        dialogs().MsgBox(texteLangue(QStringLiteral("MsgAuNumSel")), vbOKOnly);
        return;
    }
    for (QListWidget* l : {List1, List2, List4, List3})
        delete l->takeItem(i);
}

// Returns true only when every row was moved and the list is empty; otherwise the rows left stay
// for correction, and false keeps the window open.
bool VenteMatos::ArchivageArticle()
{
    if (List1->count() == 0) {
        dialogs().MsgBox(TexteNumero(577), vbInformation + vbOKOnly, QString());
        return false;
    }
    const QString titre = TexteNumero(664);
    auto principale = OuvreBase(glb().GlbBase, titre);
    // The second base is opened only once the first has opened.
    auto archives = principale ? OuvreBase(glb().GlbBaseDonneearticle, titre) : nullptr;
    if (!principale || !archives)
        return false;  // nothing moved: the rows stay for another try
    // Rows whose articles were moved leave the list; a row whose number finds no article
    // stays, so that a mistyped number is seen and corrected rather than lost.
    QList<int> faites;
    QStringList introuvables;
    QString echec;
    // The loop ends at the first copy failure, so rows after it are not tried.
    for (int i = 0; i < List1->count() && echec.isEmpty(); ++i) {
        const QString numero = List1->item(i)->text();
        QList<qint64> cles;
        {
            // One number may find several article keys, and each is moved with the same sale
            // details.
            Recordset rs(*principale, Query(QStringLiteral("Select Cle from Article where numArticle = ?"), {numero}));
            for (; !rs.eof(); rs.moveNext())
                cles << rs.fieldLong(ArticleF::Cle);
        }
        // The price comes from the number stored at entry, not from the row's text.
        const ArticleSale vente{List2->item(i)->data(Qt::UserRole).toDouble(), QDate::fromString(List4->item(i)->text(), QStringLiteral("dd.MM.yyyy")),
                                List3->item(i)->text()};
        int deplaces = 0;
        for (qint64 cle : cles) {
            const ArticleMoveResult r = moveArticle(*principale, *archives, cle, vente);
            if (r.status == ArticleMoveResult::CopyFailed) {
                echec = numero + QStringLiteral(" : ") + RaisonBase(r.reason);
                break;
            }
            // Results that are neither a copy failure nor a move leave deplaces unchanged, so a
            // row where nothing moved is listed as not found.
            if (r.moved())
                ++deplaces;
        }
        if (!echec.isEmpty()) {
            // A row partly moved (several articles of one number) counts as done: what
            // remains of it is found again by its number at the next run.
            if (deplaces > 0)
                faites << i;
            break;
        }
        if (deplaces > 0)
            faites << i;
        else
            introuvables << numero;
    }
    // Rows are removed from the highest index down so that earlier indexes stay valid. With faites
    // {0, 2}, removing row 0 first would shift the old row 2 to index 1, and the wrong row would
    // then be removed.
    for (auto it = faites.crbegin(); it != faites.crend(); ++it)
        for (QListWidget* l : {List1, List2, List4, List3})
            delete l->takeItem(*it);
    if (!echec.isEmpty()) {
        // The rows before this one are moved and gone from the list; say where it stopped.
        dialogs().MsgBox(echec, vbCritical, TexteNumero(664));
        return false;
    }
    if (!introuvables.isEmpty()) {
        dialogs().MsgBox(TexteNumero(801) + QLatin1Char('\r') +
                             introuvables.join(QLatin1Char('\r')),
                         vbExclamation + vbOKOnly, TexteNumero(664));
        return false;
    }
    return true;
}

// Closes only on full success; otherwise focus returns to the remarks box so the clerk can go on.
void VenteMatos::Command1_Click()
{
    if (ArchivageArticle())
        Unload();
    else
        RemarquesText->setFocus();
}

void VenteMatos::Command2_Click() { Unload(); }
