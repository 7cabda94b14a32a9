/*
 * Lists either the till's departments or its payment types, chosen by GlbTypeAppel, and edits one
 * row at a time. Rayons fills a grid whose hidden first column holds each row's key. It opens
 * RayonEd modally after storing the mode (0 edit, 1 add, 2 delete) and the key in GlbModeRayon and
 * GlbCleRayon, which RayonEd reads on load and on saving. The list is refreshed when the editor
 * returns. RayonEd shows the fields of the table in use, keeps a snapshot of the row it loaded,
 * and checks that snapshot and writes or deletes inside one transaction.
 */
#include "till/Rayons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/TillTables.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/FCT.h"
#include "platform/Dialogs.h"
#include "core/Textes.h"
#include "till/CaisseFormat.h"

namespace {

// GlbTypeAppel 1 selects the department table and any other value the payment types. Every title,
// column and field below follows the same choice.
bool departements() { return glb().GlbTypeAppel == 1; }

QString table() { return departements() ? RayonF::Table : TypePaiementF::Table; }

Query requeteLigne()
{
    // The one row whose Cle equals GlbCleRayon, in whichever table is in use.
    return Query(QStringLiteral("Select * from %1 where  Cle = ?").arg(table()), {glb().GlbCleRayon});
}

QString formate(const QVariant& v, const QString& format)
{
    // A null amount shows as an empty box or cell rather than as 0.
    return v.isNull() ? QString() : CaisseFormat::fmt(v.toDouble(), format);
}

}  // namespace

// ---- The list

Rayons::Rayons(QWidget* parent) : Form(parent)
{
    setWindowTitle(TexteNumero(947));
    Grid1 = new FlexGrid(this);
    // The buttons get their text only in Form_Load.
    Command1 = new QPushButton(this);
    Command2 = new QPushButton(this);
    Command3 = new QPushButton(this);
    Command4 = new QPushButton(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid1);
    auto* boutons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        boutons->addWidget(b);
    layout->addLayout(boutons);
    setFixedSize(372, 360);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Grid1, &FlexGrid::DblClick, this, [this] { Grid1_DblClick(); });
    // F2, F3, F4 and Escape are consumed (KeyCode set to 0) on the grid and on every button. The
    // original key is still passed to ToucheListeRayon, which ignores all other keys.
    for (QWidget* w : {static_cast<QWidget*>(Grid1), static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2),
                       static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command4)})
        routeKeys(w, [this](int& KeyCode, int) {
            const int k = KeyCode;
            if (k == Qt::Key_F2 || k == Qt::Key_F3 || k == Qt::Key_F4 || k == Qt::Key_Escape)
                KeyCode = 0;
            ToucheListeRayon(k);
        });
}

void Rayons::Form_Load()
{
    InitialiseListeRayon();
    RafraichitListeRayon();
    Command1->setText(TexteNumero(323));
    Command2->setText(TexteNumero(325));
    Command3->setText(TexteNumero(324));
    Command4->setText(TexteNumero(322));
}

void Rayons::InitialiseListeRayon()
{
    // The window names the list it shows: departments or payment types.
    setWindowTitle(departements() ? TexteNumero(947) : TexteNumero(3490));
    Grid1->setCols(3);
    Grid1->setFixedCols(0);
    Grid1->setFixedRows(1);
    // Column 0 is one unit wide, so the key it holds stays out of sight while still readable
    // through NumberMatrix.
    Grid1->setColWidth(0, 1);
    Grid1->setColWidth(1, 2500);
    Grid1->setColWidth(2, 1100);
    const bool dep = departements();
    Grid1->setTextMatrix(0, 1, dep ? TexteNumero(947) : TexteNumero(136));
    Grid1->setTextMatrix(0, 2, dep ? TexteNumero(32) : TexteNumero(975));
}

void Rayons::RafraichitListeRayon()
{
    const bool dep = departements();
    // The grid is hidden while rows are added one by one, and shown again at the end.
    Grid1->setVisible(false);
    Data1.DatabaseName = glb().GlbBase;
    Data1.RecordSource = table();
    int n = 0;
    // If the table cannot be read, the grid keeps only its heading row.
    Grid1->setRows(1);
    if (Data1.Refresh()) {
        Recordset& rs = Data1.recordset();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            ++n;
            Grid1->setRows(n + 1);
            // The key is stored both as a number and as text; CleCourante reads the number.
            Grid1->setNumberMatrix(n, 0, rs.fieldLong(RayonF::Cle), QString::number(rs.fieldLong(RayonF::Cle)));
            if (dep) {
                Grid1->setTextMatrix(n, 1, rs.fieldText(RayonF::Rayons));
                // Department default amounts are grouped in thousands, while payment fees show two
                // decimals without grouping.
                Grid1->setTextMatrix(n, 2, formate(rs.field(RayonF::MontantDefaut), QStringLiteral("#,###,##0.00")));
            } else {
                Grid1->setTextMatrix(n, 1, rs.fieldText(TypePaiementF::TypePaiement));
                Grid1->setTextMatrix(n, 2, formate(rs.field(TypePaiementF::Pourcent), QStringLiteral("#0.00")));
            }
        }
    }
    Grid1->setVisible(true);
    Grid1->setRows(n + 1);
    Grid1->setCol(0);
    // The first data row becomes current, so a key or button acts on it.
    if (n > 0)
        Grid1->setRow(1);
}

int32_t Rayons::CleCourante()
{
    // Column 0 is made current as a side effect. A cell with no number yields 0, and the callers
    // then do nothing.
    Grid1->setCol(0);
    return CLng32(Grid1->NumberMatrix(Grid1->Row(), 0).value_or(0));
}

void Rayons::OuvreEdition(int16_t Mode, int32_t Cle)
{
    // RayonEd reads these two globals, so they are set before it is created. The list is refreshed
    // after it closes, whatever was done in it.
    glb().GlbModeRayon = Mode;
    glb().GlbCleRayon = Cle;
    RayonEd ed;
    showModal(ed);
    RafraichitListeRayon();
}

void Rayons::ToucheListeRayon(int KeyCode)
{
    switch (KeyCode) {
    case Qt::Key_F2: Command2_Click(); break;
    // F3 adds only while a data row is selected, and Escape closes the list.
    case Qt::Key_F3:
        if (CleCourante() > 0)
            Command1_Click();
        break;
    case Qt::Key_F4: Command3_Click(); break;
    case Qt::Key_Escape: Command4_Click(); break;
    default: break;
    }
}

// Adding passes on the key already held in GlbCleRayon; in mode 1 the editor never reads it.
void Rayons::Command1_Click() { OuvreEdition(1, glb().GlbCleRayon); }

void Rayons::Command2_Click()
{
    // Edit and delete need a selected row whose key is above 0.
    const int32_t cle = CleCourante();
    if (cle > 0)
        OuvreEdition(0, cle);
}

void Rayons::Command3_Click()
{
    const int32_t cle = CleCourante();
    if (cle > 0)
        OuvreEdition(2, cle);
}

void Rayons::Command4_Click() { Unload(); }

// ---- One row

RayonEd::RayonEd(QWidget* parent) : Form(parent)
{
    Frame1 = new QGroupBox(this);
    LabelNom = new QLabel(Frame1);
    Nom = new QLineEdit(Frame1);
    LabelMontant = new QLabel(Frame1);
    Montant = new MaskedEdit(Frame1);
    LabelType = new QLabel(TexteNumero(3097), Frame1);
    ListeTypeRay = new QComboBox(Frame1);
    // The category box is editable, so a category can also be typed by its number.
    ListeTypeRay->setEditable(true);
    LabelCompte = new QLabel(TexteNumero(948), Frame1);
    TextCompte = new QLineEdit(Frame1);
    XCompta = new QCheckBox(QStringLiteral("XCompta"), Frame1);
    Command1 = new QPushButton(TexteNumero(328), this);
    Command2 = new QPushButton(TexteNumero(949), this);

    auto* champs = new QFormLayout(Frame1);
    champs->addRow(LabelNom, Nom);
    champs->addRow(LabelMontant, Montant);
    champs->addRow(LabelType, ListeTypeRay);
    champs->addRow(LabelCompte, TextCompte);
    champs->addRow(XCompta);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(Command1);
    boutons->addWidget(Command2);
    layout->addLayout(boutons);
    setFixedSize(340, 220);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // The payment type's account must be a whole number.
    DeclareNombre(TextCompte, [this] { return LabelCompte->text(); }, FormesSaisie::Entier);
}

void RayonEd::Form_Load()
{
    const Globals& g = glb();
    ListeTypeRay->clear();
    // Categories are numbered from 1, so index 0 of GlbTypeArticle is never listed, and the count
    // stops at the vector's end. With GlbNbreTypeArticle 4 and a vector of size 3, only "1. name"
    // and "2. name" appear.
    for (int n = 1; n <= g.GlbNbreTypeArticle && n < int(g.GlbTypeArticle.size()); ++n)
        ListeTypeRay->addItem(QStringLiteral("%1. %2").arg(n).arg(g.GlbTypeArticle[size_t(n)]));
    if (ListeTypeRay->count() > 0)
        ListeTypeRay->setCurrentIndex(0);
    // A category may be typed by its number.
    DeclareNombre(ListeTypeRay->lineEdit(), [this] { return LabelType->text(); },
                  FormesSaisie::Entre(FormesSaisie::Entier, 1, std::max(1, int(ListeTypeRay->count()))));

    const bool dep = departements();
    // A department's amount may be below 0 (a discount), a payment type's fee not.
    DeclareNombre(Montant, [this] { return LabelMontant->text(); }, dep ? FormesSaisie::Nombre : FormesSaisie::Positif);
    // Departments and payment types differ in titles, labels and the second button's text. Only
    // departments show a category; only payment types show an account and XCompta.
    if (dep) {
        setWindowTitle(TexteNumero(231));
        LabelNom->setText(TexteNumero(231));
        LabelMontant->setText(TexteNumero(232));
        Command1->setText(TexteNumero(328));
        Command2->setText(TexteNumero(329));
    } else {
        setWindowTitle(TexteNumero(136));
        LabelNom->setText(TexteNumero(136));
        LabelMontant->setText(TexteNumero(3026));
        Command1->setText(TexteNumero(328));
        Command2->setText(TexteNumero(949));
    }
    LabelType->setVisible(dep);
    ListeTypeRay->setVisible(dep);
    LabelCompte->setVisible(!dep);
    TextCompte->setVisible(!dep);
    XCompta->setVisible(!dep);

    // Edit and delete both show the stored row, while add starts from the boxes as set above.
    if (g.GlbModeRayon == 0 || g.GlbModeRayon == 2)
        ChargeRayon();
}

bool RayonEd::OuvreLigne()
{
    // Rebinds Data1 to the single row of GlbCleRayon. It returns false when the query fails, with
    // no message here.
    Data1.DatabaseName = glb().GlbBase;
    Data1.RecordSource.clear();
    Data1.RecordQuery = requeteLigne();
    return Data1.Refresh();
}

void RayonEd::ChargeRayon()
{
    if (!OuvreLigne())
        return;
    Recordset& rs = Data1.recordset();
    // The snapshot is cleared first. A missing row leaves the boxes as Form_Load set them and
    // leaves nothing to compare with.
    m_charge.clear();
    if (rs.eof())
        return;
    if (auto db = OuvreBase(glb().GlbBase, Silencieux)) {
        DataError pourquoi;
        // The snapshot is keyed by the row's Cle as text. If it cannot be taken, the failure is
        // reported but the boxes are still filled.
        if (!m_charge.load(*db, table(), QString::number(glb().GlbCleRayon), requeteLigne(), &pourquoi))
            ErreurBase(pourquoi);
    }
    const QString groupe = QStringLiteral("#,###,##0.00");
    if (departements()) {
        Nom->setText(rs.fieldText(RayonF::Rayons));
        Montant->setText(formate(rs.field(RayonF::MontantDefaut), groupe));
        const QVariant type = rs.field(RayonF::TypeRayon);
        // TypeRayon is counted from 1 and the list from 0. A stored 3 selects the third entry
        // (index 2), null selects the first, and any value outside the list clears the text.
        const int index = type.isNull() ? 0 : rs.fieldInt(RayonF::TypeRayon) - 1;
        if (index >= 0 && index < ListeTypeRay->count())
            ListeTypeRay->setCurrentIndex(index);
        else
            ListeTypeRay->setEditText(QString());
    } else {
        Nom->setText(rs.fieldText(TypePaiementF::TypePaiement));
        Montant->setText(formate(rs.field(TypePaiementF::Pourcent), groupe));
        TextCompte->setText(QString::number(rs.fieldLong(TypePaiementF::Compte)));
        XCompta->setChecked(rs.fieldBool(TypePaiementF::XCompta));
    }
}

void RayonEd::Command1_Click()
{
    const int16_t mode = glb().GlbModeRayon;
    // The amount or the fee: a number (its thousands grouped with "'" as the box shows them),
    // else the clerk is told and nothing is written.
    std::optional<double> montant = 0.0;
    // Delete skips the amount and category checks; montant keeps 0 and is never written.
    if (mode == 0 || mode == 1)
        montant = ControleNombre(Montant);
    if (!montant)
        return;
    // The department's category, one of the list (chosen, or its number typed); the payment
    // type's account, a whole number.
    std::optional<int> type;
    std::optional<double> compte;
    if (mode == 0 || mode == 1) {
        if (departements()) {
            // An exact match with a list entry gives its position plus 1. Any other text must
            // parse as a number within the declared range, so typing 2 gives category 2.
            const int choisi = ListeTypeRay->findText(ListeTypeRay->currentText(), Qt::MatchExactly);
            const std::optional<double> tape =
                choisi >= 0 ? std::optional<double>(choisi + 1) : ControleNombre(ListeTypeRay->lineEdit(), std::nullopt);
            if (!tape)
                return;
            type = int(*tape);
        } else if (!(compte = ControleNombre(TextCompte))) {
            return;
        }
    }
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    // The check and the write are one: a row another workstation changed since its load is
    // neither written over nor deleted.
    Transaction t(*db);
    // Edit and delete first compare the stored row with the snapshot, with ChargeRayon given as
    // the way to reload the boxes. When the check fails, nothing is written.
    if ((mode == 0 || mode == 2) && !ControleCharge(*db, t, m_charge, [this] { ChargeRayon(); }))
        return;
    Recordset* rs = nullptr;
    if (mode == 1) {
        // An add with an empty name writes nothing and leaves the window open.
        if (Nom->text().isEmpty())
            return;
        Data1.DatabaseName = glb().GlbBase;
        Data1.RecordSource = table();
        if (!Data1.Refresh())
            return;
        rs = &Data1.recordset();
        if (!rs->addNew())
            return;
    } else if (mode == 0 || mode == 2) {
        if (!OuvreLigne())
            return;
        rs = &Data1.recordset();
        if (rs->eof()) {
            Unload();  // the row is gone already: nothing left to change
            return;
        }
        if (mode == 2) {
            // A delete closes the window only once both remove and commit succeed. Otherwise the
            // reason is shown and the window stays open.
            if (rs->remove() && t.commit())
                Unload();
            else
                ErreurBase(rs->lastError().isEmpty() ? db->reason() : rs->reason());
            return;
        }
        if (!rs->edit())
            return;
    } else {
        return;
    }

    if (departements()) {
        // Department names are cut to 50 characters, while payment type names are written whole.
        rs->setField(RayonF::Rayons, Nom->text().left(50));
        rs->setField(RayonF::MontantDefaut, *montant);
        rs->setField(RayonF::TypeRayon, *type);
    } else {
        rs->setField(TypePaiementF::TypePaiement, Nom->text());
        rs->setField(TypePaiementF::Pourcent, *montant);
        rs->setField(TypePaiementF::Compte, *compte);
        // XCompta is stored as 1 or 0.
        rs->setField(TypePaiementF::XCompta, XCompta->isChecked() ? 1 : 0);
    }
    // Update and commit must both succeed. The reason shown is the recordset's when it reported
    // one, otherwise the database's; the change is then cancelled and the window is left open.
    if (!rs->update() || !t.commit()) {
        ErreurBase(rs->lastError().isEmpty() ? db->reason() : rs->reason());
        rs->cancelUpdate();
        return;
    }
    Unload();
}

void RayonEd::Command2_Click() { Unload(); }
