// The till window: its controls, the loading in its three variants (plain sale, a contract's
// payment, a credit sheet), the captions, the payment types, the common keys and the close.
#include "till/Caisse.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/TillTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FormControls.h"
#include "platform/MaskedEdit.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"
#include "till/CaisseFormat.h"

namespace {

// One maker builds every label, box, combo and button in construit; each later call passes the
// parent, position, width, object name and, for some, a caption or another argument.
const FormControls::EnPixels controles;

// Places a masked box 20 pixels high and gives it its format, so the entry row, the received
// amount and the line boxes share one height; the caller keeps the returned pointer.
MaskedEdit* masque(QWidget* parent, int x, int y, int w, const char* name, const char* format)
{
    auto* e = Pixels::place<MaskedEdit>(parent, x, y, w, 20, name);
    e->setFormat(QString::fromLatin1(format));
    return e;
}
// Lists placed at 0,0 with a size of 10 and made invisible hold values beside the visible
// controls; only the line lists below are shown.
QListWidget* liste(QWidget* parent, int x, int y, int w, int h, const char* name, bool visible = true)
{
    auto* l = Pixels::place<QListWidget>(parent, x, y, w, h, name);
    l->setVisible(visible);
    return l;
}

// The list of a sorted combo box: entries in alphabetical order, case aside.
void remplitTrie(QComboBox* c, QStringList entrees)
{
    // The list arrives by value, so the caller's list stays unsorted. The stable sort keeps
    // entries that differ only by case in their given order: "b", "A", "a" gives "A", "a", "b".
    std::stable_sort(entrees.begin(), entrees.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Clearing first means a second fill replaces the entries rather than adding to them.
    c->clear();
    c->addItems(entrees);
}

}  // namespace

// ---------------------------------------------------------------- construction

Caisse::Caisse(QWidget* parent) : Form(parent)
{
    // Integer division gives a fixed window of 690 by 596 pixels, on which every position in
    // construit is laid out.
    setFixedSize(10350 / 15, 8940 / 15);
    setStyleSheet(QStringLiteral("QDialog { background-color: #C0C0C0; }"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    // connecte reads the pointers that construit creates, so the two must run in this order;
    // connecting first would work on null pointers.
    construit();
    connecte();
}

// The open-sale registration is cleared only while it still names this window, so a window that
// registered later keeps its entry; Form_Unload makes the same check, so running both is harmless.
Caisse::~Caisse()
{
    if (venteOuverte() == this)
        setVenteOuverte(nullptr);
}

// Each box takes its field from the chosen customer, and combo boxes take theirs through
// MontreTexteListe. The customer number is written before RetientClient, which runs last, once
// every box holds the new customer.
void Caisse::RecoitClient(const ClientChoisi& Client)
{
    const ClientChoisi& c = Client;
    MontreTexteListe(ComboTitre, c.Titre);
    Text1->setText(c.Nom);
    Text2->setText(c.Prenom);
    Text3->setText(c.Adresse);
    TxtAdresse2->setText(c.Adresse2);
    TxtAdresse3->setText(c.Adresse3);
    Text4->setText(c.Npa);
    MontreTexteListe(Text5, c.Localite);
    Text6->setText(c.Telephone);
    Text7->setText(c.Identite);
    TextRabais->setText(c.Rabais);
    NumCarteCredit->setText(c.CarteMasquee);
    TxtDateEcheance->setText(c.DateEcheance);
    MontreTexteListe(Combo1, c.Pays);
    MontreTexteListe(ComboFacTitre, c.FacTitre);
    TxtFacNom->setText(c.FacNom);
    TxtFacPrenom->setText(c.FacPrenom);
    TxtFacAdresse->setText(c.FacAdresse1);
    TxtFacAdresse2->setText(c.FacAdresse2);
    TxtFacAdresse3->setText(c.FacAdresse3);
    TxtFacNpa->setText(c.FacNpa);
    MontreTexteListe(TxtFacLocalite, c.FacLocalite);
    MontreTexteListe(ComboTxtFacPays, c.FacPays);
    EcritNumClient(c.Cle, c.NumeroCle);
    TextCAClient->setText(c.CAClient);
    RetientClient();
}

// Controls take fixed pixel positions. The billing frame and the print frame both start at 4,156,
// over the entry row and the line lists, and stay hidden until they are shown.
void Caisse::construit()
{
    // Customer block
    Frame2 = Pixels::place<QFrame>(this, 4, 2, 682, 150, "Frame2");
    Frame2->setFrameShape(QFrame::Box);
    controles.label(Frame2, 6, 4, 40, "LabelTitre", TexteNumero(345));
    ComboTitre = controles.combo(Frame2, 6, 20, 90, "ComboTitre", false);
    Label18 = controles.label(Frame2, 100, 4, 120, "Label18");
    Text1 = controles.edit(Frame2, 100, 20, 150, "Text1", 100);
    Label17 = controles.label(Frame2, 254, 4, 130, "Label17");
    Text2 = controles.edit(Frame2, 254, 20, 130, "Text2", 100);
    Label16 = controles.label(Frame2, 388, 4, 120, "Label16");
    Text3 = controles.edit(Frame2, 388, 20, 140, "Text3", 25);
    TxtAdresse2 = controles.edit(Frame2, 388, 42, 140, "TxtAdresse2", 25);
    TxtAdresse3 = controles.edit(Frame2, 388, 64, 140, "TxtAdresse3", 25);
    Label15 = controles.label(Frame2, 532, 4, 50, "Label15");
    Text4 = controles.edit(Frame2, 532, 20, 50, "Text4", 7);
    Label14 = controles.label(Frame2, 586, 4, 90, "Label14");
    Text5 = controles.combo(Frame2, 586, 20, 90, "Text5");
    Label2 = controles.label(Frame2, 6, 46, 90, "Label2");
    Combo1 = controles.combo(Frame2, 6, 62, 90, "Combo1");
    Label13 = controles.label(Frame2, 100, 46, 90, "Label13");
    Text6 = controles.edit(Frame2, 100, 62, 110, "Text6", 15);
    Label12 = controles.label(Frame2, 214, 46, 90, "Label12");
    Text7 = controles.edit(Frame2, 214, 62, 130, "Text7", 25);
    controles.label(Frame2, 6, 88, 60, "LabelCarte", TexteNumero(927));
    NumCarteCredit = controles.edit(Frame2, 6, 104, 170, "NumCarteCredit", 25);
    controles.label(Frame2, 180, 88, 40, "LabelEche", TexteNumero(928));
    TxtDateEcheance = controles.edit(Frame2, 180, 104, 60, "TxtDateEcheance", 25);
    controles.label(Frame2, 244, 88, 50, "LabelRabaisClient", TexteNumero(133));
    TextRabais = controles.edit(Frame2, 244, 104, 50, "TextRabais", 7);
    controles.label(Frame2, 298, 88, 70, "LabelCA", TexteNumero(929));
    TextCAClient = controles.edit(Frame2, 298, 104, 80, "TextCAClient", 25);
    // The customer number is read-only. Its starting text is set before connecte runs, so
    // TextNumClient_Change is not called for it.
    TextNumClient = controles.edit(Frame2, 382, 104, 60, "TextNumClient");
    TextNumClient->setReadOnly(true);
    TextNumClient->setText(QStringLiteral("Rien"));

    // Billing address, over the line area
    FrameAdresse = Pixels::place<QFrame>(this, 4, 156, 682, 150, "FrameAdresse");
    FrameAdresse->setFrameShape(QFrame::Box);
    FrameAdresse->setAutoFillBackground(true);
    controles.label(FrameAdresse, 6, 2, 500, "LabelFacturation",
          TexteNumero(3050));
    ComboFacTitre = controles.combo(FrameAdresse, 6, 22, 90, "ComboFacTitre", false);
    TxtFacNom = controles.edit(FrameAdresse, 100, 22, 150, "TxtFacNom", 100);
    TxtFacPrenom = controles.edit(FrameAdresse, 254, 22, 130, "TxtFacPrenom", 100);
    TxtFacAdresse = controles.edit(FrameAdresse, 388, 22, 140, "TxtFacAdresse", 25);
    TxtFacAdresse2 = controles.edit(FrameAdresse, 388, 44, 140, "TxtFacAdresse2", 25);
    TxtFacAdresse3 = controles.edit(FrameAdresse, 388, 66, 140, "TxtFacAdresse3", 25);
    TxtFacNpa = controles.edit(FrameAdresse, 532, 22, 50, "TxtFacNpa", 7);
    TxtFacLocalite = controles.combo(FrameAdresse, 586, 22, 90, "TxtFacLocalite");
    ComboTxtFacPays = controles.combo(FrameAdresse, 6, 66, 90, "ComboTxtFacPays");

    // Entry row
    Label5 = controles.label(this, 6, 156, 60, "Label5");
    Element = masque(this, 6, 172, 40, "Element", "#0");
    Label6 = controles.label(this, 50, 156, 150, "Label6");
    ListeRubrique = controles.combo(this, 50, 172, 180, "ListeRubrique");
    ListeRubrique->setCompleter(nullptr);  // codes are read as typed, never completed
    ListeRubrique->setToolTip(TexteNumero(3020));
    Label7 = controles.label(this, 234, 156, 70, "Label7");
    // The mask allows seven whole digits, but boitesMontants caps the price at 99999.99 when the
    // box is checked.
    Montant = masque(this, 234, 172, 70, "Montant", "######0.00");
    Label8 = controles.label(this, 308, 156, 50, "Label8");
    Rabais = masque(this, 308, 172, 40, "Rabais", "#0");
    Label9 = controles.label(this, 352, 156, 70, "Label9");
    Encaisse = masque(this, 352, 172, 70, "Encaisse", "######0.00");
    Encaisse->setToolTip(TexteNumero(3021));
    controles.label(this, 352, 194, 70, "LabelInsEnter", TexteNumero(930));
    controles.label(this, 426, 156, 70, "LabelAcheteur", TexteNumero(931));
    TextAcheteur = controles.edit(this, 426, 172, 90, "TextAcheteur");
    // RubriquePrix and RubriqueType are filled in ChargeRayons one row for each department in
    // ListeRubrique, so a department's row number also finds its default price and type.
    RubriquePrix = liste(this, 0, 0, 10, 10, "RubriquePrix", false);
    RubriqueType = liste(this, 0, 0, 10, 10, "RubriqueType", false);
    TypeRayon = controles.edit(this, 0, 0, 10, "TypeRayon");
    TypeRayon->hide();
    Description = controles.edit(this, 0, 0, 10, "Description", 100);
    Description->hide();
    CodeBar = controles.edit(this, 0, 0, 10, "CodeBar");
    CodeBar->hide();

    // Line lists
    QFont terminal(QStringLiteral("Terminal"));
    terminal.setStyleHint(QFont::Monospace);
    terminal.setPointSize(9);
    LstDate = liste(this, 6, 214, 80, 180, "LstDate");
    DetailArticle = liste(this, 88, 214, 340, 180, "DetailArticle");
    DetailArticle->setFont(terminal);
    ListDesc = liste(this, 430, 214, 150, 180, "ListDesc");
    ListAcheteur = liste(this, 582, 214, 100, 180, "ListAcheteur");
    // These three lists follow DetailArticle: they take no clicks and have no scroll bar. Only
    // DetailArticle can be selected or scrolled, and its scroll bar's changes go to
    // DetailArticle_Scroll.
    for (QListWidget* l : {LstDate, ListDesc, ListAcheteur}) {
        l->setEnabled(false);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    DetailArticle2 = liste(this, 0, 0, 10, 10, "DetailArticle2", false);
    Totaux = liste(this, 0, 0, 10, 10, "Totaux", false);
    Listrabais = liste(this, 0, 0, 10, 10, "Listrabais", false);
    ListNet = liste(this, 0, 0, 10, 10, "ListNet", false);
    StockList = liste(this, 0, 0, 10, 10, "StockList", false);
    DetailTypeRayon = liste(this, 0, 0, 10, 10, "DetailTypeRayon", false);
    Label32 = controles.label(this, 6, 396, 400, "Label32");
    Label32->setStyleSheet(QStringLiteral("color: red;"));

    // Totals and currencies
    Label20 = controles.label(this, 6, 416, 90, "Label20");
    TotalNet = controles.label(this, 100, 416, 80, "TotalNet");
    Label19 = controles.label(this, 6, 434, 90, "Label19");
    TotalRabais = controles.label(this, 100, 434, 80, "TotalRabais");
    Label4 = controles.label(this, 6, 452, 90, "Label4");
    TotalAEncaisser = controles.label(this, 100, 452, 80, "TotalAEncaisser");
    controles.label(this, 0, 0, 10, "LabelEnc", QStringLiteral("Enc."))->hide();
    ValeurEncaisse = controles.label(this, 0, 0, 10, "ValeurEncaisse");
    ValeurEncaisse->hide();
    Label22 = controles.label(this, 6, 470, 90, "Label22");
    TotalEuro = controles.label(this, 100, 470, 80, "TotalEuro");
    // Six currency buttons sit 62 pixels apart, at x 6, 68, 130 and on up to 316. Each keeps its
    // number in the "Index" property, and the same number is passed to CheckDevise_Click.
    for (int i = 0; i < 6; ++i) {
        CheckDevise[size_t(i)] = Pixels::place<QRadioButton>(this, 6 + i * 62, 490, 60, 18, "CheckDevise");
        CheckDevise[size_t(i)]->setProperty("Index", i);
    }

    // Payment
    Frame1 = Pixels::place<QFrame>(this, 400, 410, 286, 90, "Frame1");
    Frame1->setFrameShape(QFrame::Box);
    Label1 = controles.label(Frame1, 6, 4, 120, "Label1");
    TypePaiement = controles.combo(Frame1, 6, 20, 150, "TypePaiement");
    // The hidden fee list gets one row for each payment type, in the same order as TypePaiement. A
    // row's text is the fee as shown and its data the number, which PourcentFrais reads.
    FraisCaisse = controles.combo(Frame1, 0, 0, 10, "FraisCaisse", false);
    FraisCaisse->hide();
    controles.label(Frame1, 160, 4, 110, "LabelDevise", TexteNumero(932));
    // Shown with its decimals: the change is worked out from the amount as typed.
    MontantRecu = masque(Frame1, 160, 20, 80, "MontantRecu", "#0.00");
    MontantRecu->setToolTip(TexteNumero(3022));
    controles.label(Frame1, 160, 44, 80, "LabelRendre", TexteNumero(933));
    ARendre = controles.label(Frame1, 160, 62, 80, "ARendre");
    Label11 = controles.label(Frame1, 6, 44, 110, "Label11");
    LabelPourcent = controles.label(Frame1, 6, 62, 60, "LabelPourcent");
    LabelFraisCaisse = controles.label(Frame1, 70, 62, 70, "LabelFraisCaisse");
    LabelFraisCaisse->setStyleSheet(QStringLiteral("color: red;"));

    // Deposit
    FrameAcompte = Pixels::place<QFrame>(this, 4, 512, 300, 50, "FrameAcompte");
    FrameAcompte->setFrameShape(QFrame::Box);
    controles.label(FrameAcompte, 4, 2, 60, "LabelAcompte", TexteNumero(934));
    TextAcompte = controles.edit(FrameAcompte, 4, 20, 70, "TextAcompte");
    controles.label(FrameAcompte, 80, 2, 80, "LabelRecu", TexteNumero(935));
    MontantAcompteDirect = controles.label(FrameAcompte, 80, 22, 70, "MontantAcompteDirect");
    controles.label(FrameAcompte, 160, 2, 60, "LabelResteDu", TexteNumero(527))->setStyleSheet(
        QStringLiteral("color: red;"));
    AcompteResteDu = controles.label(FrameAcompte, 160, 22, 70, "AcompteResteDu");
    AcompteResteDu->setStyleSheet(QStringLiteral("color: red;"));
    MontantAcompte = controles.label(FrameAcompte, 0, 0, 10, "MontantAcompte");
    MontantAcompte->hide();
    ComboDateAcompte = controles.combo(this, 308, 530, 90, "ComboDateAcompte", false);

    // Credit sheet
    ClePret = controles.edit(this, 0, 0, 10, "ClePret");
    ClePret->hide();
    ClePret->setText(QStringLiteral("0"));
    controles.label(this, 404, 512, 70, "LabelNbreImp", TexteNumero(936));
    NbreImpression = controles.label(this, 476, 512, 30, "NbreImpression");
    controles.label(this, 510, 512, 110, "LabelDateImp", TexteNumero(937));
    DateDerniereImpression = controles.label(this, 620, 512, 66, "DateDerniereImpression");
    Commentaire = controles.edit(this, 0, 0, 10, "Commentaire");
    Commentaire->hide();
    TextImpression = Pixels::place<QFrame>(this, 4, 156, 682, 100, "TextImpression");
    TextImpression->hide();
    TextTitre = controles.edit(TextImpression, 4, 4, 670, "TextTitre");
    TextPar1 = controles.edit(TextImpression, 4, 28, 670, "TextPar1");
    TextPar2 = controles.edit(TextImpression, 4, 52, 670, "TextPar2");
    Command3 = controles.bouton(this, 4, 566, 84, "Command3", QStringLiteral("Liste"));
    Command4 = controles.bouton(this, 4, 566, 92, "Command4", TexteNumero(938));
    Command5 = controles.bouton(this, 100, 566, 138, "Command5", TexteNumero(498));
    Command6 = controles.bouton(this, 242, 566, 126, "Command6", TexteNumero(678));
    Command7 = controles.bouton(this, 372, 566, 132, "Command7", TexteNumero(3178));
    Command10 = controles.bouton(this, 0, 0, 10, "Command10", QString());
    Command10->hide();
    Command11 = controles.bouton(this, 0, 0, 10, "Command11", QString());
    Command11->hide();

    // Hidden invoice number and invoice flag, both starting at "0". Form_Load sets the flag back
    // to "0" on each load.
    NumFacture = controles.label(this, 0, 0, 10, "NumFacture", QStringLiteral("0"));
    NumFacture->hide();
    FlagFacture = controles.label(this, 0, 0, 10, "FlagFacture", QStringLiteral("0"));
    FlagFacture->hide();

    // The leading '&' makes the caption's first letter the button's keyboard mnemonic.
    Command1 = controles.bouton(this, 480, 536, 100, "Command1", QLatin1Char('&') + TexteNumero(322));
    Command2 = controles.bouton(this, 584, 536, 100, "Command2", TexteNumero(303));
    Command2->setToolTip(TexteNumero(3023));
    Command8 = controles.bouton(this, 508, 566, 178, "Command8", TexteNumero(939));
}

// Name, first name, country, article count, department, price, discount, line total, buyer and
// line list each have their own key handler. The other listed controls share ToucheCaisse, so F3,
// F4, F5, F7 and Escape act the same from each of them.
void Caisse::connecte()
{
    auto touche = [this](int& KeyCode, int Shift) { ToucheCaisse(KeyCode, Shift); };
    routeKeys(Text1, [this](int& k, int s) { Text1_KeyDown(k, s); });
    routeKeys(Text2, [this](int& k, int s) { Text2_KeyDown(k, s); });
    for (QWidget* w : std::initializer_list<QWidget*>{Text3, Text4, Text5, Text6, Text7, TypePaiement, MontantRecu,
                                                       Command1, Command2, Command3, Command5, Command6})
        routeKeys(w, touche);
    routeKeys(Combo1, [this](int& k, int s) { Combo1_KeyDown(k, s); });
    routeKeys(Element, [this](int& k, int s) { Element_KeyDown(k, s); });
    routeKeys(ListeRubrique, [this](int& k, int s) { ListeRubrique_KeyDown(k, s); });
    routeKeys(Montant, [this](int& k, int s) { Montant_KeyDown(k, s); });
    routeKeys(Rabais, [this](int& k, int s) { Rabais_KeyDown(k, s); });
    routeKeys(Encaisse, [this](int& k, int s) { Encaisse_KeyDown(k, s); });
    routeKeys(TextAcheteur, [this](int& k, int s) { TextAcheteur_KeyDown(k, s); });
    routeKeys(DetailArticle, [this](int& k, int s) { DetailArticle_KeyDown(k, s); });
    routeKeys(TextAcompte, touche);
    routeKeys(Command4, touche);

    // Focus on these four boxes reaches eventFilter, which selects their text so that typing
    // replaces it.
    for (QWidget* w : std::initializer_list<QWidget*>{Element, Montant, Rabais, ListeRubrique})
        w->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    // "activated" fires only on the clerk's choice, so the setCurrentIndex calls in
    // ChargeTypesPaiement and CopieZaririon do not run TypePaiement_Click.
    connect(TypePaiement, qOverload<int>(&QComboBox::activated), this, [this] { TypePaiement_Click(); });
    // currentIndexChanged also fires when code changes the list; the test skips -1, which clearing
    // or unselecting the list reports.
    connect(ListeRubrique, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        if (i >= 0)
            ListeRubrique_Click();
    });
    // i is captured by value, so each button reports its own number from 0 to 5.
    for (int i = 0; i < 6; ++i)
        connect(CheckDevise[size_t(i)], &QRadioButton::clicked, this, [this, i] { CheckDevise_Click(i); });
    // Each box of an amount is checked when the clerk ends typing in it, named by its caption.
    for (const auto& [boite, nom, forme] : boitesMontants())
        SurveilleNombre(boite, [nom] { return nom->text(); }, forme);
    connect(MontantRecu, &QLineEdit::textChanged, this, [this] { MontantRecu_Change(); });
    // The discount is worked out again on every keystroke and once more when typing ends.
    connect(Rabais, &QLineEdit::textChanged, this, [this] { Rabais_Change(); });
    connect(Rabais, &QLineEdit::editingFinished, this, [this] { Rabais_Change(); });
    connect(Montant, &QLineEdit::editingFinished, this, [this] { Montant_LostFocus(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Text4, &QLineEdit::editingFinished, this, [this] { Text4_LostFocus(); });
    // A card number typed by hand is kept masked like a swiped one.
    connect(NumCarteCredit, &QLineEdit::editingFinished, this,
            [this] { NumCarteCredit->setText(MasqueCarte(NumCarteCredit->text())); });
    connect(TextNumClient, &QLineEdit::textChanged, this, [this] { TextNumClient_Change(); });
    connect(DetailArticle, &QListWidget::currentRowChanged, this, [this] { DetailArticle_Click(); });
    connect(DetailArticle->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { DetailArticle_Scroll(); });
}

bool Caisse::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // After the box has shown its typed text: typing then replaces it. The department box
        // keeps the last line's department for the next, to be replaced as well.
        QLineEdit* champ = nullptr;
        // Only the three masked boxes and the department combo are watched; the combo's text is
        // selected through its line edit.
        if (watched == Element || watched == Montant || watched == Rabais)
            champ = qobject_cast<QLineEdit*>(watched);
        else if (watched == ListeRubrique)
            champ = ListeRubrique->lineEdit();
        if (champ)
            QTimer::singleShot(0, champ, [champ] { champ->selectAll(); });
    }
    // The event is passed on and never consumed here, so the box still gets its focus.
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- loading

void Caisse::Form_Load()
{
    // The window registers as the open sale before anything is loaded; the destructor and
    // Form_Unload remove it.
    Globals& g = glb();
    setVenteOuverte(this);
    const QDate d = ::Date();
    Label32->clear();

    ComboDateAcompte->clear();
    // i runs from -35 to 10, giving 46 dates, so index 35 is i = 0, today's date.
    for (int i = -35; i <= 10; ++i)
        ComboDateAcompte->addItem(d.addDays(i).toString(QStringLiteral("dd.MM.yyyy")));
    ComboDateAcompte->setCurrentIndex(35);

    // The four title texts and one single space are offered, the space allowing a blank title.
    // Both title combos start with nothing chosen.
    QStringList titres;
    for (int n = 501; n <= 504; ++n)
        titres << TexteNumero(n);
    titres << QStringLiteral(" ");
    remplitTrie(ComboTitre, titres);
    remplitTrie(ComboFacTitre, titres);
    ComboTitre->setCurrentIndex(-1);
    ComboFacTitre->setCurrentIndex(-1);

    FrameAcompte->show();
    FlagFacture->setText(QStringLiteral("0"));
    FrameAdresse->hide();

    // Payment types load before the captions: Label1_Change, reached from TraduitLibelles, reads
    // the fee percentage that ChargeTypesPaiement stored through MontrePourcentFrais.
    ChargeRayons();
    ChargeTypesPaiement();
    TraduitLibelles();

    // setChecked from code does not emit clicked, so the active rate is set here to the first
    // currency's rate, matching the checked first button.
    g.GlbCoursActif = g.GlbCoursDevise[0];
    for (int i = 0; i < 6; ++i)
        CheckDevise[size_t(i)]->setText(g.GlbDevise[size_t(i)]);
    CheckDevise[0]->setChecked(true);

    const QDateTime maintenant = ::Now();
    // Each number is padded with spaces or cut to exactly 20 characters, so a till number "12" is
    // followed by 18 spaces before the stock caption.
    setWindowTitle(maintenant.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                   maintenant.toString(QStringLiteral("hh.mm.ss")) + QLatin1Char(' ') + TexteNumero(282) +
                   g.GlbNumCaisse.leftJustified(20, QLatin1Char(' '), true) + QLatin1Char(' ') + TexteNumero(283) +
                   g.GlbNumStock.leftJustified(20, QLatin1Char(' '), true));

    // Each new line starts at one article.
    Element->setText(QStringLiteral("1"));
    ChargeTexteImpression(0);

    // With call type 1, the contract open for the till, if there is one, fills the customer,
    // department, amounts and payment before the totals are worked out.
    if (g.GlbTypeAppel == 1) {
        if (const auto contrat = contratOuvertPourCaisse())
            CopieZaririon(*contrat);
    }
    // The totals are worked out last, after the sheet and the currency caption are in place.
    RempliCaisseFiche();
    Label22->setText(CheckDevise[0]->text());
    CalculeTotauxCaisse();
}

void Caisse::Form_Activate()
{
    // Focus goes to the department first; with call type 1 the second setFocus moves it to the
    // price, since the department is already filled from the contract.
    ListeRubrique->setFocus();
    if (glb().GlbTypeAppel == 1)
        Montant->setFocus();
}

// Cancel is never set here, so unloading always goes on; refusing is left to Form_QueryUnload.
void Caisse::Form_Unload(int& Cancel)
{
    (void)Cancel;
    principale().rendsTitre();
    if (venteOuverte() == this)
        setVenteOuverte(nullptr);
}

// Closing with the button asks the same question as Escape and the window's close.
void Caisse::Command1_Click()
{
    if (abandonAccepte())
        Unload();
}

bool Caisse::abandonAccepte()
{
    // An empty sale closes without a question. Otherwise the question defaults to No, and only Yes
    // gives up the lines.
    if (NombreLignes() == 0)
        return true;
    return dialogs().MsgBox(TexteNumero(465), vbYesNo + vbQuestion + vbDefaultButton2, QString()) == vbYes;
}

void Caisse::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    (void)UnloadMode;
    // Setting Cancel to 1 keeps the window open when the clerk answers No.
    if (!abandonAccepte())
        Cancel = 1;
}

std::vector<Caisse::BoiteMontant> Caisse::boitesMontants() const
{
    // The entry row first; a price or a line total may be negative (an article taken back).
    using namespace FormesSaisie;
    // A caption is found by its object name, so the names given in construit must stay as they
    // are.
    const auto libelle = [this](const char* nom) { return findChild<QLabel*>(QLatin1String(nom)); };
    // The line's discount is whole: its line and receipt show two digits of it, and what
    // they show is what is applied. The line's boxes hold what its fixed columns hold
    // (LigneDansLimites): a number beyond is refused as typed (a bar code scanned into the
    // price box), before anything rewrites the box.
    return {{Element, Label5, Entre(Entier, 0, 99)},
            {Montant, Label7, Entre(Nombre, -99999.99, 99999.99)},
            {Rabais, Label8, Entre(Entier, 0, 99)},
            {Encaisse, Label9, Entre(Nombre, -99999.99, 99999.99)},
            {MontantRecu, libelle("LabelDevise"), Positif},
            {TextAcompte, libelle("LabelAcompte"), Nombre},
            {TextRabais, libelle("LabelRabaisClient"), Entre(Positif, 0, 100)},
            {TextCAClient, libelle("LabelCA"), Nombre}};
}

// Checks run in the order of boitesMontants and stop at the first failing box, leaving later ones
// unchecked. With LigneSeule the loop ends at MontantRecu, so only the article count, price,
// discount and line total are checked.
bool Caisse::ControleMontants(bool LigneSeule)
{
    for (const BoiteMontant& b : boitesMontants()) {
        if (LigneSeule && b.boite == MontantRecu)
            break;
        if (!ControleNombre(b.boite))
            return false;
    }
    return true;
}

void Caisse::Command8_Click()
{
    // Each click flips the billing frame: hidden becomes shown, shown becomes hidden.
    FrameAdresse->setVisible(FrameAdresse->isHidden());
    FrameAdresse->raise();  // over the entry row it covers, so every box can be reached
}

// KeyCode comes by reference but is left unchanged here; any other key falls through with no
// action.
void Caisse::ToucheCaisse(int& KeyCode, int Shift)
{
    (void)Shift;
    switch (KeyCode) {
    // Escape asks the same question as Command1 before unloading.
    case Qt::Key_Escape:
        if (abandonAccepte())
            Unload();
        break;
    case Qt::Key_F3:
        ListeRubrique->setFocus();
        break;
    case Qt::Key_F4:
        Text1->setFocus();
        break;
    case Qt::Key_F5:
    // F5 and F7 both move focus to the payment type.
    case Qt::Key_F7:
        TypePaiement->setFocus();
        break;
    default:
        break;
    }
}

void Caisse::ChargeRayons()
{
    // If the database does not open, the department lists stay empty and the function returns at
    // once.
    auto base = OuvreBase(glb().GlbBase, TexteNumero(710));
    if (!base)
        return;
    Recordset rs(*base, RayonF::Table, RayonF::Cle);
    // The blocker lasts to the end of the function. Without it, the first addItem would make row 0
    // current and run ListeRubrique_Click, as would the reset to -1 below.
    const QSignalBlocker bloque(ListeRubrique);
    for (; !rs.eof(); rs.moveNext()) {
        ListeRubrique->addItem(rs.fieldText(RayonF::Rayons));
        const QVariant m = rs.field(RayonF::MontantDefaut);
        // A row is added to each list even when a field is null, with empty text, so the three
        // lists stay aligned row for row.
        RubriquePrix->addItem(m.isNull() ? QString() : MaskedEdit::formatValue(TexteNombre(m.toDouble()),
                                                                                QStringLiteral("0.00")));
        const QVariant t = rs.field(RayonF::TypeRayon);
        RubriqueType->addItem(t.isNull() ? QString() : QString::number(qRound64(t.toDouble())));
        // The type is rounded to a whole number both in the text and in the data: 2.6 gives "3"
        // and 3.0. A null type gives empty text with data 0.
        RubriqueType->item(RubriqueType->count() - 1)->setData(Qt::UserRole, double(qRound64(t.toDouble())));
    }
    ListeRubrique->setCurrentIndex(-1);
    ListeRubrique->setEditText(QString());
}

// Each payment type adds one row here and one in FraisCaisse, keeping the two lists parallel; a
// null percentage gives empty text and null data.
void Caisse::ChargeTypesPaiement()
{
    const Globals& g = glb();
    auto base = OuvreBase(g.GlbBase, TexteNumero(710));
    if (!base)
        return;
    Recordset rs(*base, TypePaiementF::Table, TypePaiementF::Cle);
    for (; !rs.eof(); rs.moveNext()) {
        TypePaiement->addItem(rs.fieldText(TypePaiementF::TypePaiement));
        const QVariant p = rs.field(TypePaiementF::Pourcent);
        // The fee as shown, its number beside it.
        FraisCaisse->addItem(p.isNull() ? QString() : FormateMontant(p.toDouble()),
                             p.isNull() ? QVariant() : QVariant(AuCentime(p.toDouble())));
    }
    // The default payment type is a row number from the settings. A number outside the list leaves
    // no type chosen and no fee shown.
    const int k = g.GlbNumTypePaiement;
    if (k >= 0 && k < TypePaiement->count()) {
        TypePaiement->setCurrentIndex(k);
        const QVariant p = FraisCaisse->itemData(k);
        // A type with no percentage shows a blank percentage and keeps 0 for the fee sum.
        MontrePourcentFrais(p.isNull() ? std::nullopt : std::optional<double>(p.toDouble()));
    } else {
        TypePaiement->setCurrentIndex(-1);
        TypePaiement->setEditText(QString());
        MontrePourcentFrais(std::nullopt);
    }
}

void Caisse::TraduitLibelles()
{
    const Globals& g = glb();
    const std::pair<QLabel*, int> libelles[] = {
        {Label18, 284}, {Label17, 285}, {Label16, 286}, {Label15, 287}, {Label14, 288}, {Label13, 289},
        {Label12, 290}, {Label2, 291},  {Label5, 292},  {Label6, 293},  {Label7, 294},  {Label8, 295},
        {Label9, 296},  {Label20, 297}, {Label19, 298}, {Label4, 299},  {Label22, 301}, {Label11, 302},
    };
    for (const auto& [l, n] : libelles)
        l->setText(TexteNumero(n));
    // Label1_Change runs only when the caption really changes, so loading the same text again does
    // not work out the fee a second time.
    const QString avant = Label1->text();
    Label1->setText(TexteNumero(300));
    if (Label1->text() != avant)
        Label1_Change();
    // A custom caption of one character or none is ignored in favour of the numbered default text.
    Command2->setText(g.GlbCaisseEnregistrer.size() > 1 ? g.GlbCaisseEnregistrer : TexteNumero(303));
    Command4->setText(g.GlbCaisseCredit.size() > 1 ? g.GlbCaisseCredit : TexteNumero(938));
}

void Caisse::Label1_Change()
{
    // The fee is the amount taken times the percentage over 100, rounded through Arrondi20; with a
    // percentage of 0 it is 0.
    const double fee = Arrondi20(m_marques.valeurEncaisse * m_marques.pourcentFrais / 100);
    LabelFraisCaisse->setText(FormateMontant(fee));
}

// ---------------------------------------------------------------- copy of a contract

void Caisse::CopieZaririon(const ContratCaisse& z)
{
    const Globals& g = glb();
    // The customer number is written and kept before the boxes are filled from the contract.
    EcritNumClient(z.numClient, z.cleClient());
    RetientClient();
    // An exact match sets the title; a title not in the list gives -1, leaving the title blank.
    ComboTitre->setCurrentIndex(ComboTitre->findText(z.titre, Qt::MatchExactly));
    Text1->setText(z.nom);
    Text2->setText(z.prenom);
    Text3->setText(z.adresse1);
    TxtAdresse2->setText(z.adresse2);
    TxtAdresse3->setText(z.adresse3);
    Text4->setText(z.npa);
    Text5->setEditText(z.localite);
    Text6->setText(z.telephone);
    Text7->setText(z.identite);
    Combo1->setEditText(z.pays);
    NumCarteCredit->setText(MasqueCarte(z.carte));
    TxtDateEcheance->setText(z.echeance);

    TextAcheteur->setText(QString::number(g.GlbCleZaririon));
    // A nonzero rental type takes the season department and type from the settings, zero the daily
    // ones.
    const bool saison = g.GlbTypeLoc != 0;
    ListeRubrique->setEditText(saison ? g.GlbZaririonSaison : g.GlbZaririonJournaliere);
    const QString type = saison ? g.GlbNumzaririonSaison : g.GlbNumzaririonJournaliere;
    // The setting's department type, a whole number; any other text books under none.
    MontreTypeRayon(LitNombreSaisi(type, FormesSaisie::Entier).value_or(0), type);

    const double a = z.aEncaisser;
    const double r = z.rabaisPc;
    m_changeRabais = true;  // the amounts below are the contract's, not the line-total rule's
    // The price is worked back from the amount due and the discount: 90 due at 10 percent gives k
    // = 0.9 and a price of 100, rounded to five centimes. At 100 percent or more k is not positive
    // and the price is not written.
    if (r > 0) {
        const double k = 1 - r / 100;
        if (k > 0)
            Montant->setText(FormateMontant(ArrondiCinqCentimes(a / k)));
        Encaisse->setText(FormateMontant(a));
        Rabais->setText(MaskedEdit::formatValue(TexteNombre(r), QStringLiteral("#0")));
    } else {
        Montant->setText(FormateMontant(a));
        Encaisse->setText(FormateMontant(a));
        Rabais->setText(QStringLiteral("0"));
    }
    m_changeRabais = false;

    // The payment type is matched by exact text and the first match is taken. With no match the
    // type loaded from the settings stays in place, together with its fee.
    const QString paiement = z.paiement;
    for (int i = 0; i < TypePaiement->count(); ++i) {
        if (TypePaiement->itemText(i) == paiement) {
            TypePaiement->setCurrentIndex(i);
            MontrePourcentFrais(PourcentFrais(i));
            Label1_Change();
            break;
        }
    }
    // The totals are worked out once, after every amount and the fee are in place.
    CalculeTotauxCaisse();
}

// ---------------------------------------------------------------- numbers beside their texts

double Caisse::PourcentFrais(int Index) const { return FraisCaisse->itemData(Index).toDouble(); }

void Caisse::MontrePourcentFrais(std::optional<double> Pourcent)
{
    // A missing percentage is kept as 0, so the fee comes out as 0 while the label stays blank.
    m_marques.pourcentFrais = Pourcent.value_or(0);
    LabelPourcent->setText(Pourcent ? FormateMontant(*Pourcent) : QString());
}

// Each of these setters keeps the number in m_marques, which the code reads, and writes its text
// to the control, which is only shown.
void Caisse::MontreClePret(int32_t Cle)
{
    m_marques.clePret = Cle;
    ClePret->setText(QString::number(Cle));
}

void Caisse::MontreNbreImpression(double Nombre)
{
    m_marques.nbreImpression = Nombre;
    // The print count is shown with no decimals, through the "#0" format.
    NbreImpression->setText(CaisseFormat::fmt(Nombre, "#0"));
}

void Caisse::MontreNumFacture(int32_t Numero)
{
    m_marques.numFacture = Numero;
    NumFacture->setText(QString::number(Numero));
}

void Caisse::MontreAcompteStocke(std::optional<double> Montant)
{
    // The value kept is what MontreMontant returns after writing the hidden deposit label.
    m_marques.acompteStocke = MontreMontant(MontantAcompte, Montant);
}

// The number kept and the text shown may differ: CopieZaririon passes the setting's text as typed,
// with 0 as the number when that text is not a whole number.
void Caisse::MontreTypeRayon(double Type, const QString& Texte)
{
    m_marques.typeRayon = Type;
    TypeRayon->setText(Texte);
}

// With only a number, the text shown is that number written in the Quinze form.
void Caisse::MontreTypeRayon(double Type) { MontreTypeRayon(Type, TexteNombre(Type, FormesNombre::Quinze)); }
