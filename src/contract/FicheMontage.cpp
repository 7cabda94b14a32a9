/*
 * The binding-setting sheet window: it keeps one FicheMontage row, keyed by GlbCleFicheMontage, in
 * the main database, and it recomputes the skier code and release value whenever a figure or the
 * level changes. Form_Load runs either as a calculator (GlbCalculValeurZ 1: save, delete, date and
 * print are hidden and nothing is read) or as a sheet that it reads; LabelTypeTrait then holds "1"
 * for a new sheet and "0" for a stored one, and m_charge keeps a snapshot of what was loaded. Save
 * and delete each open a transaction and check the stored row against that snapshot, with
 * Form_Load passed as the reload, before they write.
 */
#include "contract/FicheMontage.h"

#include <cmath>

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "contract/CodeSkieur.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/SheetTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

namespace {

// The large labels start as "1" until CalculZ first writes them.
QLabel* grosLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(QStringLiteral("1"), parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPointSize(24);
    l->setFont(f);
    return l;
}

// A stored number shown as a whole number; an empty field stays empty.
QString entier(const QVariant& v)
{
    // Both a null and an invalid value give empty text, not "0", so a sheet stored without a
    // weight reloads with that field blank.
    if (v.isNull() || !v.isValid())
        return {};
    return EntierArrondi(v.toDouble());
}

}  // namespace

FicheMontage::FicheMontage(QWidget* parent) : Form(parent)
{
    setWindowTitle(TexteNumero(667));
    resize(3660 / 15, 5085 / 15);

    // It starts as "1" (new sheet), so a load that stops early, in calculator mode or on a read
    // failure, is treated as a new sheet.
    LabelTypeTrait = new QLabel(QStringLiteral("1"), this);
    Label5 = new QLabel(TexteNumero(380), this);
    auto champ = [this](QLabel*& label, QLineEdit*& text, const QString& caption) {
        label = new QLabel(caption, this);
        text = new QLineEdit(this);
    };
    champ(Label1, TextPrenom, TexteNumero(380));
    champ(Label2, TextPoids, TexteNumero(252));
    champ(Label3, TextChaussures, TexteNumero(3000));
    champ(Label7, TextTaille, TexteNumero(30));
    champ(Label6, TextAge, TexteNumero(688));

    auto* cadre = new QGroupBox(TexteNumero(668), this);
    Frame1 = cadre;
    Option1 = new QRadioButton(TexteNumero(3001), cadre);
    Option2 = new QRadioButton(TexteNumero(3002), cadre);
    Option3 = new QRadioButton(TexteNumero(669), cadre);
    // Debutant is checked by default, so Niveau gives 0 until a stored sheet or the user picks
    // another level.
    Option1->setChecked(true);
    auto* niveaux = new QVBoxLayout(cadre);
    niveaux->addWidget(Option1);
    niveaux->addWidget(Option2);
    niveaux->addWidget(Option3);

    LabelZ = grosLabel(this, QStringLiteral("LabelZ"));
    LabelCodeSkieur = grosLabel(this, QStringLiteral("LabelCodeSkieur"));

    Label4 = new QLabel(TexteNumero(3003), this);
    MaskedEditDateD = new MaskedEdit(this);
    MaskedEditDateD->setMask(QStringLiteral("##.##.####"));
    MaskedEditDateD->setPromptChar(QLatin1Char('_'));
    MaskedEditDateD->setFormat(QStringLiteral("dd.MM.yyyy"));
    MaskedEditDateD->setToolTip(TexteNumero(3004));
    Label10 = new QLabel(this);
    CheckImpression = new QCheckBox(TexteNumero(670), this);
    CheckImpression->setChecked(true);

    Command1 = new QPushButton(TexteNumero(328), this);
    Command3 = new QPushButton(TexteNumero(671), this);
    Command2 = new QPushButton(TexteNumero(202), this);

    auto* grille = new QGridLayout(this);
    int r = 0;
    grille->addWidget(LabelTypeTrait, r, 0);
    grille->addWidget(Label5, r++, 1);
    for (auto [l, t] : {std::pair{Label1, TextPrenom}, {Label2, TextPoids}, {Label3, TextChaussures},
                        {Label7, TextTaille}, {Label6, TextAge}}) {
        grille->addWidget(l, r, 0);
        grille->addWidget(t, r++, 1);
    }
    grille->addWidget(Frame1, r, 0);
    auto* resultats = new QHBoxLayout;
    resultats->addWidget(LabelZ);
    resultats->addWidget(LabelCodeSkieur);
    grille->addLayout(resultats, r++, 1);
    grille->addWidget(Label4, r, 0);
    auto* date = new QHBoxLayout;
    date->addWidget(MaskedEditDateD);
    date->addWidget(Label10);
    grille->addLayout(date, r++, 1);
    grille->addWidget(CheckImpression, r++, 0, 1, 2);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(Command1);
    boutons->addWidget(Command3);
    boutons->addWidget(Command2);
    grille->addLayout(boutons, r, 0, 1, 2);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Every change to weight, height, sole or age recomputes the code and value at once.
    for (QLineEdit* t : {TextPoids, TextTaille, TextChaussures, TextAge})
        connect(t, &QLineEdit::textChanged, this, [this] { CalculZ(); });
    // The skier's figures are typed numbers, each named by its caption when it is none.
    for (auto [l, t] : {std::pair{Label2, TextPoids}, {Label3, TextChaussures}, {Label7, TextTaille}, {Label6, TextAge}})
        SurveilleNombre(t, [l] { return l->text(); }, FormesSaisie::Positif);
    for (QRadioButton* o : {Option1, Option2, Option3})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // toggled fires both for the button that turns off and for the one that turns on;
            // testing on makes one change compute only once.
            if (on)
                CalculZ();
        });
    // Only the key press of the date field is routed: + and - step the date by a day.
    routeKeys(MaskedEditDateD, {}, [this](int& KeyAscii) { MaskedEditDateD_KeyPress(KeyAscii); });
}

int16_t FicheMontage::Niveau() const
{
    if (Option1->isChecked())
        return 0;
    if (Option2->isChecked())
        return 1;
    // Falls to 2 whenever neither of the first two is checked.
    return 2;
}

void FicheMontage::CalculZ()
{
    const int16_t type = Niveau();
    using FormesSaisie::Positif;
    // The figures are read as they stand at each keystroke, so the display also follows values
    // that are only partly typed.
    const int16_t poids = CInt16(NombreCourant(TextPoids, Positif));
    const int16_t taille = CInt16(NombreCourant(TextTaille, Positif));
    const int16_t semelle = CInt16(NombreCourant(TextChaussures, Positif));
    const int16_t age = CInt16(NombreCourant(TextAge, Positif));
    // The code becomes a letter, 'A' + code. Example: 60 kg gives weight code 9 (57 < 60 ≤ 66) and
    // 170 cm gives height code 10 (166 < 170 ≤ 178); the smaller is 9, so at age 30 the letter is
    // J. With level Moyen (1) that is table row 10, and a 300 mm sole is column 3, which shows
    // 5.5.
    LabelCodeSkieur->setText(QString(QChar(65 + CalculCodeSkieur(poids, taille, age))));
    LabelZ->setText(MaskedEdit::formatValue(
        TexteNombre(CalculValeurFixation(poids, taille, semelle, type, age), FormesNombre::Quinze),
        QStringLiteral("#0.0")));
}

void FicheMontage::AfficheDate(const QDate& d)
{
    // Date and weekday are always set together, so Label10 never names a day other than the one
    // shown.
    MaskedEditDateD->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    Label10->setText(RetourneNomJour(d));
}

bool FicheMontage::OuvreFiche()
{
    // The sheet is looked up by its key, the creation date-time stored in DateFiche; Label5 shows
    // the same key.
    Data1.DatabaseName = glb().GlbBase;
    Data1.RecordSource.clear();
    Data1.RecordQuery = Query(QStringLiteral("Select * from FicheMontage where DateFiche = ?"),
                              {glb().GlbCleFicheMontage});
    QString erreur;
    if (Data1.Refresh(&erreur))
        return true;
    dialogs().MsgBox(erreur, vbCritical, TexteNumero(667));
    return false;
}

void FicheMontage::Form_Load()
{
    Globals& g = glb();
    // Calculator mode: the controls that save, delete or date a sheet are hidden, and m_sansFiche
    // is set as for a new sheet.
    if (g.GlbCalculValeurZ == 1) {
        for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command3),
                           static_cast<QWidget*>(MaskedEditDateD), static_cast<QWidget*>(Label4),
                           static_cast<QWidget*>(CheckImpression)})
            w->setVisible(false);
        m_sansFiche = true;
        CalculZ();
        return;
    }

    Label5->setText(DateSerial::toDateTime(g.GlbCleFicheMontage).toString(QStringLiteral("dd.MM.yyyy  hh:mm:ss")));
    if (g.GlbDateLivraisonDefaut == 0) {
        // Before noon the equipment is ready today, from noon on tomorrow.
        g.GlbDateLivraisonDefaut = int32_t(std::nearbyint(DateSerial::toSerial(Now())));
    }
    // The default is kept in GlbDateLivraisonDefaut and is computed only while it is 0, so later
    // sheets reuse it.
    AfficheDate(DateSerial::toDate(g.GlbDateLivraisonDefaut));
    CalculZ();

    if (!OuvreFiche())
        return;  // left as a new sheet; the save reports the database again
    Recordset& rs = Data1.recordset();
    // No row under the key means a new sheet; LabelTypeTrait "1" makes the save add a row.
    if (rs.eof()) {
        LabelTypeTrait->setText(QStringLiteral("1"));
        m_sansFiche = true;
        return;
    }
    LabelTypeTrait->setText(QStringLiteral("0"));
    // The snapshot is refilled at each load, including a reload through Form_Load, so save and
    // delete compare against the latest reading.
    m_charge.clear();
    // When the base cannot be opened here, nothing is reported and m_charge stays cleared; the
    // fields are still filled from rs.
    if (auto db = OuvreBase(g.GlbBase, Silencieux)) {
        DataError pourquoi;
        if (!m_charge.load(*db, FicheMontageF::Table, Label5->text(),
                           Query(QStringLiteral("Select * from FicheMontage where DateFiche = ?"), {g.GlbCleFicheMontage}),
                           &pourquoi))
            ErreurBase(pourquoi);
    }
    TextPrenom->setText(rs.fieldText(FicheMontageF::Prenom));
    TextPoids->setText(entier(rs.field(FicheMontageF::Poids)));
    TextTaille->setText(entier(rs.field(FicheMontageF::Taille)));
    TextAge->setText(entier(rs.field(FicheMontageF::Age)));
    TextChaussures->setText(rs.fieldText(FicheMontageF::Chaussures));
    switch (rs.fieldInt(FicheMontageF::niveau)) {
    case 0: Option1->setChecked(true); break;
    case 1: Option2->setChecked(true); break;
    case 2: Option3->setChecked(true); break;
    // A stored level outside 0 to 2 leaves the current option checked.
    default: break;
    }
    const QDateTime livraison = rs.fieldDate(FicheMontageF::DateLivraison);
    // A sheet without a valid collection date shows today's date.
    AfficheDate(livraison.isValid() ? livraison.date() : Date());
    const QVariant reste = rs.field(FicheMontageF::ImpressionReste);
    // A null value counts as 1, and both 1 and -1 (a Yes/No true) tick the box, as the card reads
    // it.
    const int vReste = reste.isNull() ? 1 : rs.fieldInt(FicheMontageF::ImpressionReste);
    CheckImpression->setChecked(vReste == 1 || vReste == -1);
    // Computed last, with every field and the level in place; the textChanged calls above ran with
    // only part of the values set.
    CalculZ();
}

void FicheMontage::Command1_Click()
{
    Globals& g = glb();
    if (g.GlbCalculValeurZ == 1)
        return;  // the calculator keeps nothing
    if (TextPrenom->text().isEmpty()) {
        dialogs().MsgBox(TexteNumero(584), vbCritical + vbOKOnly, QString());
        return;
    }
    // The figures the setting is read from: a wrong one is not stored as 0.
    if (!ControleNombres({TextPoids, TextChaussures, TextTaille, TextAge}))
        return;
    // A half-typed collection date would be stored as no date: the card would then print
    // today's date. Ask for a whole date instead and keep what was typed.
    bool dateOk = false;
    DateSerial::fromText(MaskedEditDateD->Text(), &dateOk);
    if (!dateOk) {
        dialogs().MsgBox(TexteNumero(767), vbCritical + vbOKOnly, QString());
        MaskedEditDateD->setFocus();
        return;
    }

    // LabelTypeTrait, set by Form_Load, picks the mode: "1" adds a row, "0" edits the stored one.
    const bool nouvelle = LabelTypeTrait->text() == QLatin1String("1");
    auto base = OuvreBase(g.GlbBase, TexteNumero(667));
    if (!base)
        return;
    // The check and the write are one: a sheet another workstation changed since its load
    // is not written over.
    Transaction t(*base);
    // Only a stored sheet has a snapshot to check against; a new sheet skips this check.
    if (!nouvelle && !ControleCharge(*base, t, m_charge, [this] { Form_Load(); }, TexteNumero(667)))
        return;
    if (nouvelle) {
        Data1.DatabaseName = g.GlbBase;
        // A new sheet opens the whole table, so that addNew can append to it.
        Data1.RecordSource = FicheMontageF::Table;
        QString erreur;
        if (!Data1.Refresh(&erreur)) {
            dialogs().MsgBox(erreur, vbCritical, TexteNumero(667));
            return;
        }
    } else if (!OuvreFiche()) {
        return;
    }
    Recordset& rs = Data1.recordset();
    // A stored sheet removed since the load (eof) leaves pret false: nothing is written, and the
    // save fails with the message below.
    const bool pret = nouvelle ? rs.addNew() : (!rs.eof() && rs.edit());
    bool ok = pret;
    // After the first field that fails, ok stays false and the remaining writes are skipped by
    // short-circuit.
    auto ecrit = [&](const QString& champ, const QVariant& v) { ok = ok && rs.setField(champ, v); };
    ecrit(FicheMontageF::DateFiche, g.GlbCleFicheMontage);
    ecrit(FicheMontageF::Prenom, TextPrenom->text());
    ecrit(FicheMontageF::Poids, NombreCourant(TextPoids, FormesSaisie::Positif));
    ecrit(FicheMontageF::Chaussures, TextChaussures->text());
    ecrit(FicheMontageF::Taille, NombreCourant(TextTaille, FormesSaisie::Positif));
    ecrit(FicheMontageF::Age, NombreCourant(TextAge, FormesSaisie::Positif));
    ecrit(FicheMontageF::niveau, Niveau());
    // The date is stored as its field text, which was checked above to be a whole date.
    ecrit(FicheMontageF::DateLivraison, MaskedEditDateD->Text());
    ecrit(FicheMontageF::ImpressionReste, CheckImpression->isChecked() ? 1 : 0);
    if (!ok || !rs.update() || !t.commit()) {
        // The error text is the recordset's reason when it has one, otherwise the database's; a
        // generic text is used when both are empty.
        const QString erreur = RaisonBase(rs.lastError().isEmpty() ? base->reason() : rs.reason());
        if (pret)
            rs.cancelUpdate();
        dialogs().MsgBox(erreur.isEmpty() ? TexteNumero(753) : erreur,
                         vbCritical, TexteNumero(667));
        return;
    }
    // Keeps Form_Unload from clearing the key of a new sheet that was just saved.
    m_enregistree = true;
    Data1.Close();
    Unload();
}

void FicheMontage::Command2_Click() { Unload(); }

void FicheMontage::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // A sheet whose reading failed at load may well exist: its key stays in the line.
    if (m_sansFiche && !m_enregistree && LabelTypeTrait->text() == QLatin1String("1"))
        glb().GlbCleFicheMontage = 0;
    Data1.Close();
}

void FicheMontage::Command3_Click()
{
    // Delete works only on a stored sheet ("0"); a new sheet or the calculator has nothing to
    // remove.
    if (LabelTypeTrait->text() != QLatin1String("0"))
        return;
    auto base = OuvreBase(glb().GlbBase, TexteNumero(667));
    if (!base)
        return;
    Transaction t(*base);
    if (!ControleCharge(*base, t, m_charge, [this] { Form_Load(); }, TexteNumero(667)))
        return;
    if (!OuvreFiche())
        return;
    Recordset& rs = Data1.recordset();
    // A row already gone (eof) is not an error; then only the commit has to succeed.
    if ((!rs.eof() && !rs.remove()) || !t.commit()) {
        dialogs().MsgBox(RaisonBase(rs.lastError().isEmpty() ? base->reason() : rs.reason()), vbCritical,
                         TexteNumero(667));
        return;
    }
    // The contract line loses its key, so it no longer points to a sheet.
    glb().GlbCleFicheMontage = 0;
    Data1.Close();
    Unload();
}

void FicheMontage::MaskedEditDateD_KeyPress(int& KeyAscii)
{
    if (KeyAscii != '+' && KeyAscii != '-')
        return;
    const int pas = KeyAscii == '+' ? 1 : -1;
    KeyAscii = 0;  // the mask takes digits only
    bool ok = false;
    const double jour = DateSerial::fromText(MaskedEditDateD->Text(), &ok);
    // A date that is not whole stays as typed, but + and - are still swallowed.
    if (!ok)
        return;
    // Stepping uses calendar days: + on the last day of a month gives the 1st of the next month,
    // and the weekday follows.
    AfficheDate(DateSerial::toDate(jour).addDays(pas));
}
