/*
 * Edits, on a mock-up of a contract page, the printed captions kept under IMPRESSION in one label
 * file per language, and the print settings kept under CONFIGURATION in the main settings file.
 * The constructor builds the page and ties each caption box to its key in m_libelles. Form_Load
 * lists the printers, sets the screen captions once and calls ChangeLabel, which fills every box
 * from both files and snapshots them in m_reglages. A language button points the global label file
 * elsewhere and reloads. F9 or the save button checks the numbers, writes only the keys changed
 * since that snapshot and refreshes the two printer globals; Esc or Quit closes without writing.
 */
#include "admin/ConfImp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Printer.h"
#include "platform/IniFileSave.h"
#include "core/FichierPartage.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/Langues.h"
#include "core/Settings.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"
#include "core/RaisonFichier.h"

namespace {
const QString kImpression = QStringLiteral("IMPRESSION");
const QString kConfiguration = QStringLiteral("CONFIGURATION");

// The label file in use; the French one while no language has chosen one, so that typed
// captions are never dropped.
QString fichierLibelles()
{
    // Read on each call, so every reading and saving follows the latest language button.
    const QString f = glb().GlbFichierImpression;
    return f.isEmpty() ? QStringLiteral("c:\\userdat\\magasin\\zaririon\\impFrn.txt") : f;
}
}  // namespace

ConfImp::ConfImp(QWidget* parent) : Form(parent)
{
    // The window title is screen text 144 without its ampersand, the mnemonic marker of a caption.
    setWindowTitle(TexteNumero(144).remove(QLatin1Char('&')));
    // Each widget is parented to the form, so Qt deletes it with the window, and is named after
    // its member.
    auto bouton = [this](const char* nom, const QString& texte = {}) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(QString::fromLatin1(nom));
        return b;
    };
    auto champ = [this](const char* nom) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nom));
        return e;
    };
    auto etiquette = [this](const char* nom, const QString& texte = {}) {
        auto* l = new QLabel(texte, this);
        l->setObjectName(QString::fromLatin1(nom));
        return l;
    };
    Allemand = bouton("Allemand");
    Anglais = bouton("Anglais");
    BtnFrancais = bouton("BtnFrancais");
    Italien = bouton("Italien");
    // The pressed button stays down: the language being edited is always in view.
    for (QPushButton* b : {Allemand, Anglais, BtnFrancais, Italien}) {
        // Only checkable buttons take part in the exclusive group, so Command1 and Command2,
        // siblings with the same parent, stay outside it.
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    LabelLangue = etiquette("LabelLangue");

    Frame3D1 = new QFrame(this);
    Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
    // The mock-up's page gets a filled white background, so it stands apart from the window around
    // it.
    Frame3D1->setAutoFillBackground(true);
    QPalette blanc = Frame3D1->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    Frame3D1->setPalette(blanc);
    Label3 = etiquette("Label3");
    Label4 = etiquette("Label4");
    Text1 = champ("Text1");
    Text2 = champ("Text2");
    Text3 = champ("Text3");
    Text4 = champ("Text4");
    Text5 = champ("Text5");
    Text6 = champ("Text6");
    Text7 = champ("Text7");
    Text8 = champ("Text8");
    Text9 = champ("Text9");
    Text10 = champ("Text10");
    Text11 = champ("Text11");
    Text12 = champ("Text12");
    Text13 = champ("Text13");
    TextIdentite = champ("TextIdentite");
    TextAdresse = champ("TextAdresse");
    TextLocalite = champ("TextLocalite");
    TextTelephone = champ("TextTelephone");
    TextHotel = champ("TextHotel");
    TextPays = champ("TextPays");
    TextCategorie = champ("TextCategorie");
    TextLeSoussigne = champ("TextLeSoussigne");
    TextDecline = champ("TextDecline");
    QFont titre = Text1->font();
    titre.setPointSize(14);
    titre.setBold(true);
    Text1->setFont(titre);
    for (QLineEdit* e : {Text2, TextAdresse, TextLocalite, TextTelephone, TextIdentite, TextHotel, TextPays, TextCategorie})
        e->setFont(QFont(QStringLiteral("Courier New")));
    QFont pied(QStringLiteral("Times New Roman"));
    pied.setPointSize(7);
    TextDecline->setFont(pied);
    TextLeSoussigne->setFont(pied);

    // Each caption box with its key in the label file's IMPRESSION section and whether the save
    // writes it. The two foot texts are read and shown like the others but carry false, so
    // reglagesAffiches leaves them out and what is typed in them is never written.
    m_libelles = {{Text1, "FichedeLoc", true},        {Text2, "LoueA", true},
                  {Text3, "Num", true},               {Text4, "DateDebut", true},
                  {Text5, "DateFin", true},           {Text6, "Article", true},
                  {Text7, "Taille", true},            {Text8, "Montant", true},
                  {Text9, "AssuranceImp", true},      {Text10, "Escompte", true},
                  {Text11, "Rabais", true},           {Text12, "MontantTotal", true},
                  {Text13, "Commentaire", true},      {TextIdentite, "ImpIdentite", true},
                  {TextAdresse, "ImpAdresse", true},  {TextLocalite, "ImpLocalite", true},
                  {TextTelephone, "ImpTelephone", true}, {TextHotel, "ImpHotel", true},
                  {TextPays, "ImpPays", true},        {TextCategorie, "ImpCategorie", true},
                  {TextLeSoussigne, "ImpLeSoussigne", false}, {TextDecline, "ImpDeclineToute", false}};

    // The mock-up: the captions where they stand on a contract, beside sample values. The
    // samples stand for what a contract prints, not for the screen's wording.
    auto* page = new QGridLayout(Frame3D1);
    const auto exemple = [this](const QString& texte) {
        auto* l = new QLabel(texte, Frame3D1);
        l->setObjectName(QStringLiteral("Exemple"));
        return l;
    };
    // Grid of the page: row 0 the title and page number, rows 1 and 2 the date and time in column
    // 5, rows 3 to 6 the client block, rows 7 and 8 the article table with one sample line, rows 9
    // to 12 the percentages and total, rows 13 to 15 the comment and the foot texts.
    page->addWidget(Text1, 0, 0, 1, 3);
    // Left empty here: montreLangue writes the page number in the chosen label file's language.
    ExemplePage = exemple(QString());
    page->addWidget(ExemplePage, 0, 5);
    page->addWidget(Label3, 1, 5);
    page->addWidget(Label4, 2, 5);
    const QList<QPair<QLineEdit*, const char*>> gauche = {
        {Text2, "Dupont Jean"}, {TextAdresse, "Rue du Lac 12"}, {TextLocalite, "1950 Sion"}, {TextTelephone, "027 123 45 67"}};
    const QList<QPair<QLineEdit*, const char*>> droite = {
        {TextIdentite, "Passeport"}, {TextHotel, "Hotel Alpina"}, {TextPays, "Suisse"}, {TextCategorie, "Normal"}};
    // Both client lists must hold four pairs: i runs from 0 to 3 over rows 3 to 6.
    for (int i = 0; i < 4; ++i) {
        page->addWidget(gauche[i].first, 3 + i, 0);
        page->addWidget(exemple(QString::fromUtf8(gauche[i].second)), 3 + i, 1);
        page->addWidget(droite[i].first, 3 + i, 3);
        page->addWidget(exemple(QString::fromUtf8(droite[i].second)), 3 + i, 4);
    }
    const QList<QLineEdit*> entetes = {Text3, Text4, Text5, Text6, Text7, Text8};
    const QStringList ligne = {"1", "12.12.2026", "18.12.2026", "Ski Atomic", "170", "120.00"};
    // Header box c and sample value c share column c; both lists hold six entries.
    for (int c = 0; c < 6; ++c) {
        page->addWidget(entetes[c], 7, c);
        page->addWidget(exemple(ligne[c]), 8, c);
    }
    // Each percentage row shows a sample rate in column 2, its caption box in column 3 and a
    // sample amount in column 5.
    const QList<QPair<QLineEdit*, const char*>> totaux = {{Text9, "10 %"}, {Text10, "2 %"}, {Text11, "5 %"}};
    for (int i = 0; i < 3; ++i) {
        page->addWidget(new QLabel(QString::fromUtf8(totaux[i].second), Frame3D1), 9 + i, 2);
        page->addWidget(totaux[i].first, 9 + i, 3);
        page->addWidget(new QLabel(QStringLiteral("12.00"), Frame3D1), 9 + i, 5);
    }
    page->addWidget(Text12, 12, 3);
    page->addWidget(new QLabel(QStringLiteral("132.00"), Frame3D1), 12, 5);
    page->addWidget(Text13, 13, 0);
    page->addWidget(exemple(QStringLiteral("Modification : 12.12.2026   Garantie : Passeport")), 13, 1, 1, 4);
    // A fixed screen text, not a caption box: it has no key in the label file.
    page->addWidget(new QLabel(TexteNumero(642), Frame3D1), 14, 0);
    page->addWidget(TextDecline, 14, 1, 1, 5);
    page->addWidget(TextLeSoussigne, 15, 0, 1, 6);

    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    ImpressionPageA4 = new QCheckBox(this);
    ImpressionPageA4->setObjectName(QStringLiteral("ImpressionPageA4"));
    Text14 = champ("Text14");
    NbrePage = champ("NbrePage");
    FacteurPolicetxt = champ("FacteurPolicetxt");
    // Editable lists whose typed text is never added as an item, so each list keeps only what
    // listeImprimantes puts there.
    auto liste = [this](const char* nom) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nom));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    ImprimanteCaisseText = liste("ImprimanteCaisseText");
    ImprimanteLocText = liste("ImprimanteLocText");
    Label20 = etiquette("Label20");
    Label21 = etiquette("Label21");
    Label22 = etiquette("Label22");
    Label23 = etiquette("Label23");
    Label24 = etiquette("Label24");
    Command1 = bouton("Command1");
    Command2 = bouton("Command2");
    // A hidden label used as a once-only marker: Form_Load sets the screen captions while it reads
    // FirstLoad, then changes its text.
    FirstLoadFlag = etiquette("FirstLoadFlag", QStringLiteral("FirstLoad"));
    FirstLoadFlag->hide();

    auto* langues = new QHBoxLayout;
    for (QPushButton* b : {Allemand, Anglais, BtnFrancais, Italien})
        langues->addWidget(b);
    auto* reglages = new QGridLayout;
    reglages->addWidget(Check1, 0, 0, 1, 2);
    reglages->addWidget(ImpressionPageA4, 0, 2, 1, 2);
    reglages->addWidget(Label20, 1, 0);
    reglages->addWidget(Text14, 1, 1);
    reglages->addWidget(Label23, 1, 2);
    reglages->addWidget(NbrePage, 1, 3);
    reglages->addWidget(Label24, 1, 4);
    reglages->addWidget(FacteurPolicetxt, 1, 5);
    reglages->addWidget(Label21, 2, 0);
    reglages->addWidget(ImprimanteCaisseText, 2, 1, 1, 2);
    reglages->addWidget(Label22, 2, 3);
    reglages->addWidget(ImprimanteLocText, 2, 4, 1, 2);
    reglages->addWidget(Command1, 3, 4);
    reglages->addWidget(Command2, 3, 5);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(langues);
    tout->addWidget(LabelLangue);
    tout->addWidget(Frame3D1);
    tout->addLayout(reglages);

    connect(BtnFrancais, &QPushButton::clicked, this, &ConfImp::BtnFrancais_Click);
    connect(Allemand, &QPushButton::clicked, this, &ConfImp::Allemand_Click);
    connect(Anglais, &QPushButton::clicked, this, &ConfImp::Anglais_Click);
    connect(Italien, &QPushButton::clicked, this, &ConfImp::Italien_Click);
    // Ticking the box rewrites its caption, and that caption is what the save stores as
    // ImpressionAuto.
    connect(Check1, &QCheckBox::toggled, this, &ConfImp::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &ConfImp::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ConfImp::Command2_Click);

    // F9 and Esc on the captions and settings; the language buttons, Quit and the two foot
    // texts do not answer them.
    QList<QWidget*> touches;
    // Every caption box but the two foot texts takes F9 and Esc.
    for (const Libelle& l : m_libelles)
        if (l.champ != TextDecline && l.champ != TextLeSoussigne)
            touches << l.champ;
    touches << Text14 << NbrePage << FacteurPolicetxt << ImprimanteCaisseText << ImprimanteLocText << Check1
            << ImpressionPageA4 << Command1;
    // The line and page counts and the font factor, each named by its caption.
    DeclareNombre(Text14, [this] { return Label20->text(); }, FormesSaisie::Entier);
    DeclareNombre(NbrePage, [this] { return Label23->text(); }, FormesSaisie::Entier);
    DeclareNombre(FacteurPolicetxt, [this] { return Label24->text(); }, FormesSaisie::Positif);
    // ToucheConfImp gets every key; F9 and Esc are then zeroed, other keys pass on unchanged.
    for (QWidget* w : touches)
        routeKeys(w, [this](int& KeyCode, int) {
            const int touche = KeyCode;
            ToucheConfImp(touche);
            if (touche == Qt::Key_F9 || touche == Qt::Key_Escape)
                KeyCode = 0;
        });
    // Here Esc is only zeroed, with no call to ToucheConfImp, so it does not close the window; F9
    // is left as it is.
    for (QWidget* w : QList<QWidget*>{Allemand, Anglais, BtnFrancais, Italien, Command2, TextDecline, TextLeSoussigne})
        routeKeys(w, [](int& KeyCode, int) {
            if (KeyCode == Qt::Key_Escape)
                KeyCode = 0;
        });
}

// The installed printers by the names people see (a queue's description, else its name),
// each naming its queue (Printer::findQueue); the typed text stays as it is.
void ConfImp::listeImprimantes()
{
    QStringList noms;
    for (const PrintQueue& q : Printer::installedQueues()) {
        // Example: queues A and B both described Office; if findQueue(Office) gives A, A is listed
        // as Office and B as B, so each listed name leads back to one queue.
        const QString nom = q.description.trimmed().isEmpty() ? q.name : q.description.trimmed();
        // Two queues under one description are told apart by their own names.
        noms << (Printer::findQueue(nom) == q.name ? nom : q.name);
    }
    for (QComboBox* c : {ImprimanteCaisseText, ImprimanteLocText}) {
        // clear() also empties the edit text, so the typed or saved printer is kept and put back,
        // even when it names no installed queue.
        const QString texte = c->currentText();
        c->clear();
        c->addItems(noms);
        c->setEditText(texte);
    }
}

void ConfImp::Form_Load()
{
    // Printers are listed first; ChangeLabel then sets the saved printer names into the edit
    // texts.
    listeImprimantes();
    ChangeLabel();
    // Screen captions are set only on the window's first load, while ChangeLabel runs on every
    // load.
    if (FirstLoadFlag->text() == QLatin1String("FirstLoad")) {
        InitialiseCaptionLangue();
        FirstLoadFlag->setText(QStringLiteral("alReadyload"));
    }
}

void ConfImp::ChangeLabel()
{
    const Globals& g = glb();
    // Sample date and time of the mock-up, taken when the labels are loaded.
    Label3->setText(Date().toString(QStringLiteral("dd.MM.yyyy")));
    Label4->setText(Time().toString(QStringLiteral("HH:mm:ss")));
    // Every caption box, foot texts included, is refilled from the current label file, so captions
    // typed but not saved before a language change are replaced.
    for (const Libelle& l : m_libelles)
        l.champ->setText(IniFile::readProfileString(fichierLibelles(), kImpression, l.cle));
    montreLangue();

    // Settings come from the main settings file, not the label file, and are reloaded on every
    // language change too.
    auto lit = [&g](const char* cle) { return IniFile::readProfileString(g.GlbCheminIni, kConfiguration, QString::fromLatin1(cle)); };
    Text14->setText(lit("NbreLigneHaut"));
    const QString auto_ = lit("ImpressionAuto");
    // The blocker lasts to the end of the function: setChecked fires no toggled signal, and
    // Check1_Click is called once, by hand, below.
    const QSignalBlocker bloque(Check1);
    Check1->setText(auto_);
    // The "on" caption of any language: a box ticked in German stays ticked.
    Check1->setChecked(EstTexteNumero(10, auto_));
    // The box always says what it does, also when the setting is missing or empty.
    Check1_Click();
    ImprimanteLocText->setEditText(lit("ImprimanteLoc"));
    ImprimanteCaisseText->setEditText(lit("ImprimanteCaisse"));
    NbrePage->setText(lit("NbrePage"));
    // The settings' factor and switch as numbers; a value that is none shows 0, and is told.
    auto nombre = [&g](const char* cle) {
        return Settings::value(g.GlbCheminIni, kConfiguration, QString::fromLatin1(cle), GenreNombre::Reel);
    };
    FacteurPolicetxt->setText(TexteNombre(nombre("FacteurPolice"), FormesNombre::QuinzeSansZero));
    // The A4 box is ticked only when the value is exactly 1.
    ImpressionPageA4->setChecked(nombre("ImpressionPageA4") == 1);
    DitNombresFichierRefuses();
    // What the save compares with: another workstation's changes to the other keys stay.
    m_reglages.charge(reglagesAffiches());
}

void ConfImp::montreLangue()
{
    // The label file's language by its name: the French, German, English or Italian file.
    const QString nom = fichierLibelles().section(QLatin1Char('\\'), -1);
    // Compared in lower case, as the paths set by the buttons and the default differ in case; any
    // name not listed counts as French.
    const QString bas = nom.toLower();
    QPushButton* bouton = bas == QLatin1String("impall.txt")   ? Allemand
                          : bas == QLatin1String("impang.txt") ? Anglais
                          : bas == QLatin1String("impita.txt") ? Italien
                                                               : BtnFrancais;
    // The language's name is screen text 12 to 15, the same numbers InitialiseCaptionLangue gives
    // the four buttons.
    const int texte = bouton == Allemand ? 13 : bouton == Anglais ? 15 : bouton == Italien ? 14 : 12;
    bouton->setChecked(true);
    // The page number as a contract printed with these labels writes it.
    ExemplePage->setText(Langues::texteImprime(3450, Langues::langueDuFichierImpression(nom)).arg(1).arg(1));
    // Text 3470 takes the language's name without its ampersand, then the label file's name.
    LabelLangue->setText(TexteNumero(3470).arg(TexteNumero(texte).remove(QLatin1Char('&')), nom));
}

void ConfImp::InitialiseCaptionLangue()
{
    BtnFrancais->setText(TexteNumero(12));
    Allemand->setText(TexteNumero(13));
    Italien->setText(TexteNumero(14));
    Anglais->setText(TexteNumero(15));
    // Only buttons and setting captions get screen texts here; the caption boxes are filled from
    // the label file.
    ImpressionPageA4->setText(TexteNumero(9));
    Label20->setText(TexteNumero(16));
    Label23->setText(TexteNumero(17));
    Label24->setText(TexteNumero(18));
    Label21->setText(TexteNumero(19));
    Label22->setText(TexteNumero(20));
    Command1->setText(TexteNumero(21));
    Command2->setText(TexteNumero(22));
}

QList<IniFile::FileEntries> ConfImp::reglagesAffiches() const
{
    const Globals& g = glb();
    // Label file entries in the order below, whatever the order of m_libelles.
    QList<IniFile::Entry> libelles;
    // The save order of the label file: the title and table first, then the client block.
    static const char* const ordre[] = {"FichedeLoc", "LoueA", "Num", "DateDebut", "DateFin", "Article", "Taille",
                                        "Montant", "AssuranceImp", "Escompte", "Rabais", "MontantTotal", "Commentaire",
                                        "ImpAdresse", "ImpLocalite", "ImpTelephone", "ImpIdentite", "ImpHotel",
                                        "ImpPays", "ImpCategorie"};
    // For each key in turn the matching caption box is looked up; the two foot texts are neither
    // in this order nor marked written, so they never appear.
    for (const char* cle : ordre)
        for (const Libelle& l : m_libelles)
            if (l.ecrit && l.cle == QLatin1String(cle))
                libelles.append({kImpression, l.cle, l.champ->text()});
    auto reglage = [](const char* cle, const QString& valeur) {
        return IniFile::Entry{kConfiguration, QString::fromLatin1(cle), valeur};
    };
    const QList<IniFile::Entry> reglages = {
        reglage("ImpressionAuto", Check1->text()),
        reglage("NbrePage", NbrePage->text()),
        reglage("NbreLigneHaut", Text14->text()),
        reglage("ImprimanteCaisse", ImprimanteCaisseText->currentText()),
        reglage("ImprimanteLoc", ImprimanteLocText->currentText()),
        reglage("FacteurPolice", TexteNombre(NombreCourant(FacteurPolicetxt), FormesNombre::QuinzeSansZero)),
        reglage("ImpressionPageA4", ImpressionPageA4->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))};
    // Two files: the label file current at the call, and the main settings file.
    return {{fichierLibelles(), libelles}, {g.GlbCheminIni, reglages}};
}

bool ConfImp::functionEnregistreConfImp()
{
    // A count or a factor that is no number is not saved; an empty box stays a missing setting.
    if (!ControleNombres({Text14, NbrePage, FacteurPolicetxt}))
        return false;
    // Only the keys the clerk changed go into the files as they are now; a key another
    // workstation changed meanwhile as well refuses the save, which may then show the files again.
    if (!m_reglages.enregistre(reglagesAffiches(), [this] { ChangeLabel(); }))
        return false;
    // The printers saved serve the very next document, without a restart: read back as the
    // start reads them.
    Globals& courant = glb();
    auto relu = [&courant](const char* cle) {
        return IniFile::readProfileString(courant.GlbCheminIni, kConfiguration, QString::fromLatin1(cle)).trimmed();
    };
    // Only the two printers reach the globals here; the other print settings are not copied into
    // memory by this window.
    courant.GlbImprimanteCaisse = relu("ImprimanteCaisse");
    courant.GlbImprimanteLoc = relu("ImprimanteLoc");
    return true;
}

void ConfImp::ToucheConfImp(int KeyCode)
{
    if (KeyCode == Qt::Key_F9) {
        // F9 saves and closes; when the save fails the window stays open.
        if (functionEnregistreConfImp()) {
            // The printers may have been set up anew: their paper is asked again.
            Printer::forgetPrintConfiguration();
            Unload();
        }
    } else if (KeyCode == Qt::Key_Escape) {
        // Esc closes without writing anything.
        Unload();
    }
}

void ConfImp::choisitFichier(const QString& fichier)
{
    // The global is set before ChangeLabel, which reads it; it stays set after the window closes,
    // saved or not.
    glb().GlbFichierImpression = fichier;
    ChangeLabel();
}

void ConfImp::BtnFrancais_Click() { choisitFichier(QStringLiteral("c:\\userdat\\magasin\\zaririon\\impfrn.txt")); }
void ConfImp::Allemand_Click() { choisitFichier(QStringLiteral("c:\\userdat\\magasin\\zaririon\\impAll.txt")); }
void ConfImp::Anglais_Click() { choisitFichier(QStringLiteral("c:\\userdat\\magasin\\zaririon\\impAng.txt")); }
void ConfImp::Italien_Click() { choisitFichier(QStringLiteral("c:\\userdat\\magasin\\zaririon\\impIta.txt")); }

// Text 10 when ticked, 11 when not.
void ConfImp::Check1_Click() { Check1->setText(TexteNumero(Check1->isChecked() ? 10 : 11)); }

void ConfImp::Command1_Click()
{
    // Saves and closes like F9, but without asking the printers' paper again.
    if (functionEnregistreConfImp())
        Unload();
}

// Closes without saving.
void ConfImp::Command2_Click() { Unload(); }
