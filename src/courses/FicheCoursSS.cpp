/*
 * The course list window: the grid shows the sheets that the query held in glb().GlbSqlCours
 * returns, and the buttons add, edit, search for and delete sheets. Form_Load sets that query to
 * the courses around today. RempliFicheCours then fills the rows a page at a time, and
 * InitaliseFicheCours sets the column widths and headers. Adding and editing hand the sheet key to
 * the modal FicheCours through glb().GlbCleFicheCours. Every modal window and every delete is
 * followed by a refill, so the grid always shows the table as it stands.
 */
#include "courses/FicheCoursSS.h"

#include <QPushButton>

#include <array>

#include "courses/CoursCommun.h"
#include "courses/FicheCours.h"
#include "courses/RechercheCours.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/RecordPages.h"
#include "data/Recordset.h"
#include "data/tables/CourseTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/PagesGrille.h"
#include "core/Textes.h"

using namespace Cours;
namespace F = FichesCoursF;

FicheCoursSS::FicheCoursSS(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("FicheCoursSS"));
    setWindowTitle(TexteNumero(676));
    setFixedSize(px(8760), px(6300));

    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setFlexSelectionMode(flexSelectionByRow);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    // Seven columns, in the order the cell renderer in RempliFicheCours fills them: key, name,
    // first name, course type, start hour, first day and last day.
    Grid1->setCols(7);
    place(Grid1, 60, 60, 8595, 4935);
    // Four captions are left empty here and filled in by Form_Load.
    Editer = bouton(this, "Editer", QString(), 60, 5100, 1215, 495);
    Add = bouton(this, "Add", QString(), 1320, 5100, 1215, 495);
    Find = bouton(this, "Find", QString(), 2580, 5100, 1215, 495);
    Command1 = bouton(this, "Command1", TexteNumero(866), 3960, 5100, 1575, 495);
    Command2 = bouton(this, "Command2", TexteNumero(164), 5580, 5100, 1335, 495);
    Command3d4 = bouton(this, "Command3d4", TexteNumero(867), 6960, 5100, 1335, 495);
    Annuler = bouton(this, "Annuler", QString(), 7440, 5700, 1215, 495);

    connect(Editer, &QPushButton::clicked, this, &FicheCoursSS::Editer_Click);
    connect(Add, &QPushButton::clicked, this, &FicheCoursSS::Add_Click);
    connect(Find, &QPushButton::clicked, this, &FicheCoursSS::Find_Click);
    connect(Annuler, &QPushButton::clicked, this, &FicheCoursSS::Annuler_Click);
    connect(Command1, &QPushButton::clicked, this, &FicheCoursSS::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FicheCoursSS::Command2_Click);
    connect(Command3d4, &QPushButton::clicked, this, &FicheCoursSS::Command3d4_Click);
    connect(Grid1, &FlexGrid::DblClick, this, &FicheCoursSS::Grid1_DblClick);
    // The key code is passed by reference so that Grid1_KeyDown can zero a Delete it has handled.
    routeKeys(Grid1, [this](int& k, int shift) { Grid1_KeyDown(k, shift); });
}

void FicheCoursSS::Form_Load()
{
    Editer->setText(TexteNumero(325));
    Add->setText(TexteNumero(323));
    Find->setText(TexteNumero(326));
    Annuler->setText(TexteNumero(329));
    // The courses around today: from five days before their first day to five after their last.
    // The last day is compared bare, so the list reads the index of the courses not yet over
    // and not every sheet the school ever wrote; the first day is kept off its index.
    const double aujourdhui = DateSerial::toSerial(Date());
    // For example, with today as serial t, a course that ended at t-5 is listed and one that ended
    // at t-6 is not; one starting at t+5 is listed and one starting at t+6 is not.
    glb().GlbSqlCours = Query(QStringLiteral("Select DateFiche, nom, prenom, typecours, heureD, HeureF,DateDebut,DateFin "
                                             "from FichesCours where (DateFin >= ? and +DateDebut <= ?)"),
                              {aujourdhui - 5, aujourdhui + 5});
    // The fill comes first: it cuts the grid back to its header row, and InitaliseFicheCours then
    // writes the headers and widths over that row.
    RempliFicheCours();
    InitaliseFicheCours();
}

void FicheCoursSS::RempliFicheCours()
{
    // A list that finds nothing shows its header alone, never the rows of the last filling.
    Grid1->setRows(1);
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    auto pages = std::make_shared<RecordPages>();
    if (!pages->open(db, glb().GlbSqlCours)) {
        ErreurBase(pages->reason());
        return;
    }
    // The fields are read by name, whichever query (the window's or the search's) lists them;
    // the rows are read a page at a time as the grid shows them. A field the query does not
    // give reads as a null one.
    const std::array<QString, 7> noms{F::DateFiche, F::Nom, F::Prenom, F::TypeCours, F::HeureD, F::DateDebut, F::DateFin};
    std::array<bool, 7> lus{};
    // Each field's presence is checked once per fill, so the cell renderer never looks up a
    // missing field.
    for (size_t c = 0; c < noms.size(); ++c)
        lus[c] = pages->fieldIndex(noms[c]) >= 0;
    const QString aujourdhui = Date().toString(QStringLiteral("dd.MM.yyyy"));
    // The first function gives each cell's text. The second stores column 0's key as a number,
    // which cleCourante reads back without parsing the text.
    PagesGrille::montre(
        *Grid1, pages,
        [noms, lus, aujourdhui](const Recordset& ligne, int c) {
            if (c < 0 || size_t(c) >= noms.size())
                return QString();
            const QString& nom = noms[size_t(c)];
            const bool lu = lus[size_t(c)];
            switch (c) {
            case 0: return TexteNombre(lu ? ligne.fieldDouble(nom) : 0, FormesNombre::Quinze);
            case 4: return libelleHeure(lu ? ligne.fieldInt(nom) : 0);
            case 5:
            // A missing or null date shows today's date, formatted once before the fill rather
            // than once per cell.
            case 6: return lu && !ligne.field(nom).isNull() ? DateSerial::toText(ligne.fieldDouble(nom)) : aujourdhui;
            default: return lu ? ligne.fieldText(nom) : QString();
            }
        },
        [nom = noms[0], lu = lus[0]](const Recordset& ligne, int c) -> std::optional<double> {
            if (c != 0)
                return std::nullopt;
            return lu ? ligne.fieldDouble(nom) : 0;
        });
    if (Grid1->Rows() > 1)
        Grid1->setRow(1);
}

void FicheCoursSS::InitaliseFicheCours()
{
    Grid1->setFixedCols(0);
    Grid1->setCols(7);
    Grid1->setRow(0);
    // Column 0 is only one unit wide: it holds the key but shows practically nothing.
    const int largeurs[] = {1, 2000, 2000, 1500, 800, 1000, 1000};
    for (int c = 0; c < 7; ++c)
        Grid1->setColWidth(c, largeurs[c]);
    // The titles go to columns 1 to 6; the key column has no header.
    const int titres[] = {233, 486, 627, 985, 432, 433};  // Nom, Prenom, Cours, Heure, Debut, Fin
    for (int c = 1; c < 7; ++c)
        Grid1->setTextMatrix(0, c, TexteNumero(titres[c - 1]));
    if (Grid1->Rows() > 1)
        Grid1->setRow(1);
}

void FicheCoursSS::rafraichit()
{
    RempliFicheCours();
    InitaliseFicheCours();
}

double FicheCoursSS::cleCourante()
{
    Grid1->setCol(0);
    // Returns 0 when the header row is selected or the key cell holds no number, so callers treat
    // any value that is not positive as no selection.
    return Grid1->Row() >= 1 ? Grid1->NumberMatrix(Grid1->Row(), 0).value_or(0) : 0;
}

void FicheCoursSS::ouvreFiche()
{
    // FicheCours reads the key it works on from GlbCleFicheCours, which every caller sets before
    // this point; the refresh shows what it saved.
    FicheCours fiche;
    showModal(fiche);
    rafraichit();
}

void FicheCoursSS::Add_Click()
{
    // A new sheet is keyed by the current moment as a date serial; the sheet's save writes it
    // under this key.
    glb().GlbCleFicheCours = DateSerial::toSerial(Now());
    ouvreFiche();
}

void FicheCoursSS::Editer_Click()
{
    const double cle = cleCourante();
    // The negated test also rejects a NaN key, not only zero and negative ones.
    if (!(cle > 0))
        return;
    glb().GlbCleFicheCours = cle;
    ouvreFiche();
}

void FicheCoursSS::Grid1_DblClick() { Editer_Click(); }

void FicheCoursSS::Find_Click()
{
    RechercheCours recherche;
    showModal(recherche);
    // RempliFicheCours reads GlbSqlCours afresh, so the grid shows whatever query the search left
    // there.
    rafraichit();
}

void FicheCoursSS::Grid1_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    const double cle = cleCourante();
    // Other keys pass on untouched; the Delete key is consumed by zeroing its code.
    if (KeyCode != Qt::Key_Delete)
        return;
    KeyCode = 0;
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    // The sheet as stored when the clerk confirms: one another workstation changes before
    // the delete is not deleted.
    StoredState::Loaded charge;
    DataError pourquoi;
    if (!charge.load(*db, FichesCoursF::Table,
                     DateSerial::toDateTime(cle).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                     requeteFiche(cle, kToleranceEcriture), &pourquoi)) {
        ErreurBase(pourquoi);
        return;
    }
    if (dialogs().MsgBox(TexteNumero(3098), vbYesNo + vbQuestion, TexteNumero(627))
        != vbYes)
        return;
    Transaction t(*db);
    // The check runs inside the transaction. If it refuses, nothing is removed and the refresh
    // below still runs.
    if (ControleCharge(*db, t, charge, {}, TexteNumero(627))) {
        Recordset rs(*db, requeteFiche(cle, kToleranceEcriture));
        if (!rs.isOpen())
            ErreurBase(rs.reason());
        else if ((!rs.eof() && !rs.remove()) || !t.commit())
            ErreurBase(rs.lastError().isEmpty() ? db->reason() : rs.reason());
    }
    rafraichit();
}

void FicheCoursSS::Annuler_Click() { Unload(); }
