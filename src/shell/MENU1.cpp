/*
 * Builds and runs the program's main window. The constructor places the title band, five button
 * frames and the status bar in twips, builds the menus, then writes captions in the current
 * language. Each item's enabled state combines two things: what the code asked for, kept in
 * m_wanted, and whether Openers reports its window available. demarre runs start-up in a fixed
 * order: the update step, Form_Load reading the workstation and settings files, maximising, then
 * the first activation. A minute timer keeps the clock panel current, and the quit, calculator and
 * add-on handlers start or end processes.
 */
#include "shell/MENU1.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>

#include "data/Database.h"
#include "data/FichesOuvertes.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/IniFileSave.h"
#include "platform/Modal.h"
#include "platform/Process.h"
#include "platform/Twips.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "shell/MiseAJourDemarrage.h"
#include "shell/Openers.h"
#include "core/Settings.h"
#include "core/NombreFichier.h"
#include "core/Textes.h"
#include "core/RaisonFichier.h"

// ---------------------------------------------------------------- the window of the run

namespace {
// Set by the constructor; QPointer turns null by itself when that window is destroyed.
QPointer<MENU1> g_current;
// Only a window made by menu1() itself is deleted at application shutdown by the post routine.
MENU1* g_madeOnDemand = nullptr;

void deleteMadeOnDemand()
{
    delete g_madeOnDemand;
    g_madeOnDemand = nullptr;
}

// The window's design is measured in twips, 15 to a pixel.
using Twips::px;

using Twips::place;

// Design of the button frames (twips).
constexpr int kFrameLeft = 240;
constexpr int kButtonWidth = 2880;
constexpr int kButtonHeight = 555;
constexpr int kGap = 120;
// 120 + 5 × 2880 + 4 × 120 + 120 = 15120 twips: five buttons, four gaps between them and a margin
// on each side.
constexpr int kFrameWidth = kGap + 5 * kButtonWidth + 4 * kGap + kGap;
constexpr int kFrameTopMargin = 180;
// A one-row frame is 180 + 555 + 180 = 915 twips high.
constexpr int kOneRow = kFrameTopMargin + kButtonHeight + kFrameTopMargin;
// A two-row frame is 180 + 1110 + 120 + 180 = 1590 twips high.
constexpr int kTwoRows = kFrameTopMargin + 2 * kButtonHeight + kGap + kFrameTopMargin;
// Column i starts at 120 + i × 3000, so col(3) is 9120.
constexpr int col(int i) { return kGap + i * (kButtonWidth + kGap); }
// Row r starts at 180 + r × 675, so row(1) is 855.
constexpr int row(int r) { return kFrameTopMargin + r * (kButtonHeight + kGap); }
constexpr int kStatusHeight = 420;
}  // namespace

MENU1& menu1()
{
    // The new window's constructor sets g_current, so the return below refers to the window just
    // made.
    if (!g_current) {
        g_madeOnDemand = new MENU1;
        qAddPostRoutine(deleteMadeOnDemand);
    }
    return *g_current;
}

// ---------------------------------------------------------------- construction

MENU1::MENU1(QWidget* parent) : QMainWindow(parent)
{
    // The window registers itself as current before anything else can ask for it.
    g_current = this;
    // By default ending the program leaves the event loop with code 0; finProgramme is a
    // replaceable function object.
    finProgramme = [] { QCoreApplication::exit(0); };

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);

    // Menus and buttons must exist before captionne writes their texts. refreshAvailability then
    // applies the m_wanted entries that bouton and item recorded.
    construitFenetre();
    construitMenus();
    captionne();
    refreshAvailability();  // what this build does not hold yet stays disabled
    resize(1024, 720);

    // The platform calls back into Form_Activate whenever the main window is activated.
    setMainWindowActivate([this] { Form_Activate(); });
}

MENU1::~MENU1()
{
    // The activation hook is cleared only if this window is still the current one, so a newer
    // window keeps its hook.
    if (g_current == this) {
        g_current = nullptr;
        setMainWindowActivate({});
    }
}

void MENU1::construitFenetre()
{
    auto* fond = new QWidget(this);
    fond->setAutoFillBackground(true);
    setCentralWidget(fond);

    // Title band.
    auto shape = [fond](const QColor& c) {
        auto* s = new QFrame(fond);
        s->setAutoFillBackground(true);
        QPalette p = s->palette();
        p.setColor(QPalette::Window, c);
        s->setPalette(p);
        return s;
    };
    Shape1 = shape(QColor(128, 128, 0));
    Shape1->setObjectName(QStringLiteral("Shape1"));
    // The width here is provisional, because Form_Resize stretches the band to the window width.
    place(Shape1, 0, 0, 15000, 840);
    Shape2 = shape(QColor(64, 64, 0));
    Shape2->setObjectName(QStringLiteral("Shape2"));
    place(Shape2, 0, 0, 4440, 840);
    auto titre = [fond](const QString& text, double points) {
        auto* l = new QLabel(text, fond);
        QFont lf = l->font();
        lf.setPointSizeF(points);
        lf.setBold(true);
        l->setFont(lf);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        return l;
    };
    Label1 = titre(QStringLiteral("TESsaly "), 18);
    place(Label1, 240, 150, 2700, 540);
    Label2 = titre(QStringLiteral("2016"), 18);
    place(Label2, 2940, 150, 1200, 540);
    Label3 = titre(QStringLiteral("2003"), 8.25);
    // Form_Load replaces this text with the version label.
    place(Label3, 4680, 420, 2400, 300);

    // Button frames.
    auto frame = [fond](const char* name, int top, int height) {
        auto* fr = new QFrame(fond);
        fr->setObjectName(QString::fromLatin1(name));
        fr->setFrameStyle(QFrame::Box | QFrame::Raised);
        place(fr, kFrameLeft, top, kFrameWidth, height);
        return fr;
    };
    // The frames stack with 180 twips between them: Frame1 at 1080, Frame2 at 2850, Frame3 at
    // 3945, Frame4 at 5040 and Frame5 at 6135.
    int top = 1080;
    Frame1 = frame("Frame1", top, kTwoRows);
    top += kTwoRows + 180;
    Frame2 = frame("Frame2", top, kOneRow);
    top += kOneRow + 180;
    Frame3 = frame("Frame3", top, kOneRow);
    top += kOneRow + 180;
    Frame4 = frame("Frame4", top, kOneRow);
    top += kOneRow + 180;
    Frame5 = frame("Frame5", top, kTwoRows);

    // A double-height button, 2 × 555 + 120 = 1230 twips, spans both rows of its frame.
    const int large = 2 * kButtonHeight + kGap;
    Command3d1 = bouton(Frame1, "Command3d1", {}, &MENU1::Command3D1_Click, col(0), row(0), kButtonWidth, large);
    Command3d2 = bouton(Frame1, "Command3d2", {}, &MENU1::Command3D2_Click, col(1), row(0), kButtonWidth, kButtonHeight);
    Command3d9 = bouton(Frame1, "Command3d9", {}, &MENU1::Command3D9_Click, col(1), row(1), kButtonWidth, kButtonHeight);
    Command7 = bouton(Frame1, "Command7", QStringLiteral("Cours"), &MENU1::Command7_Click, col(2), row(0), kButtonWidth, kButtonHeight);
    Command3d8 = bouton(Frame1, "Command3d8", {}, &MENU1::Command3D8_Click, col(2), row(1), kButtonWidth, kButtonHeight);
    Command3d8->hide();
    boutonCaisse = bouton(Frame1, "boutonCaisse", {}, &MENU1::BoutonCaisse_Click, col(3), row(0), kButtonWidth, large);

    Command3d3 = bouton(Frame2, "Command3d3", {}, &MENU1::Command3D3_Click, col(0), row(0), kButtonWidth, kButtonHeight);
    Command3d5 = bouton(Frame2, "Command3d5", {}, &MENU1::Command3D5_Click, col(1), row(0), kButtonWidth, kButtonHeight);
    Command3d6 = bouton(Frame2, "Command3d6", {}, &MENU1::Command3D6_Click, col(2), row(0), kButtonWidth, kButtonHeight);
    Command3d7 = bouton(Frame2, "Command3d7", {}, &MENU1::Command3D7_Click, col(3), row(0), kButtonWidth, kButtonHeight);
    Command2 = bouton(Frame2, "Command2", {}, &MENU1::Command2_Click, col(4), row(0), kButtonWidth, kButtonHeight);

    // A button without a handler of its own goes to Commande_Click with its object name.
    Command3d10 = bouton(Frame3, "Command3d10", {}, [this] { Commande_Click(QStringLiteral("Command3d10")); }, col(0), row(0), kButtonWidth, kButtonHeight);
    Command3d12 = bouton(Frame3, "Command3d12", {}, &MENU1::Command3D12_Click, col(1), row(0), kButtonWidth, kButtonHeight);
    Command3d11 = bouton(Frame3, "Command3d11", {}, &MENU1::Command3D11_Click, col(2), row(0), kButtonWidth, kButtonHeight);
    Command3d15 = bouton(Frame3, "Command3d15", {}, &MENU1::Command3D15_Click, col(3), row(0), kButtonWidth, kButtonHeight);
    Command3d16 = bouton(Frame3, "Command3d16", {}, &MENU1::Command3D16_Click, col(4), row(0), kButtonWidth, kButtonHeight);

    Command3d13 = bouton(Frame4, "Command3d13", {}, &MENU1::Command3D13_Click, col(0), row(0), kButtonWidth, kButtonHeight);
    Command3d14 = bouton(Frame4, "Command3d14", {}, &MENU1::Command3D14_Click, col(1), row(0), kButtonWidth, kButtonHeight);
    Command3d4 = bouton(Frame4, "Command3d4", {}, [this] { Commande_Click(QStringLiteral("Command3d4")); }, col(2), row(0), kButtonWidth, kButtonHeight);
    Command3 = bouton(Frame4, "Command3", QStringLiteral("Ouverture de la caisse"),
                      [this] { Commande_Click(QStringLiteral("Command3")); }, col(3), row(0), kButtonWidth, kButtonHeight);
    Command4 = bouton(Frame4, "Command4", {}, &MENU1::Command4_Click, col(4), row(0), kButtonWidth, kButtonHeight);

    Command5 = bouton(Frame5, "Command5", {}, &MENU1::Command5_Click, col(0), row(0), kButtonWidth, kButtonHeight);
    BtnMiseEnLoc = bouton(Frame5, "BtnMiseEnLoc", {}, &MENU1::BtnMiseEnLoc_Click, col(1), row(0), kButtonWidth, kButtonHeight);
    Command6 = bouton(Frame5, "Command6", {}, &MENU1::Command6_Click, col(2), row(0), kButtonWidth, kButtonHeight);
    Command1 = bouton(Frame5, "Command1", {}, [this] { Commande_Click(QStringLiteral("Command1")); }, col(2), row(1), kButtonWidth, kButtonHeight);
    Command1->setToolTip(TexteNumero(3046));
    // The add-on block: two rows of three in the last two columns.
    const int addonWidth = (2 * kButtonWidth + kGap - 2 * kGap) / 3;
    QPushButton** addons[6] = {&Addon1, &Addon2, &Addon3, &Addon4, &Addon5, &Addon6};
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = "Addon" + QByteArray::number(i + 1);
        auto* b = new QPushButton(Frame5);
        b->setObjectName(QString::fromLatin1(name));
        // i % 3 gives the column and i / 3 the row. Addon5 (i = 4) sits at 9120 + 2000 = 11120
        // twips, in row 1.
        place(b, col(3) + (i % 3) * (addonWidth + kGap), row(i / 3), addonWidth, kButtonHeight);
        // i is captured by value, so each button passes its own number, 1 to 6.
        connect(b, &QPushButton::clicked, this, [this, i] { Addon_Click(i + 1); });
        // Form_Load shows each add-on button or not, following the workstation file.
        b->hide();
        *addons[i] = b;
    }

    // Status bar.
    FrameStatus = new QFrame(fond);
    FrameStatus->setObjectName(QStringLiteral("FrameStatus"));
    FrameStatus->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont statusFont = font();
    statusFont.setBold(false);
    auto panneau = [this, &statusFont](const char* name) {
        auto* l = new QLabel(FrameStatus);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setFont(statusFont);
        return l;
    };
    Panel3D2 = panneau("Panel3D2");
    Panel3D4 = panneau("Panel3D4");

    // Hidden members.
    TextReponse = new QLineEdit(QStringLiteral("Text1"), fond);
    TextReponse->setObjectName(QStringLiteral("TextReponse"));
    TextReponse->hide();
    LstArchive = new QListWidget(fond);
    LstArchive->setObjectName(QStringLiteral("LstArchive"));
    LstArchive->setSortingEnabled(true);
    LstArchive->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer is given its interval and started in Form_Load.
    connect(Timer1, &QTimer::timeout, this, &MENU1::Timer1_Timer);
}

// Every button is recorded in m_wanted as wanted-enabled. It takes focus only by Tab, so a click
// leaves focus where it was.
QPushButton* MENU1::bouton(QFrame* frame, const char* name, const QString& caption, std::function<void()> handler,
                           int left, int top, int width, int height)
{
    auto* b = new QPushButton(caption, frame);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::TabFocus);
    place(b, left, top, width, height);
    if (handler)
        connect(b, &QPushButton::clicked, this, handler);
    m_wanted.insert(b, true);
    return b;
}

// Wraps a member-function pointer so both overloads share one body.
QPushButton* MENU1::bouton(QFrame* frame, const char* name, const QString& caption, void (MENU1::*handler)(),
                           int left, int top, int width, int height)
{
    return bouton(frame, name, caption, std::function<void()>([this, handler] { (this->*handler)(); }), left, top,
                  width, height);
}

// An item without a handler goes to Commande_Click with its object name, so every item reacts to a
// click. An empty shortcut sets none.
QAction* MENU1::item(QMenu* menu, const char* name, const QString& caption, void (MENU1::*handler)(),
                     const QKeySequence& shortcut)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    if (handler)
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    else
        connect(a, &QAction::triggered, this, [this, a] { Commande_Click(a->objectName()); });
    m_wanted.insert(a, true);
    return a;
}

// Menu titles are left empty here, and captionne fills them. Captions given here are overwritten
// by captionne for the items it lists.
void MENU1::construitMenus()
{
    QMenuBar* bar = menuBar();
    auto menu = [bar](const char* name) {
        QMenu* m = bar->addMenu(QString());
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };

    MnuZaririon = menu("MnuZaririon");
    MnuZaririonSaison = item(MnuZaririon, "MnuZaririonSaison", {}, &MENU1::MnuZaririonSaison_Click, QKeySequence(Qt::CTRL | Qt::Key_S));
    MnuLocJounr = item(MnuZaririon, "MnuLocJounr", {}, &MENU1::MnuLocJounr_Click, QKeySequence(Qt::CTRL | Qt::Key_J));
    MNUARCHIVAGE = item(MnuZaririon, "MNUARCHIVAGE", {}, nullptr);
    MnuZaririon->addSeparator();
    MnuConfigLoc = item(MnuZaririon, "MnuConfigLoc", {}, &MENU1::MnuConfigLoc_Click, QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuConfImp = item(MnuZaririon, "mnuConfImp", {}, &MENU1::mnuConfImp_Click, QKeySequence(Qt::CTRL | Qt::Key_I));

    MnuCaisses = menu("MnuCaisses");
    MnuDernierTicket = item(MnuCaisses, "MnuDernierTicket", QStringLiteral("&Dernier ticket"), nullptr);
    FondDeCaisse = item(MnuCaisses, "FondDeCaisse", {}, &MENU1::FondDeCaisse_Click);
    MnuCaisse = item(MnuCaisses, "MnuCaisse", {}, &MENU1::MnuCaisse_Click, QKeySequence(Qt::Key_F8));
    MnuTotalCaisse = item(MnuCaisses, "MnuTotalCaisse", {}, nullptr);
    MnuResultat = item(MnuCaisses, "MnuResultat", {}, nullptr);
    MnuResultarperiode = item(MnuCaisses, "MnuResultarperiode", {}, nullptr);
    MnuResPerProg = item(MnuCaisses, "MnuResPerProg", {}, nullptr);
    MnuImprimeFacture = item(MnuCaisses, "MnuImprimeFacture", {}, &MENU1::MnuImprimeFacture_Click);
    MnuOuvTiroirCaisse = item(MnuCaisses, "MnuOuvTiroirCaisse", {}, nullptr);
    MnuCaisses->addSeparator();
    MnuRecord = item(MnuCaisses, "MnuRecord", QStringLiteral("Record"), nullptr);
    MnuCredit = item(MnuCaisses, "MnuCredit", {}, &MENU1::MnuCredit_Click);
    MnuListeCodeBarre = item(MnuCaisses, "MnuListeCodeBarre", {}, nullptr);

    mnudonneeperm = menu("mnudonneeperm");
    Article = item(mnudonneeperm, "Article", {}, &MENU1::Article_Click, QKeySequence(Qt::CTRL | Qt::Key_A));
    Hotel = item(mnudonneeperm, "Hotel", {}, &MENU1::Hotel_Click, QKeySequence(Qt::CTRL | Qt::Key_H));
    Client = item(mnudonneeperm, "Client", {}, &MENU1::Client_Click, QKeySequence(Qt::CTRL | Qt::Key_C));
    Categorie = item(mnudonneeperm, "Categorie", {}, &MENU1::Categorie_Click);
    Tarif = item(mnudonneeperm, "Tarif", {}, &MENU1::Tarif_Click, QKeySequence(Qt::CTRL | Qt::Key_T));
    MnuEmploye = item(mnudonneeperm, "MnuEmploye", {}, &MENU1::MnuEmploye_Click, QKeySequence(Qt::CTRL | Qt::Key_E));
    MnuPays = item(mnudonneeperm, "MnuPays", {}, &MENU1::MnuPays_Click);
    ProvClient = item(mnudonneeperm, "ProvClient", QStringLiteral("&Provenance client"), &MENU1::ProvClient_Click);
    MnuActivite = item(mnudonneeperm, "MnuActivite", QStringLiteral("Act&ivités clients"), &MENU1::MnuActivite_Click);
    MnuMarques = item(mnudonneeperm, "MnuMarques", {}, &MENU1::MnuMarques_Click);
    MnuType = item(mnudonneeperm, "MnuType", {}, &MENU1::MnuType_Click);
    MnuPrenom = item(mnudonneeperm, "MnuPrenom", {}, &MENU1::MnuPrenom_Click);
    MnuTypePaiement = item(mnudonneeperm, "MnuTypePaiement", {}, &MENU1::MnuTypePaiement_Click);
    MnuTypeRayon = item(mnudonneeperm, "MnuTypeRayon", {}, &MENU1::MnuTypeRayon_Click);

    MnuStat = menu("MnuStat");
    MnuBaseDonneeArchivage = item(MnuStat, "MnuBaseDonneeArchivage", QStringLiteral("Base de donnée d'archivage"),
                                  &MENU1::MnuBaseDonneeArchivage_Click);
    // Built by hand rather than with item(), because the action is checkable and its click
    // handling differs.
    MotPasse = MnuStat->addAction(QString());
    MotPasse->setObjectName(QStringLiteral("MotPasse"));
    MotPasse->setCheckable(true);
    MotPasse->setChecked(true);  // the design's state; start-up removes the mark
    // The handler decides the mark itself: undo the toggle the menu makes on a click.
    connect(MotPasse, &QAction::triggered, this, [this](bool checked) {
        // The menu has already toggled the mark, so this restores the previous state and leaves
        // the decision to MotPasse_Click.
        MotPasse->setChecked(!checked);
        MotPasse_Click();
    });
    m_wanted.insert(MotPasse, true);
    MNUCACAT = item(MnuStat, "MNUCACAT", {}, &MENU1::MNUCACAT_Click);
    MNUCACLIENT = item(MnuStat, "MNUCACLIENT", {}, &MENU1::MNUCACLIENT_Click);
    MNUCAHOTEL = item(MnuStat, "MNUCAHOTEL", QStringLiteral("CA par &Hotel (Archive)"), &MENU1::MNUCAHOTEL_Click);
    CANationalite = item(MnuStat, "CANationalite", {}, &MENU1::CANationalite_Click);
    CaPaiement = item(MnuStat, "CaPaiement", {}, &MENU1::CaPaiement_Click);
    MNUSKITAILLE = item(MnuStat, "MNUSKITAILLE", {}, &MENU1::MNUSKITAILLE_Click);
    MNUCASNOTAILLE = item(MnuStat, "MNUCASNOTAILLE", {}, &MENU1::MNUCASNOTAILLE_Click);
    CATOTALJOURNALIERE = item(MnuStat, "CATOTALJOURNALIERE", {}, &MENU1::CATOTALJOURNALIERE_Click);
    CATOTALZARIRIONSAISON = item(MnuStat, "CATOTALZARIRIONSAISON", {}, &MENU1::CATOTALZARIRIONSAISON_Click);
    CaisseJour = item(MnuStat, "CaisseJour", {}, &MENU1::CaisseJour_Click);
    // Hidden, but it stays in m_wanted and in the locked list.
    CaisseJour->setVisible(false);
    MnuAssurance = item(MnuStat, "MnuAssurance", {}, &MENU1::MnuAssurance_Click);
    NbreArtLoue = item(MnuStat, "NbreArtLoue", {}, nullptr);
    MnuStat->addSeparator();
    MNUNBRESAISON = item(MnuStat, "MNUNBRESAISON", {}, &MENU1::MNUNBRESAISON_Click);
    MNUNBREJOURN = item(MnuStat, "MNUNBREJOURN", {}, &MENU1::MNUNBREJOURN_Click);
    MnuNbreFicheSaisEnCrs = item(MnuStat, "MnuNbreFicheSaisEnCrs", {}, &MENU1::MnuNbreFicheSaisEnCrs_Click);
    MnuNbreFicheJourEnCrs = item(MnuStat, "MnuNbreFicheJourEnCrs", {}, &MENU1::MnuNbreFicheJourEnCrs_Click);

    MnuOutils = menu("MnuOutils");
    ExportCredit = item(MnuOutils, "ExportCredit", QStringLiteral("Export Adresse Client Credit"), nullptr);
    ListeAdLocVente = item(MnuOutils, "ListeAdLocVente", QStringLiteral("Liste Adresse Zaririon Vente"), nullptr);
    ImportClient = item(MnuOutils, "ImportClient", QStringLiteral("Importe client depuis fichier"), nullptr);
    MnMatLocStock = item(MnuOutils, "MnMatLocStock", {}, &MENU1::MnMatLocStock_Click);
    MnuInventaireZaririonSaison = item(MnuOutils, "MnuInventaireZaririonSaison", {}, nullptr);
    MnuCalc = item(MnuOutils, "MnuCalc", {}, &MENU1::MnuCalc_Click, QKeySequence(Qt::Key_F7));
    MNUVENTEOCCA = item(MnuOutils, "MNUVENTEOCCA", {}, &MENU1::MNUVENTEOCCA_Click);
    MnuArtJourEnloc = item(MnuOutils, "MnuArtJourEnloc", {}, nullptr);
    MnuRechercheArt = item(MnuOutils, "MnuRechercheArt", {}, nullptr);
    MnuTaillePourcentage = item(MnuOutils, "MnuTaillePourcentage", {}, &MENU1::MnuTaillePourcentage_Click);
    MenuEssai = item(MnuOutils, "MenuEssai", {}, nullptr);
    Changmodelloc = item(MnuOutils, "Changmodelloc", {}, &MENU1::Changmodelloc_Click);
    MnuOutils->addSeparator();
    MnuListeFacLoc = item(MnuOutils, "MnuListeFacLoc", QStringLiteral("Liste des factures zaririons (A facturer)"), nullptr);
    MnuListLocJour = item(MnuOutils, "MnuListLocJour", QStringLiteral("Liste des zaririons journalières"),
                          &MENU1::MnuListLocJour_Click);
    MnuListSaison = item(MnuOutils, "MnuListSaison", QStringLiteral("Liste des zaririon saisons"), &MENU1::MnuListSaison_Click);
    MNUARTICLENONRENDU = item(MnuOutils, "MNUARTICLENONRENDU", {}, nullptr);
    MnuFactuFicheCredit = item(MnuOutils, "MnuFactuFicheCredit",
                               QStringLiteral("Factureation des zaririons (Fiche de crédit)"), nullptr);
    MNULOCNONPAYE = item(MnuOutils, "MNULOCNONPAYE", {}, nullptr);
    MailingClientVIP = item(MnuOutils, "MailingClientVIP", {}, &MENU1::MailingClientVIP_Click);
    MailingCAJournalier = item(MnuOutils, "MailingCAJournalier", {}, &MENU1::MailingCAJournalier_Click);
    MnuMailintCACaisse = item(MnuOutils, "MnuMailintCACaisse", {}, &MENU1::MnuMailintCACaisse_Click);
    MnuOutils->addSeparator();
    MnuPaques = item(MnuOutils, "MnuPaques", {}, nullptr);
    MnuOutils->addSeparator();
    MnListCartLoc = item(MnuOutils, "MnListCartLoc", {}, nullptr);
    UpClientRech = item(MnuOutils, "UpClientRech", QStringLiteral("Mise a jours base client recherche"), nullptr);
    // These three items are both hidden and recorded as unwanted, so refreshAvailability keeps
    // them off.
    for (QAction* a : {MnuListeFacLoc, MnuFactuFicheCredit, MNULOCNONPAYE}) {
        a->setVisible(false);
        setItemEnabled(a, false);
    }

    Optionmnu = menu("Optionmnu");
    Sauvemnu = item(Optionmnu, "Sauvemnu", {}, nullptr);
    MnuOptimise = item(Optionmnu, "MnuOptimise", {}, nullptr);
    basemnu = item(Optionmnu, "basemnu", {}, nullptr);
    Languemnu = Optionmnu->addMenu(QString());
    Languemnu->setObjectName(QStringLiteral("Languemnu"));
    Francaismnu = item(Languemnu, "Francaismnu", {}, &MENU1::Francaismnu_Click);
    Allemandmnu = item(Languemnu, "Allemandmnu", {}, &MENU1::Allemandmnu_Click);
    AnglaisMnu = item(Languemnu, "AnglaisMnu", QStringLiteral("&Anglais"), &MENU1::AnglaisMnu_Click);

    // Two menus without items: a click on the title runs them.
    MnuAide = bar->addAction(QString());
    MnuAide->setObjectName(QStringLiteral("MnuAide"));
    connect(MnuAide, &QAction::triggered, this, &MENU1::MnuAide_Click);
    m_wanted.insert(MnuAide, true);
    // The quit item is not put in m_wanted, so refreshAvailability never touches it.
    quittermnu = bar->addAction(QString());
    quittermnu->setObjectName(QStringLiteral("quittermnu"));
    connect(quittermnu, &QAction::triggered, this, &MENU1::quittermnu_Click);
}

// ---------------------------------------------------------------- enabled state

void MENU1::setItemEnabled(QObject* c, bool enabled)
{
    // A null control is ignored.
    if (!c)
        return;
    // The wish is stored before availability is checked, so a later refresh can turn the item on
    // once Openers reports it available.
    m_wanted.insert(c, enabled);
    // The control is enabled only when the code wants it and its window is available.
    const bool on = enabled && Openers::available(c->objectName());
    if (auto* a = qobject_cast<QAction*>(c))
        a->setEnabled(on);
    else if (auto* w = qobject_cast<QWidget*>(c))
        w->setEnabled(on);
}

bool MENU1::isItemEnabled(QObject* c) const
{
    // A control never registered counts as wanted.
    return c && m_wanted.value(c, true) && Openers::available(c->objectName());
}

void MENU1::refreshAvailability()
{
    // Iterates a copy, because setItemEnabled writes into m_wanted.
    const auto wanted = m_wanted;
    for (auto it = wanted.constBegin(); it != wanted.constEnd(); ++it)
        setItemEnabled(it.key(), it.value());
}

QObject* MENU1::control(const QString& name) const
{
    // An empty name returns null rather than the first unnamed child.
    if (name.isEmpty())
        return nullptr;
    return findChild<QObject*>(name);
}

QList<QAction*> MENU1::itemsVerrouilles() const
{
    // The statistics and till report items, which start-up disables until the lock is opened.
    return {MNUCACAT,       MNUCACLIENT,   MNUCAHOTEL,     MNUCASNOTAILLE,        MNUNBREJOURN,
            MNUNBRESAISON,  MnuNbreFicheJourEnCrs,          MnuNbreFicheSaisEnCrs, MNUSKITAILLE,
            CANationalite,  CaPaiement,    CATOTALZARIRIONSAISON, CATOTALJOURNALIERE, CaisseJour,
            MnuTotalCaisse, MnuResultat,   MnuResultarperiode, MnuAssurance,      MnuResPerProg,
            MnuRecord};
}

void MENU1::verrouille()
{
    // Recorded as unwanted, so a later refresh keeps them disabled.
    for (QAction* a : itemsVerrouilles())
        setItemEnabled(a, false);
}

void MENU1::message(const QString& texte, bool repeint)
{
    Panel3D2->setText(texte);
    // Repaints at once, so the text shows during long work before the event loop runs again.
    if (repeint)
        Panel3D2->repaint();
}

void MENU1::compte(const QString& texte) { Panel3D4->setText(texte); }

// The caption the shop gave in its settings: also what a closed contract or till leaves.
void MENU1::rendsTitre() { setWindowTitle(QStringLiteral("Velmora 4.01 : ") + glb().GlbMenuCaption); }

// The lock counts as open while the MotPasse item is checked.
bool MENU1::verrouOuvert() const { return MotPasse->isChecked(); }

void MENU1::reponseMotPasse(const QString& reponse) { TextReponse->setText(reponse); }

bool MENU1::ouvre(const QString& fenetre) { return Openers::show(fenetre); }

bool MENU1::fenetreDisponible(const QString& fenetre) const
{
    // A linear search of the routes by window name; an unknown window counts as unavailable.
    for (const Openers::Route& r : Openers::routes())
        if (r.window == fenetre)
            return r.available;
    return false;
}

bool MENU1::controleDisponible(const QString& controle) const { return Openers::available(controle); }

void MENU1::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    // 11 selects the wait cursor, and any other value restores the default cursor.
    if (pointer == 11)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

// ---------------------------------------------------------------- start-up

void MENU1::demarre()
{
    // The update step runs before any window is loaded. The geometry is set to the screen's
    // available area, then the window is maximised and activated by hand.
    MiseAJourDemarrage::avantLesFenetres();
    Form_Load();
    if (QScreen* ecran = screen())
        setGeometry(ecran->availableGeometry());
    showMaximized();
    Form_Activate();
}

void MENU1::Form_Load()
{
    Globals& g = glb();

    // Version label: "Ver.", the major number with its leading blank, ".0.", the revision.
    Label3->setText(QStringLiteral("Ver.") + u' ' + QString::number(VELMORA_VERSION_MAJOR) + QStringLiteral(".0.")
                    + QString::number(VELMORA_VERSION_REVISION));
    // With no language file open, the first lookup opens whichever file the settings then name.
    FermeFichierLangue();  // no language file open
    // Start-up removes the design's check mark and locks the statistics and till items.
    MotPasse->setChecked(false);
    verrouille();

    // The workstation file.
    const Settings::Workstation poste = Settings::readWorkstation();
    // Command1 appears only with the test settings.
    Command1->hide();
    const auto addons = Addons();
    for (int i = 0; i < 6; ++i) {
        // Captions and visibility of the six add-on buttons come from the workstation file.
        addons[i]->setText(poste.addonCaption[i]);
        addons[i]->setVisible(poste.addonVisible[i]);
    }

    // Rental-free workstation: only the till, client, course and add-on buttons stay.
    if (poste.optionZaririon == 1) {
        for (QPushButton* b : {Command3d1, Command3d9, Command3d3, Command3d6, Command3d7, Command3d2, Command3d10,
                               Command3d12, Command3d11, Command3d15, Command3d16, Command3d13, Command3d14,
                               Command3d4, Command4, Command5, BtnMiseEnLoc, Command1, Command2, Command6})
            b->hide();
        // The three buttons that stay move to x = 120 twips (8 pixels), the left edge of their
        // frames, keeping their heights.
        for (QPushButton* b : {Command3, boutonCaisse, Command3d5})
            b->move(px(120), b->y());
    }

    // Live or test settings.
    bool test = false;
    // The test question is asked only when the workstation file asks for it.
    if (poste.test == 1)
        test = dialogs().MsgBox(QStringLiteral("Voulez-vous vous connecter à la base de donnée de test"),
                                vbYesNo + vbQuestion, QStringLiteral("Test"))
               == vbYes;
    // The main file is chosen before the start language and checks below read from it.
    Settings::chooseMainFile(test);
    // The shop's language, from the start: every message that follows speaks it.
    Settings::readStartLanguage();
    g.GlbFichierLangue = fichierLangue(g.GlbFichierLangue);
    if (test) {
        dialogs().MsgBox(QStringLiteral("Base de test : TEST.INI"), vbOKOnly);
        Label1->setText(QStringLiteral("Tessaly TEST"));
        Command1->show();
        setItemEnabled(Command3d10, false);  // the archiving menu item stays enabled
    }

    // A settings file that cannot be read leaves its settings empty: say which and why. One
    // that keeps a sound copy of its last successful save is offered that copy instead.
    QStringList problemes;
    // A problem without a sound copy goes into the final message. One with a copy is offered the
    // restore; if the user declines, it is neither restored nor listed.
    for (const Settings::FileProblem& p : Settings::startFileChecks()) {
        const QString copie = IniFile::lastGoodCopy(p.local);
        if (copie.isEmpty() || IniFile::examine(copie) != IniFile::Health::Sound) {
            problemes << p.message;
            continue;
        }
        // The copy's modification time is shown so the user can judge its age.
        const QString quand = QFileInfo(copie).lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
        const QString question =
            p.message + QChar(13) + TexteNumero(3629).arg(QDir::toNativeSeparators(copie), quand);
        if (dialogs().MsgBox(question, vbYesNo + vbExclamation) != vbYes)
            continue;
        FileWrite::Failure pourquoi;
        // A failed restore is reported at once, with the copy's path and the reason.
        if (!IniFile::restoreLastGoodCopy(p.local, &pourquoi))
            dialogs().MsgBox(TexteNumero(3630).arg(QDir::toNativeSeparators(copie), RaisonFichier(pourquoi)),
                             vbCritical);
    }
    // All unrestored problems are shown together, one per line.
    if (!problemes.isEmpty())
        dialogs().MsgBox(problemes.join(QChar(13)), vbCritical);
    // A main settings file read soundly that has no copy yet gets one now.
    IniFile::keepLastGoodCopy(WinPath::toLocal(g.GlbIniCourant));

    // The main settings file.
    const bool departementsComplets = Settings::readMain();
    // Every number of the settings is read by now: those that are none are told once.
    DitNombresFichierRefuses();
    // The client search update needs a configured search database.
    setItemEnabled(UpClientRech, !g.GlbBaseClientRecherche.isEmpty());
    rendsTitre();
    // Without the till option, the till menu, buttons and till-only data items disappear, and
    // BtnMiseEnLoc takes their place.
    if (g.GlbOptionCaisse == 0) {
        MnuCaisses->menuAction()->setVisible(false);
        boutonCaisse->hide();
        MnuMailintCACaisse->setVisible(false);
        MnuTypePaiement->setVisible(false);
        MnuTypeRayon->setVisible(false);
        Command3->hide();
        BtnMiseEnLoc->show();
    } else if (g.GlbOptionCaisse == 1 && !departementsComplets) {
        // With the till option, incomplete departments in the settings are reported.
        dialogs().MsgBox(TexteNumero(601), vbOKOnly);
    }
    Settings::readDatabasePaths();
    // Contracts this workstation left marked open when a run of it ended without closing
    // them (killed, a power cut) warn nobody from now on.
    if (auto base = OuvreBase(g.GlbBase, Silencieux))
        FichesOuvertes::libereArretees(*base, nullptr);

    // 60000 ms, so the clock panel is rewritten once a minute.
    Timer1->setInterval(60000);
    Timer1->start();
    Settings::presetListQueries();
    // Captions and yes/no words come after the settings, which chose the language file.
    ChangeLangueMenu();
    // Currencies, remarks, hours and department types are read last, from the article database
    // named by the settings.
    ChargeConfiguration();

    // Working folders of the reminders, stock exports and contract history.
    for (const char* nom : {"Rappel", "Importe", "Historique"}) {
        // An existing folder is left alone. A folder that cannot be mapped to a local path or
        // created is reported, and the loop goes on with the next one.
        const QString dossier = QString::fromLatin1(nom);
        if (ExisteRepertoire(g.GlbEmplacementProgramme, dossier))
            continue;
        const QString winPath = g.GlbEmplacementProgramme + u'\\' + dossier;
        const QString local = WinPath::toLocal(winPath);
        if (local.isEmpty() || !QDir().mkpath(local))
            dialogs().MsgBox(TexteNumero(742).arg(WinPath::shown(winPath)), vbExclamation);
    }
}

// An empty name is returned unchanged, and an existing file as given.
QString MENU1::fichierLangue(const QString& fichier)
{
    // A language file that is not there would leave every text lookup empty: use French.
    if (!fichier.isEmpty() && !QFileInfo::exists(WinPath::toLocal(fichier)))
        return kFichierFrancais;
    return fichier;
}

// ---------------------------------------------------------------- activation, clock, layout

void MENU1::Form_Activate()
{
    Globals& g = glb();
    // Clears the message panel at each activation.
    Panel3D2->clear();
    const QDateTime now = Now();
    // Date, two blanks, then the time formatted with a leading blank.
    Panel3D4->setText(now.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  ") + now.toString(QStringLiteral(" hh:mm")));
    // The first activation finds the mark that start-up left in the article list query.
    if (g.GlbSqlArticle.body() == QLatin1String("D")) {
        // The welcome is shown and the mark is replaced by an empty query, so later activations
        // skip this block.
        Panel3D2->setText(TexteNumero(57));
        if (g.GlbSon == 1)
            JoueSon(QStringLiteral("intro.wav"));
        g.GlbSqlArticle = Query();
    }
}

void MENU1::Timer1_Timer()
{
    const QDateTime now = Now();
    // Rewrites the date and time panel each minute.
    Panel3D4->setText(now.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  ") + now.toString(QStringLiteral("hh:mm")));
}

void MENU1::resizeEvent(QResizeEvent* e)
{
    // The base class handles the event first; the custom layout follows.
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void MENU1::Form_Resize()
{
    // Width() and Height() are in twips here, which is why the menu bar's pixel height is
    // multiplied by 15 below.
    const int W = Width();
    place(Shape1, 0, 0, W, 840);
    // On the bottom edge of the window's inner area (the menu bar takes the top of its height).
    place(FrameStatus, 100, Height() - menuBar()->sizeHint().height() * 15 - kStatusHeight - 30, W - 400, kStatusHeight);
    // The message panel takes 54 % of the width. The clock panel is 2000 twips wide and ends 500
    // twips before the right edge.
    place(Panel3D2, 60, 60, W * 54 / 100, kStatusHeight - 120);
    place(Panel3D4, W - 2500, 60, 2000, kStatusHeight - 120);
}

// ---------------------------------------------------------------- quit, calculator, add-ons

void MENU1::quittermnu_Click()
{
    // The sound plays before the question, and the program ends only on Yes.
    if (glb().GlbSon == 1)
        JoueSon(QStringLiteral("quit.wav"));
    if (dialogs().MsgBox(TexteNumero(56), vbYesNo, TexteNumero(3483)) == vbYes)
        finProgramme();
}

void MENU1::Command3D14_Click()
{
    // A calculator already open comes to the front; no second one starts.
    if (Process::activate(QStringLiteral("Calculatrice")))
        return;
    // The calculator of the settings (key Calculatrice of section ADDON, read at each click),
    // else the one this machine has. A calculator that does not start is said, and the
    // program goes on: nothing else depends on it.
    QString calc = CoupeAuNul(IniFile::readProfileString(glb().GlbIniCourant, QStringLiteral("ADDON"),
                                                         QStringLiteral("Calculatrice")).trimmed());
    if (calc.isEmpty())
        calc = Process::defaultCalculator();
    if (calc.isEmpty() || !Process::startCommandLine(calc, QStringLiteral("Calculatrice"))) {
        // With nothing configured or found, the message lists the calculator names that were
        // looked for.
        const QString nom = calc.isEmpty() ? QStringLiteral("gnome-calculator, galculator, xcalc") : calc;
        dialogs().MsgBox(TexteNumero(794).arg(nom), vbExclamation);
    }
}

void MENU1::MnuCalc_Click() { Command3D14_Click(); }

// n is the add-on number, 1 to 6: button 3 reads key BTN3PROG of section ADDON.
void MENU1::Addon_Click(int n)
{
    // The command line is read at each click, so a change of the settings needs no restart.
    const QString cle = QStringLiteral("BTN%1PROG").arg(n);
    const QString ligne = CoupeAuNul(IniFile::readProfileString(glb().GlbIniCourant, QStringLiteral("ADDON"), cle).trimmed());
    // An empty command line is reported with the key that was read.
    if (ligne.isEmpty()) {
        dialogs().MsgBox(TexteNumero(774).arg(cle),
                         vbExclamation);
        return;
    }
    // A command line that does not start is reported with its text, and nothing else changes.
    if (!Process::startCommandLine(ligne))
        dialogs().MsgBox(TexteNumero(731).arg(ligne), vbExclamation);
}
