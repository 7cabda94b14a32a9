/*
 * Edits the rental settings kept in two places: the main settings file (shop name, till, message,
 * VAT number, category, change-over hours, insurance and margin rates, seller, client switch; the
 * till under CAISSE) and the Configuration row of the article database (six currencies and rates,
 * comment captions, nine remarks in three languages, twelve course times). Form_Load fills the
 * boxes and snapshots the row in m_charge and the file keys in m_reglages. A save checks hours and
 * numbers, then EnregistreConfiguration writes the row and, inside the same transaction, the till
 * number and file keys. Globals change only after the commit, except the remarks, written as
 * typed.
 */
#include "admin/ConfigLoc.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRegularExpression>

#include <optional>

#include "admin/ConfImp.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/AdminTables.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/PartyTables.h"
#include "platform/Dialogs.h"
#include "platform/IniFileSave.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NombreFichier.h"
#include "core/Settings.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"
#include "core/RaisonFichier.h"
#include "core/ReglagesMagasin.h"

namespace {

const QString kConfiguration = QStringLiteral("CONFIGURATION");
// The till number is kept where the start-up reads it, so that the box acts.
const QString kSectionCaisse = QStringLiteral("CAISSE");

// The twelve course times: start and end of the six group periods, list by list.
using Heure = int16_t Globals::*;
// Entry 2i is the start and 2i+1 the end of course list i (HeureDebut[i], HeureFin[i]); for i = 3
// that is entries 6 and 7, the kid afternoon times. The order must match kChampsHeures.
const Heure kHeures[12] = {&Globals::GlbCollAdAMdeb,      &Globals::GlbCollAdAMfin,      &Globals::GlbCollAdPMdeb,
                           &Globals::GlbCollAdPMfin,      &Globals::GlbCollKidAMdeb,     &Globals::GlbCollKidAMfin,
                           &Globals::GlbCollKidPMdeb,     &Globals::GlbCollKidPMfin,     &Globals::GlbCollMiniKidAMdeb,
                           &Globals::GlbCollMiniKidAMfin, &Globals::GlbCollMiniKidPMdeb, &Globals::GlbCollMiniKidPMfin};
// The Configuration column of each entry of kHeures, index for index.
const char* const kChampsHeures[12] = {"CollAdAMdeb",  "CollAdAMfin",  "CollAdPMdeb",      "CollAdPMfin",
                                       "CollKidAMdeb", "CollKidAMfin", "CollKidPMdeb",     "CollKidPMfin",
                                       "CollMiniKidAMdeb", "CollMiniKidAMfin", "CollMiniKidPMdeb", "CollMiniKidPMfin"};

}  // namespace

ConfigLoc::ConfigLoc(QWidget* parent) : Form(parent)
{
    setWindowTitle(TexteNumero(643));
    auto masque = [this](const char* nom) {
        auto* m = new MaskedEdit(this);
        m->setObjectName(QString::fromLatin1(nom));
        return m;
    };
    auto texte = [this](const QString& nom) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nom);
        return e;
    };
    // Lists whose text may be typed when saisie is true; every list here is built editable.
    auto liste = [this](const QString& nom, bool saisie) {
        auto* c = new QComboBox(this);
        c->setObjectName(nom);
        c->setEditable(saisie);
        return c;
    };
    NomPlace = masque("NomPlace");
    NumCaisse = masque("NumCaisse");
    MsgCaisse = masque("MsgCaisse");
    NumTVA = masque("NumTVA");
    Combo1 = liste(QStringLiteral("Combo1"), true);
    ComboEmploye = liste(QStringLiteral("ComboEmploye"), true);
    Check1 = new QCheckBox(TexteNumero(644), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    MaskedEdit1 = masque("MaskedEdit1");
    MaskedEdit2 = masque("MaskedEdit2");
    MaskedEdit3 = masque("MaskedEdit3");
    MaskedEdit4 = masque("MaskedEdit4");
    RezudazText = masque("RezudazText");
    Text1 = texte(QStringLiteral("Text1"));
    Text2 = texte(QStringLiteral("Text2"));
    // Libelles[i] captions boites[i] on row i; their texts, 266 to 278, come in Form_Load, so the
    // two arrays must keep the same order.
    const char* const libelles[13] = {"Label9", "Label10", "Label11", "Label12", "Label1", "Label7", "Label2",
                                      "Label3", "Label6", "Label14", "Label13", "Label4", "Label5"};
    for (int i = 0; i < 13; ++i) {
        Libelles[i] = new QLabel(this);
        Libelles[i]->setObjectName(QString::fromLatin1(libelles[i]));
    }
    QWidget* const boites[13] = {NomPlace, NumCaisse, MsgCaisse, NumTVA, Combo1, ComboEmploye, MaskedEdit1,
                                 MaskedEdit2, MaskedEdit3, MaskedEdit4, RezudazText, Text1, Text2};
    auto* grille = new QGridLayout(this);
    for (int i = 0; i < 13; ++i) {
        grille->addWidget(Libelles[i], i, 0);
        grille->addWidget(boites[i], i, 1);
    }
    grille->addWidget(Check1, 13, 0, 1, 2);

    auto* devises = new QGroupBox(TexteNumero(645), this);
    auto* gd = new QGridLayout(devises);
    // Currency i sits on row i % 3, name and rate side by side in column pair i / 3: currency 4 is
    // on row 1, columns 2 and 3.
    for (int i = 0; i < 6; ++i) {
        TextnomDevise[i] = texte(QStringLiteral("TextnomDevise%1").arg(i));
        CoursEuroText[i] = texte(QStringLiteral("CoursEuroText%1").arg(i));
        gd->addWidget(TextnomDevise[i], i % 3, (i / 3) * 2);
        gd->addWidget(CoursEuroText[i], i % 3, (i / 3) * 2 + 1);
    }
    // The first pair is the one saved in the Euro column; the other five go to Crs(1) to Crs(5).
    TextnomDevise[0]->setToolTip(TexteNumero(3033));
    CoursEuroText[0]->setToolTip(TexteNumero(3034));
    grille->addWidget(devises, 0, 2, 4, 3);
    Label8 = new QLabel(this);
    Label8->setObjectName(QStringLiteral("Label8"));
    grille->addWidget(Label8, 4, 2, 1, 3);

    const int langues[3] = {12, 13, 15};  // Français, Allemand, Anglais
    for (int l = 0; l < 3; ++l) {
        OptionLng[l] = new QRadioButton(TexteNumero(langues[l]), this);
        OptionLng[l]->setObjectName(QStringLiteral("OptionLng%1").arg(l));
        grille->addWidget(OptionLng[l], 5, 2 + l);
        // The index is captured by value, so each button shows its own language.
        connect(OptionLng[l], &QRadioButton::clicked, this, [this, l] { OptionLng_Click(l); });
    }
    TextCommentCap1 = texte(QStringLiteral("TextCommentCap1"));
    TextCommentCap2 = texte(QStringLiteral("TextCommentCap2"));
    TextCommentCap3 = texte(QStringLiteral("TextCommentCap3"));
    QLineEdit* const captions[3] = {TextCommentCap1, TextCommentCap2, TextCommentCap3};
    // Remark k has one box per language l, laid in the same cell; only the chosen language's box
    // is shown, and each box writes into the globals on every change.
    for (int k = 1; k <= 3; ++k) {
        grille->addWidget(captions[k - 1], 5 + k, 2);
        for (int l = 0; l < 3; ++l) {
            QLineEdit* e = texte(QStringLiteral("TextComment%1_%2").arg(k).arg(l));
            remarques(k)[l] = e;
            grille->addWidget(e, 5 + k, 3, 1, 2);  // the three languages lie on top of one another
            connect(e, &QLineEdit::textChanged, this, [this, k, l] { TextComment_Change(k, l); });
        }
    }
    // Course list i fills row 9 + i with caption 3051 + i and its start and end lists.
    for (int i = 0; i < 6; ++i) {
        HeureDebut[i] = liste(QStringLiteral("HeureDebut%1").arg(i + 1), true);
        HeureFin[i] = liste(QStringLiteral("HeureFin%1").arg(i + 1), true);
        grille->addWidget(new QLabel(TexteNumero(3051 + i), this), 9 + i, 2);
        grille->addWidget(HeureDebut[i], 9 + i, 3);
        grille->addWidget(HeureFin[i], 9 + i, 4);
    }
    Command1 = new QPushButton(TexteNumero(21), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(TexteNumero(22), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    grille->addWidget(Command1, 15, 3);
    grille->addWidget(Command2, 15, 4);
    connect(Command1, &QPushButton::clicked, this, &ConfigLoc::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ConfigLoc::Command2_Click);

    // F9 and Esc act in the sixteen settings controls and the save button only.
    QList<QWidget*> touches{NomPlace, NumCaisse, MsgCaisse, NumTVA, Combo1, ComboEmploye, MaskedEdit1, MaskedEdit2,
                            MaskedEdit3, MaskedEdit4, RezudazText, Text1, Text2, Command1};
    for (int i = 0; i < 6; ++i)
        touches << CoursEuroText[i] << TextnomDevise[i];
    // ToucheConfiguration gets every key; F9 and Esc are then zeroed, other keys pass on
    // unchanged.
    for (QWidget* w : touches)
        routeKeys(w, [this](int& KeyCode, int) {
            const int touche = KeyCode;
            ToucheConfiguration(touche);
            if (touche == Qt::Key_F9 || touche == Qt::Key_Escape)
                KeyCode = 0;
        });
    // These only zero Esc, so it does not close the window from them, and F9 does not save from
    // them.
    QList<QWidget*> muets{Check1, TextCommentCap1, TextCommentCap2, TextCommentCap3, Command2};
    for (int i = 0; i < 3; ++i)
        muets << OptionLng[i] << TextComment1[i] << TextComment2[i] << TextComment3[i];
    for (int i = 0; i < 6; ++i)
        muets << HeureDebut[i] << HeureFin[i];
    for (QWidget* w : muets)
        routeKeys(w, [](int& KeyCode, int) {
            if (KeyCode == Qt::Key_Escape)
                KeyCode = 0;
        });
    // The rates and the exchange rates, each named by its caption (a rate by its currency).
    const std::pair<QLineEdit*, QLabel*> taux[] = {
        {MaskedEdit3, Libelles[8]}, {MaskedEdit4, Libelles[9]}, {Text1, Libelles[11]}, {Text2, Libelles[12]}};
    for (const auto& [boite, libelle] : taux)
        DeclareNombre(boite, [l = libelle] { return l->text(); }, FormesSaisie::Positif);
    // An exchange rate is named by its currency, or by Devise while the name box is empty.
    for (int i = 0; i < 6; ++i)
        DeclareNombre(CoursEuroText[i], [devise = TextnomDevise[i]] {
            return devise->text().trimmed().isEmpty() ? QStringLiteral("Devise") : devise->text().trimmed();
        }, FormesSaisie::Positif);
}

std::array<QLineEdit*, 3>& ConfigLoc::remarques(int k)
{
    // Any k other than 1 or 2 gives the third remark's boxes.
    return k == 1 ? TextComment1 : (k == 2 ? TextComment2 : TextComment3);
}

void ConfigLoc::Form_Load()
{
    const Globals& g = glb();
    const QWidget& m = principale().widget();
    // Centred over the main window.
    move(m.x() + (m.width() - width()) / 2, m.y() + (m.height() - height()) / 2);

    for (int i = 0; i < 6; ++i) {
        // Rates and currency names come from the globals, not from the database row.
        CoursEuroText[i]->setText(TexteNombre(g.GlbCoursDevise[i], FormesNombre::QuinzeSansZero));
        TextnomDevise[i]->setText(g.GlbDevise[i]);
    }
    TextCommentCap1->setText(g.GlbTextCommentCap[0]);
    TextCommentCap2->setText(g.GlbTextCommentCap[1]);
    TextCommentCap3->setText(g.GlbTextCommentCap[2]);
    const std::array<QString, 11> remarquesGlb = g.GlbTextComment;  // the boxes write back as they fill
    for (int k = 1; k <= 3; ++k)
        for (int l = 0; l < 3; ++l) {
            remarques(k)[l]->setText(remarquesGlb[3 * l + k - 1]);
            // Only the first language's boxes start visible, matching the first language button
            // checked below.
            remarques(k)[l]->setVisible(l == 0);
        }
    OptionLng[0]->setChecked(true);

    // Both lists are refilled before their saved texts are set, since clear() also empties the
    // edit text.
    ChargeCategories();
    ChargeEmployes();
    // What the save compares with: another workstation's settings saved meanwhile are
    // not written over.
    m_charge.clear();
    // When the article database does not open, the snapshot stays empty.
    if (auto base = OuvreBase(g.GlbBaseDonneearticle, Silencieux))
        m_charge.load(*base, ConfigurationF::Table, QStringLiteral("1"),
                      Query(QStringLiteral("SELECT * FROM Configuration ORDER BY rowid")));
    // Captions 266 to 278, one per row, in the order of Libelles.
    for (int i = 0; i < 13; ++i)
        Libelles[i]->setText(TexteNumero(266 + i));
    // Text 646 followed by the Sauvegarde key of the BASEDONNEE section.
    Label8->setText(TexteNumero(646) +
                    LitCleIni(g.GlbCheminIni, QStringLiteral("BASEDONNEE"), QStringLiteral("Sauvegarde")));

    auto lit = [&g](const char* cle) {
        return IniFile::readProfileString(g.GlbCheminIni, kConfiguration, QString::fromLatin1(cle));
    };
    NomPlace->setText(lit("NomPlace"));
    // Kept as loaded: the save hands it to changeCaisse together with the number typed.
    m_numCaisseCharge = IniFile::readProfileString(g.GlbCheminIni, kSectionCaisse, QStringLiteral("NumCaisse"));
    NumCaisse->setText(m_numCaisseCharge);
    MsgCaisse->setText(lit("MsgCaisse"));
    NumTVA->setText(lit("NumTVA"));
    RezudazText->setText(lit("CatRezudaz"));
    Combo1->setEditText(lit("Categorie"));
    MaskedEdit1->setText(lit("HeureChgS"));
    MaskedEdit2->setText(lit("HeureChgP"));
    MaskedEdit3->setText(lit("Assurance"));
    MaskedEdit4->setText(lit("AssuranceSais"));
    ComboEmploye->setEditText(lit("Vendeur"));
    Text1->setText(lit("PourcentMin"));
    Text2->setText(lit("Marge"));
    // A switch that is no number is off, and told.
    Check1->setChecked(Settings::value(g.GlbCheminIni, kConfiguration, QStringLiteral("ClientRec"), GenreNombre::Entier) == 1);
    DitNombresFichierRefuses();
    // The settings file's keys are compared as the row is: another workstation's change of
    // another key stays.
    m_reglages.charge(reglagesAffiches());

    // Each list is refilled with quarter hours, then the item at the position the globals hold is
    // selected; a stored -1 leaves none selected.
    for (int i = 0; i < 6; ++i) {
        for (QComboBox* c : {HeureDebut[i], HeureFin[i]}) {
            c->clear();
            RempliHeuresQuart(c);
        }
        HeureDebut[i]->setCurrentIndex(g.*kHeures[2 * i]);
        HeureFin[i]->setCurrentIndex(g.*kHeures[2 * i + 1]);
    }
}

void ConfigLoc::ChargeCategories()
{
    Combo1->clear();
    // Categories come from the main database, not the article database; when it does not open the
    // list stays empty and the saved text is still shown.
    const std::shared_ptr<Database> db = OuvreBase(glb().GlbBase, Silencieux);
    if (!db)
        return;
    Recordset rs(*db, Query(QStringLiteral("SELECT %1 FROM %2").arg(CategorieF::Nom, CategorieF::Table)));
    for (; !rs.eof(); rs.moveNext())
        Combo1->addItem(rs.fieldText(CategorieF::Nom));
}

void ConfigLoc::ChargeEmployes()
{
    ComboEmploye->clear();
    // Items read as a space, first name, last name, then a backslash and the key; this first item
    // stands for no seller. The saved Vendeur setting is the whole item text.
    ComboEmploye->addItem(QStringLiteral("(Aucun) \\0"));
    const std::shared_ptr<Database> db = OuvreBase(glb().GlbBase, Silencieux);
    if (!db)
        return;
    Recordset rs(*db, EmployeF::Table);
    for (; !rs.eof(); rs.moveNext())
        ComboEmploye->addItem(QStringLiteral(" ") + rs.fieldText(EmployeF::Prenom) + QStringLiteral(" ") +
                              rs.fieldText(EmployeF::Nom) + QStringLiteral(" \\") +
                              (rs.field(EmployeF::Cle).isNull() ? QString() : rs.fieldText(EmployeF::Cle)));
}

void ConfigLoc::OptionLng_Click(int Index)
{
    const Globals& g = glb();
    // Copied, since setting a box's text writes back into the same globals.
    const std::array<QString, 11> remarquesGlb = g.GlbTextComment;
    // The chosen language's boxes are refilled from the globals, then shown alone.
    for (int k = 1; k <= 3; ++k)
        remarques(k)[Index]->setText(remarquesGlb[3 * Index + k - 1]);
    for (int k = 1; k <= 3; ++k)
        for (int l = 0; l < 3; ++l)
            remarques(k)[l]->setVisible(l == Index);
}

void ConfigLoc::TextComment_Change(int k, int Index)
{
    // Remark k of language Index is global entry 3·Index + k − 1: remark 2 in the second language
    // (Index 1) is entry 4; entries 0 to 8 are used.
    glb().GlbTextComment[3 * Index + k - 1] = remarques(k)[Index]->text();
}

void ConfigLoc::ToucheConfiguration(int KeyCode)
{
    // F9 saves as the save button does; Esc closes without saving.
    if (KeyCode == Qt::Key_F9)
        Command1_Click();
    else if (KeyCode == Qt::Key_Escape)
        Unload();
}

QString ConfigLoc::heureNormale(const QString& texte)
{
    // Read as the start-up reads the setting; written with two-digit hours, as the shop keeps it.
    const std::optional<int> h = LitHeure(texte);
    if (!h)
        return {};
    // The hour comes as hours·100 + minutes: 830 gives 08:30, 1745 gives 17:45.
    return QStringLiteral("%1:%2").arg(*h / 100, 2, 10, QLatin1Char('0')).arg(*h % 100, 2, 10, QLatin1Char('0'));
}

void ConfigLoc::Command1_Click()
{
    Globals& g = glb();
    // A change-over hour that is no time would move every proposed rental period: refused
    // before anything is written. An empty box stays allowed, as a missing setting.
    for (QLineEdit* boite : {MaskedEdit1, MaskedEdit2}) {
        if (boite->text().trimmed().isEmpty())
            continue;
        // A valid hour is written back into its box in the normal form before the save, so the
        // file holds two-digit hours.
        const QString heure = heureNormale(boite->text());
        if (heure.isEmpty()) {
            dialogs().MsgBox(TexteNumero(702).arg(boite->text()), vbExclamation);
            boite->setFocus();
            boite->selectAll();
            return;
        }
        boite->setText(heure);
    }
    // A rate that is no number would be preset in every new contract or valuation: refused
    // the same way, named by its caption. An empty box stays allowed, as a missing setting.
    if (!ControleNombres({MaskedEdit3, MaskedEdit4, Text1, Text2}))
        return;
    // Each exchange rate is checked alone; the first that fails stops the save.
    for (QLineEdit* cours : CoursEuroText)
        if (!ControleNombre(cours))
            return;
    // The settings file's keys inside the row's transaction: a key changed elsewhere too
    // leaves the row unwritten as well; the window shows the stored settings again (if the
    // clerk wants) once that transaction is undone.
    // On a shop's server, a till number another machine of the shop has is refused in the same
    // transaction, and the new one recorded there for this machine.
    bool recharge = false;
    // The function runs after the row is written and before the commit; false from it undoes the
    // row.
    const bool enregistre = EnregistreConfiguration([this, &recharge] {
        QString refus;
        // changeCaisse gets the till number as loaded and as typed; its refusal text is shown and
        // the till box selected.
        if (!ReglagesMagasin::changeCaisse(glb().GlbCheminIni, m_numCaisseCharge, NumCaisse->text(), &refus)) {
            dialogs().MsgBox(refus, vbExclamation);
            NumCaisse->setFocus();
            NumCaisse->selectAll();
            return false;
        }
        // A conflict in the file's keys only sets recharge; the reload waits until
        // EnregistreConfiguration has returned.
        return m_reglages.enregistre(reglagesAffiches(), [&recharge] { recharge = true; });
    });
    if (recharge)
        Form_Load();
    if (!enregistre)
        return;  // the window stays open with what was typed
    // Only the category letter's first character goes to the globals; an empty box gives a space.
    g.GlbCatRezudaz = RezudazText->text().isEmpty() ? QChar(u' ') : RezudazText->text().at(0);
    Unload();
}

QList<IniFile::FileEntries> ConfigLoc::reglagesAffiches() const
{
    auto cle = [](const char* nom, const QString& valeur) {
        return IniFile::Entry{kConfiguration, QString::fromLatin1(nom), valeur};
    };
    // One file, the main settings file; the till number is trimmed and written under CAISSE, the
    // client switch as 1 or 0.
    return {{glb().GlbCheminIni,
             {cle("NomPlace", NomPlace->text()),
              {kSectionCaisse, QStringLiteral("NumCaisse"), NumCaisse->text().trimmed()},
              cle("MsgCaisse", MsgCaisse->text()),
              cle("NumTVA", NumTVA->text()),
              cle("CatRezudaz", RezudazText->text()),
              cle("Categorie", Combo1->currentText()),
              cle("HeureChgS", MaskedEdit1->text()),
              cle("HeureChgP", MaskedEdit2->text()),
              cle("Assurance", MaskedEdit3->text()),
              cle("AssuranceSais", MaskedEdit4->text()),
              cle("Vendeur", ComboEmploye->currentText()),
              cle("Marge", Text2->text()),
              cle("PourcentMin", Text1->text()),
              cle("ClientRec", Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))}}};
}

bool ConfigLoc::EnregistreConfiguration(const std::function<bool()>& avantValidation)
{
    using namespace ConfigurationF;
    Globals& g = glb();
    QString erreur;
    // erreur receives why the database did not open, for the message below.
    const std::shared_ptr<Database> db = OuvreBase(g.GlbBaseDonneearticle, &erreur);
    // The transaction exists only with an open database; each later use of tr is reached only when
    // db or ok holds.
    std::optional<Transaction> tr;
    if (db)
        tr.emplace(*db);
    // ControleCharge checks the row against the Form_Load snapshot inside the transaction; false
    // stops the save before anything is written.
    if (db && !ControleCharge(*db, *tr, m_charge, {}))
        return false;
    Recordset rs;
    if (db)
        rs.openTable(*db, Table);
    // A table without its row gets it now: the settings typed are not lost.
    const bool ok = db && rs.isOpen() && (rs.eof() ? rs.addNew() : rs.edit());
    std::array<double, 6> cours{};
    for (int i = 0; i < 6; ++i)
        cours[i] = NombreCourant(CoursEuroText[i]);  // checked before the save
    int16_t positions[12];
    for (int i = 0; i < 6; ++i) {
        // Typing into a list leaves no item selected: -1.
        auto position = [](QComboBox* c) {
            // Example: item 5 selected, then text typed that matches no item: findText gives -1,
            // not 5, so -1 is stored.
            const int p = c->findText(c->currentText(), Qt::MatchExactly);
            return int16_t(p == c->currentIndex() ? p : -1);
        };
        positions[2 * i] = position(HeureDebut[i]);
        positions[2 * i + 1] = position(HeureFin[i]);
    }
    if (ok) {
        rs.setField(Euro, cours[0]);
        for (int i = 1; i < 6; ++i)
            rs.setField(Crs(i), cours[i]);
        for (int i = 0; i < 6; ++i)
            rs.setField(Devise(i), TextnomDevise[i]->text());
        rs.setField(TextCommentCap(1), TextCommentCap1->text());
        rs.setField(TextCommentCap(2), TextCommentCap2->text());
        rs.setField(TextCommentCap(3), TextCommentCap3->text());
        // Remark k of language l goes to column TextComment(3l + k), numbered 1 to 9, one above
        // its global index.
        for (int l = 0; l < 3; ++l)
            for (int k = 1; k <= 3; ++k)
                rs.setField(TextComment(3 * l + k), remarques(k)[l]->text());
        // Each course time is stored as its list position, under its column name.
        for (int i = 0; i < 12; ++i)
            rs.setField(QString::fromLatin1(kChampsHeures[i]), positions[i]);
    }
    if (!ok || !rs.update() || !tr->isActive()) {
        // The reason shown is the open error without a database, else the recordset's reason when
        // it has an error, else the database's.
        dialogs().MsgBox(TexteNumero(718)
                             .arg(db ? (rs.lastError().isEmpty() ? RaisonBase(db->reason()) : RaisonBase(rs.reason())) : erreur),
                         vbExclamation);
        return false;
    }
    // A refusal from the caller's check rolls back the row already written.
    if (avantValidation && !avantValidation()) {
        tr->rollback();
        return false;
    }
    if (!tr->commit()) {
        dialogs().MsgBox(TexteNumero(718).arg(RaisonBase(db->reason())),
                         vbExclamation);
        return false;
    }
    // In memory: the kid and mini-kid times, the rates and the names; the adult times stay
    // as the start-up read them.
    for (int i = 4; i < 12; ++i)
        g.*kHeures[i] = positions[i];
    // Rates and currency names reach the globals only after the commit.
    for (int i = 0; i < 6; ++i) {
        g.GlbCoursDevise[i] = cours[i];
        g.GlbDevise[i] = TextnomDevise[i]->text();
    }
    return true;
}

// Closes without saving; remarks typed are already in the globals.
void ConfigLoc::Command2_Click() { Unload(); }
