/*
 * Builds and runs the course-sheet window. The constructor lays out every control in twips and
 * wires each event; Form_Load fills the hour, instructor, pick, date and payment lists, then looks
 * up the sheet keyed by GlbCleFicheCours. When a row is found its fields fill the window,
 * LabelTypeTrait reads "0" and retientFiche keeps a stored copy for the save to compare with;
 * otherwise "1" marks a new sheet and the copy button is hidden. The date, schedule, remark and
 * amount handlers only change boxes and labels, and quitting a new sheet clears the global key.
 */
#include "courses/FicheCours.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "courses/CoursCommun.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/CourseTables.h"
#include "data/tables/TillTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

using namespace Cours;
namespace F = FichesCoursF;

namespace {

// Index kJoursAvant of each date list is therefore today.
constexpr int kJoursAvant = 30;    // the date lists start 30 days before today
// 391 entries: indices 0 to 390 span today minus 30 to today plus 360.
constexpr int kJoursListe = 391;   // ... and end 360 days after it
constexpr int kJoursCours = 4;     // a course runs five days: the end follows four days later

QLineEdit* boite(QWidget* parent, const char* name, int x, int y, int width)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    // Every text box of the sheet is 315 twips high.
    place(t, x, y, width, 315);
    return t;
}

// "dd.mm.yyyy" of a day number.
QString texteJour(double jour) { return DateSerial::toDate(jour).toString(QStringLiteral("dd.MM.yyyy")); }

// The weekday of the date a box shows; "" when its text is no date.
QString jourDe(const QComboBox* box)
{
    bool ok = false;
    const double serie = DateSerial::fromText(box->currentText(), &ok);
    return ok ? RetourneNomJour(DateSerial::toDate(serie)) : QString();
}

void choisitPosition(QComboBox* box, int position)
{
    // A position the list does not have (a stored hour index out of range) clears the choice
    // instead of keeping the one shown before.
    box->setCurrentIndex(position >= 0 && position < box->count() ? position : -1);
}

}  // namespace

// Only creates and wires the controls; the lists, the dates and the sheet itself are filled in
// Form_Load.
FicheCours::FicheCours(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("FicheCours"));
    setWindowTitle(TexteNumero(681));
    setFixedSize(px(9000), px(6900));

    // The window's mode is kept as this label's text: "1" for a new sheet, "0" once a stored one
    // is loaded; Command1_Click reads it on quitting.
    LabelTypeTrait = etiquette(this, "LabelTypeTrait", QStringLiteral("1"), 60, 60, 255);
    Label5 = etiquette(this, "Label5", QString(), 1200, 60, 2895);
    TypeCoursPrive = new QCheckBox(TexteNumero(682), this);
    TypeCoursPrive->setObjectName(QStringLiteral("TypeCoursPrive"));
    place(TypeCoursPrive, 3180, 60, 1215, 255);

    etiquette(this, "Label9", TexteNumero(683), 60, 420, 1395);
    ComboTypeCours = liste(this, "ComboTypeCours", 1530, 420, 3075);
    // The accelerator ampersand of the shared caption is taken out of the label's text.
    etiquette(this, "Label1", TexteNumero(198).remove(QLatin1Char('&')), 60, 780, 1395);
    ComboLangues = liste(this, "ComboLangues", 1530, 780, 3075);
    etiquette(this, "Label2", TexteNumero(668), 60, 1140, 1395);
    ComboNiveau = liste(this, "ComboNiveau", 1530, 1140, 3075);
    etiquette(this, "Label4", TexteNumero(684), 60, 1500, 1395);
    ComboRendezVous = liste(this, "ComboRendezVous", 1530, 1500, 3075);

    etiquette(this, "Label3", TexteNumero(685), 4680, 450, 1125);
    ComboMoniteur = liste(this, "ComboMoniteur", 5850, 450, 3075);
    etiquette(this, "Label7", TexteNumero(233), 4680, 810, 1125);
    TextNom = boite(this, "TextNom", 5850, 810, 3075);
    etiquette(this, "Label8", TexteNumero(486), 4680, 1170, 1125);
    TextPrenom = boite(this, "TextPrenom", 5850, 1170, 3075);
    etiquette(this, "Label11", TexteNumero(686), 4680, 1530, 1125);
    TextTelephone = boite(this, "TextTelephone", 5850, 1530, 3075);
    etiquette(this, "Label13", TexteNumero(687), 4680, 1890, 1125);
    TextLogement = boite(this, "TextLogement", 5850, 1890, 3075);
    // This label's object name is what declare looks up below to name the age box in its messages,
    // so the two names must stay equal.
    etiquette(this, "b", TexteNumero(688), 4680, 2310, 1125);
    TextAge = boite(this, "TextAge", 5850, 2310, 675);
    etiquette(this, "Label12", TexteNumero(689), 6600, 2310, 1605);
    TextNombrePers = boite(this, "TextNombrePers", 8250, 2310, 675);
    // A new sheet counts one person until the clerk changes it.
    TextNombrePers->setText(QStringLiteral("1"));
    etiquette(this, "Label16", TexteNumero(851), 6600, 2730, 1605);
    TextPrix = boite(this, "TextPrix", 8250, 2730, 675);
    etiquette(this, "Label10", TexteNumero(134), 6600, 3090, 1605);
    TextDejaEncaisse = boite(this, "TextDejaEncaisse", 8250, 3090, 675);
    LabelReste = etiquette(this, "LabelReste", TexteNumero(527), 4530, 3120, 2175);
    etiquette(this, "Label17", TexteNumero(852), 4530, 3480, 1245);
    TypePaiement = liste(this, "TypePaiement", 5820, 3480, 2445, false);
    // Shows 0.00 until calculeFrais sets the fee at the end of Form_Load.
    LabelFraisCaisse = etiquette(this, "LabelFraisCaisse", QStringLiteral("0.00"), 8340, 3510, 585);
    LabelFraisCaisse->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Frame1 = new QGroupBox(TexteNumero(853), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    place(Frame1, 60, 1860, 4395, 1035);
    Command4 = bouton(Frame1, "Command4", TexteNumero(854), 60, 240, 1185, 315);
    Command5 = bouton(Frame1, "Command5", TexteNumero(855), 60, 600, 1185, 315);
    Command7 = bouton(Frame1, "Command7", TexteNumero(856), 1290, 240, 1155, 315);
    Command6 = bouton(Frame1, "Command6", TexteNumero(857), 1290, 600, 1155, 315);
    Command12 = bouton(Frame1, "Command12", TexteNumero(858), 2490, 240, 1815, 315);
    Command13 = bouton(Frame1, "Command13", TexteNumero(859), 2490, 600, 1815, 315);

    etiquette(this, "LabelHeurd", TexteNumero(860), 60, 2940, 1275);
    HeureDebut = liste(this, "HeureDebut", 1380, 2940, 855);
    etiquette(this, "Label6", TexteNumero(861), 2340, 2940, 1215);
    HeureFin = liste(this, "HeureFin", 3600, 2940, 855);
    etiquette(this, "Label15", TexteNumero(862), 60, 3300, 945);
    ComboDateDebut = liste(this, "ComboDateDebut", 1020, 3300, 1215);
    JourDateDebut = etiquette(this, "JourDateDebut", QString(), 990, 3660, 1215);
    etiquette(this, "Label14", TexteNumero(27), 2340, 3300, 885);
    ComboDateFin = liste(this, "ComboDateFin", 3240, 3300, 1215);
    JourDateFin = etiquette(this, "JourDateFin", QString(), 3240, 3660, 1215);

    const int langues[] = {12, 13, 15};  // Français, Allemand, Anglais
    const int gauches[] = {1800, 3060, 4350};
    for (int i = 0; i < 3; ++i) {
        OptionLng[i] = new QRadioButton(TexteNumero(langues[i]), this);
        OptionLng[i]->setObjectName(QStringLiteral("OptionLng%1").arg(i));
        place(OptionLng[i], gauches[i], 4050, 1245, 255);
    }
    // French is checked at first, and langueRemarques also falls back to index 0 when none is
    // checked.
    OptionLng[0]->setChecked(true);
    Command11 = bouton(this, "Command11", TexteNumero(864), 60, 4350, 1695, 345);
    // The three preset-remark captions are empty here; Form_Load sets them from GlbTextCommentCap.
    Command8 = bouton(this, "Command8", QString(), 1830, 4350, 1695, 345);
    Command9 = bouton(this, "Command9", QString(), 3540, 4350, 1695, 345);
    Command10 = bouton(this, "Command10", QString(), 5280, 4350, 1695, 345);
    TextRemarques = new QPlainTextEdit(this);
    TextRemarques->setObjectName(QStringLiteral("TextRemarques"));
    place(TextRemarques, 60, 4740, 8865, 1395);

    Command3 = bouton(this, "Command3", TexteNumero(865), 60, 6270, 1365, 495);
    Command2 = bouton(this, "Command2", TexteNumero(328), 1980, 6270, 1215, 495);
    Command1 = bouton(this, "Command1", TexteNumero(202), 3240, 6270, 1215, 495);
    Command14 = bouton(this, "Command14", TexteNumero(3180), 4560, 6270, 1575, 495);

    // Hidden helpers of zero size: OldEncaisse keeps the cashed text as loaded, and FraisCaisse
    // holds one fee percentage per payment type, in the same order as TypePaiement.
    OldEncaisse = etiquette(this, "OldEncaisse", TexteNumero(134), 0, 0, 0);
    OldEncaisse->hide();
    FraisCaisse = liste(this, "FraisCaisse", 0, 0, 0, false);
    FraisCaisse->hide();

    // activated is emitted only on a user's choice, not on setCurrentIndex or setEditText, so the
    // code that fills the boxes must refresh the weekday labels itself.
    connect(ComboDateDebut, &QComboBox::activated, this, &FicheCours::ComboDateDebut_Click);
    connect(ComboDateFin, &QComboBox::activated, this, &FicheCours::ComboDateFin_Click);
    connect(Command4, &QPushButton::clicked, this, &FicheCours::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &FicheCours::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &FicheCours::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &FicheCours::Command7_Click);
    connect(Command12, &QPushButton::clicked, this, &FicheCours::Command12_Click);
    connect(Command13, &QPushButton::clicked, this, &FicheCours::Command13_Click);
    connect(Command8, &QPushButton::clicked, this, &FicheCours::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &FicheCours::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &FicheCours::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, &FicheCours::Command11_Click);
    // textChanged is also emitted by setText, so loading a sheet refreshes LabelReste as well.
    connect(TextPrix, &QLineEdit::textChanged, this, &FicheCours::TextPrix_Change);
    connect(TextDejaEncaisse, &QLineEdit::textChanged, this, &FicheCours::TextDejaEncaisse_Change);
    connect(TypePaiement, &QComboBox::activated, this, &FicheCours::TypePaiement_Click);
    connect(Command1, &QPushButton::clicked, this, &FicheCours::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FicheCours::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FicheCours::Command3_Click);
    connect(Command14, &QPushButton::clicked, this, &FicheCours::Command14_Click);

    // The age, the people, the price and what is cashed: each a number, named by its caption,
    // checked as the clerk ends typing in it.
    const auto declare = [this](QLineEdit* b, const char* libelle, const FormeSaisie& forme) {
        // The caption is read through the lambda at check time, so a message names the label's
        // text as it then stands.
        const QLabel* l = findChild<QLabel*>(QLatin1String(libelle));
        SurveilleNombre(b, [l] { return l->text(); }, forme);
    };
    declare(TextAge, "b", FormesSaisie::Positif);
    declare(TextNombrePers, "Label12", FormesSaisie::Entier);
    declare(TextPrix, "Label16", FormesSaisie::Nombre);
    declare(TextDejaEncaisse, "Label10", FormesSaisie::Nombre);
}

void FicheCours::Form_Load()
{
    const Globals& g = glb();
    RempliHeuresQuart(HeureDebut);
    HeureDebut->setCurrentIndex(0);

    // A missing or unreadable logo file leaves Picture1 a null image.
    Picture1 = QImage(WinPath::toLocal(fichierZaririon(QStringLiteral("LogoImpCrs.bmp"))));

    ComboMoniteur->addItems(moniteurs());

    Command8->setText(g.GlbTextCommentCap[0]);
    Command9->setText(g.GlbTextCommentCap[1]);
    Command10->setText(g.GlbTextCommentCap[2]);

    RempliHeuresQuart(HeureFin);
    HeureFin->setCurrentIndex(0);
    // No instructor is chosen at first: the box starts empty rather than on the first name of the
    // file.
    ComboMoniteur->setCurrentIndex(-1);
    ComboMoniteur->setEditText(QString());

    const std::pair<QComboBox*, QString> listes[] = {{ComboTypeCours, TypeCoursF::Table},
                                                     {ComboLangues, LanguesF::Table},
                                                     {ComboNiveau, NiveauF::Table},
                                                     {ComboRendezVous, RendezvousF::Table}};
    for (const auto& [box, table] : listes) {
        box->addItems(entreesListe(table));
        // Each pick list starts on its first entry, or on none when its table gave nothing.
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    }

    const double cle = g.GlbCleFicheCours;
    // The key asked for is shown, even when the row found below lies a few seconds from it.
    Label5->setText(DateSerial::toDateTime(cle).toString(QStringLiteral("dd.MM.yyyy  hh:mm:ss")));

    const QDate aujourdhui = Date();
    for (int i = 0; i < kJoursListe; ++i) {
        const QString jour = aujourdhui.addDays(i - kJoursAvant).toString(QStringLiteral("dd.MM.yyyy"));
        ComboDateDebut->addItem(jour);
        ComboDateFin->addItem(jour);
    }
    // Today is preselected as the start and the end four days later, at index 34.
    ComboDateDebut->setCurrentIndex(kJoursAvant);
    ComboDateFin->setCurrentIndex(kJoursAvant + kJoursCours);

    bool trouve = false;
    if (auto db = OuvreBase(glb().GlbBase)) {
        // The wider load tolerance is used only here; chargeFiche then stores the found row's
        // exact key in m_cleChargee.
        Recordset rs(*db, requeteFiche(cle, kToleranceChargement));
        if (!rs.isOpen())
            ErreurBase(rs.reason());
        else if (!rs.eof()) {
            trouve = true;
            LabelTypeTrait->setText(QStringLiteral("0"));
            // Several sheets within the tolerance: the first row the look-up returns.
            chargeFiche(rs);
            retientFiche(*db);
        }
    }
    // Nothing found or the database could not be read: the window works as a new sheet, with no
    // copy button.
    if (!trouve) {
        Command14->hide();
        LabelTypeTrait->setText(QStringLiteral("1"));
    }

    // Set here, after the sheet may have replaced the dates, since neither the filling nor the
    // load emits activated.
    JourDateDebut->setText(jourDe(ComboDateDebut));
    JourDateFin->setText(jourDe(ComboDateFin));

    if (auto db = OuvreBase(glb().GlbBase)) {
        Recordset rs(*db, TypePaiementF::Table);
        if (!rs.isOpen())
            ErreurBase(rs.reason());
        // Testing isOpen in the loop stops at once when the table failed to open, after its
        // message.
        for (rs.moveFirst(); rs.isOpen() && !rs.eof(); rs.moveNext()) {
            TypePaiement->addItem(rs.fieldText(TypePaiementF::TypePaiement));
            const QVariant pc = rs.field(TypePaiementF::Pourcent);
            // The fee as shown, its number beside it.
            FraisCaisse->addItem(pc.isNull() ? QString() : montant(pc.toDouble()), pc.toDouble());
        }
    }
    // A remembered payment type outside the list falls back to the first one.
    if (TypePaiement->count() > 0)
        TypePaiement->setCurrentIndex(g.GlbNumTypePaiement >= 0 && g.GlbNumTypePaiement < TypePaiement->count()
                                          ? g.GlbNumTypePaiement
                                          : 0);
    // Called directly because setCurrentIndex does not emit activated, so TypePaiement_Click would
    // not run.
    calculeFrais();
}

void FicheCours::chargeFiche(const Recordset& rs)
{
    // The found row's own key, not the one asked for; retientFiche and rechargeFiche query with it
    // exactly.
    m_cleChargee = rs.fieldDouble(F::DateFiche);
    TextNom->setText(rs.fieldText(F::Nom));
    TypeCoursPrive->setChecked(rs.fieldBool(F::TypeCoursPrive));
    TextPrenom->setText(rs.fieldText(F::Prenom));
    ComboNiveau->setEditText(rs.fieldText(F::Niveau));
    ComboMoniteur->setEditText(rs.fieldText(F::Moniteur));
    ComboLangues->setEditText(rs.fieldText(F::Langues));
    ComboRendezVous->setEditText(rs.fieldText(F::Rendezvous));
    ComboTypeCours->setEditText(rs.fieldText(F::TypeCours));
    choisitPosition(HeureDebut, rs.fieldInt(F::HeureD));
    choisitPosition(HeureFin, rs.fieldInt(F::HeureF));
    // Written as text rather than chosen by position, so a day outside the 391-day list still
    // shows, as ComboDateDebut_Click does for an end past the list.
    ComboDateDebut->setEditText(texteJour(rs.fieldDouble(F::DateDebut)));
    ComboDateFin->setEditText(texteJour(rs.fieldDouble(F::DateFin)));
    TextAge->setText(TexteNombre(rs.fieldDouble(F::Age), FormesNombre::Quinze));
    TextNombrePers->setText(TexteNombre(rs.fieldDouble(F::NombrePersonne), FormesNombre::Quinze));
    const QVariant tel = rs.field(F::Telephone);
    // A Null telephone shows as 0.
    TextTelephone->setText(tel.isNull() ? QStringLiteral("0") : tel.toString());
    // Shown to the cent, kept as stored: a save that changes neither rewrites neither.
    MontreNombre(TextPrix, rs.fieldDouble(F::Prix), montant(rs.fieldDouble(F::Prix)));
    MontreNombre(TextDejaEncaisse, rs.fieldDouble(F::DejaEncaisse), montant(rs.fieldDouble(F::DejaEncaisse)));
    // The cashed amount is kept both as shown and as stored, unchanged by later typing in its box.
    OldEncaisse->setText(TextDejaEncaisse->text());
    m_ancienEncaisse = rs.fieldDouble(F::DejaEncaisse);
    TextRemarques->setPlainText(rs.fieldText(F::remarques));
}

void FicheCours::retientFiche(Database& db)
{
    // Emptied first, so a failed load leaves no copy of an earlier sheet behind.
    m_charge.clear();
    DataError pourquoi;
    // The key as text names the sheet; DejaEncaisse is left out of the copy, since a payment adds
    // to it.
    if (!m_charge.load(db, F::Table, DateSerial::toDateTime(m_cleChargee).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                       Query(QStringLiteral("Select * from FichesCours where DateFiche = ?"), {m_cleChargee}), &pourquoi,
                       {F::DejaEncaisse}))
        ErreurBase(pourquoi);
}

void FicheCours::rechargeFiche()
{
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    // An exact match on the key found at load, no tolerance.
    Recordset rs(*db, Query(QStringLiteral("Select * from FichesCours where DateFiche = ?"), {m_cleChargee}));
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return;
    }
    if (rs.eof()) {
        // Deleted meanwhile: what the window shows is saved as a new sheet.
        m_charge.clear();
        // Back to new-sheet mode, so quitting now also clears the global key.
        LabelTypeTrait->setText(QStringLiteral("1"));
        return;
    }
    chargeFiche(rs);
    retientFiche(*db);
}

// ---- Dates

void FicheCours::ComboDateDebut_Click()
{
    JourDateDebut->setText(jourDe(ComboDateDebut));
    // E.g. a start at index 40 moves the end to 44; a start at 387 or later gives 391, not below
    // the count, and a typed date (index -1) also takes the else branch.
    const int fin = ComboDateDebut->currentIndex() + kJoursCours;
    if (ComboDateDebut->currentIndex() >= 0 && fin < ComboDateFin->count()) {
        ComboDateFin->setCurrentIndex(fin);
    } else {
        // Past the end of the list the last day is written out all the same.
        bool ok = false;
        const double debut = DateSerial::fromText(ComboDateDebut->currentText(), &ok);
        if (ok)
            ComboDateFin->setEditText(texteJour(debut + kJoursCours));
    }
    // Called directly because setCurrentIndex and setEditText do not emit activated, so the end's
    // weekday would stay stale.
    ComboDateFin_Click();
}

void FicheCours::ComboDateFin_Click() { JourDateFin->setText(jourDe(ComboDateFin)); }

// ---- Schedule presets

void FicheCours::horaire(int16_t debut, int16_t fin)
{
    // The presets are positions in the quarter-hour lists; one the list lacks clears that box.
    choisitPosition(HeureDebut, debut);
    choisitPosition(HeureFin, fin);
}

void FicheCours::Command4_Click() { horaire(glb().GlbCollAdAMdeb, glb().GlbCollAdAMfin); }
void FicheCours::Command5_Click() { horaire(glb().GlbCollAdPMdeb, glb().GlbCollAdPMfin); }
void FicheCours::Command7_Click() { horaire(glb().GlbCollKidAMdeb, glb().GlbCollKidAMfin); }
void FicheCours::Command6_Click() { horaire(glb().GlbCollKidPMdeb, glb().GlbCollKidPMfin); }
void FicheCours::Command12_Click() { horaire(glb().GlbCollMiniKidAMdeb, glb().GlbCollMiniKidAMfin); }
void FicheCours::Command13_Click() { horaire(glb().GlbCollMiniKidPMdeb, glb().GlbCollMiniKidPMfin); }

int FicheCours::positionHeure(const QComboBox* box)
{
    const int i = box->currentIndex();
    // After typing, the index can still point at the earlier entry: its text then differs from the
    // box's, giving -1.
    return i >= 0 && box->itemText(i) == box->currentText() ? i : -1;
}

// ---- Remarks

int FicheCours::langueRemarques() const
{
    for (int i = 0; i < 3; ++i)
        if (OptionLng[i]->isChecked())
            return i;
    return 0;
}

void FicheCours::remarque(int bouton)
{
    // Three remarks per language, in the order of the option buttons: e.g. the third language (2)
    // and the second button (1) give index 7.
    const QString texte = glb().GlbTextComment[size_t(3 * langueRemarques() + bouton)];
    // Appended after a space, even when the box is empty, so such a text starts with a space.
    TextRemarques->setPlainText(TextRemarques->toPlainText() + QStringLiteral(" ") + texte);
}

void FicheCours::Command8_Click() { remarque(0); }
void FicheCours::Command9_Click() { remarque(1); }
void FicheCours::Command10_Click() { remarque(2); }
void FicheCours::Command11_Click() { TextRemarques->setPlainText(QString()); }

// ---- Amounts

void FicheCours::afficheReste(bool avecTexte)
{
    // E.g. a price of 250 with 100 already cashed shows 150.00.
    const QString reste = montant(NombreCourant(TextPrix) - NombreCourant(TextDejaEncaisse));
    // Only a change of the cashed amount prefixes caption 610; a change of the price shows the
    // bare figure.
    LabelReste->setText(avecTexte ? TexteNumero(610) + reste : reste);
}

void FicheCours::TextPrix_Change() { afficheReste(false); }
void FicheCours::TextDejaEncaisse_Change() { afficheReste(true); }

void FicheCours::calculeFrais()
{
    const int i = TypePaiement->currentIndex();
    // The percentage stored as FraisCaisse's data at the same index as the payment type; 0 when no
    // type is chosen.
    const double pourcent = i >= 0 && i < FraisCaisse->count() ? FraisCaisse->itemData(i).toDouble() : 0;
    const double frais = NombreCourant(TextDejaEncaisse) * pourcent / 100;
    // Rounded to the nearest 0.05: a fee of 3.12 gives 62.4 + 0.5, floored to 62, so 3.10; 2.90
    // stays 2.90.
    m_fraisCaisse = std::floor(frais * 20 + 0.5) / 20;
    LabelFraisCaisse->setText(QString::number(m_fraisCaisse, 'f', 2));
}

void FicheCours::TypePaiement_Click() { calculeFrais(); }

// ---- Quit

void FicheCours::Command1_Click()
{
    // Only a sheet never stored clears the global key; a loaded sheet keeps it.
    if (LabelTypeTrait->text() == QLatin1String("1"))
        glb().GlbCleFicheCours = 0;
    Unload();
}
