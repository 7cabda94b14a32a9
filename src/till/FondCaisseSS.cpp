/*
 * Shows the cash floats of one till and lets the clerk add today's float or correct the float of a
 * listed day. FondCaisseSS asks for the till number on load, fills its grid from FondCaisse rows
 * within a day range, and opens FondCaisse modally. The two windows share the mode and day through
 * GlbModeFond (1 adds today's float, 0 edits one) and GlbDateFond, which must be set before the
 * entry window loads. FondCaisse keeps a snapshot of the row it loaded, and when saving it checks
 * that snapshot and writes inside one transaction. The list can also be written out as a
 * semicolon-separated text file.
 */
#include "till/FondCaisseSS.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/TillTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "core/FichierExport.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"
#include "core/FCT.h"

namespace {

const QString kExport = QStringLiteral("c:\\userdat\\magasin\\zaririon\\FondCaisse.txt");

// Today as a serial day number, the unit of DateFond and of every day range below.
int32_t aujourdhui() { return DateSerial::dayNumber(Date()); }

// The float of one day and one till. The entry window uses this query both to show the row and to
// take its load snapshot.
Query requeteFond(int32_t jour, int32_t numCaisse)
{
    return Query(QStringLiteral("Select * from FondCaisse where DateFond = ? and Numcaisse = ?"), {jour, numCaisse});
}

// A value as the bound list shows it: dates as days, numbers plainly.
QString affiche(const Recordset& rs, int colonne)
{
    const QVariant v = rs.field(colonne);
    // Null or invalid fields become empty cells. DateTime columns are turned from their serial
    // value into date text, doubles into number text in the Quinze form, and anything else is
    // shown by its plain string.
    if (v.isNull() || !v.isValid())
        return {};
    if (rs.fieldType(rs.fieldName(colonne)) == FieldType::DateTime)
        return DateSerial::toText(v.toDouble());
    if (v.typeId() == QMetaType::Double)
        return TexteNombre(v.toDouble(), FormesNombre::Quinze);
    return v.toString();
}

}  // namespace

// ---- The list

FondCaisseSS::FondCaisseSS(QWidget* parent) : Form(parent)
{
    setWindowTitle(TexteNumero(945));
    Grid1 = new FlexGrid(this);
    Command1 = new QPushButton(TexteNumero(906), this);
    Command2 = new QPushButton(TexteNumero(907), this);
    Command3 = new QPushButton(TexteNumero(908), this);
    Command4 = new QPushButton(TexteNumero(3024), this);
    Quitter = new QPushButton(TexteNumero(202), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid1);
    auto* boutons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Quitter})
        boutons->addWidget(b);
    layout->addLayout(boutons);
    resize(520, 380);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Quitter, &QPushButton::clicked, this, [this] { Quitter_Click(); });
}

int32_t FondCaisseSS::NumCaisse() const { return m_numCaisse; }

void FondCaisseSS::Form_Load()
{
    // A till number, asked again until it is one; no answer lists till 0 under the caption.
    // Proposed: this machine's own till, so that a shop's second counter never records its
    // float under the first's by a mere Enter (till 1 where the settings name none).
    const int propre = glb().GlbNumCaisse.trimmed().toInt();
    // Only an answer above 0 is taken. An accepted till number also becomes the window caption.
    if (const std::optional<double> numero =
            DemandeNombre(TexteNumero(589), TexteNumero(590), QString::number(propre > 0 ? propre : 1), TexteNumero(590),
                          FormesSaisie::Entre(FormesSaisie::Entier, 0, 2147483647));
        numero && *numero > 0) {
        m_numCaisse = int32_t(*numero);
        setWindowTitle(QString::number(m_numCaisse));
    }
    // The first view covers the last week. With today at day 45000, the list runs from 44993 to
    // 45000.
    const int32_t jour = aujourdhui();
    ListeFonds(jour - 7, jour);
    // Only the first three columns, the date and the two amounts, are given widths here.
    Grid1->setColWidth(0, 2000);
    Grid1->setColWidth(1, 1000);
    Grid1->setColWidth(2, 1000);
}

void FondCaisseSS::ListeFonds(int32_t Debut, int32_t Fin, bool Vide)
{
    // Each call rebuilds the query from the day range, this list's till and, when Vide is set, a
    // condition no row meets. With no rows, the headings still show over an empty list.
    Query q(QStringLiteral("Select * from FondCaisse"));
    q.whereBetween(FondCaisseF::DateFond, Debut, Fin);
    if (Vide)
        q.where(QStringLiteral("0 = 1"));
    q.where(QStringLiteral("NumCaisse = ?"), {NumCaisse()});
    Data1.DatabaseName = glb().GlbBase;
    Data1.RecordSource.clear();
    Data1.RecordQuery = q;
    QString erreur;
    const bool ok = Data1.Refresh(&erreur);
    Recordset& rs = Data1.recordset();
    // A failed query still gets four headed columns and no data rows, and then the error is shown.
    // On success the grid has one column per field and one row per record under the heading row.
    const int colonnes = ok ? rs.fieldCount() : 4;
    Grid1->setFixedCols(0);
    Grid1->setCols(colonnes);
    Grid1->setFixedRows(1);
    Grid1->setRows(1 + (ok ? rs.recordCount() : 0));
    // The first four columns are headed by text numbers, by position. Any further field is headed
    // by its own name.
    const int titres[4] = {35, 986, 987, 647};  // Date, Retire, Restant, NumCaisse
    const QStringList noms = {FondCaisseF::DateFond, FondCaisseF::Retire, FondCaisseF::Restant, FondCaisseF::NumCaisse};
    for (int c = 0; c < colonnes; ++c)
        Grid1->setTextMatrix(0, c, c < 4 ? TexteNumero(titres[c]) : ok ? rs.fieldName(c) : noms.value(c));
    if (!ok) {
        dialogs().MsgBox(erreur, vbCritical, TexteNumero(945));
        return;
    }
    // Rows are filled from 1 because row 0 holds the headings.
    int r = 1;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++r)
        for (int c = 0; c < colonnes; ++c)
            Grid1->setTextMatrix(r, c, affiche(rs, c));
    // The first data row becomes current, so Editer acts on it without a click.
    if (Grid1->Rows() > 1)
        Grid1->setRow(1);
}

void FondCaisseSS::OuvreSaisie()
{
    // The entry window reads the mode and day from the globals, so callers set GlbModeFond, and
    // GlbDateFond for an edit, before calling this, and they refresh the list after it.
    FondCaisse saisie(NumCaisse());
    showModal(saisie);
}

void FondCaisseSS::Command1_Click()
{
    // After the entry window closes, the list covers seven days back to tomorrow, whether or not
    // anything was saved.
    glb().GlbModeFond = 1;
    OuvreSaisie();
    const int32_t jour = aujourdhui();
    ListeFonds(jour - 7, jour + 1);
}

void FondCaisseSS::Command2_Click()
{
    // The day comes from column 0 of the current row. On the heading row, or when the cell holds
    // text that is no date, nothing opens and only the list is refreshed.
    const int row = Grid1->Row();
    bool estDate = false;
    const double jour = row >= 1 ? DateSerial::fromText(Grid1->TextMatrix(row, 0), &estDate) : 0;
    if (estDate) {
        // Mode 0 edits that day's float for this list's till.
        glb().GlbDateFond = int32_t(jour);
        glb().GlbModeFond = 0;
        OuvreSaisie();
    }
    const int32_t aujourd = aujourdhui();
    ListeFonds(aujourd - 7, aujourd + 1);
}

void FondCaisseSS::Command3_Click()
{
    const QString titre = TexteNumero(945);
    const QString proposee = Date().toString(QStringLiteral("dd.MM.yyyy"));
    bool okDebut = false, okFin = false;
    // Cancel on either date ends the search: the list stays as it was.
    const QString texteDebut = dialogs().InputBox(TexteNumero(88), titre, proposee);
    if (texteDebut.isEmpty())
        return;
    const double debut = DateSerial::fromText(texteDebut, &okDebut);
    if (!okDebut)
        dialogs().MsgBox(TexteNumero(531), vbOKOnly);
    const QString texteFin = dialogs().InputBox(TexteNumero(89), titre, proposee);
    if (texteFin.isEmpty())
        return;
    const double fin = DateSerial::fromText(texteFin, &okFin);
    // A date that does not parse is announced, but the next date is still asked for. For example,
    // 01.03.2024 and 10.03.2024 list those days in either order, while "xyz" as the end brings the
    // message and then an empty list.
    if (!okFin)
        dialogs().MsgBox(TexteNumero(529), vbOKOnly);
    // A bound that is no date lists nothing (day 0 would reach back to the first float);
    // either end may come first.
    ListeFonds(int32_t(debut), int32_t(fin), !(okDebut && okFin));
}

void FondCaisseSS::Command4_Click()
{
    // Every value is followed by ";".
    FichierExport lignes(QLatin1Char(';'), true);
    // Row 0 gives the field names and every further row gives the grid's date and two amounts as
    // shown, so the file follows the current search. The till column is not written.
    for (int r = 0; r < Grid1->Rows(); ++r) {
        Grid1->setRow(r);
        // The file's first line names the fields, whatever language the headings are in.
        const QStringList champs = {FondCaisseF::DateFond, FondCaisseF::Retire, FondCaisseF::Restant};
        for (int c = 0; c < 3; ++c)
            lignes.champ(r == 0 ? champs.at(c) : Grid1->TextMatrix(r, c));
        lignes.finLigne();
    }
    // A file that could not be written is said so, never announced as created.
    if (!lignes.ecritOuDit(kExport, vbCritical, QStringLiteral("Info")))
        return;
    // The confirmation names the file by the form of the path that WinPath shows.
    dialogs().MsgBox(TexteNumero(563) + QStringLiteral(": ") + WinPath::shown(kExport), vbInformation, QStringLiteral("Info"));
}

void FondCaisseSS::Quitter_Click() { Unload(); }

// ---- One float

FondCaisse::FondCaisse(int32_t NumCaisse, QWidget* parent) : Form(parent), m_numCaisse(NumCaisse)
{
    setWindowTitle(TexteNumero(519));
    Label1 = new QLabel(TexteNumero(3025), this);
    // Both amounts start at 0.00, which is what a new float saves unless they are changed.
    TextRetire = new QLineEdit(QStringLiteral("0.00"), this);
    Label2 = new QLabel(TexteNumero(946), this);
    TextRestant = new QLineEdit(QStringLiteral("0.00"), this);
    Command2 = new QPushButton(TexteNumero(303), this);
    Command1 = new QPushButton(TexteNumero(202), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(TextRetire, 0, 1);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(TextRestant, 1, 1);
    layout->addWidget(Command2, 2, 0);
    layout->addWidget(Command1, 2, 1);
    setFixedSize(280, 120);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Both amount boxes are declared numeric so that ControleNombres can check them before saving.
    // Each box's label text is supplied on demand.
    DeclareNombre(TextRetire, [this] { return Label1->text(); });
    DeclareNombre(TextRestant, [this] { return Label2->text(); });
}

bool FondCaisse::OuvreFond(int32_t Jour)
{
    // Rebinds Data1 to the given day's float for this window's till. A failed query is shown under
    // the entry window's title and returns false, so the caller stops.
    Data1.DatabaseName = glb().GlbBase;
    Data1.RecordSource.clear();
    Data1.RecordQuery = requeteFond(Jour, m_numCaisse);
    QString erreur;
    if (Data1.Refresh(&erreur))
        return true;
    dialogs().MsgBox(erreur, vbCritical, TexteNumero(519));
    return false;
}

void FondCaisse::Form_Load()
{
    // Only edit mode loads anything. In add mode, or when the query fails, the boxes keep 0.00.
    if (glb().GlbModeFond != 0 || !OuvreFond(glb().GlbDateFond))
        return;
    Recordset& rs = Data1.recordset();
    // The snapshot is cleared first, so a day with no float leaves nothing to compare with at
    // saving.
    m_charge.clear();
    if (rs.eof())
        return;
    // The snapshot is keyed by the day's date text and taken with the same query. If it cannot be
    // taken, the error is shown but the amounts are still filled in.
    if (auto db = OuvreBase(glb().GlbBase, Silencieux)) {
        DataError pourquoi;
        if (!m_charge.load(*db, FondCaisseF::Table, DateSerial::toText(glb().GlbDateFond),
                           requeteFond(glb().GlbDateFond, m_numCaisse), &pourquoi))
            ErreurBase(pourquoi);
    }
    TextRetire->setText(TexteNombre(rs.fieldDouble(FondCaisseF::Retire), FormesNombre::Quinze));
    TextRestant->setText(TexteNombre(rs.fieldDouble(FondCaisseF::Restant), FormesNombre::Quinze));
}

void FondCaisse::Command1_Click() { Unload(); }

void FondCaisse::Command2_Click()
{
    const Globals& g = glb();
    if (!ControleNombres({TextRetire, TextRestant}))
        return;  // an amount that is no number is not stored as 0
    // Add mode always dates the float today, whatever GlbDateFond holds.
    const int32_t jour = g.GlbModeFond == 1 ? aujourdhui() : g.GlbDateFond;
    auto db = OuvreBase(g.GlbBase, TexteNumero(519));
    if (!db)
        return;
    // The look-up and the write are one: two tills never both add the day's float, and a
    // float another workstation changed since its load is not written over.
    Transaction t(*db);
    // Only an edit is compared with the snapshot; Form_Load is handed over as the way to reload
    // the shown amounts. When the check fails, nothing is written.
    if (g.GlbModeFond != 1 && !ControleCharge(*db, t, m_charge, [this] { Form_Load(); }, TexteNumero(519)))
        return;
    if (!OuvreFond(jour))
        return;  // nothing written; the window stays so the amounts are not lost
    Recordset& rs = Data1.recordset();
    if (g.GlbModeFond == 1) {
        // There is one float per day and till. An existing row for today is announced with today's
        // date, and the window closes without writing.
        if (!rs.eof()) {
            dialogs().MsgBox(TexteNumero(586) + Date().toString(QStringLiteral("dd.MM.yyyy")), vbOKOnly);
            Unload();
            return;
        }
        // A new row is added through the whole table rather than through the day query.
        Data1.RecordSource = FondCaisseF::Table;
        if (!Data1.Refresh())
            return;
        Recordset& table = Data1.recordset();
        table.addNew();
        table.setField(FondCaisseF::DateFond, jour);
        table.setField(FondCaisseF::Retire, NombreCourant(TextRetire));
        table.setField(FondCaisseF::Restant, NombreCourant(TextRestant));
        table.setField(FondCaisseF::NumCaisse, m_numCaisse);
        // Update and commit must both succeed. The reason shown is the recordset's own when it
        // reported an error, otherwise the database's; the pending row is then cancelled and the
        // window stays open.
        if (!table.update() || !t.commit()) {
            dialogs().MsgBox(RaisonBase(table.lastError().isEmpty() ? db->reason() : table.reason()), vbCritical,
                             TexteNumero(519));
            table.cancelUpdate();
            return;
        }
    } else if (!rs.eof()) {
        rs.edit();
        rs.setField(FondCaisseF::Retire, NombreCourant(TextRetire));
        rs.setField(FondCaisseF::Restant, NombreCourant(TextRestant));
        if (!rs.update() || !t.commit()) {
            dialogs().MsgBox(RaisonBase(rs.lastError().isEmpty() ? db->reason() : rs.reason()), vbCritical,
                             TexteNumero(519));
            rs.cancelUpdate();
            return;
        }
    }
    Unload();
}
