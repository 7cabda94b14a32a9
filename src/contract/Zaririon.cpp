// The contract window: its controls, the sequence that fills it when it opens, activation,
// repaint and close, the grid's set-up and new lines, and the header's command keys.
#include "contract/Zaririon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>

#include "data/Database.h"
#include "data/FichesOuvertes.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/FormControls.h"
#include "platform/IniFile.h"
#include "platform/MaskedEdit.h"
#include "platform/TextBox.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Settings.h"
#include "core/FenetrePrincipale.h"
#include "core/Textes.h"
#include "contract/ImprimeCarteReglage.h"
#include "courses/ImprimeCarteCours.h"

namespace {

// Background colours for focus: peintFocus gives a box cyan while it has focus and white after.
// Form_Load also uses white as the text colour of the card fields of an archived contract, which
// hides them on their white background until Label40 is clicked.
const QColor kCyan(0, 255, 255);
const QColor kBlanc(255, 255, 255);
// Day, month and four-digit year with dots. Every date written into the header fields and the grid
// lines uses this form, and dateValide reads them back.
const QString kFormatDate = QStringLiteral("dd.MM.yyyy");
// A path in Windows form. WinPath::toLocal turns it into a local path before it is tested and
// loaded. If the image exists, Form_Load puts it in the hidden Picture2, and Command6 hands it to
// the course-card print.
const QString kCheminCours = QStringLiteral("c:\\userdat\\magasin\\zaririon\\Cours.bmp");

// Column widths in twips and their headings; a width of 0 or 1 twip hides the column. The
// brand and model column shows a whole "SK Rossignol 176 Experience 80"; the dates and the
// amounts give up the room they did not need, so every column still fits the window.
struct Colonne {
    // Width in twips, as handed to FlexGrid::setColWidth.
    int largeur;
    const char* titre;
    // When non-zero, the heading comes from TexteNumero in the clerk's language and titre is not
    // used for display. When zero, titre is shown as it stands.
    int numero;  // its numbered text (0: the heading reads the same in every language)
};
// Indexed by grid column, so the order must follow the DetaiLocGrid column numbers. The array is
// sized by DetaiLocGrid::kColumns, so a column added to the grid needs an entry here as well.
// Entries of width 0 or 1 keep their column but hide it, and EnteteGrille draws no heading over
// them.
constexpr Colonne kColonnes[DetaiLocGrid::kColumns] = {
    {385, "Rendu", 976}, {385, "Payé", 3700}, {800, "Du", 914},     {800, "Au", 915},      {800, "Article", 23}, {800, "Loueur", 31},
    {800, "Consigne", 977}, {385, "Ass.", 978}, {385, "Bat", 979}, {385, "Vend", 980},    {2040, "Marques", 981}, {350, "Cat.", 982},
    {385, "Jours", 989}, {385, "J.a.", 983},   {660, "Montant", 32}, {600, "Ass.", 978}, {660, "Total", 296},   {1, "", 0},
    {385, "Test", 0},  {0, "", 0},         {350, "", 0},     {400, "", 0},        {0, "", 0},          {0, "", 0},
    {660, "PVL", 0},
};

// For example, column 0 has numero 976 and reads TexteNumero(976). Column 18 has numero 0, so it
// reads its literal "Test". Column 19 has neither and gives an empty string, which the heading
// painter skips.
QString titreColonne(int c)
{
    return kColonnes[c].numero ? TexteNumero(kColonnes[c].numero) : QString::fromUtf8(kColonnes[c].titre);
}

// The time of the clock as the whole number hhmm.
int heureEnNombre(const QTime& t) { return t.hour() * 100 + t.minute(); }

// Reads one key of the CONFIGURATION section of the program's ini file, whose path is held in
// GlbCheminIni. Form_Load uses it for the start-of-day hour, the automatic-print setting and the
// defaults of a new contract.
QString lisConfiguration(const QString& cle)
{
    return IniFile::readProfileString(glb().GlbCheminIni, QStringLiteral("CONFIGURATION"), cle);
}

// Selects the item that matches exactly. An editable combo also receives the text itself, so a
// value that is not in its list still shows. A non-editable combo with no match keeps whatever it
// had selected.
void setComboText(QComboBox* c, const QString& text)
{
    const int i = c->findText(text, Qt::MatchExactly);
    if (i >= 0)
        c->setCurrentIndex(i);
    if (c->isEditable())
        c->setEditText(text);
}

// The heading line over the grid: each word drawn over its own column, so that the
// headings stay above their columns whatever the font; its text holds the words.
class EnteteGrille : public QLabel {
public:
    // The grid is only pointed to, not owned. Both widgets are children of the contract window and
    // share its lifetime.
    EnteteGrille(QWidget* parent, FlexGrid* grille) : QLabel(parent), m_grille(grille) {}

protected:
    // Never calls QLabel::paintEvent, so the label's own text is not drawn. Each heading is drawn
    // separately at the left edge of its column, so it follows the column widths and the grid's
    // scroll position rather than the spacing of a text line.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QWidget* vue = m_grille->viewport();
        for (int c = 0; c < DetaiLocGrid::kColumns; ++c) {
            const int largeur = m_grille->columnWidth(c);
            const QString titre = titreColonne(c);
            // Hidden columns (width 0 or 1) and untitled columns get no heading.
            if (largeur < 2 || titre.isEmpty())
                continue;
            // The column's left edge in the grid viewport is mapped into window coordinates and
            // then made relative to this label. This works because the label and the grid sit in
            // different parents (the window and Panel3D4).
            const int x = vue->mapTo(window(), QPoint(m_grille->columnViewportPosition(c), 0)).x() -
                          mapTo(window(), QPoint(0, 0)).x();
            QFont f = font();
            const int avance = QFontMetrics(f).horizontalAdvance(titre);
            // A heading wider than its column shrinks in proportion, but never below 5 pt. For
            // example, a heading 60 wide over a column 40 wide turns a 9 pt font into 9 × 38/60 =
            // 5.7 pt. The font is copied fresh for each column, so one shrunken heading does not
            // shrink the next.
            if (avance > largeur - 2 && avance > 0)
                f.setPointSizeF(std::max(5.0, f.pointSizeF() * (largeur - 2) / avance));
            p.setFont(f);
            // Drawn one unit inside the column's left edge, left-aligned and vertically centred
            // over the label's full height.
            p.drawText(QRect(x + 1, 0, largeur - 1, height()), Qt::AlignLeft | Qt::AlignVCenter, titre);
        }
    }

private:
    FlexGrid* m_grille;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction

Zaririon::Zaririon(QWidget* parent) : Form(parent)
{
    // Registers the window as an open contract. The destructor undoes this with retireContrat.
    inscritContrat(this);
    setWindowTitle(TexteNumero(984));
    // 13125 × 8640 twips at 15 twips per pixel gives 875 × 576 pixels. Form_Load may later raise
    // the height when the main window is tall.
    setFixedSize(13125 / 15, 8640 / 15);
    // The three builders create every child widget first. connecteEvenements runs after them
    // because it wires and filters those widgets by pointer.
    construitEntete();
    construitLignes();
    construitPaiement();
    connecteEvenements();
    // The grid's command keys and the client block's own keys replace the plain routing.
    connecteCompteur();
}

Zaririon::~Zaririon() { retireContrat(this); }

// Copies a client picked from the client list into the header, one field per box. The four family
// rows fill the four first-name, weight and sole boxes built in construitEntete.
void Zaririon::RecoitClient(const ClientChoisi& Client)
{
    const ClientChoisi& c = Client;
    // The key as the client list wrote it; no key is no client.
    const std::optional<double> cle = LitNombreSaisi(c.Cle, FormesSaisie::Entier);
    // A key that is empty or not a whole number gives std::nullopt. EcritCleClient then stores 0
    // and shows "Rien". A key such as "1234" is stored as 1234.
    EcritCleClient(cle ? std::optional<qint64>(qint64(*cle)) : std::nullopt);
    RetientClient();
    MontreTexteListe(ComboTitre, c.Titre);
    Text1->setText(c.Nom);
    MontreTexteListe(text2, c.Prenom);
    Text3->setText(c.Adresse);
    Text4->setText(c.Npa);
    MontreTexteListe(Text5, c.Localite);
    Text6->setText(c.Telephone);
    Text7->setText(c.Identite);
    MontreTexteListe(Combo1, c.Pays);
    // Each loop fills all four rows of the family panel, so each of the client's three arrays must
    // hold four entries.
    for (size_t i = 0; i < 4; ++i)
        PrenomInfo[i]->setText(c.Prenoms[i]);
    for (size_t i = 0; i < 4; ++i)
        Poids[i]->setText(c.Poids[i]);
    for (size_t i = 0; i < 4; ++i)
        Semelle[i]->setText(c.Semelles[i]);
    TextCarteCredit->setText(c.CarteMasquee);
    TextEcheance->setText(c.DateEcheance);
    Text22->setText(c.Adresse2);
    Text23->setText(c.Adresse3);
    TextRabais->setText(c.Rabais);
    TextCAClient->setText(c.CAClient);
}

// Sets the residence and the Test box from the hotel choice. Only when there is no payment does it
// also switch the payment type. Clearing SansPaiement unticks the box but leaves the payment type
// as it was.
void Zaririon::RecoitHotel(const QString& Residence, bool SansPaiement)
{
    Text9->setText(Residence);
    CheckLocMN->setChecked(SansPaiement);
    if (SansPaiement)
        MontreTexteListe(Combo5, QStringLiteral("Sans paiement"));
}

namespace {
// Pixel heights handed to every FormControls helper in this file: labels 20, boxes 21, buttons 23.
const FormControls::EnPixels controles{
    .hauteurEtiquette = 20, .hauteurBoite = 21, .hauteurBouton = 23, .boutonParEntree = false};

// Builds an 80 × 21 pixel date box at the given spot, using the same form and length limit as the
// other date boxes.
MaskedEdit* champDate(QWidget* parent, int x, int y, const QString& name)
{
    auto* m = Pixels::place<MaskedEdit>(parent, x, y, 80, 21, name);
    // No input mask: the clerk types the date as everywhere else in the program (3.5.26,
    // 03.05.2026); the field is read and written out in full when it is left.
    m->setFormat(kFormatDate);
    // Ten characters is exactly the length of "dd.MM.yyyy".
    m->setMaxLength(10);
    m->setToolTip(TexteNumero(3039));
    return m;
}
}  // namespace

// Lays out the header in pixels as column blocks: client, country and card, hotel and category,
// then period and buttons. A row of hidden widgets that only carry state comes last.
void Zaririon::construitEntete()
{
    // Client block
    LabelTitre = controles.label(this, 8, 8, 70, "LabelTitre");
    ComboTitre = controles.combo(this, 80, 8, 130, "ComboTitre");
    Label1 = controles.label(this, 8, 34, 70, "Label1");
    Text1 = controles.edit(this, 80, 34, 160, "Text1", 250);
    // The red "Credit" marker is created hidden.
    LabelCredit = controles.label(this, 244, 34, 40, "LabelCredit", QStringLiteral("Credit"));
    LabelCredit->setStyleSheet(QStringLiteral("color: red"));
    LabelCredit->hide();
    Label2 = controles.label(this, 8, 58, 70, "Label2");
    text2 = controles.combo(this, 80, 58, 160, "text2");
    Label3 = controles.label(this, 8, 82, 70, "Label3");
    Text3 = controles.edit(this, 80, 82, 160, "Text3", 25);
    Text22 = controles.edit(this, 80, 106, 160, "Text22", 25);
    Text23 = controles.edit(this, 80, 130, 160, "Text23", 25);
    Label4 = controles.label(this, 8, 154, 70, "Label4");
    Text4 = controles.edit(this, 80, 154, 50, "Text4", 10);
    Label5 = controles.label(this, 8, 178, 70, "Label5");
    Text5 = controles.combo(this, 135, 154, 105, "Text5");
    // The locality combo Text5 sits on the postcode's row (y 154) next to Text4. Its own caption
    // is therefore given no size and hidden.
    Label5->setGeometry(135, 138, 0, 0);  // the locality box sits beside the postcode
    Label5->hide();

    Label8 = controles.label(this, 252, 8, 66, "Label8");
    Combo1 = controles.combo(this, 320, 8, 150, "Combo1");
    Label6 = controles.label(this, 252, 34, 66, "Label6");
    Text6 = controles.edit(this, 320, 34, 150, "Text6", 15);
    Label7 = controles.label(this, 252, 58, 66, "Label7");
    Text7 = controles.edit(this, 320, 58, 150, "Text7", 25);
    Label40 = controles.label(this, 252, 82, 68, "Label40", TexteNumero(673));
    Label40->setStyleSheet(QStringLiteral("font-size: 7.5pt"));
    TextCarteCredit = controles.edit(this, 320, 82, 100, "TextCarteCredit");
    TextEcheance = controles.edit(this, 424, 82, 46, "TextEcheance");
    TextEmail = controles.edit(this, 320, 106, 150, "TextEmail");
    TextEmail->setPlaceholderText(QStringLiteral("E-mail"));
    TextCAClient = controles.edit(this, 320, 130, 70, "TextCAClient");
    TextCAClient->setEnabled(false);
    TextRabais = controles.edit(this, 400, 130, 70, "TextRabais");
    // Hidden mirror of the client key as text. EcritCleClient keeps it in step with m_cleClient,
    // using "Rien" when there is no client.
    TextNumClient = controles.edit(this, 320, 154, 70, "TextNumClient");
    TextNumClient->setText(QStringLiteral("Rien"));
    TextNumClient->hide();

    // Family panel, shown by "Info"
    InfoCLient = Pixels::place<QFrame>(this, 252, 8, 300, 150, "InfoCLient");
    InfoCLient->setFrameShape(QFrame::Box);
    InfoCLient->setAutoFillBackground(true);
    Label31 = controles.label(InfoCLient, 8, 4, 120, "Label31");
    Label35 = controles.label(InfoCLient, 136, 4, 60, "Label35");
    Label32 = controles.label(InfoCLient, 204, 4, 60, "Label32");
    // Four rows 24 pixels apart, at y 24, 48, 72 and 96. Each row gets a first name, a weight and
    // a sole size.
    for (int i = 0; i < 4; ++i) {
        PrenomInfo[size_t(i)] = controles.edit(InfoCLient, 8, 24 + 24 * i, 120, QStringLiteral("PrenomInfo%1").arg(i));
        Poids[size_t(i)] = controles.edit(InfoCLient, 136, 24 + 24 * i, 60, QStringLiteral("Poids%1").arg(i));
        Semelle[size_t(i)] = controles.edit(InfoCLient, 204, 24 + 24 * i, 60, QStringLiteral("Semelle%1").arg(i));
    }
    Command2 = controles.bouton(InfoCLient, 230, 122, 60, "Command2", TexteNumero(328));
    InfoCLient->hide();

    // Hotel, category, employee, kind
    Hotel = controles.label(this, 484, 8, 60, "Hotel");
    Text9 = controles.edit(this, 546, 8, 130, "Text9", 25);
    Categorie = controles.label(this, 484, 34, 60, "Categorie");
    Combo2 = controles.combo(this, 546, 34, 130, "Combo2");
    // Combo3, Combo4 and ComboVendeur are 10-pixel hidden combos stacked under visible ones.
    // ComboVendeur's items are the list QuestionVendeur offers.
    Combo3 = controles.combo(this, 546, 34, 10, "Combo3");
    Combo3->hide();
    Combo4 = controles.combo(this, 546, 34, 10, "Combo4");
    Combo4->hide();
    Label19 = controles.label(this, 484, 58, 60, "Label19");
    ComboEmploye = controles.combo(this, 546, 58, 130, "ComboEmploye");
    ComboVendeur = controles.combo(this, 546, 58, 10, "ComboVendeur");
    ComboVendeur->hide();
    // Form_Load leaves this box unticked for GlbTypeLoc 1 (100 days, ending 30 April) and ticks it
    // otherwise. afficheTitre names the contract's kind from it.
    CheckTypeLoc = Pixels::place<QCheckBox>(this, 484, 82, 100, 20, "CheckTypeLoc");
    CheckRezudaz = Pixels::place<QCheckBox>(this, 586, 82, 96, 20, "CheckRezudaz");
    CheckLocMN = Pixels::place<QCheckBox>(this, 484, 106, 100, 20, "CheckLocMN");
    CheckLocMN->setText(QStringLiteral("Test"));
    CheckPasArchiver = Pixels::place<QCheckBox>(this, 586, 106, 96, 20, "CheckPasArchiver");
    CheckPasArchiver->setText(TexteNumero(674));
    Label24 = controles.label(this, 484, 130, 196, "Label24");
    Label24->setStyleSheet(QStringLiteral("color: blue"));
    // A flat, 20-pixel button with no caption. Form_Load enables it only for an archived contract,
    // where its key handler gives Esc to close and F9 to print.
    Command1 = controles.bouton(this, 484, 154, 20, "Command1", {});
    Command1->setFlat(true);

    // Period
    DateD = controles.label(this, 686, 8, 40, "DateD");
    MaskedEditDateD = champDate(this, 726, 8, "MaskedEditDateD");
    Label10 = controles.label(this, 810, 8, 62, "Label10");
    DateF = controles.label(this, 686, 34, 40, "DateF");
    MaskedEditDateF = champDate(this, 726, 34, "MaskedEditDateF");
    Label11 = controles.label(this, 810, 34, 62, "Label11");
    Jours = controles.label(this, 686, 58, 84, "Jours");
    // Despite its name this is an edit box: it holds the number of days of the period, read
    // through JoursEntete.
    Label9 = controles.edit(this, 772, 58, 36, "Label9", 15);
    // The period captions act as links. eventFilter turns presses on them into their _Click
    // handlers.
    for (QLabel* l : {DateD, DateF, Label10, Label11})
        l->setCursor(Qt::PointingHandCursor);

    // Buttons
    Command3 = controles.bouton(this, 690, 84, 88, "Command3", {});
    Command3d1 = controles.bouton(this, 782, 84, 88, "Command3d1", {});
    Barman = controles.bouton(this, 690, 108, 88, "Barman", QStringLiteral("BarMan"));
    Command4 = controles.bouton(this, 782, 108, 88, "Command4", TexteNumero(217));
    Command5 = controles.bouton(this, 690, 132, 88, "Command5", TexteNumero(675));
    Command6 = controles.bouton(this, 782, 132, 88, "Command6", TexteNumero(676));
    Command8 = controles.bouton(this, 690, 156, 88, "Command8", TexteNumero(677));
    Command7 = controles.bouton(this, 782, 156, 88, "Command7", TexteNumero(678));

    // Hidden state
    Active = controles.label(this, 0, 0, 10, "Active", QStringLiteral("0"));
    GrilleRow = controles.label(this, 0, 0, 10, "GrilleRow", QStringLiteral("0"));
    LabelNumFiche = controles.label(this, 0, 0, 10, "LabelNumFiche");
    Picture1 = controles.label(this, 0, 0, 10, "Picture1");
    Picture2 = controles.label(this, 0, 0, 10, "Picture2");
    TextBarMan = controles.edit(this, 0, 0, 10, "TextBarMan");
    for (QWidget* w : std::initializer_list<QWidget*>{Active, GrilleRow, LabelNumFiche, Picture1, Picture2, TextBarMan})
        w->hide();
}

// Builds the lines panel. The heading label is created after the grid because it needs the grid's
// pointer.
void Zaririon::construitLignes()
{
    Panel3D4 = Pixels::place<QFrame>(this, 8, 204, 860, 236, "Panel3D4");
    Panel3D4->setFrameShape(QFrame::StyledPanel);
    Grid1 = new FlexGrid(Panel3D4);
    Label12 = new EnteteGrille(this, Grid1);
    Label12->setObjectName(QStringLiteral("Label12"));
    // Placed at y 186 with height 18, so it ends exactly at the panel's top (204).
    Label12->setGeometry(8, 186, 860, 18);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    connect(Grid1, &FlexGrid::MouseDown, this, [this](int Button, int Shift) { Grid1_MouseDown(Button, Shift); });
    Grid1->setGeometry(1, 1, 858, 234);
    Grid1->setToolTip(TexteNumero(3040));
    // The grid has no fixed header row or column: Label12 draws the headings, so row 0 is already
    // a contract line.
    Grid1->setFixedRows(0);
    Grid1->setFixedCols(0);
    Grid1->setCols(DetaiLocGrid::kColumns);
    // Starts with one line. InitialiseGrille and Form_Load write that line's defaults.
    Grid1->setRows(1);
    // Lines as dense as the counter's grid: small type, short rows, cut rather than elided.
    QFont petit = Grid1->font();
    petit.setPointSizeF(7.5);
    Grid1->setFont(petit);
    Grid1->verticalHeader()->setDefaultSectionSize(17);
    Grid1->setTextElideMode(Qt::ElideNone);
    Grid1->setWordWrap(false);
}

// Builds the payment frame: a row of rates and amounts, a row of cashed amounts and the balance,
// sunken total panels, and the comment box on the right.
void Zaririon::construitPaiement()
{
    Frame1 = Pixels::place<QFrame>(this, 8, 444, 860, 126, "Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    QWidget* f = Frame1;

    // The payment type can only be picked from its list, never typed.
    Combo5 = controles.combo(f, 8, 6, 150, "Combo5");
    Combo5->setEditable(false);
    ComboFraisCaisse = controles.combo(f, 8, 6, 10, "ComboFraisCaisse");
    ComboFraisCaisse->hide();
    Label20 = controles.label(f, 168, 6, 62, "Label20");
    // The rates take decimals ("7.5"): room for them, their bounds say what is too long.
    Text11 = controles.edit(f, 232, 6, 38, "Text11");
    Text11->setText(QStringLiteral("0"));
    Label21 = controles.label(f, 272, 6, 50, "Label21");
    Text13 = controles.edit(f, 324, 6, 38, "Text13");
    Text13->setText(QStringLiteral("0"));
    Label22 = controles.label(f, 364, 6, 64, "Label22");
    Text12 = controles.edit(f, 428, 6, 50, "Text12");
    Text12->setText(QStringLiteral("0"));
    Text12->setToolTip(TexteNumero(3041));
    Label37 = controles.label(f, 482, 6, 24, "Label37", QStringLiteral("F11"));
    Label16 = controles.label(f, 512, 6, 44, "Label16");
    Text18 = controles.edit(f, 558, 6, 60, "Text18");
    Text18->setText(QStringLiteral("0.00"));

    Label14 = controles.label(f, 8, 34, 62, "Label14");
    Text14 = controles.edit(f, 72, 34, 70, "Text14");
    Text14->setText(QStringLiteral("0.00"));
    Text14->setToolTip(TexteNumero(3042));
    Label39 = controles.label(f, 146, 34, 20, "Label39", QStringLiteral("F9"));
    Text20 = controles.edit(f, 168, 34, 70, "Text20");
    Text20->setText(QStringLiteral("0.00"));
    Text20->setToolTip(TexteNumero(3042));
    Label34 = controles.label(f, 248, 34, 56, "Label34", TexteNumero(679));
    Text19 = controles.edit(f, 306, 34, 70, "Text19");
    Text19->setText(QStringLiteral("0.00"));
    Label13 = controles.label(f, 386, 34, 76, "Label13");
    Text17 = controles.edit(f, 464, 34, 80, "Text17");
    Text17->setText(QStringLiteral("0.00"));
    QFont gras = Text17->font();
    gras.setBold(true);
    Text17->setFont(gras);
    Label15 = controles.label(f, 554, 34, 40, "Label15");
    Label18 = controles.label(f, 596, 34, 60, "Label18", QStringLiteral("0.00"));
    Label18->setFont(gras);

    // Each total is a caption at y 64 above a sunken value panel at y 84, both 80 wide. The five
    // totals below sit 88 pixels apart.
    auto total = [f](int x, const char* capName, const char* name, QLabel** cap, QLabel** value) {
        *cap = controles.label(f, x, 64, 80, capName);
        *value = controles.label(f, x, 84, 80, name, QStringLiteral("0.00"));
        (*value)->setFrameShape(QFrame::Panel);
        (*value)->setFrameShadow(QFrame::Sunken);
    };
    total(8, "Label30", "TotalBrut", &Label30, &TotalBrut);
    total(96, "Label29", "TotalAssurance", &Label29, &TotalAssurance);
    total(184, "Label28", "TotalRabais", &Label28, &TotalRabais);
    total(272, "Label33", "MontantNonEncaisse", &Label33, &MontantNonEncaisse);
    total(360, "Label36", "TotalTest", &Label36, &TotalTest);
    // Label36's caption is set here, whereas the other total captions come from the list in
    // Form_Load.
    Label36->setText(TexteNumero(680));

    Text15 = Pixels::place<QPlainTextEdit>(f, 664, 6, 188, 112, "Text15");
    Text15->setPlaceholderText(TexteNumero(917));

    // Hidden boxes that carry values. Text16 starts at "0".
    Text8 = controles.edit(f, 0, 0, 10, "Text8");
    Text10 = controles.edit(f, 0, 0, 10, "Text10");
    Text16 = controles.edit(f, 0, 0, 10, "Text16");
    Text16->setText(QStringLiteral("0"));
    for (QWidget* w : {Text8, Text10, Text16})
        w->hide();
}

// Wires the keys, checks, live recomputations, buttons and focus tracking of every control built
// above.
void Zaririon::connecteEvenements()
{
    // The title names the kind of contract the box says it is.
    connect(CheckTypeLoc, &QCheckBox::toggled, this, &Zaririon::afficheTitre);
    // Header fields and buttons hand their keys to the command-key handler.
    auto versTouche = [this](int& KeyCode, int Shift) { ToucheFiche(KeyCode, Shift); };
    // These widgets pass their key-downs to ToucheFiche, which gives the header its F5, F8, F9,
    // Shift+F9, F11 and Esc commands.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Barman, CheckTypeLoc, CheckRezudaz, Combo2, Combo5, ComboEmploye, ComboTitre, Command3, Command3d1,
             Command4, Command5, Label9, Text11, Text12, Text13, Text14, Text15, Text17, Text18, Text19,
             // client, hotel and card fields until their own keys are added
             Text1, text2, Text3, Text22, Text23, Text4, Text5, Combo1, Text6, Text7, TextCarteCredit,
             TextEcheance, TextEmail, Text9})
        routeKeys(w, versTouche);
    // Text20 first handles Enter itself, then forwards every other key to ToucheFiche.
    routeKeys(Text20, [this](int& KeyCode, int Shift) { Text20_KeyDown(KeyCode, Shift); });
    routeKeys(Command1, [this](int& KeyCode, int Shift) { Command1_KeyDown(KeyCode, Shift); });
    // The empty first handler means these widgets route only typed characters (KeyPress), not
    // key-downs.
    routeKeys(MaskedEditDateD, {}, [this](int& KeyAscii) { MaskedEditDateD_KeyPress(KeyAscii); });
    routeKeys(MaskedEditDateF, {}, [this](int& KeyAscii) { MaskedEditDateF_KeyPress(KeyAscii); });
    routeKeys(Grid1, {}, [this](int& KeyAscii) { Grid1_KeyPress(KeyAscii); });

    // Each payment box is checked when the clerk ends typing in it, named by its caption.
    for (const auto& [boite, nom, forme] : boitesPaiement())
        SurveilleNombre(boite, [nom] { return nom->text(); }, forme);
    // The days of the period, and the weights and sole sizes of the family panel.
    SurveilleNombre(Label9, [this] { return Jours->text(); }, FormeJours);
    // Weight boxes and sole boxes are named by Label35 and Label32, the headings of their columns
    // in the family panel.
    for (size_t i = 0; i < Poids.size(); ++i) {
        // An empty weight is stored as 0; an emptied sole size holds no number.
        SurveilleNombre(Poids[i], [this] { return Label35->text(); },
                        FormesSaisie::VideVautZero(FormesSaisie::Positif));
        SurveilleNombre(Semelle[i], [this] { return Label32->text(); }, FormesSaisie::Positif);
    }
    // The amounts typed into a line: its rent and its sale price, named by their headings.
    for (const int colonne : {DetaiLocGrid::Montant, DetaiLocGrid::MontantLocVente})
        DeclareColonneNombre(Grid1, colonne, [colonne] { return TitreColonne(colonne); }, FormesSaisie::Positif);
    // Each change of these boxes triggers its handler straight away, so the totals follow every
    // keystroke.
    connect(Text11, &QLineEdit::textChanged, this, [this] { Text11_Change(); });
    connect(Text12, &QLineEdit::textChanged, this, [this] { Text12_Change(); });
    connect(Text13, &QLineEdit::textChanged, this, [this] { text13_Change(); });
    connect(Text14, &QLineEdit::textChanged, this, [this] { Text14_Change(); });
    connect(Text17, &QLineEdit::textChanged, this, [this] { Text17_Change(); });
    connect(Text19, &QLineEdit::textChanged, this, [this] { Text19_Change(); });
    connect(Label9, &QLineEdit::textChanged, this, [this] { Label9_Change(); });
    connect(Text15, &QPlainTextEdit::textChanged, this, [this] {
        // The comment field holds 255 characters at most.
        const QString t = Text15->toPlainText();
        // Cutting the text raises textChanged again, but the second pass finds 255 characters or
        // fewer and stops.
        if (t.size() > 255)
            Text15->setPlainText(t.left(255));
    });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command3d1, &QPushButton::clicked, this, [this] { Command3D1_Click(); });
    // The print button checks every payment box first, and prints nothing if one is refused.
    connect(Command7, &QPushButton::clicked, this, [this] {
        if (ControlePaiement())
            ImprimeFiche();
    });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });

    // Focus colours, clicks on the period labels and the grid's focus.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Combo1, Combo2, Combo5, ComboEmploye, Label9, MaskedEditDateD, MaskedEditDateF, Text11, Text12, Text13,
             Text14, Text15, Text17, Text18, Text19, Text20, Grid1})
        w->installEventFilter(this);
    // Editable combos take focus in their inner line edit, so that edit is filtered too.
    // eventFilter then maps it back to the combo.
    for (QComboBox* c : {Combo1, Combo2, ComboEmploye})
        c->lineEdit()->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{DateD, DateF, Label10, Label11, Label40})
        w->installEventFilter(this);
}

// Acts on presses and focus changes but never consumes an event: everything goes on to
// Form::eventFilter.
bool Zaririon::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::MouseButtonPress) {
        if (watched == DateD)
            DateD_Click();
        else if (watched == Label10)
            Label10_Click();
        else if (watched == DateF)
            DateF_Click();
        else if (watched == Label11)
            Label11_Click();
        else if (watched == Label40)
            Label40_Click();
    } else if (t == QEvent::FocusIn || t == QEvent::FocusOut) {
        // Climbs from a combo's inner line edit to the combo, so the comparisons and peintFocus
        // see the combo itself.
        QWidget* w = qobject_cast<QWidget*>(watched);
        if (w && qobject_cast<QComboBox*>(w->parentWidget()))
            w = w->parentWidget();
        const bool in = t == QEvent::FocusIn;
        if (w == Grid1) {
            if (in)
                Grid1_GotFocus();
        } else if (w == Text20) {
            if (in)
                QMetaObject::invokeMethod(Text20, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (w == MaskedEditDateD) {
            peintFocus(w, in);
            if (!in)
                MaskedEditDateD_LostFocus();
        } else if (w == MaskedEditDateF) {
            // DateF's focus-in goes to MaskedEditDateF_GotFocus instead of peintFocus. Its
            // focus-out paints it white and then runs its leave handler.
            if (in) {
                MaskedEditDateF_GotFocus();
            } else {
                peintFocus(w, false);
                MaskedEditDateF_LostFocus();
            }
        } else if (w) {
            peintFocus(w, in);
            if (in && w == Text14)
                QMetaObject::invokeMethod(Text14, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
    }
    return Form::eventFilter(watched, event);
}

// Sets only the Base (background) colour. A combo's inner line edit keeps its own palette, so it
// is painted too.
void Zaririon::peintFocus(QWidget* champ, bool focus)
{
    QPalette p = champ->palette();
    p.setColor(QPalette::Base, focus ? kCyan : kBlanc);
    champ->setPalette(p);
    if (auto* c = qobject_cast<QComboBox*>(champ); c && c->lineEdit())
        c->lineEdit()->setPalette(p);
}

// An archived contract is one opened with GlbModeOuverture 50.
bool Zaririon::archive() const { return glb().GlbModeOuverture == 50; }

// ---------------------------------------------------------------------------------------
// Opening

bool Zaririon::ExisteFichier(const QString& Chemin)
{
    // The path is translated to a local one. Only a regular file counts, so a directory gives
    // false.
    return QFileInfo(WinPath::toLocal(Chemin)).isFile();
}

QString Zaririon::TitreColonne(int c)
{
    return titreColonne(c);
}

// Applies the table's widths, left-aligns the three amount columns and sets row 0's Loc flag to
// No. Label12's text gathers the headings that have a literal word, joined by spaces.
void Zaririon::InitialiseGrille()
{
    using namespace DetaiLocGrid;
    QStringList titres;
    for (int c = 0; c < kColumns; ++c) {
        Grid1->setColWidth(c, kColonnes[c].largeur);
        if (c == Montant || c == MontantAssurance || c == Total)
            Grid1->setColAlignment(c, flexAlignLeftCenter);
        if (kColonnes[c].titre[0] != '\0')
            titres << titreColonne(c);
    }
    Label12->setText(titres.join(QLatin1Char(' ')));
    Label12->update();
    Grid1->setTextMatrix(0, Loc, glb().GlbNon);
}

// Stores both the number and its formatted text. MontantLigne reads the number back, or 0 when the
// cell holds none.
void Zaririon::EcritMontantLigne(int row, int col, double montant)
{
    Grid1->setNumberMatrix(row, col, montant, FormateMontant(montant));
}

double Zaririon::MontantLigne(int row, int col) const { return Grid1->NumberMatrix(row, col).value_or(0.0); }

// Same as EcritMontantLigne, but the text is written by TexteNombre instead of as an amount.
void Zaririon::EcritNombreLigne(int row, int col, double nombre)
{
    Grid1->setNumberMatrix(row, col, nombre, TexteNombre(nombre));
}

double Zaririon::NombreLigne(int row, int col) const { return Grid1->NumberMatrix(row, col).value_or(0.0); }

// Days are kept in 16 bits: the cell's number is converted by CInt16.
int16_t Zaririon::JoursLigne(int row, int col) const { return CInt16(NombreLigne(row, col)); }

// The header's day count as FormeJours parses it from Label9.
int16_t Zaririon::JoursEntete() { return CInt16(NombreCourant(Label9, FormeJours)); }

// Lists the columns whose cells are stored as numbers. Day counts, amounts, keys and the contract
// dates are numbers; all other columns are text.
bool Zaririon::ColonneChiffree(int col)
{
    using namespace DetaiLocGrid;
    switch (col) {
    case NbreJours: case NbreJoursAvant: case Montant: case MontantAssurance: case Total: case CleDetailLoc:
    case MontantCatAss: case DateFiche: case DateFicheCours: case MontantLocVente:
        return true;
    default:
        return false;
    }
}

// With a key of 1234 the window stores 1234 and shows "1234". Without a key it stores 0 and shows
// "Rien".
void Zaririon::EcritCleClient(std::optional<qint64> cle)
{
    m_cleClient = cle.value_or(0);
    TextNumClient->setText(cle ? QString::number(*cle) : QStringLiteral("Rien"));
}

// Keeps the cell in two places: in members, and as text in the hidden Active and GrilleRow labels.
void Zaririon::RetientCellule(int col, int row)
{
    m_colonneRetour = col;
    m_ligneRetour = row;
    Active->setText(QString::number(col));
    GrilleRow->setText(QString::number(row));
}

// The opening sequence, in numbered steps whose order matters. The grid is set up before its row 0
// flags are written. Employees are loaded before QuestionVendeur lists them. The defaults come
// before ChargeFiche, so a stored contract overwrites them. Period tracking starts only after the
// load, so loading a contract does not move its lines.
void Zaririon::Form_Load()
{
    using namespace DetaiLocGrid;
    Globals& g = glb();
    const bool arch = archive();

    // 1-2
    Barman->setVisible(g.GlbBarMan == 1);
    // On an archived contract with card printing on, the card number and expiry are written in
    // white on white. A click on Label40 shows them.
    if (arch && g.GlbImpCarteCredit == 1) {
        for (QLineEdit* e : {TextCarteCredit, TextEcheance}) {
            QPalette p = e->palette();
            p.setColor(QPalette::Text, kBlanc);
            e->setPalette(p);
        }
    }

    // 3. A tall main window makes room for more lines.
    const double H = principale().widget().height() * 15.0;
    if (0.95 * H > 8985) {
        const int e = qRound((0.95 * H - 8985) / 15);
        setFixedHeight(qRound(0.98 * H / 15));
        Frame1->move(Frame1->x(), Frame1->y() + e);
        Panel3D4->resize(Panel3D4->width(), Panel3D4->height() + e);
        Grid1->resize(Grid1->width(), Grid1->height() + e);
    }

    // 4-5
    ComboTitre->clear();
    ComboTitre->addItems({QStringLiteral("Monsieur"), QStringLiteral("Madame"), QStringLiteral("Mademoiselle"),
                          QStringLiteral("Famille"), QStringLiteral(" ")});
    // The blank title sorts first, and it is the one selected, so a new contract starts with no
    // title.
    ComboTitre->model()->sort(0);
    setComboText(ComboTitre, QStringLiteral(" "));
    if (ExisteFichier(kCheminCours))
        Picture2->setPixmap(QPixmap(WinPath::toLocal(kCheminCours)));

    // 6. An archived contract is read, not changed.
    if (arch) {
        // On an archived contract every input is disabled. Command1 is the one control enabled, so
        // it can take the focus and its Esc and F9 keys.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 Text1, text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text12, Text13,
                 Text14, Text15, Text16, Text17, Text18, Text19, ComboEmploye, MaskedEditDateD, MaskedEditDateF,
                 Combo1, Combo2, Combo5, Label9, Command3d1, CheckLocMN, CheckRezudaz, CheckTypeLoc})
            w->setEnabled(false);
        for (int i = 0; i < 4; ++i)
            for (QLineEdit* e : {PrenomInfo[size_t(i)], Poids[size_t(i)], Semelle[size_t(i)]})
                e->setEnabled(false);
        Command1->setEnabled(true);
    } else {
        Command1->setEnabled(false);
    }

    // 7. Payment types
    if (g.GlbOptionCaisse == 1) {
        // With the cash-register option, the payment types come from ChargeTypesPaiement.
        // Otherwise a fixed list is used, sorted, with cash payment selected.
        ChargeTypesPaiement();
    } else {
        Combo5->clear();
        Combo5->addItems({QStringLiteral("Paiement comptant"), QStringLiteral("Facturation"),
                          QStringLiteral("Sans paiement"), QStringLiteral("Carte de crédit"), QStringLiteral("Chèques"),
                          QStringLiteral("Bon Voucher"), QStringLiteral("Autres"), QStringLiteral("Encaissé")});
        Combo5->model()->sort(0);
        setComboText(Combo5, QStringLiteral("Paiement comptant"));
    }

    // 8. Captions in the current language
    const std::pair<QWidget*, int> captions[] = {
        {LabelTitre, 345}, {Label1, 388}, {Label2, 380},   {Label3, 373},   {Label4, 381},      {Label5, 375},  {Label6, 382},
        {Label7, 383},   {Label8, 384},   {Hotel, 368},    {Categorie, 386},   {DateD, 432},   {DateF, 433},
        {Jours, 430},    {Label19, 257},  {CheckRezudaz, 256}, {CheckTypeLoc, 255}, {Label31, 380}, {Label32, 253},
        {Label35, 252},  {Label20, 251},  {Label22, 250},  {Label21, 249},     {Label16, 248}, {Label13, 247},
        {Label14, 246},  {Label15, 245},  {Label30, 244},  {Label29, 243},     {Label28, 249}, {Label33, 242},
        {Command3, 241}, {Command3d1, 240},
    };
    for (const auto& [w, n] : captions) {
        const QString t = TexteNumero(n);
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(t);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(t);
    }

    // 9-10. Default period of a day contract: after the change-over hour it starts tomorrow.
    // Read as the start-up reads it, which told an hour that is none.
    const int changement = Settings::hour(lisConfiguration(QStringLiteral("HeureChgS")));
    // The setting keeps the caption of the language it was saved in; the contract says it in
    // the clerk's language (and the F9 road reads it back as on or off).
    Label24->setText(TexteNumero(EstTexteNumero(10, lisConfiguration(QStringLiteral("ImpressionAuto")).trimmed()) ? 10 : 11));
    const QDate aujourdhui = Date();
    const int maintenant = heureEnNombre(Time());
    const QDate debut = changement < maintenant ? aujourdhui.addDays(1) : aujourdhui;
    MaskedEditDateD->setText(debut.toString(kFormatDate));
    MaskedEditDateF->setText(debut.toString(kFormatDate));

    // 11. Kind of contract
    if (g.GlbTypeLoc == 1) {
        Label9->setText(QStringLiteral("100"));
        CheckTypeLoc->setChecked(false);
    } else {
        Label9->setText(QStringLiteral("1"));
        CheckTypeLoc->setChecked(true);
    }
    CheckRezudaz->setChecked(g.GlbRezudaz == -1);

    // 12. Grid; a season contract runs from today to the next 30 April on or after today
    // (a contract opened in May or June must not end before it starts).
    InitialiseGrille();
    // For example, a contract opened on 15 May finds 30 April already past this year and ends on
    // 30 April next year. One opened on 30 April ends that same day.
    if (g.GlbTypeLoc == 1) {
        QDate fin(aujourdhui.year(), 4, 30);
        if (fin < aujourdhui)
            fin = fin.addYears(1);
        MaskedEditDateD->setText(aujourdhui.toString(kFormatDate));
        MaskedEditDateF->setText(fin.toString(kFormatDate));
    }
    // Row 0 starts with its returned, insurance, pole, sold and test flags set to No.
    for (int c : {Rendu, Assurance, Baton, Vendu, Test})
        Grid1->setTextMatrix(0, c, g.GlbNon);

    // 13-14
    ChargePays();
    ChargeCategories();
    ChargeEmployes();
    // The employee is asked for only with the full history option, and never for an archived
    // contract.
    if (g.GlbHistoriqueTotal == 1 && !arch)
        QuestionVendeur();

    // 15. New-contract defaults, read again at every opening
    m_totaux.aEncaisser = m_totaux.reste = 0;
    Text17->setText(QStringLiteral("0.00"));
    Label18->setText(QStringLiteral("0.00"));
    setComboText(Combo2, lisConfiguration(QStringLiteral("Categorie")));
    // The default insurance rate is read from AssuranceSais when GlbTypeLoc is non-zero, and from
    // Assurance otherwise.
    Text11->setText(lisConfiguration(g.GlbTypeLoc != 0 ? QStringLiteral("AssuranceSais") : QStringLiteral("Assurance")));
    setComboText(ComboEmploye, lisConfiguration(QStringLiteral("Vendeur")));

    // 16
    principale().message(TexteNumero(3043));

    // 17-19
    afficheTitre();
    // Modes 0 and 3 load a stored contract. The same two modes release its open-contract hold in
    // Form_Unload.
    if (g.GlbModeZaririon == 0 || g.GlbModeZaririon == 3)
        ChargeFiche();
    ecritJoursSemaine();
    // From here on, lines carrying the header's period follow its changes.
    dateValide(MaskedEditDateD, &m_periodeDu);
    dateValide(MaskedEditDateF, &m_periodeAu);
    m_periodeSuivie = true;
    ChargePrenoms();
}

// A stored contract numbered "1234" for Dupont Jean is titled with text 3202 filled with the kind
// and "1234 - Dupont Jean", followed by text 3089. Without a client name, the number alone fills
// it. A contract with no number shows its kind, " - " and text 984.
void Zaririon::afficheTitre()
{
    const QString genre = TexteNumero(CheckTypeLoc->isChecked() ? 3201 : 3200);
    const QString numero = LabelNumFiche->text().trimmed();
    // A stored contract is named by its number and its client, so that windows of several
    // contracts (or of several workstations) tell apart.
    const QString client = (Text1->text().trimmed() + QLatin1Char(' ') + text2->currentText().trimmed()).trimmed();
    const QString nomme = client.isEmpty() ? numero : numero + QStringLiteral(" - ") + client;
    setWindowTitle(m_numFiche > 0 ? TexteNumero(3202).arg(genre, nomme) + TexteNumero(3089)
                                   : genre + QStringLiteral(" - ") + TexteNumero(984));
}

// The prompt lists each employee of ComboVendeur with its index. The answer must be a whole number
// from 0 to count−1. A valid answer sets GlbVendeurFiche, which Form_Activate then selects. An
// empty list asks nothing.
void Zaririon::QuestionVendeur()
{
    Globals& g = glb();
    QString prompt = TexteNumero(3072) + QStringLiteral("\r\r");
    for (int i = 0; i < ComboVendeur->count(); ++i)
        prompt += QStringLiteral(" %1 %2\r").arg(i).arg(ComboVendeur->itemText(i));
    // Asked again until the answer is a number of the list; cancelled, the previous employee stays.
    if (ComboVendeur->count() == 0)
        return;
    const std::optional<double> n = DemandeNombre(prompt, TexteNumero(3073), QStringLiteral("0"), TexteNumero(3073),
                                                  FormesSaisie::Entre(FormesSaisie::Entier, 0, ComboVendeur->count() - 1));
    if (n)
        g.GlbVendeurFiche = ComboVendeur->itemText(int(*n));
}

// Runs at each activation. It resets the stored cell to column 4, clears GlbClePret, selects the
// chosen employee and sets the focus.
void Zaririon::Form_Activate()
{
    Globals& g = glb();
    RetientCellule(4, m_ligneRetour);
    g.GlbClePret = 0;
    if (g.GlbModeZaririon == 3)
        Grid1->setFocus();
    if (!g.GlbVendeurFiche.isEmpty()) {
        QString choisi;
        // Chooses the last employee whose name begins with GlbVendeurFiche. For example, "Ma"
        // against "Marc", "Marie" chooses "Marie". When nothing matches, the combo is blanked.
        for (int i = 0; i < ComboEmploye->count(); ++i) {
            const QString e = ComboEmploye->itemText(i);
            if (e.left(g.GlbVendeurFiche.size()) == g.GlbVendeurFiche)
                choisi = e;
        }
        if (choisi.isEmpty()) {
            ComboEmploye->setCurrentIndex(-1);
            ComboEmploye->setEditText(QString());
        } else {
            setComboText(ComboEmploye, choisi);
        }
    }
    // Later setFocus calls win. In mode 0 the grid takes the focus even when the name box asked
    // for it.
    if (g.GlbNomPosition == 1 && !archive())
        Text1->setFocus();
    if (g.GlbModeZaririon == 0)
        Grid1->setFocus();
    // The baseline is taken only once, at the first activation after Form_Load and ChargeFiche. A
    // stored contract as loaded therefore counts as unchanged.
    if (m_etatInitial.isNull())
        m_etatInitial = etatSaisi();
}

// Builds one string from every input. Combos' inner edits are skipped because combos are counted
// by their current text. Check boxes count as 1 or 0. Only grid rows that hold an article count,
// so an empty added line is not a change.
QString Zaririon::etatSaisi() const
{
    QStringList t;
    for (const QLineEdit* e : findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(e->parentWidget()))
            continue;
        const auto* m = qobject_cast<const MaskedEdit*>(e);
        t << (m ? m->Text() : e->text());
    }
    for (const QComboBox* c : findChildren<QComboBox*>())
        t << c->currentText();
    for (const QCheckBox* c : findChildren<QCheckBox*>())
        t << (c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    t << Text15->toPlainText();
    for (int r = 0; r < Grid1->Rows(); ++r) {
        if (Grid1->TextMatrix(r, DetaiLocGrid::Article).isEmpty())
            continue;
        for (int c = 0; c < Grid1->Cols(); ++c)
            t << Grid1->TextMatrix(r, c);
    }
    // The 0x1f separator keeps neighbouring fields apart, so "ab","c" and "a","bc" give different
    // strings.
    return t.join(QChar(0x1f));
}

// Closing is allowed without asking for an archived contract, before the baseline exists, or when
// nothing changed. Otherwise the clerk is asked, with No as the default.
bool Zaririon::abandonAccepte()
{
    if (archive() || m_etatInitial.isNull() || etatSaisi() == m_etatInitial)
        return true;
    return dialogs().MsgBox(TexteNumero(464), vbYesNo + vbQuestion + vbDefaultButton2, QString()) == vbYes;
}

void Zaririon::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    (void)UnloadMode;
    if (!abandonAccepte())
        Cancel = 1;
}

// Calls Form_Paint after each paint, so the window is re-centred whenever it repaints.
void Zaririon::paintEvent(QPaintEvent* e)
{
    Form::paintEvent(e);
    Form_Paint();
}

void Zaririon::Form_Paint()
{
    // Centred on the main window.
    const QWidget& m = principale().widget();
    const QPoint centre(m.x() + m.width() / 2 - width() / 2, m.y() + m.height() / 2 - height() / 2);
    // The position test stops repeated paints from moving the window again once it is centred.
    // Nothing moves while the main window is hidden.
    if (pos() != centre && m.isVisible())
        move(centre);
}

// Releases the open-contract hold in the modes that loaded one. It then shows message 3902 and
// gives the main window its title back.
void Zaririon::Form_Unload(int& Cancel)
{
    (void)Cancel;
    const Globals& g = glb();
    if (g.GlbModeZaririon == 0 || g.GlbModeZaririon == 3)
        LibereFicheOuverte();
    principale().message(TexteNumero(3902));
    principale().rendsTitre();
}

void Zaririon::LibereFicheOuverte()
{
    // The flag this window set on the live database (none for the archive list). The key
    // kept by the load counts, not GlbModeOuverture, which the article window changes
    // while the contract is open.
    const int32_t cle = CleFicheOuverte();
    if (cle == 0)
        return;
    auto db = OuvreBase(glb().GlbBase, Silencieux);
    if (!db)
        return;
    // This window's hold goes; the others' stay, and with them the mark.
    if (FichesOuvertes::ferme(*db, cle, m_priseFicheOuverte, nullptr)) {
        m_cleFicheOuverte = 0;
        m_priseFicheOuverte = 0;
    }
}

// Shows the card fields that Form_Load whitened on an archived contract, by writing their text in
// black.
void Zaririon::Label40_Click()
{
    for (QLineEdit* e : {TextCarteCredit, TextEcheance}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Text, Qt::black);
        e->setPalette(p);
    }
}

// The archive's only key target: Esc closes the window and F9 prints.
void Zaririon::Command1_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    if (KeyCode == Qt::Key_Escape)
        Unload();
    else if (KeyCode == Qt::Key_F9)
        ImprimeFiche();
}

// ---------------------------------------------------------------------------------------
// New lines

QDate Zaririon::debutLigneAjoutee() const
{
    // The same change-over rule as Form_Load, here against GlbHeureChgS. A contract that begins
    // later than that date moves the start to its own first day. For example, a header starting in
    // three days starts the line then.
    const int maintenant = heureEnNombre(Time());
    const QDate aujourdhui = Date();
    QDate debut = maintenant > glb().GlbHeureChgS ? aujourdhui.addDays(1) : aujourdhui;
    QDate debutContrat;
    if (dateValide(MaskedEditDateD, &debutContrat) && debutContrat > debut)
        debut = debutContrat;
    return debut;
}

// Appends a line and selects it. In mode 1 it copies the header's period. Otherwise it computes
// the start and fills the end and day count, then sets the flags, offers the previous renter and
// leaves the cursor on the Article column.
void Zaririon::AjouteLigne()
{
    using namespace DetaiLocGrid;
    const Globals& g = glb();

    Grid1->setRows(Grid1->Rows() + 1);
    const int r = Grid1->Rows() - 1;
    Grid1->setRow(r);

    if (g.GlbModeZaririon == 1) {
        Grid1->setTextMatrix(r, Du, MaskedEditDateD->Text());
        Grid1->setTextMatrix(r, Au, MaskedEditDateF->Text());
    } else {
        const QDate aujourdhui = Date();
        const QDate debut = debutLigneAjoutee();
        Grid1->setTextMatrix(r, Du, debut.toString(kFormatDate));
        QDate finEntete;
        const bool finValide = dateValide(MaskedEditDateF, &finEntete);
        // The header's end is used only when it is not before the line's start. Otherwise the line
        // ends on the day it starts.
        if (finValide && finEntete >= debut)
            Grid1->setTextMatrix(r, Au, MaskedEditDateF->Text());
        else
            Grid1->setTextMatrix(r, Au, debut.toString(kFormatDate));
        // Days of the line, counted both ends included.
        if (!finValide || finEntete < aujourdhui)
            EcritNombreLigne(r, NbreJours, 1);
        else {
            const QDate fin = finEntete >= debut ? finEntete : debut;
            EcritNombreLigne(r, NbreJours, double(debut.daysTo(fin) + 1));
        }
    }

    // New lines start with Loc, insurance, sold and test set to No and the pole set to Yes. Rendu
    // is set to No further down.
    for (int c : {Loc, Assurance, Vendu, Test})
        Grid1->setTextMatrix(r, c, g.GlbNon);
    Grid1->setTextMatrix(r, Baton, g.GlbOui);

    // When the line above has a renter, the clerk is asked whether to copy it. The question text
    // is read from the language file.
    const QString loueur = r > 0 ? Grid1->TextMatrix(r - 1, Loueur).trimmed() : QString();
    if (!loueur.isEmpty()) {
        const QString q = LitTexteLangue(g.GlbFichierLangue, QStringLiteral("CODELANGUE"), QStringLiteral("MsgMemLoueur"));
        if (dialogs().MsgBox(q, vbYesNo + vbQuestion, QString()) == vbYes)
            Grid1->setTextMatrix(r, Loueur, loueur);
    }

    // In mode 1 the day count comes from the header's Label9, not from the dates.
    if (g.GlbModeZaririon == 1)
        EcritNombreLigne(r, NbreJours, JoursEntete());
    Grid1->setTextMatrix(r, Rendu, g.GlbNon);
    Grid1->setCol(Article);
}

// ---------------------------------------------------------------------------------------
// Header command keys

std::vector<Zaririon::BoitePaiement> Zaririon::boitesPaiement() const
{
    // The insurance rate and the deposit take no sign; a discount may be negative as its
    // category's (a surcharge), a cash discount or an amount cashed too (a refund, the cents
    // taken by F11 from a negative amount). An empty rate or amount box is stored as 0.
    using namespace FormesSaisie;
    // Each entry gives a box, the caption that names it in messages, and its allowed form. Text14
    // and Text20 share Label14 as their caption.
    return {{Text11, Label20, VideVautZero(Entre(Positif, 0, 100))}, {Text13, Label21, VideVautZero(Rabais)},
            {Text12, Label22, VideVautZero(Nombre)},
            {Text14, Label14, VideVautZero(Nombre)},  {Text20, Label14, VideVautZero(Nombre)},
            {Text19, Label34, VideVautZero(Nombre)},  {Text18, Label16, VideVautZero(Positif)}};
}

// Checks the payment boxes, then the header days, then the family rows, and stops at the first
// refusal. A refused family box also opens the hidden panel and takes the focus.
bool Zaririon::ControlePaiement()
{
    for (const auto& [boite, nom, forme] : boitesPaiement())
        if (!ControleNombre(boite, nom->text(), forme))
            return false;
    if (!ControleNombre(Label9))
        return false;
    for (size_t i = 0; i < Poids.size(); ++i)
        for (QLineEdit* e : {Poids[i], Semelle[i]})
            if (!ControleNombre(e)) {
                // The box refused lies in the family panel: shown, so the clerk can mend it.
                InfoCLient->show();
                e->setFocus();
                return false;
            }
    return true;
}

// Handles the header's command keys. On an archived contract only Esc and F9 do anything.
void Zaririon::ToucheFiche(int KeyCode, int Shift)
{
    Globals& g = glb();
    if (archive()) {
        // A contract of the archive list is read-only: it can be printed and closed.
        if (KeyCode == Qt::Key_Escape)
            Unload();
        else if (KeyCode == Qt::Key_F9)
            ImprimeFiche();
        return;
    }
    // Checks every box first. When the cashed amount is non-zero it goes on. When it is zero, the
    // clerk confirms from the language file's question.
    auto continueSansEncaissement = [&] {
        if (!ControlePaiement())
            return false;
        if (NombreCourant(Text14) != 0)
            return true;
        const QString q = LitTexteLangue(g.GlbFichierLangue, QStringLiteral("CODELANGUE"), QStringLiteral("MsgQuesCont"));
        return dialogs().MsgBox(q, vbYesNo + vbQuestion, QString()) == vbYes;
    };

    // Tested before plain F9 because both share the key code. Shift+F9 prints, saves and closes.
    if (KeyCode == Qt::Key_F9 && Shift == vbShiftMask) {
        if (!nomAccepte() || !continueSansEncaissement())
            return;
        ImprimeEnregistreEtFerme();
    } else if (KeyCode == Qt::Key_F11) {
        // For example, 123.45 to cash gives 12345, leaving 45, so Text12 shows 0.45. An amount of
        // −12.30 gives −30, so Text12 shows −0.30.
        const int32_t c = CLng32(m_totaux.aEncaisser * 100);
        const int32_t reste = c % 100;  // keeps the sign of the amount
        Text12->setText(FormateMontant(reste / 100.0));
    } else if (KeyCode == Qt::Key_F8) {
        // Opens the cash register only with its option on and every box valid. GlbTypeAppel is set
        // to 1 first.
        if (g.GlbOptionCaisse == 1 && ControlePaiement()) {
            g.GlbTypeAppel = 1;
            principale().ouvre(QStringLiteral("Caisse"));
        }
    } else if (KeyCode == Qt::Key_F5) {
        MaskedEditDateF->setFocus();
    } else if (KeyCode == Qt::Key_F9) {
        if (!nomAccepte() || !continueSansEncaissement())
            return;
        // Mode 1 prints when Label24 carries text 10 and asks otherwise. Mode 3 saves without
        // printing or asking. Mode 0 asks whether to print. Other modes do nothing.
        int16_t fin = 0;
        switch (g.GlbModeZaririon) {
        case 1: enregistrePuisImprime(EstTexteNumero(10, Label24->text()), fin, QuestionImpressionFiche); break;
        case 3: enregistrePuisImprime(false, fin); break;
        case 0: enregistrePuisImprime(false, fin, QuestionImpressionFiche); break;
        default: break;
        }
    } else if (KeyCode == Qt::Key_Escape) {
        if (abandonAccepte())
            Unload();
    }
}

// Enter adds Text20 to the cashed amount. For example, 50.00 plus 20.00 gives 70.00 in Text14, and
// Text20 keeps its value. If a box is refused, Enter is swallowed.
void Zaririon::Text20_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == Qt::Key_Return) {
        if (ControlePaiement())
            Text14->setText(FormateMontant(NombreCourant(Text14) + NombreCourant(Text20)));
        else
            KeyCode = 0;  // told once: the box's own check of Enter would tell it again
        return;
    }
    ToucheFiche(KeyCode, Shift);
}

void Zaririon::Command4_Click()
{
    principale().ouvre(QStringLiteral("Occasion"));
}

// Saves with printing forced, passing fin at 10. The window closes only when EnregistrementReussi
// reports the save stored.
void Zaririon::ImprimeEnregistreEtFerme()
{
    int16_t fin = 10;
    enregistrePuisImprime(true, fin);
    // A save that failed keeps everything on screen: the window stays open with it.
    if (EnregistrementReussi())
        Unload();
}

// Prints course cards from the grid's lines for the client's name and first name, with the picture
// loaded at opening.
void Zaririon::Command6_Click()
{
    ImprimeCartesCours(*Grid1, Text1->text(), text2->currentText(), Picture2->pixmap().toImage());
}

void Zaririon::Command5_Click() { ImprimeCarteReglage(*this); }

// The print flag and the question hold only for this one save and are cleared after it. When
// printing is forced, the question is dropped. Mode 1 saves a new contract; the other modes save
// the existing one.
void Zaririon::enregistrePuisImprime(bool imprimer, int16_t& fin, std::function<bool()> question)
{
    // The customer never holds a printed contract whose number does not exist: the print
    // follows the stored save (see apresEnregistrement), a refused save prints nothing.
    m_imprimeApresEnregistrement = imprimer;
    m_questionImpression = imprimer ? std::function<bool()>() : std::move(question);
    if (glb().GlbModeZaririon == 1)
        EnregistreNouvelleFiche(fin);
    else
        EnregistreFiche(fin);
    m_imprimeApresEnregistrement = false;
    m_questionImpression = {};
}

// Saving goes ahead in mode 3, or when a name or first name is filled. Otherwise the clerk
// confirms, with No as the default, and a refusal puts the focus on the name.
bool Zaririon::nomAccepte()
{
    if (glb().GlbModeZaririon == 3 || !Text1->text().trimmed().isEmpty() || !text2->currentText().trimmed().isEmpty())
        return true;
    if (dialogs().MsgBox(TexteNumero(461), vbYesNo + vbQuestion + vbDefaultButton2, QString()) == vbYes)
        return true;
    Text1->setFocus();
    return false;
}
