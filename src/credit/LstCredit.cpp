/*
 * Lists credit sheets or rentals in one FlexGrid, chosen by GlbModeListeCredit. RempliListeCredit
 * builds the query: in mode 1 the clerk is asked which credit list, in the other modes the option
 * button clicked last decides. It then opens the loan base or the main base, pages the rows into
 * the grid and heads the columns. Double-click or Return opens the current credit sheet in the
 * till by its key, and F8 / F7 set its loss flag. Command1 prints whatever the grid holds as a
 * paged list with totals.
 */
#include "credit/LstCredit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/RecordPages.h"
#include "data/Recordset.h"
#include "data/tables/SheetTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/ComboImprimantes.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "core/CellText.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/PagesGrille.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"
#include "till/Caisse.h"
#include "core/CaisseFormat.h"

using CaisseFormat::fmt;

namespace {

// Joins the lines of the prompt asked in the credit mode.
const QChar CR(13);

using Twips::place;

// The three address lines are printed in full but kept off the screen: a sliver of each
// only showed the last letter of its heading.
const int kLargeurs[12] = {500, 1000, 1600, 1600, 1, 1, 1, 800, 1300, 1000, 1000, 1000};
// The fallback headings, used only where kNumerosTitres holds 0.
const char* const kTitres[12] = {"Cle", "Titre", "Nom", "Prénom", "Adresse 1", "Adresse 2", "Adresse 3",
                                 "Npa", "Localite", "A Payer", "Paye", "Reste du"};
// The headings in the clerk's language (0: the address lines keep their field's name).
const int kNumerosTitres[12] = {884, 345, 233, 380, 0, 0, 0, 287, 489, 962, 265, 527};

// Ends in "and ", so each credit query appends exactly one condition; the amounts come in columns
// 9 to 11, where texteCellule and the printed list expect them.
const QString kChampsCredit = QStringLiteral(
    "Select cle, Titre, nom, prenom, adresse, adresse2, adresse3,npa, localite, TotalFrs, TotalAcompte, "
    "TotalFrs-TotalAcompte from pretclient where actif = -1 and ");
// Binds typeLoc as its one parameter; any further condition has to begin with " and".
const QString kChampsLoc = QStringLiteral(
    "Select cle, Titre, nom, prenom, adresse, adresse2, adresse3,npa, localite, Encaissement+AEncaisse, "
    "Encaissement, AEncaisse from zaririon where typeLoc = ?");

// The page text of the printed list and its title.
QString texteListe(int mode)
{
    // 1 is the credit list, 2 the season list, and any other mode the day list.
    switch (mode) {
    case 1:
        return QStringLiteral("     Impression des fiches de crédit au : ");
    case 2:
        return QStringLiteral("     Impression des fiches de zaririon saison au : ");
    default:
        return QStringLiteral("     Impression des fiches de zaririon jounalière au : ");
    }
}

// A cell as the list shows it: the amounts (from "A Payer" on) with two decimals, so that a
// sum such as 20.2 never shows its binary tail; the other fields as the database gives them.
QString texteCellule(const QVariant& v, int colonne)
{
    if (v.isNull())
        return {};
    bool nombre = false;
    const double montant = v.toDouble(&nombre);
    // Example: 20.2 in column 9 shows as "20.20"; a column-9 value that does not convert keeps its
    // text; a number in Npa (column 7) keeps the database's text.
    return colonne >= 9 && nombre ? fmt(montant, "0.00") : v.toString();
}

}  // namespace

LstCredit::LstCredit(QWidget* parent) : Form(parent)
{
    // Twips divided by 15 give pixels: 10740 → 716 and 7005 → 467 (integer division).
    setFixedSize(10740 / 15, 7005 / 15);
    setStyleSheet(QStringLiteral("QDialog { background-color: #C0C0C0; }"));
    ListCredit = place<FlexGrid>(this, 90, 60, 10575, 5415, "ListCredit");
    ListCredit->setFixedCols(0);
    ListCredit->setFixedRows(1);
    ListCredit->setCols(12);
    Imprimante = place<QLabel>(this, 60, 5640, 1215, 255, "Imprimante");
    Imprimante->setText(TexteNumero(872));
    ListImprimante = place<ComboImprimantes>(this, 1320, 5580, 3795, 315, "ListImprimante");
    Command1 = place<QPushButton>(this, 7320, 5520, 1995, 495, "Command1");
    Command1->setText(TexteNumero(873));
    Command2 = place<QPushButton>(this, 9360, 5520, 1275, 495, "Command2");
    Command2->setText(TexteNumero(202));
    CheckOrdre = place<QCheckBox>(this, 4440, 6060, 3000, 375, "CheckOrdre");
    CheckOrdre->setText(TexteNumero(874));
    // Three option buttons, hidden until a rental list is shown; each click passes its own index.
    for (int i = 0; i < 3; ++i) {
        CheckToday[size_t(i)] = place<QRadioButton>(this, 60, 6000 + i * 300, 4275, 315, "CheckToday");
        CheckToday[size_t(i)]->setProperty("Index", i);
        CheckToday[size_t(i)]->setText(TexteNumero(i == 2 ? 961 : 3048 + i));
        CheckToday[size_t(i)]->hide();
        connect(CheckToday[size_t(i)], &QRadioButton::clicked, this, [this, i] { CheckToday_Click(i); });
    }
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(ListCredit, &FlexGrid::DblClick, this, [this] { ListCredit_DblClick(); });
    // Return, F7 and F8 on the grid reach ListCredit_KeyDown.
    routeKeys(ListCredit, [this](int& k, int s) { ListCredit_KeyDown(k, s); });
}

void LstCredit::Form_Load()
{
    ListImprimante->montreImprimanteCourante();
    // In the rental modes m_option is still -1 here, so the query stays empty and only the
    // headings show until an option is clicked.
    RempliListeCredit();
}

void LstCredit::RempliListeCredit()
{
    const Globals& g = glb();
    // The three address columns get a width of 1, which keeps them off the screen.
    for (int c = 0; c < 12; ++c)
        ListCredit->setColWidth(c, kLargeurs[c]);

    Query q;
    QString chemin;
    if (g.GlbModeListeCredit == 1) {
        setWindowTitle(TexteNumero(603));
        ListCredit->setToolTip(TexteNumero(604));
        const QString prompt = TexteNumero(605) + CR + CR + TexteNumero(606) + CR + TexteNumero(607) + CR +
                               TexteNumero(608) + CR;
        // One of the three lists, asked again until it is one; no answer lists nothing.
        const int choix = int(DemandeNombre(prompt, QString(), QStringLiteral("1"), TexteNumero(603),
                                            FormesSaisie::Entre(FormesSaisie::Entier, 1, 3))
                                  .value_or(0));
        const QString ordre = QStringLiteral(" order by nom,prenom");
        if (choix == 1)
            q = Query(kChampsCredit + QStringLiteral("TotalFrs-TotalAcompte <> 0 and PerteDeb = 0") + ordre);
        else if (choix == 2)
            q = Query(kChampsCredit + QStringLiteral("PerteDeb = 0") + ordre);
        else if (choix == 3)
            q = Query(kChampsCredit + QStringLiteral("PerteDeb = -1") + ordre);
        // Credit sheets live in the loan base, rentals in the main base.
        chemin = g.GlbBasePret;
    } else {
        for (QRadioButton* r : CheckToday)
            r->show();
        // -1 selects season rentals (mode 2), 0 day rentals; D is today's day number, bound
        // wherever today is compared.
        const int typeLoc = g.GlbModeListeCredit == 2 ? -1 : 0;
        const qint64 D = DateSerial::dayNumber(::Date());
        setWindowTitle(g.GlbModeListeCredit == 2 ? TexteNumero(609)
                                                 : TexteNumero(638));
        ListCredit->setToolTip(QString());
        // Read at each fill, so ticking the box takes effect on the next option click.
        const bool parCle = CheckOrdre->isChecked();
        switch (m_option) {
        case 0:
            // Option 0 lists rentals dated today. Option 1 lists rentals modified today, joined
            // with their cash entries of today, which adds a thirteenth column. Option 2 lists
            // every rental of the type.
            q = Query(kChampsLoc + QStringLiteral(" and dateD = ?"), {typeLoc, D});
            q.orderBy(parCle ? QStringLiteral("cle") : QStringLiteral("nom, prenom"));
            break;
        case 1:
            q = Query(QStringLiteral(
                          "Select zaririon.cle, zaririon.Titre, zaririon.nom, zaririon.prenom, zaririon.adresse, "
                          "zaririon.adresse2, zaririon.adresse3,zaririon.npa, zaririon.localite, "
                          "zaririon.Encaissement+zaririon.AEncaisse, zaririon.Encaissement, zaririon.AEncaisse,"
                          "EncaissementZaririon.UEncaissement From EncaissementZaririon,Zaririon where "
                          "zaririon.typeLoc = ? and zaririon.DateModification = ? and "
                          "(EncaissementZaririon.UDateEncaissement = ?) And "
                          "EncaissementZaririon.UZaririon=Zaririon.Cle"),
                      {typeLoc, D, D});
            q.orderBy(parCle ? QStringLiteral("zaririon.cle") : QStringLiteral("zaririon.nom, zaririon.prenom"));
            break;
        case 2:
            q = Query(kChampsLoc, {typeLoc});
            q.orderBy(parCle ? QStringLiteral("cle") : QStringLiteral("nom, prenom"));
            break;
        default:
            break;
        }
        chemin = g.GlbBase;
    }

    // Back to the heading row before filling, so a failed or empty query leaves no rows of the
    // previous list behind.
    ListCredit->setRows(1);
    ListCredit->setCols(12);
    if (!q.isEmpty()) {
        auto base = OuvreBase(chemin, TexteNumero(710));
        if (base) {
            auto pages = std::make_shared<RecordPages>();
            if (!pages->open(base, q)) {
                dialogs().MsgBox(RaisonBase(pages->reason()), vbCritical, TexteNumero(710));
            } else {
                // Rows are read a page at a time as the grid shows them: a shop's list of every
                // contract opens as fast as a short one.
                const int champs = pages->fieldCount();
                // 12 columns, or 13 for the option that joins the cash entries.
                ListCredit->setCols(champs);
                PagesGrille::montre(
                    *ListCredit, pages,
                    [champs](const Recordset& ligne, int c) {
                        // Text and number of a cell both come from the same field; a column past
                        // the query's fields reads as empty.
                        return c < champs ? texteCellule(ligne.field(c), c) : QString();
                    },
                    [champs](const Recordset& ligne, int c) {
                        return c < champs ? NombreCellule(ligne.field(c)) : std::nullopt;
                    });
                // The amount cashed today, headed in words rather than by its field's name.
                if (champs > 12)
                    ListCredit->setTextMatrix(0, 12, TexteNumero(134));
            }
        }
    }
    // The twelve fixed headings are written after the fill; column 12's heading is set above, only
    // when that column exists.
    for (int c = 0; c < 12; ++c)
        ListCredit->setTextMatrix(0, c, kNumerosTitres[c] ? TexteNumero(kNumerosTitres[c]) : QString::fromUtf8(kTitres[c]));
    // The first data row is selected across all columns when the list has any row.
    if (ListCredit->Rows() >= 2) {
        ListCredit->setRow(1);
        ListCredit->setCol(0);
        ListCredit->setRowSel(1);
        ListCredit->setColSel(ListCredit->Cols() - 1);
    }
}

void LstCredit::CheckToday_Click(int Index)
{
    // The clicked option picks the rental query, and the list is refilled at once.
    m_option = Index;
    RempliListeCredit();
}

void LstCredit::Command2_Click() { Unload(); }

void LstCredit::ListCredit_DblClick()
{
    // Only the credit list sets a tooltip, so in the rental lists a double-click does nothing.
    if (ListCredit->toolTip().isEmpty())
        return;
    ListCredit->setCol(0);
    Globals& g = glb();
    g.GlbTypeAppel = 0;
    // The key comes from column 0 of the current row; an empty cell gives 0. It stays in
    // GlbClePret while the modal till is open and is cleared after it closes.
    g.GlbClePret = CLng32(ListCredit->NumberMatrix(ListCredit->Row(), 0).value_or(0));
    Caisse caisse;
    showModal(caisse);
    glb().GlbClePret = 0;
}

void LstCredit::ListCredit_KeyDown(int& KeyCode, int)
{
    if (KeyCode == Qt::Key_Return) {
        ListCredit_DblClick();
        return;
    }
    // F7 and F8 act only in the credit list; every other key ends here.
    if (glb().GlbModeListeCredit != 1 || (KeyCode != Qt::Key_F8 && KeyCode != Qt::Key_F7))
        return;
    const bool perte = KeyCode == Qt::Key_F8;
    // The message appears before the key is checked, even on the heading row.
    dialogs().MsgBox(TexteNumero(perte ? 580 : 581), vbOKOnly);
    ListCredit->setCol(0);
    const int32_t cle = CLng32(ListCredit->NumberMatrix(ListCredit->Row(), 0).value_or(0));
    if (cle <= 0)
        return;
    auto base = OuvreBase(glb().GlbBasePret, TexteNumero(710));
    if (!base)
        return;
    Recordset rs(*base, Query(QStringLiteral("Select PerteDeb from PretClient where cle = ?"), {cle}));
    // A message appears only when the sheet was found and its edit, field write or update fails; a
    // key with no sheet changes nothing.
    if (rs.isOpen() && !rs.eof() &&
        !(rs.edit() && rs.setField(PretClientF::PerteDeb, perte ? -1 : 0) && rs.update()))
        dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical, TexteNumero(710));
}

void LstCredit::Command1_Click()
{
    const int mode = glb().GlbModeListeCredit;
    ChoisitImprimante(ListImprimante->imprimante() + QStringLiteral(",  "));
    Printer& p = printer();
    // Every position below is a fraction of the printable area, so the layout follows the paper.
    const double W = p.ScaleWidth();
    const double H = p.ScaleHeight();
    p.setOrientation(vbPRORPortrait);
    p.setFontName(QStringLiteral("Times new roman"));
    p.setFontSize(10);
    p.setFontBold(false);  // every list starts in regular type
    int page = 1;
    const QString jour = ::Date().toString(QStringLiteral("dd.MM.yyyy"));
    // With finLigne false the next text stays on the same line.
    auto a = [&p](double x, const QString& texte, bool finLigne = true) {
        p.setCurrentX(x);
        p.Print(texte, finLigne);
    };
    // Ends at x: the text's right edge on the column's edge.
    auto droite = [&p](double x, const QString& texte, bool finLigne) {
        p.setCurrentX(x - p.TextWidth(texte));
        p.Print(texte, finLigne);
    };
    // A horizontal rule from 10% to 90% of the width at the current line.
    auto regle = [&] { p.Line(0.10 * W, p.CurrentY(), 0.90 * W, p.CurrentY()); };

    p.Print();
    a(0.10 * W, QStringLiteral("Page 1") + texteListe(mode) + jour);
    p.Print();
    // Headings start at 55%, 65%, 75% and 85% of the width, each ahead of its amounts, which end
    // at 60%, 70%, 80% and 90%.
    a(0.55 * W, TexteNumero(962), false);
    a(0.65 * W, QStringLiteral("Payé"), false);
    // The cashed-today column exists only in the list of contracts saved today: no empty
    // column is headed elsewhere.
    const bool encaisse = ListCredit->Cols() > 12;
    a(0.75 * W, QStringLiteral("Reste du"), !encaisse);
    if (encaisse)
        a(0.85 * W, QStringLiteral("Encais."));
    regle();
    p.setCurrentX(0);
    p.Print();

    const FlexGrid& g = *ListCredit;
    // Sums of columns 9 to 12, indexed from column 9.
    std::array<double, 4> totaux{};
    // Each entry on its own row inside the margin: the key, then beside it the title, the
    // name and the address one under the other, the amounts on the entry's first line. A
    // text stops before the first amount column.
    const double xTexte = 0.17 * W;
    auto texte = [&](const QString& t) { a(xTexte, p.Fit(t, 0.50 * W - xTexte)); };
    for (int r = 1; r < g.Rows(); ++r) {
        const double ligneMontants = p.CurrentY();
        // The key is cut to the space before the text column less one blank; Y then goes back so
        // the title starts on the key's line.
        a(0.10 * W, p.Fit(g.TextMatrix(r, 0), xTexte - 0.10 * W - p.TextWidth(QStringLiteral(" "))), false);
        p.setCurrentY(ligneMontants);
        if (!g.TextMatrix(r, 1).isEmpty())
            texte(g.TextMatrix(r, 1));
        const QString nom = g.TextMatrix(r, 2);
        const QString prenom = g.TextMatrix(r, 3);
        if (!nom.isEmpty())
            texte(nom + QLatin1Char(' ') + prenom);
        else if (!prenom.isEmpty())
            texte(prenom);
        for (int c = 4; c <= 6; ++c)
            if (!g.TextMatrix(r, c).isEmpty())
                texte(g.TextMatrix(r, c));
        const QString npa = g.TextMatrix(r, 7);
        const QString localite = g.TextMatrix(r, 8);
        if (!npa.isEmpty() || !localite.isEmpty())
            texte(npa.isEmpty()        ? QStringLiteral("???? ") + localite
                  : localite.isEmpty() ? npa + QStringLiteral(" ????")
                                       : npa + QLatin1Char(' ') + localite);
        // An entry with nothing beside its key still takes its own line.
        if (p.CurrentY() == ligneMontants) {
            p.setCurrentX(0);
            p.Print();
        }
        // One more empty line separates the entries; bas is where the next entry starts.
        p.setCurrentX(0);
        p.Print();
        const double bas = p.CurrentY();
        p.setCurrentY(ligneMontants);
        // The cashed-today amount (column 12) is printed only when that column exists.
        const int derniere = g.Cols() > 12 ? 12 : 11;
        for (int c = 9; c <= derniere; ++c) {
            const double v = g.NumberMatrix(r, c).value_or(0);
            totaux[size_t(c - 9)] += v;
            // Right edges at 60%, 70%, 80% and 90% of the width for columns 9 to 12; the last
            // amount ends the line. Example: column 11 ends at 0.80 W.
            droite((0.60 + 0.10 * (c - 9)) * W, fmt(v, "#0.00"), c == derniere);
        }
        // The type switches for each entry, so entries alternate between regular and bold.
        p.setFontBold(!p.FontBold());
        p.setCurrentY(bas);
        // Past 90% of the height a new page gets its number, the list's title and a rule;
        // numbering goes on from 2.
        if (bas > 0.90 * H) {
            ++page;
            p.NewPage();
            a(0.10 * W, QStringLiteral("Page ") + QString::number(page) + texteListe(mode) + jour);
            regle();
            p.setCurrentX(0);
            p.Print();
        }
    }
    // The totals are printed only when at least one entry was listed.
    if (g.Rows() >= 2) {
        regle();
        p.setCurrentX(0);
        p.Print();
        p.setFontBold(true);
        a(0.10 * W, QStringLiteral("Totaux"), false);
        droite(0.60 * W, fmt(totaux[0], "#0.00"), false);
        droite(0.70 * W, fmt(totaux[1], "#0.00"), false);
        // The amount still due is the difference of the first two sums, not a sum of column 11.
        droite(0.80 * W, fmt(totaux[0] - totaux[1], "#0.00"), !encaisse);
        if (encaisse)
            droite(0.90 * W, fmt(totaux[3], "#0.00"), true);
        regle();
        // The second rule 50 units lower makes a double line under the totals.
        p.Line(0.10 * W, p.CurrentY() + 50, 0.90 * W, p.CurrentY() + 50);
    }
    p.EndDoc();
}
