/*
 * Lists article reservations from the reservation database through GlbSqlPrereservation, and
 * opens, searches, filters, copies and prints them. Every reload goes through chargeListe, which
 * rebuilds the grid from the query, and largeurs, which sets the six known column widths.
 * Form_Activate, the closing of each modal window and Command7 all reload this way. The buttons
 * that open a reservation set GlbModeReservation, and GlbCleReservation when a row is needed,
 * before ReservationArticleED is shown. Command6 reads the rows by running the query again, while
 * Command8 reads them from the grid.
 */
#include "rentals/ListePrereservation.h"

#include <cmath>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/ComboImprimantes.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "rentals/RechercheResArticle.h"
#include "rentals/ReservationArticleED.h"
#include "core/CellText.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Textes.h"

namespace {

using Twips::px;
using Twips::place;

// Date format used both in the copied list and in the printed heading.
const QString kFormatDate = QStringLiteral("dd.MM.yyyy");
// Widths of the six query columns in Colonne order; any further column keeps the grid's own width.
const int kLargeurs[] = {1000, 1000, 1000, 3000, 1000, 2000};
// The headings in the clerk's language: number, from, to, name, article, description.
const int kTitres[] = {354, 914, 915, 388, 234, 952};

// Columns of every list query: key, first day, last day, name, article number, description.
enum Colonne { Cle = 0, Du = 1, Au = 2, Nom = 3, Article = 4, Description = 5 };

// The rows of the list query on the reservation database; an empty set after a message.
bool ouvreListe(Recordset& rs)
{
    // When the base does not open, this returns false without showing a message of its own.
    auto d = OuvreBase(glb().GlbBaseDonneeRes);
    if (!d)
        return false;
    if (!rs.open(*d, glb().GlbSqlPrereservation)) {
        dialogs().MsgBox(TexteNumero(751) + RaisonBase(rs.reason()), vbCritical);
        return false;
    }
    return true;
}

}  // namespace

ListePrereservation::ListePrereservation(QWidget* parent) : Form(parent) { construitFenetre(); }

void ListePrereservation::construitFenetre()
{
    setObjectName(QStringLiteral("ListePrereservation"));
    setWindowTitle(TexteNumero(905));
    resize(px(11400), px(6900));

    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setFixedCols(0);
    // Whole rows are selected, matching how cleCourante reads the key of the current row.
    Grid1->setFlexSelectionMode(flexSelectionByRow);
    place(Grid1, 120, 120, 9300, 5400);

    LabelImprimante = new QLabel(TexteNumero(872), this);
    LabelImprimante->setObjectName(QStringLiteral("LabelImprimante"));
    place(LabelImprimante, 120, 5700, 1000, 285);
    ListImprimante = new ComboImprimantes(this);
    ListImprimante->setObjectName(QStringLiteral("ListImprimante"));
    ListImprimante->setTextesImprimante(true);
    ListImprimante->montreImprimanteCourante();
    place(ListImprimante, 1200, 5670, 5000, 315);

    // Buttons stack down the right side 570 twips apart, starting at y = 120, in the order they
    // are created, so Command4 comes last at 120 + 7 × 570 = 4110.
    int y = 120;
    auto bouton = [&](QPushButton*& b, const char* nom, const QString& texte, void (ListePrereservation::*clic)()) {
        b = new QPushButton(texte, this);
        b->setObjectName(QString::fromLatin1(nom));
        // No button becomes the default, so Enter does not press one.
        b->setAutoDefault(false);
        place(b, 9540, y, 1740, 495);
        y += 570;
        connect(b, &QPushButton::clicked, this, clic);
    };
    bouton(Command1, "Command1", TexteNumero(906), &ListePrereservation::Command1_Click);
    bouton(Command2, "Command2", TexteNumero(671), &ListePrereservation::Command2_Click);
    bouton(Command3, "Command3", TexteNumero(907), &ListePrereservation::Command3_Click);
    bouton(Command5, "Command5", TexteNumero(908), &ListePrereservation::Command5_Click);
    bouton(Command6, "Command6", TexteNumero(909), &ListePrereservation::Command6_Click);
    bouton(Command7, "Command7", TexteNumero(999),
           &ListePrereservation::Command7_Click);
    bouton(Command8, "Command8", TexteNumero(910), &ListePrereservation::Command8_Click);
    bouton(Command4, "Command4", TexteNumero(202), &ListePrereservation::Command4_Click);
    connect(Grid1, &FlexGrid::DblClick, this, &ListePrereservation::Grid1_DblClick);
}

// ---------------------------------------------------------------- loading

void ListePrereservation::Form_Activate() { Form_Paint(); }

void ListePrereservation::Form_Paint()
{
    // The printer box names the current printer once the window has painted.
    chargeListe();
    largeurs();
}

void ListePrereservation::chargeListe()
{
    Grid1->setUpdatesEnabled(false);
    // Starting from the heading row alone means a query that fails to open leaves an empty list.
    Grid1->setRows(1);
    Recordset rs;
    if (ouvreListe(rs)) {
        // Keeps at least one column, even for a result without fields.
        Grid1->setCols(std::max(1, rs.fieldCount()));
        QList<FieldType> types;
        for (int f = 0; f < rs.fieldCount(); ++f) {
            types << rs.fieldType(rs.fieldName(f));
            // The first six headings come from kTitres in the clerk's language; any further column
            // is headed by its field name.
            Grid1->setTextMatrix(0, f, f < 6 ? TexteNumero(kTitres[f]) : rs.fieldName(f));
        }
        Grid1->setRows(rs.recordCount() + 1);
        int ligne = 1;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++ligne)
            for (int f = 0; f < rs.fieldCount(); ++f) {
                const QVariant v = rs.field(f);
                const QString texte = TexteCellule(v, types.at(f), NombresCellule::TelsQuels);
                // A cell that has a number keeps it beside its text, and cleCourante reads it back
                // with NumberMatrix; other cells hold text only.
                if (const std::optional<double> n = NombreCellule(v, types.at(f)))
                    Grid1->setNumberMatrix(ligne, f, *n, texte);
                else
                    Grid1->setTextMatrix(ligne, f, texte);
            }
    }
    Grid1->setUpdatesEnabled(true);
}

void ListePrereservation::largeurs()
{
    // Stops at the grid's column count, so a query with fewer than six columns sets widths only
    // for those.
    for (int c = 0; c < 6 && c < Grid1->Cols(); ++c)
        Grid1->setColWidth(c, kLargeurs[c]);
}

// ---------------------------------------------------------------- buttons

int32_t ListePrereservation::cleCourante()
{
    // A row below 1 means the heading is current or there is no data row, so 0 is returned;
    // callers treat any key of 0 or below, including a cell without a number, as no selection.
    Grid1->setCol(Cle);
    if (Grid1->Row() < 1)
        return 0;
    return CLng32(Grid1->NumberMatrix(Grid1->Row(), Cle).value_or(0));
}

void ListePrereservation::ouvreReservation(int16_t mode)
{
    // The mode is set before the window is built, and after it closes the list reloads through
    // Form_Paint so any changes show.
    glb().GlbModeReservation = mode;
    ReservationArticleED w;
    showModal(w);
    Form_Paint();
}

void ListePrereservation::Command1_Click() { ouvreReservation(1); }

void ListePrereservation::Command2_Click()
{
    const int32_t cle = cleCourante();
    // With no selected row, nothing opens.
    if (cle <= 0)
        return;
    glb().GlbCleReservation = cle;
    ouvreReservation(2);
}

void ListePrereservation::Command3_Click()
{
    const int32_t cle = cleCourante();
    if (cle <= 0)
        return;
    glb().GlbCleReservation = cle;
    ouvreReservation(0);
}

void ListePrereservation::Grid1_DblClick() { Command3_Click(); }

void ListePrereservation::Command4_Click() { Unload(); }

void ListePrereservation::Command5_Click()
{
    RechercheResArticle w;
    showModal(w);
    Form_Paint();
}

void ListePrereservation::Command6_Click()
{
    Recordset rs;
    // The grid is reloaded first, then the query is run a second time to build the text.
    chargeListe();
    largeurs();
    if (!ouvreListe(rs))
        return;
    // A null date gives an empty field; any other value is a day number turned into dd.MM.yyyy.
    auto date = [&rs](int f) {
        const QVariant v = rs.field(f);
        return v.isNull() || !v.isValid() ? QString() : DateSerial::toDate(v.toDouble()).toString(kFormatDate);
    };
    QString liste;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QVariant cle = rs.field(Cle);
        // Each reservation becomes key;article;from;to;name followed by a carriage return, an
        // order that differs from the grid's columns; the key keeps the leading blank of
        // TexteNombreSigne, e.g. " 12".
        liste += (cle.isNull() || !cle.isValid() ? QString() : TexteNombreSigne(cle.toDouble())) + QLatin1Char(';') +
                 rs.field(Article).toString() + QLatin1Char(';') + date(Du) + QLatin1Char(';') + date(Au) +
                 QLatin1Char(';') + rs.field(Nom).toString() + QLatin1Char('\r');
    }
    // The message shows text 564 and a blank line before the list, while the clipboard gets the
    // list alone.
    dialogs().MsgBox(TexteNumero(564) + QStringLiteral("\r\r") + liste, vbOKOnly);
    Clipboard::setText(liste);
}

void ListePrereservation::Command7_Click()
{
    // Today as a day number: a reservation is kept when it starts on or before today and ends on
    // or after it, sorted by article; the columns follow the Colonne order.
    const int n = DateSerial::dayNumber(Date());
    // The filter replaces GlbSqlPrereservation, so later reloads after a dialog keep it.
    glb().GlbSqlPrereservation = Query(QStringLiteral("Select cle, DateDu, DateAu, nom, article1, description from resarticle"))
                                     .where(QStringLiteral("DateDu <= ?"), {n})
                                     .where(QStringLiteral("DateAu >= ?"), {n})
                                     .orderBy(QStringLiteral("article1"));
    chargeListe();
    largeurs();
}

void ListePrereservation::Command8_Click()
{
    const QString imprimante = ListImprimante->imprimante();
    // The chosen printer becomes both the default and the current one before the page is set up.
    EcritImprimanteDefaut(imprimante);
    ChoisitImprimante(imprimante);
    Printer& p = printer();
    p.setOrientation(vbPRORPortrait);
    // Every position is a share of W or H; with W = 12000, for example, the columns start at 1200,
    // 2400, 4200 and 6000.
    const double W = std::round(p.Width());
    const double H = std::round(p.Height());
    if (!glb().GlbPoliceFiche.isEmpty())
        p.setFontName(glb().GlbPoliceFiche);
    p.setFontSize(12);

    p.Print();
    p.setCurrentX(W * 0.1);
    p.Print(QStringLiteral("Page 1     Impression des Réservation d'article au : ") + Date().toString(kFormatDate));
    p.Print();
    p.Line(W * 0.1, p.CurrentY(), W * 0.9, p.CurrentY());
    p.Print();
    for (int r = 1; r < Grid1->Rows(); ++r) {
        double y = std::round(p.CurrentY());
        // Past 95% of the height a new page begins at 10%; only the first page carries the
        // heading.
        if (y > H * 0.95) {
            p.NewPage();
            y = H * 0.1;
        }
        p.setCurrentY(y);
        p.setCurrentX(W * 0.1);
        // Article, from and to are printed with false and the name without it, so the description
        // goes at the same 50% mark below the name, followed by a blank line.
        p.Print(Grid1->TextMatrix(r, Article), false);
        p.setCurrentX(W * 0.2);
        p.Print(Grid1->TextMatrix(r, Du), false);
        p.setCurrentX(W * 0.35);
        p.Print(Grid1->TextMatrix(r, Au), false);
        p.setCurrentX(W * 0.5);
        p.Print(Grid1->TextMatrix(r, Nom));
        p.setCurrentX(W * 0.5);
        p.Print(Grid1->TextMatrix(r, Description));
        p.Print();
    }
    // The closing rule sits at 95% of the height of the last page.
    p.Line(W * 0.1, H * 0.95, W * 0.9, H * 0.95);
    // "Printed" once the printer took it: otherwise the clerk is told where the file is.
    p.EndDoc([] { dialogs().MsgBox(TexteNumero(582), vbOKOnly); });
}
