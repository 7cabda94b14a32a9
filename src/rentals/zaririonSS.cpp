/*
 * Shows rental contracts, either season or day contracts and either current or archived, as a
 * paged grid with one fixed column and one column for each listed field. The list query lives in
 * the global GlbSqlZaririon and is read by RafraichitListe through lisListe, which remembers the
 * base and query it used. Commands and keys store the current row's key in GlbCleZaririon and open
 * the contract window modally with a mode. Afterwards reconstruitRequete rebuilds the global query
 * and the list is read again. Keys from the grid, the buttons and the window all end in
 * ToucheListe. Delete loads the contract and its lines, asks for confirmation and removes both in
 * one checked transaction.
 */
#include "rentals/zaririonSS.h"

#include <cmath>

#include <algorithm>

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "contract/Zaririon.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/RecordPages.h"
#include "core/PagesGrille.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "rentals/RECHLOC.h"
#include "core/CellText.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/Textes.h"

namespace {

// An archive's list shows every contract of its kind that the season moved there.
Query requeteArchive(int16_t typeLoc)
{
    // Season contracts (GlbTypeLoc 1) are stored with TypeLoc -1 and day contracts with TypeLoc 0.
    return Query(QStringLiteral("Select * from Zaririon"))
        .where(QStringLiteral("TypeLoc = ?"), {typeLoc == 1 ? -1 : 0})
        .orderBy(QStringLiteral("nom, prenom"));
}

// Fifteen twips make one pixel, so a width of 1215 twips is 81 pixels.
constexpr int kTwips = 15;
constexpr int kLargeur = 9120;
// Column 0 is the fixed column, so field f is shown in column f + 1.
constexpr int kColonnes = ZaririonPos::kListedFields + 1;

// The shop's own wording of the language keys of the rental windows, shown when the
// language file lacks them.
QString texteParDefaut(const QString& cle)
{
    // A key missing from both the language file and this table gives an empty header.
    static const QHash<QString, QString> textes = {
        {"LocSais", "Locations saison"},
        {"LocJour", "Locations journalières"},
        {"Nom", "Nom"},
        {"Prenom", "Prénom"},
        {"DateD", "Début"},
        {"DateF", "Fin"},
        {"NbreArtL", "Loués"},
        {"NbreArtR", "Rendus"},
        {"restedu", "Reste dû"},
        {"AEncGrille", "A encaisser"},
        {"Prenom1", "Prénom 1"},
        {"Prenom2", "Prénom 2"},
        {"Prenom3", "Prénom 3"},
        {"Prenom4", "Prénom 4"},
        {"MsgNoLocFind", "Aucune location trouvée"},
    };
    return textes.value(cle);
}

// Header and width of the columns the counter sees; every other column is one twip wide.
struct ColonneVisible {
    int col;
    const char* cle;
    int largeur;
};
// Prenom1 + 1 to Prenom1 + 4 are four consecutive fields, each shown under its own header.
const ColonneVisible kVisibles[] = {
    {ZaririonPos::Nom + 1, "Nom", 2100},
    {ZaririonPos::Prenom + 1, "Prenom", 2100},
    {ZaririonPos::DateD + 1, "DateD", 1000},
    {ZaririonPos::DateF + 1, "DateF", 1000},
    {ZaririonPos::NbreArtL + 1, "NbreArtL", 870},
    {ZaririonPos::NbreArtR + 1, "NbreArtR", 870},
    {ZaririonPos::AEncaisse + 1, "AEncGrille", 1100},
    {ZaririonPos::Prenom1 + 1, "Prenom1", 1080},
    {ZaririonPos::Prenom1 + 2, "Prenom2", 1080},
    {ZaririonPos::Prenom1 + 3, "Prenom3", 1080},
    {ZaririonPos::Prenom1 + 4, "Prenom4", 1080},
};

// Keys the dispatcher acts on: a control that hands one over keeps it from going further.
bool toucheDeListe(int key)
{
    // Both Return and Enter are listed because the button handlers see the raw key; keyPressEvent
    // maps Enter to Return before it tests.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_Insert:
    case Qt::Key_F4:
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_Escape: return true;
    default: return false;
    }
}

// The list's query reading only the fields the grid has columns for: a day list holds every
// day contract of the season, and the fields after them are never shown. A query that is
// not the whole contract table's rows (a join, an alias) is kept as it is.
Query colonnesDeLaListe(const Database& db, const Query& requete)
{
    // The lookahead stops the pattern at the end of the table name, so "Select * from ZaririonX"
    // does not match. For a match, whatever follows the name is kept unchanged.
    static const QRegularExpression tout(QStringLiteral("^\\s*Select\\s+\\*\\s+from\\s+Zaririon(?=\\s*$|\\s+where\\b|\\s+order\\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = tout.match(requete.body());
    const QList<FieldDef> champs = db.fields(ZaririonF::Table);
    // The query is kept whole when the table has fewer fields than the grid lists.
    if (!m.hasMatch() || champs.size() < ZaririonPos::kListedFields)
        return requete;
    QStringList noms;
    // Each field name is put in double quotes: the first kListedFields fields, in table order,
    // replace the "*".
    for (int f = 0; f < ZaririonPos::kListedFields; ++f)
        noms << u'"' + champs.at(f).name + u'"';
    // An example: "Select * from Zaririon where TypeLoc = 0" becomes "Select "f0","f1",... from
    // Zaririon where TypeLoc = 0". The positional parameters are passed to the constructor, and
    // named parameters and order are copied after it.
    Query lue(QStringLiteral("Select ") + noms.join(u',') + QStringLiteral(" from Zaririon")
                  + requete.body().mid(m.capturedEnd()),
              requete.params());
    for (auto it = requete.namedParams().constBegin(); it != requete.namedParams().constEnd(); ++it)
        lue.bind(it.key(), it.value());
    lue.orderBy(requete.order());
    return lue;
}

bool choixArchivePresent()
{
    return principale().fenetreDisponible(QStringLiteral("SelectArchive"));
}

}  // namespace

QString TexteLangueLocation(const QString& Cle)
{
    // The language file's CODELANGUE section is tried first, and texteParDefaut is used only when
    // it returns empty text.
    const QString t = LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"), Cle);
    return t.isEmpty() ? texteParDefaut(Cle) : t;
}

zaririonSS::zaririonSS(QWidget* parent) : Form(parent) { construitFenetre(); }

zaririonSS::~zaririonSS() = default;

void zaririonSS::construitFenetre()
{
    setObjectName(QStringLiteral("zaririonSS"));
    // The window is grey with a bold font. The buttons are set back to the normal weight.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont gras = font();
    gras.setBold(true);
    setFont(gras);

    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setFlexSelectionMode(flexSelectionByRow);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);

    QFont normal = font();
    normal.setBold(false);
    int x = 90;
    // Buttons are placed left to right in Frame1 in the order they are created, starting 90 twips
    // in and 1260 twips apart, each 1215 wide.
    auto bouton = [&](const char* nom, void (zaririonSS::*clic)()) {
        auto* b = new QPushButton(Frame1);
        b->setObjectName(QString::fromLatin1(nom));
        b->setFont(normal);
        b->setAutoDefault(false);
        b->setGeometry(x / kTwips, 150 / kTwips, 1215 / kTwips, 495 / kTwips);
        x += 1260;
        connect(b, &QPushButton::clicked, this, clic);
        return b;
    };
    Editer = bouton("Editer", &zaririonSS::Editer_Click);
    Add = bouton("Add", &zaririonSS::Add_Click);
    Restituer = bouton("Restituer", &zaririonSS::Restituer_Click);
    Find = bouton("Find", &zaririonSS::Find_Click);
    Command2 = bouton("Command2", &zaririonSS::Command2_Click);
    Command1 = bouton("Command1", &zaririonSS::Command1_Click);
    Annuler = bouton("Annuler", &zaririonSS::Annuler_Click);

    TextRow = new QLineEdit(this);
    TextRow->setObjectName(QStringLiteral("TextRow"));
    TextRow->hide();
    TextRowSel = new QLineEdit(this);
    TextRowSel->setObjectName(QStringLiteral("TextRowSel"));
    TextRowSel->hide();

    connect(Grid1, &FlexGrid::DblClick, this, &zaririonSS::Grid1_DblClick);
    connect(Grid1, &FlexGrid::SelChange, this, &zaririonSS::Grid1_SelChange);
    routeKeys(Grid1, [this](int& k, int s) { Grid1_KeyDown(k, s); });
    // Every key pressed on these buttons reaches ToucheListe. A list key is zeroed first so that
    // the button does not act on it too.
    for (QPushButton* b : {Add, Annuler, Editer, Find, Restituer})
        routeKeys(b, [this](int& k, int) {
            const int code = k;
            if (toucheDeListe(code))
                k = 0;
            ToucheListe(code);
        });
    // The export and the archive choice pass no keys to the list.
    for (QPushButton* b : {Command1, Command2})
        routeKeys(b, [](int& k, int) {
            // Return and Enter are not zeroed on these two buttons.
            if (toucheDeListe(k) && k != Qt::Key_Return && k != Qt::Key_Enter)
                k = 0;
        });
}

// ---------------------------------------------------------------- opening and activation

void zaririonSS::Form_Load()
{
    const Globals& g = glb();
    // For example, a main window 10000 twips high gives a window 9000 high. The grid is then 7605
    // high, and the button frame starts at 7705. The 4000-twip floor keeps both positive.
    const int hauteur = std::max(int(principale().Height() * 0.9), 4000);
    resize(kLargeur / kTwips, hauteur / kTwips);
    Frame1->setGeometry(60 / kTwips, (hauteur - 1295) / kTwips, 9015 / kTwips, 795 / kTwips);
    Grid1->setGeometry(60 / kTwips, 60 / kTwips, 9015 / kTwips, (hauteur - 1395) / kTwips);

    Editer->setText(TexteNumero(325));
    Add->setText(TexteNumero(323));
    Restituer->setText(TexteNumero(459));
    Find->setText(TexteNumero(326));
    Command2->setText(TexteNumero(919));
    Command1->setText(TexteNumero(522));
    Annuler->setText(TexteNumero(322));
    // The archive choice comes with the archiving; until then the button leads nowhere.
    Command1->setEnabled(choixArchivePresent());

    // The archive's lists say so: "Archives saisonnières", "Archives journalières".
    setWindowTitle((archive() ? TexteNumero(g.GlbTypeLoc == 1 ? 214 : 213)
                              : TexteLangueLocation(g.GlbTypeLoc == 1 ? QStringLiteral("LocSais") : QStringLiteral("LocJour")))
                   + TexteNumero(3047));
    // InitialiseGrilleZaririon, called by RafraichitListe, later sets every column's width and
    // header again.
    EnteteGrilleZaririon();

    // Any GlbRezudaz value other than -1 is filtered as 0.
    const int16_t rezudaz = g.GlbRezudaz == -1 ? -1 : 0;
    Query ouverture = requeteArchive(g.GlbTypeLoc);
    if (!archive()) {
        if (g.GlbTypeLoc == 1)
            ouverture = requeteSaison(rezudaz, true, true);
        else
            ouverture = Query(QStringLiteral("Select * from Zaririon where TypeLoc = 0"))
                            .where(QStringLiteral("RezudazFlag = ?"), {rezudaz})
                            .orderBy(QStringLiteral("nom, prenom"));
    }
    // The opening query is stored globally before the refresh. RafraichitListe replaces it with
    // the saved list query when GlbSaisonListe is 1.
    glb().GlbSqlZaririon = ouverture;
    RafraichitListe();
    sablier(false);
}

void zaririonSS::Form_Activate()
{
    // The seller is reset to "Aucun" each time the list comes to the front.
    glb().GlbVendeurArticle = QStringLiteral("Aucun");
    InitialiseGrilleZaririon();
    Grid1->setFocus();
    // The current cell is placed on the first data row and the first field's column, and only when
    // there are rows.
    if (aDesLignes()) {
        Grid1->setRow(1);
        Grid1->setCol(1);
    }
}

void zaririonSS::EnteteGrilleZaririon()
{
    // Column 0 is one twip wide and has no header. The next seven columns get the headers of the
    // first field columns.
    static const int largeurs[] = {1, 1900, 2000, 1100, 1100, 600, 600, 1000};
    static const char* cles[] = {"", "Nom", "Prenom", "DateD", "DateF", "NbreArtL", "NbreArtR", "restedu"};
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setCols(8);
    for (int c = 0; c < 8; ++c) {
        Grid1->setColWidth(c, largeurs[c]);
        if (c > 0)
            Grid1->setTextMatrix(0, c, TexteLangueLocation(QString::fromLatin1(cles[c])));
    }
    for (int c = 5; c <= 7; ++c)
        Grid1->setColAlignment(c, flexAlignLeftCenter);
}

// ---------------------------------------------------------------- the rows

bool zaririonSS::archive() const { return glb().GlbModeOuverture == 50; }

QString zaririonSS::baseDeLaListe() const { return archive() ? glb().GlbBaseArchive : glb().GlbBase; }

bool zaririonSS::aDesLignes() const { return Grid1->Rows() > 1; }

// GlbSaisonListe 1 makes the list show the query Reinitialise last saved for its kind, and that
// query overwrites the global query.
void zaririonSS::RafraichitListe()
{
    Globals& g = glb();
    if (g.GlbSaisonListe == 1)
        g.GlbSqlZaririon = g.GlbTypeLoc == 1 ? g.GlbSqlListeSaison : g.GlbSqlListeJournaliere;
    lisListe(baseDeLaListe(), g.GlbSqlZaririon);
    InitialiseGrilleZaririon();
}

void zaririonSS::lisListe(const QString& base, const Query& requete)
{
    // The base and query are kept so that the list reloaded after a delete is the one on screen,
    // even if the globals have changed since.
    m_base = base;
    m_requete = requete;
    Grid1->setUpdatesEnabled(false);
    Grid1->setCols(kColonnes);
    // Setting the rows to 1 leaves only the header. An empty query therefore shows an empty list.
    Grid1->setRows(1);
    if (!requete.isEmpty()) {
        QString erreur;
        std::shared_ptr<Database> db = OuvreBase(base);
        auto rs = std::make_shared<RecordPages>();
        if (db && !rs->open(db, colonnesDeLaListe(*db, requete)))
            erreur = RaisonBase(rs->reason());
        // When the base does not open, nothing is shown here. When the query does not open, the
        // database's reason is shown.
        if (!db || !rs->isOpen()) {
            Grid1->setUpdatesEnabled(true);
            if (db)
                dialogs().MsgBox(erreur, vbCritical);
            return;
        }
        // Only the first kListedFields fields have columns. Their types are fixed here for the
        // text and number callbacks.
        const int champs = std::min(rs->fieldCount(), ZaririonPos::kListedFields);
        QList<FieldType> types;
        for (int f = 0; f < champs; ++f)
            types << rs->fieldType(rs->fieldName(f));
        // The grid writes a cell's text when it is shown or asked for, from the page of rows
        // that holds it, read then; the name cell takes the colour of its contract's state the
        // same way, from the texts of the row and the day of the reading.
        const QDate aujourdhui = Date();
        FlexGrid* grille = Grid1;
        PagesGrille::montre(
            *Grid1, rs,
            [types](const Recordset& r, int col) {
                const int f = col - 1;
                // Column 0 and any column past the read fields give an empty text.
                return f >= 0 && f < types.size() ? TexteCellule(r.field(f), types.at(f), NombresCellule::Montants)
                                                  : QString();
            },
            [types](const Recordset& r, int col) {
                const int f = col - 1;
                return f >= 0 && f < types.size() ? NombreCellule(r.field(f), types.at(f)) : std::nullopt;
            },
            [grille, aujourdhui](int r, int col) {
                // Only the name column is coloured; the other columns get an invalid colour.
                if (col != ZaririonPos::Nom + 1)
                    return QColor();
                // The colour comes from the cells' numbers rather than from the record, and a cell
                // that is not a number counts as 0.
                const auto nombre = [grille, r](int f) { return grille->NumberMatrix(r, f + 1).value_or(0); };
                return CouleurContrat(nombre(ZaririonPos::NbreArtL), nombre(ZaririonPos::NbreArtR),
                                      nombre(ZaririonPos::AEncaisse), grille->TextMatrix(r, ZaririonPos::DateF + 1),
                                      aujourdhui);
            });
    }
    Grid1->setUpdatesEnabled(true);
}

// The cases are tested in order. Returned differing from rented gives red when something is to be
// collected and cyan otherwise. All returned with nothing due gives white. A positive amount with
// a last day more than 14 days ago gives purple, and any other case gives yellow.
QColor zaririonSS::CouleurContrat(double NbreArtL, double NbreArtR, double AEncaisse, const QString& DateF,
                                  const QDate& Aujourdhui)
{
    const bool aEncaisser = AEncaisse > 0;
    if (NbreArtR != NbreArtL)
        return aEncaisser ? QColor(255, 0, 0) : QColor(0, 255, 255);
    if (!aEncaisser)
        return QColor(255, 255, 255);
    bool ok = false;
    const double fin = DateSerial::fromText(DateF.trimmed(), &ok);
    // A last day that cannot be read is not counted as overdue.
    if (ok && DateSerial::toDate(fin).daysTo(Aujourdhui) > 14)
        return QColor(128, 0, 255);
    return QColor(255, 255, 0);
}

void zaririonSS::InitialiseGrilleZaririon()
{
    Grid1->setUpdatesEnabled(false);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setCols(kColonnes);
    // All columns start one twip wide with no header, so the key and state fields stay in the grid
    // for PrendCle and the colours without being seen.
    for (int c = 0; c < kColonnes; ++c) {
        Grid1->setColWidth(c, 1);
        Grid1->setTextMatrix(0, c, QString());
        Grid1->setColAlignment(c, flexAlignGeneral);
    }
    for (const ColonneVisible& v : kVisibles) {
        Grid1->setColWidth(v.col, v.largeur);
        Grid1->setTextMatrix(0, v.col, TexteLangueLocation(QString::fromLatin1(v.cle)));
    }
    Grid1->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------- list queries

Query zaririonSS::requeteSaison(int16_t rezudaz, bool avecRezudaz, bool trie) const
{
    // Today's day number n selects a dateD from n - 1 to n + 1, so only season contracts starting
    // around today are listed.
    const int n = DateSerial::dayNumber(Date());
    Query q(QStringLiteral("Select * from Zaririon where TypeLoc = -1"));
    q.whereBetween(QStringLiteral("dateD"), n - 1, n + 1);
    if (avecRezudaz)
        q.where(QStringLiteral("RezudazFlag = ?"), {rezudaz});
    if (trie)
        q.orderBy(QStringLiteral("nom, prenom"));
    return q;
}

Query zaririonSS::requeteOuvertes(int16_t rezudaz, bool avecRezudaz) const
{
    // A day contract is listed only while its Etatloc is 0.
    Query q(QStringLiteral("Select * from Zaririon where TypeLoc = 0 and Etatloc = 0"));
    if (avecRezudaz)
        q.where(QStringLiteral("RezudazFlag = ?"), {rezudaz});
    return q.orderBy(QStringLiteral("nom, prenom"));
}

void zaririonSS::reconstruitRequete(Apres apres)
{
    Globals& g = glb();
    if (apres == Apres::Inchangee)
        return;
    // An archive list's query is emptied. The refresh that follows shows no rows unless
    // GlbSaisonListe brings back a saved list.
    if (archive()) {
        g.GlbSqlZaririon = Query();
        return;
    }
    const bool saison = g.GlbTypeLoc == 1;
    const int16_t rezudaz = g.GlbRezudaz == -1 ? -1 : 0;
    // ReconstruitA leaves a day list's query as it was. For a season list it takes today's window
    // without the flag filter and without sorting.
    if (apres == Apres::ReconstruitA) {
        if (saison)
            g.GlbSqlZaririon = requeteSaison(rezudaz, false, false);
        return;
    }
    g.GlbSqlZaririon = saison ? requeteSaison(rezudaz, true, true) : requeteOuvertes(rezudaz, true);
}

// ---------------------------------------------------------------- commands

void zaririonSS::sablier(bool on)
{
    if (on)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

bool zaririonSS::PrendCle()
{
    // The current column is moved to 1, which changes the grid's current cell; Command2_Click
    // restores the recorded selection because of that.
    if (Grid1->Cols() > 1 && Grid1->Col() != 1)
        Grid1->setCol(1);
    const int r = Grid1->Row();
    if (r < 1 || r >= Grid1->Rows())
        return false;
    // The key is the number in hidden column 1. A header row, a missing number or a key of zero or
    // less leaves GlbCleZaririon unchanged and returns false.
    const double cle = Grid1->NumberMatrix(r, 1).value_or(0);
    if (cle <= 0)
        return false;
    glb().GlbCleZaririon = CLng32(cle);
    return true;
}

void zaririonSS::ouvreFiche(int16_t mode, Apres apres, bool avecSablier)
{
    if (avecSablier)
        sablier(true);
    // The contract window reads its mode from the globals: 0 edits, 1 adds and 3 returns.
    glb().GlbModeZaririon = mode;
    {
        // The contract window is destroyed at the end of this block, before the query is rebuilt
        // and the list is read again.
        Zaririon fiche;
        showModal(fiche);
    }
    // With Apres::Inchangee the query stays as it is, but the list is still read again.
    reconstruitRequete(apres);
    RafraichitListe();
    // The cursor is reset even when the call did not set it.
    sablier(false);
}

void zaririonSS::Add_Click() { ouvreFiche(1, Apres::ReconstruitA, true); }

// Edit and return act on the contract of the current row only, never on a key left over
// from an earlier command.
void zaririonSS::Editer_Click()
{
    if (!PrendCle() || !aDesLignes())
        return;
    ouvreFiche(0, Apres::ReconstruitB, true);
    Grid1->setFocus();
}

void zaririonSS::Restituer_Click()
{
    if (!PrendCle() || !aDesLignes())
        return;
    ouvreFiche(3, Apres::ReconstruitA, true);
}

void zaririonSS::Grid1_DblClick()
{
    if (!aDesLignes() || !PrendCle())
        return;
    principale().message(TexteNumero(3063));
    ouvreFiche(0, Apres::ReconstruitB, true);
}

void zaririonSS::Annuler_Click() { Unload(); }

void zaririonSS::Find_Click()
{
    Globals& g = glb();
    sablier(true);
    const Query avant = g.GlbSqlZaririon;
    {
        RECHLOC recherche;
        showModal(recherche);
    }
    // The list is read again only when the search changed the query, and a cancelled search leaves
    // it alone. An empty archive result offers the archive choice again, and each yes opens it and
    // reloads, until no is answered or rows appear.
    if (!(g.GlbSqlZaririon == avant)) {
        RafraichitListe();
        // An archive without the contract sought: offer the other seasons' archives.
        while (archive() && !aDesLignes() && choixArchivePresent()) {
            if (dialogs().MsgBox(TexteNumero(524), vbYesNo + vbQuestion, QString()) != vbYes)
                break;
            principale().ouvre(QStringLiteral("SelectArchive"));
            RafraichitListe();
        }
    }
    sablier(false);
    Grid1->setFocus();
}

void zaririonSS::RechercheF5()
{
    // Unlike Find_Click, F5 reads the list again after the search even when the query is
    // unchanged.
    sablier(true);
    {
        RECHLOC recherche;
        showModal(recherche);
    }
    RafraichitListe();
    sablier(false);
}

void zaririonSS::Reinitialise()
{
    Globals& g = glb();
    sablier(true);
    if (archive()) {
        g.GlbSqlZaririon = requeteArchive(g.GlbTypeLoc);
    } else if (g.GlbTypeLoc == 1) {
        // A season list with GlbRezudaz -1 shows today's window filtered on the flag; otherwise it
        // shows every season contract. The query is saved for RafraichitListe to reuse when
        // GlbSaisonListe is 1.
        g.GlbSqlZaririon = g.GlbRezudaz == -1
                               ? requeteSaison(-1, true, true)
                               : Query(QStringLiteral("Select * from Zaririon where TypeLoc = -1"))
                                     .orderBy(QStringLiteral("nom, prenom"));
        g.GlbSqlListeSaison = g.GlbSqlZaririon;
    } else {
        // A day list shows open contracts, filtered on the flag only when GlbRezudaz is -1.
        g.GlbSqlZaririon = g.GlbRezudaz == -1 ? requeteOuvertes(-1, true) : requeteOuvertes(0, false);
        g.GlbSqlListeJournaliere = g.GlbSqlZaririon;
    }
    RafraichitListe();
    InitialiseGrilleZaririon();
    sablier(false);
}

void zaririonSS::Command1_Click()
{
    // The archive base is recorded before the choice so that a change of archive can be detected.
    const QString avant = glb().GlbBaseArchive;
    if (!principale().ouvre(QStringLiteral("SelectArchive")))
        return;
    // The rows shown must be those of the archive that Delete and the export act on.
    if (archive() && glb().GlbBaseArchive != avant)
        RafraichitListe();
}

void zaririonSS::Command2_Click()
{
    // Taking the key moves the current cell; the selection to export is the one recorded.
    const QString ligne = TextRow->text();
    const QString ligneSel = TextRowSel->text();
    const int numeroLigne = m_ligne;
    const int numeroLigneSel = m_ligneSel;
    PrendCle();
    TextRow->setText(ligne);
    TextRowSel->setText(ligneSel);
    m_ligne = numeroLigne;
    m_ligneSel = numeroLigneSel;
    // The export runs only when rows exist and a positive key was ever taken; PrendCle failing
    // leaves the earlier key.
    if (aDesLignes() && glb().GlbCleZaririon > 0)
        ExporteZaririon();
}

void zaririonSS::Grid1_SelChange()
{
    m_ligne = Grid1->Row();
    m_ligneSel = Grid1->RowSel();
    // The hidden fields hold the row numbers with a leading space: row 3 is written " 3".
    TextRow->setText(QLatin1Char(' ') + QString::number(m_ligne));
    TextRowSel->setText(QLatin1Char(' ') + QString::number(m_ligneSel));
}

// ---------------------------------------------------------------- keys

void zaririonSS::ToucheListe(int KeyCode)
{
    // The key is taken before any case, so every command sees the current row's contract. F3 and
    // Insert add a contract without needing a row.
    const bool cle = PrendCle();
    switch (KeyCode) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        if (aDesLignes() && cle)
            ouvreFiche(0, Apres::ReconstruitB, true);
        break;
    case Qt::Key_F3:
    case Qt::Key_Insert:
        principale().message(TexteNumero(3070));
        ouvreFiche(1, Apres::Inchangee, false);
        break;
    case Qt::Key_F4:
        if (aDesLignes() && cle)
            ouvreFiche(3, Apres::Inchangee, true);
        break;
    case Qt::Key_F5: RechercheF5(); break;
    case Qt::Key_F6: Reinitialise(); break;
    case Qt::Key_Escape: Unload(); break;
    default: break;
    }
}

void zaririonSS::Grid1_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    const int code = KeyCode;
    const bool cle = PrendCle();
    // Delete needs a valid key on a data row. Everything that is loaded becomes the state that
    // EffaceZaririon checks against, and a failed load shows the database error and asks nothing.
    if (code == Qt::Key_Delete && cle && aDesLignes()) {
        // The contract and its lines as stored when the clerk confirms.
        const int32_t numero = glb().GlbCleZaririon;
        StoredState::Loaded charge;
        DataError pourquoi;
        // The base the list was read from is used, and the list's base is used when no list has
        // been read yet.
        std::shared_ptr<Database> db = OuvreBase(m_base.isEmpty() ? baseDeLaListe() : m_base);
        const bool lu =
            db
            && charge.load(*db, ZaririonF::Table, QString::number(numero),
                           Query(QStringLiteral("Select * from Zaririon where cle = ?"), {numero}), &pourquoi,
                           {ZaririonF::FicheOuverte})
            && charge.load(*db, DetaiLocF::Table, QString::number(numero),
                           Query(QStringLiteral("Select * from detailoc where cleloc = ? order by rowid"), {numero}),
                           &pourquoi);
        if (db && !lu)
            ErreurBase(pourquoi);
        if (lu && dialogs().MsgBox(TexteNumero(523), vbYesNo + vbQuestion, QString()) == vbYes) {
            EffaceZaririon(numero, charge);
            // The list is read again from its remembered base and query, not from the globals.
            lisListe(m_base, m_requete);
            InitialiseGrilleZaririon();
        }
    }
    // List keys and Delete are zeroed so that the grid does not act on them. ToucheListe still
    // gets the key, and Delete matches no case there.
    if (toucheDeListe(code) || code == Qt::Key_Delete)
        KeyCode = 0;
    ToucheListe(code);
}

void zaririonSS::Form_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    ToucheListe(KeyCode);
}

void zaririonSS::keyPressEvent(QKeyEvent* e)
{
    // Enter is treated as Return. Only list keys are handled here with the modifier mask; every
    // other key goes to Form.
    int code = e->key() == Qt::Key_Enter ? int(Qt::Key_Return) : e->key();
    if (toucheDeListe(code)) {
        int shift = 0;
        if (e->modifiers() & Qt::ShiftModifier)
            shift |= vbShiftMask;
        if (e->modifiers() & Qt::ControlModifier)
            shift |= vbCtrlMask;
        if (e->modifiers() & Qt::AltModifier)
            shift |= vbAltMask;
        Form_KeyDown(code, shift);
        e->accept();
        return;
    }
    Form::keyPressEvent(e);
}

// ---------------------------------------------------------------- deletion

bool zaririonSS::EffaceZaririon(int32_t Cle, const StoredState::Loaded& charge)
{
    const QString base = m_base.isEmpty() ? baseDeLaListe() : m_base;
    QString erreur;
    std::shared_ptr<Database> db = OuvreBase(base);
    bool ok = bool(db);
    if (ok) {
        Transaction t(*db);
        // A contract changed since the confirmation load stops the delete before anything is
        // removed. No reload callback is given.
        if (!ControleCharge(*db, t, charge, {}))
            return false;
        Recordset contrat(*db, Query(QStringLiteral("Select * from Zaririon where cle = ?"), {Cle}));
        // A contract that is already gone counts as deleted, and its lines are still removed.
        ok = contrat.isOpen() && (contrat.eof() || contrat.remove());
        if (!ok)
            erreur = RaisonBase(contrat.reason());
        Recordset lignes;
        if (ok) {
            ok = lignes.open(*db, Query(QStringLiteral("Select * from detailoc where cleloc = ?"), {Cle}));
            // Each line is removed and the cursor is then moved on. The first failure ends the
            // loop, and the commit is never reached.
            while (ok && !lignes.eof()) {
                ok = lignes.remove();
                lignes.moveNext();
            }
            if (!ok)
                erreur = RaisonBase(lignes.reason());
        }
        if (ok) {
            ok = t.commit();
            if (!ok)
                erreur = RaisonBase(db->reason());
        }
    }
    // No message is shown when the base did not open, and the function then returns false.
    if (!ok && db)
        dialogs().MsgBox(erreur, vbCritical);
    return ok;
}
