/*
 * Edits one row of the client table in a fixed-size window. construitFenetre lays out the address,
 * contact, per-person, billing-address and classification widgets and sets their tab order.
 * Form_Load then fills the choice lists and sets every caption, and unless GlbModeClient is 1 it
 * loads the row keyed by GlbCleClient through ChargeClient. Leaving a postcode box, or pressing F2
 * in the client's postcode, looks up locality and country. OK_Click checks the numeric boxes,
 * hands ecritChamps to enregistre to copy the widgets into the recordset, and after a save leaves
 * GlbSqlClient as a query on the typed name before unloading.
 */
#include "parties/ClientED.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "parties/HotelEmployeCommun.h"
#include "parties/ListeFichier.h"
#include "parties/LocaliteDepuisNpa.h"
#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "platform/TextBox.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

using namespace FicheParties;

namespace {

// Countries offered in Combo1. Form_Load adds them after any loaded client, so a stored country
// stays shown.
const char* const kPays[] = {"SUISSE",  "FRANCE",   "AUTRICHE", "ETATS UN.",  "BELGIQUE",   "ITALIE",     "ALLEMAGNE",
                             "NORVEGE", "DANEMARK", "ESPAGNE",  "HOLLANDE",   "GRANDE BR.", "AFRIQUE SUD"};

// A check box at a fixed size of 1700 by 255 in the units place takes, named so it can be found by
// its object name.
QCheckBox* caseACocher(QWidget* parent, const char* name, const QString& caption, int x, int y)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    place(c, x, y, 1700, 255);
    return c;
}

// Adds items to a combo box without changing the text it shows.
void ajouteGardeTexte(QComboBox* c, const QStringList& items)
{
    // Qt moves an empty combo box to its first item when items are added. Restoring the text keeps
    // a default such as "Monsieur", or a value already loaded, from being replaced by the first
    // list entry.
    const QString t = c->currentText();
    c->addItems(items);
    c->setEditText(t);
}

// A numeric field of the row as display text, used for the weight, sole size and discount boxes.
QString nombre(const Recordset& rs, const QString& champ) { return TexteNombre(rs.fieldDouble(champ)); }

}  // namespace

// The widgets exist from construction, but their captions and lists are set only in Form_Load.
ClientED::ClientED(QWidget* parent) : TableEditWindow(parent) { construitFenetre(); }
ClientED::~ClientED() = default;

void ClientED::construitFenetre()
{
    setObjectName(QStringLiteral("ClientED"));
    setWindowTitle(TexteNumero(377));
    // Sizes and positions are given in layout units and converted by px, as place does for each
    // child.
    setFixedSize(px(9615), px(7035));
    styleFiche(this);
    PanelGeneral = new QFrame(this);
    PanelGeneral->setObjectName(QStringLiteral("PanelGeneral"));
    place(PanelGeneral, 0, 0, 9555, 6375);
    QWidget* p = PanelGeneral;

    // The client's address, left.
    auto lab = [&](const char* name, int x, int y, const QString& caption = {}) {
        QLabel* l = etiquette(p, name, x, y);
        l->setText(caption);
        return l;
    };
    QLabel* label21 = lab("Label21", 120, 120, TexteNumero(345));
    (void)label21;
    ComboTitre = liste(p, "ComboTitre", 1200, 120, 2000);
    // The default title shown until a loaded row replaces it; ajouteGardeTexte keeps it when
    // Form_Load adds the titles.
    ComboTitre->setEditText(QStringLiteral("Monsieur"));
    Label1 = lab("Label1", 120, 480);
    Text1 = boiteTexte(p, "Text1", 1200, 480, 3000, 25);
    Label2 = lab("Label2", 120, 780);
    Text2 = boiteTexte(p, "Text2", 1200, 780, 3000, 25);
    Label3 = lab("Label3", 120, 1080);
    Text3 = boiteTexte(p, "Text3", 1200, 1080, 3000, 25);
    TextAdresse2 = boiteTexte(p, "TextAdresse2", 1200, 1380, 3000, 25);
    TextAdresse3 = boiteTexte(p, "TextAdresse3", 1200, 1680, 3000, 25);
    Label4 = lab("Label4", 120, 1980);
    Text4 = boiteTexte(p, "Text4", 1200, 1980, 900, 7);
    Label5 = lab("Label5", 120, 2280);
    // The locality is an editable combo box that the postcode lookup receives along with Combo1.
    Text5 = liste(p, "Text5", 1200, 2280, 3000);

    // Telephone, identity, country, family, card and e-mail, right.
    Label6 = lab("Label6", 4320, 120);
    Text6 = boiteTexte(p, "Text6", 5340, 120, 2000, 15);
    lab("Label28", 7440, 120, TexteNumero(133));
    TextRabais = boiteTexte(p, "TextRabais", 8400, 120, 900, 7);
    Label7 = lab("Label7", 4320, 420);
    Text7 = boiteTexte(p, "Text7", 5340, 420, 3000, 25);
    Label8 = lab("Label8", 4320, 720);
    Combo1 = liste(p, "Combo1", 5340, 720, 3000);
    Combo1->setEditText(QStringLiteral("SUISSE"));
    // Four rows, one per person, 300 units apart starting at 1080. Row i takes Label(9+i),
    // Label(13+i) and Label(17+i), so the second row (i = 1) sits at 1380 with Label10, Label14
    // and Label18.
    for (int i = 0; i < 4; ++i) {
        const int y = 1080 + 300 * i;
        LabelPrenom[size_t(i)] = lab(QStringLiteral("Label%1").arg(9 + i).toLatin1().constData(), 4320, y);
        Prenom[size_t(i)] = boiteTexte(p, QStringLiteral("Prenom%1").arg(i + 1).toLatin1().constData(), 5340, y, 1500, 25);
        LabelPoids[size_t(i)] = lab(QStringLiteral("Label%1").arg(13 + i).toLatin1().constData(), 6870, y);
        LabelPoids[size_t(i)]->setFixedWidth(px(630));
        // Weight and sole size use a "##0" mask, up to three digits.
        Poids[size_t(i)] = new MaskedEdit(p);
        Poids[size_t(i)]->setObjectName(QStringLiteral("Poids%1").arg(i + 1));
        Poids[size_t(i)]->setFormat(QStringLiteral("##0"));
        place(Poids[size_t(i)], 7500, y, 600, 285);
        LabelSem[size_t(i)] = lab(QStringLiteral("Label%1").arg(17 + i).toLatin1().constData(), 8160, y);
        LabelSem[size_t(i)]->setFixedWidth(px(500));
        Sem[size_t(i)] = new MaskedEdit(p);
        Sem[size_t(i)]->setObjectName(QStringLiteral("Sem%1").arg(i + 1));
        Sem[size_t(i)]->setFormat(QStringLiteral("##0"));
        place(Sem[size_t(i)], 8700, y, 600, 285);
    }
    LabelNumCarte = lab("LabelNumCarte", 4320, 2280);
    NumCarteCredit = boiteTexte(p, "NumCarteCredit", 5340, 2280, 2000, 25);
    LabelEcheance = lab("LabelEcheance", 7350, 2280);
    LabelEcheance->setFixedWidth(px(1200));
    DateEcheance = boiteTexte(p, "DateEcheance", 8580, 2280, 720, 25);
    LabelEmail = lab("LabelEmail", 4320, 2640);
    Email = boiteTexte(p, "Email", 5340, 2640, 3960, 60);

    // The billing address.
    FrameAdresseFac = new QGroupBox(p);
    FrameAdresseFac->setObjectName(QStringLiteral("FrameAdresseFac"));
    place(FrameAdresseFac, 60, 3060, 4515, 3195);
    QWidget* f = FrameAdresseFac;
    auto labF = [&](const char* name, int y) {
        QLabel* l = etiquette(f, name, 60, y);
        return l;
    };
    LabelTitre = labF("LabelTitre", 300);
    FacTitre = liste(f, "FacTitre", 1140, 300, 2000);
    FacTitre->setEditText(QStringLiteral("Monsieur"));
    LabelNom = labF("LabelNom", 660);
    FacNom = boiteTexte(f, "FacNom", 1140, 660, 3200, 25);
    LabelPrenom_ = labF("LabelPrenom", 960);
    FacPrenom = boiteTexte(f, "FacPrenom", 1140, 960, 3200, 25);
    LabelAdresse = labF("LabelAdresse", 1260);
    FacAdresse = boiteTexte(f, "FacAdresse", 1140, 1260, 3200, 50);
    FacAdresse2 = boiteTexte(f, "FacAdresse2", 1140, 1560, 3200, 50);
    FacAdresse3 = boiteTexte(f, "FacAdresse3", 1140, 1860, 3200, 50);
    LabelNpa = labF("LabelNpa", 2160);
    FacNpa = boiteTexte(f, "FacNpa", 1140, 2160, 900, 25);
    LabelLocalite = labF("LabelLocalite", 2460);
    FacLocalite = liste(f, "FacLocalite", 1140, 2460, 3200);
    QLabel* labelPays = labF("LabelPays", 2820);
    labelPays->setText(TexteNumero(238));
    FacPays = liste(f, "FacPays", 1140, 2820, 3200);
    FacPays->setEditText(QStringLiteral("SUISSE"));

    // Classification, lower right.
    CheckClientVIP = caseACocher(p, "CheckClientVIP", TexteNumero(963), 4740, 3120);
    CheckMoniteur = caseACocher(p, "CheckMoniteur", TexteNumero(685), 6600, 3120);
    lab("Label23", 4740, 3480, TexteNumero(964));
    ProvenanceClient = liste(p, "ProvenanceClient", 5940, 3480, 3375);
    CheckMembre = caseACocher(p, "CheckMembre", TexteNumero(965), 4740, 3840);
    CheckBenevole = caseACocher(p, "CheckBenevole", TexteNumero(966), 6600, 3840);
    lab("Label24", 4740, 4200, TexteNumero(967))->setFixedWidth(px(1200));
    // Membership and birth dates are typed as text and turned into serial dates only when saved.
    DateMembre = boiteTexte(p, "DateMembre", 5940, 4200, 1500, 25);
    lab("Label25", 4740, 4560, TexteNumero(968))->setFixedWidth(px(1200));
    DateNaissance = boiteTexte(p, "DateNaissance", 5940, 4560, 1500, 25);
    lab("Label26", 4740, 4920, TexteNumero(969));
    Activite = liste(p, "Activite", 5940, 4920, 3375);
    lab("Label27", 4740, 5280, TexteNumero(685));
    ComboMoniteur = liste(p, "ComboMoniteur", 5940, 5280, 3375);

    creeOkCancel(7020, 8280, 6480);

    // Leaving the name, first name, postcode, locality or billing postcode box formats or looks up
    // its content. The locality is a combo box, so its line edit carries the focus signal.
    quandQuitte(Text1, [this] { Text1_LostFocus(); });
    quandQuitte(Text2, [this] { Text2_LostFocus(); });
    quandQuitte(Text4, [this] { Text4_LostFocus(); });
    quandQuitte(FacNpa, [this] { FacNpa_LostFocus(); });
    quandQuitte(Text5->lineEdit(), [this] { Text5_LostFocus(); });
    // F2 in the postcode box runs the same lookup as leaving it, without the focus having to move.
    routeKeys(Text4, [this](int& k, int s) { Text4_KeyDown(k, s); });

    // Tab follows this list in order. The buttons sit between the billing locality and the billing
    // country, and the discount box comes last.
    QWidget* ordre[] = {ComboTitre, Text1, Text2, Text3, TextAdresse2, TextAdresse3, Text4, Text5, Text6, Text7,
                        Combo1, Prenom[0], Poids[0], Sem[0], Prenom[1], Poids[1], Sem[1], Prenom[2], Poids[2],
                        Sem[2], Prenom[3], Poids[3], Sem[3], NumCarteCredit, DateEcheance, Email, FacTitre,
                        FacNom, FacPrenom, FacAdresse, FacAdresse2, FacAdresse3, FacNpa, FacLocalite, Ok, Cancel,
                        FacPays, CheckClientVIP, CheckMoniteur, ProvenanceClient, CheckMembre, CheckBenevole,
                        DateMembre, DateNaissance, Activite, ComboMoniteur, TextRabais};
    // Each pair links a widget to the one after it, so the chain follows the array exactly.
    for (size_t i = 1; i < std::size(ordre); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);

    // The discount, a percentage, and each person's weight and sole size.
    DeclareNombre(TextRabais, [] { return TexteNumero(133); },
                  FormesSaisie::Entre(FormesSaisie::Positif, 0, 100));
    // In messages, each person's boxes are named by their label text plus the person number, for
    // example the weight label followed by " 2" for the second row. The lambdas read the label
    // when they are called, which is after Form_Load has set its text.
    for (size_t i = 0; i < 4; ++i) {
        const QString personne = QStringLiteral(" %1").arg(i + 1);
        DeclareNombre(Poids[i], [l = LabelPoids[i], personne] { return l->text() + personne; }, FormesSaisie::Positif);
        DeclareNombre(Sem[i], [l = LabelSem[i], personne] { return l->text() + personne; }, FormesSaisie::Positif);
    }
}

// ChargeClient runs before the countries are added, so the loaded country survives through
// ajouteGardeTexte.
void ClientED::Form_Load()
{
    const Globals& g = glb();
    // The same titles feed both the client and the billing title lists; a single-space item ends
    // the list.
    const QStringList titres = {TexteNumero(493), TexteNumero(494), TexteNumero(495), TexteNumero(492),
                                QStringLiteral(" ")};
    ajouteGardeTexte(ComboTitre, titres);
    ajouteGardeTexte(FacTitre, titres);
    // The origin and activity lists come from the list files ListeFichier::Chemin gives for 6 and
    // 7.
    ajouteGardeTexte(ProvenanceClient, ListeFichier::LitOuCree(ListeFichier::Chemin(6), TexteNumero(571)));
    ajouteGardeTexte(Activite, ListeFichier::LitOuCree(ListeFichier::Chemin(7), TexteNumero(572)));
    RempliMoniteur();

    legendesOkCancel();
    Label1->setText(TexteNumero(388));
    Label2->setText(TexteNumero(380));
    Label3->setText(TexteNumero(373));
    Label4->setText(TexteNumero(381));
    Label5->setText(TexteNumero(375));
    Label6->setText(TexteNumero(382));
    Label7->setText(TexteNumero(383));
    Label8->setText(TexteNumero(384));
    for (int i = 0; i < 4; ++i) {
        LabelPrenom[size_t(i)]->setText(TexteNumero(380));
        LabelPoids[size_t(i)]->setText(TexteNumero(281));
        LabelSem[size_t(i)]->setText(TexteNumero(280));
    }
    LabelNumCarte->setText(TexteNumero(481));
    LabelEcheance->setText(TexteNumero(482));
    LabelEmail->setText(TexteNumero(483));
    FrameAdresseFac->setTitle(TexteNumero(484));
    LabelTitre->setText(TexteNumero(345));
    LabelNom->setText(TexteNumero(485));
    LabelPrenom_->setText(TexteNumero(486));
    LabelAdresse->setText(TexteNumero(487));
    LabelNpa->setText(TexteNumero(488));
    LabelLocalite->setText(TexteNumero(489));

    // With GlbModeClient 1 no row is read, so every box keeps its default.
    if (g.GlbModeClient != 1)
        ChargeClient();
    QStringList pays;
    for (const char* n : kPays)
        pays << QString::fromLatin1(n);
    ajouteGardeTexte(Combo1, pays);
    ComboTitre->setFocus();
}

// Instructors come from the file GlbFichierMoniteur names, one per line. A blank setting adds
// none.
void ClientED::RempliMoniteur()
{
    const QString fichier = glb().GlbFichierMoniteur;
    if (fichier.trimmed().isEmpty())
        return;
    // A list file that does not exist gives no instructors.
    ajouteGardeTexte(ComboMoniteur, ListeFichier::LitLignes(fichier));
}

void ClientED::ChargeClient()
{
    // m_charge becomes true only once the row is read. A base that won't open or a key that can't
    // be read leaves it false and the boxes at their defaults.
    m_charge = false;
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    Recordset rs;
    if (!litLigne(rs, *db, ClientF::Table, glb().GlbCleClient, true))
        return;
    m_charge = true;
    using namespace ClientF;
    ComboTitre->setEditText(rs.fieldText(Titre));
    Text1->setText(rs.fieldText(Nom));
    Text2->setText(rs.fieldText(ClientF::Prenom));
    Text3->setText(rs.fieldText(Adresse));
    TextAdresse2->setText(rs.fieldText(Adresse2));
    TextAdresse3->setText(rs.fieldText(Adresse3));
    Text4->setText(rs.fieldText(Npa));
    Text5->setEditText(rs.fieldText(Localite));
    Text6->setText(rs.fieldText(Telephon));
    Text7->setText(rs.fieldText(Identite));
    Combo1->setEditText(rs.fieldText(Pays));
    // Person i + 1's first name, weight and sole size come from the numbered fields prenom, poids
    // and sem.
    for (int i = 0; i < 4; ++i) {
        Prenom[size_t(i)]->setText(rs.fieldText(prenom(i + 1)));
        Poids[size_t(i)]->setText(nombre(rs, poids(i + 1)));
        Sem[size_t(i)]->setText(nombre(rs, sem(i + 1)));
    }
    // Card numbers are kept and shown masked, the last four digits only.
    NumCarteCredit->setText(MasqueCarte(rs.fieldText(ClientF::NumCarteCredit)));
    DateEcheance->setText(rs.fieldText(ClientF::DateEcheance));
    Email->setText(rs.fieldText(ClientF::Email));
    FacTitre->setEditText(rs.fieldText(ClientF::FacTitre));
    FacNom->setText(rs.fieldText(ClientF::FacNom));
    FacPrenom->setText(rs.fieldText(ClientF::FacPrenom));
    FacAdresse->setText(rs.fieldText(FacAdresse1));
    FacAdresse2->setText(rs.fieldText(ClientF::FacAdresse2));
    FacAdresse3->setText(rs.fieldText(ClientF::FacAdresse3));
    FacNpa->setText(rs.fieldText(ClientF::FacNpa));
    FacLocalite->setEditText(rs.fieldText(ClientF::FacLocalite));
    FacPays->setEditText(rs.fieldText(ClientF::FacPays));
    CheckClientVIP->setChecked(rs.fieldBool(VIP));
    CheckMoniteur->setChecked(rs.fieldBool(Moniteur));
    ProvenanceClient->setEditText(rs.fieldText(Provenance));
    CheckMembre->setChecked(rs.fieldBool(Membre));
    CheckBenevole->setChecked(rs.fieldBool(Benevole));
    // A null date still goes through DateSerial::toText, so the box is cleared afterwards to show
    // it empty.
    DateMembre->setText(DateSerial::toText(rs.fieldDouble(ClientF::DateMembre)));
    if (rs.field(ClientF::DateMembre).isNull())
        DateMembre->clear();
    DateNaissance->setText(DateSerial::toText(rs.fieldDouble(ClientF::DateNaissance)));
    if (rs.field(ClientF::DateNaissance).isNull())
        DateNaissance->clear();
    Activite->setEditText(rs.fieldText(Activites));
    ComboMoniteur->setEditText(rs.fieldText(TxtMoniteur));
    TextRabais->setText(nombre(rs, Rabais));
}

void ClientED::Text1_LostFocus() { Text1->setText(FormateNom(Text1->text(), 1)); }
void ClientED::Text2_LostFocus() { Text2->setText(FormateNom(Text2->text(), 1)); }
void ClientED::Text5_LostFocus() { Text5->setEditText(FormateNom(Text5->currentText(), 1)); }

// An empty postcode skips the lookup. Otherwise LocaliteDepuisNpa gets the postcode, the locality
// box and the client's country list.
void ClientED::Text4_LostFocus()
{
    if (Text4->text().isEmpty())
        return;
    if (auto db = OuvreBase(glb().GlbBase))
        LocaliteDepuisNpa(*db, Text4->text(), Text5, Combo1);
}

// Unlike leaving the box, F2 looks up even an empty postcode. Any other key returns without
// effect.
void ClientED::Text4_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode != Qt::Key_F2)
        return;
    if (auto db = OuvreBase(glb().GlbBase))
        LocaliteDepuisNpa(*db, Text4->text(), Text5, Combo1);
}

// Runs whenever the billing postcode box is left, whether it is empty or not.
void ClientED::FacNpa_LostFocus()
{
    // The billing country stays as typed; a Swiss postcode sets the client's own country.
    if (auto db = OuvreBase(glb().GlbBase))
        LocaliteDepuisNpa(*db, FacNpa->text(), FacLocalite, Combo1);
}

// Checks the discount, then each person's weight and sole size in row order, and stops at the
// first box ControleNombre rejects. It returns true only when all nine boxes pass.
bool ClientED::ControleNombresClient()
{
    if (!ControleNombre(TextRabais))
        return false;
    for (size_t i = 0; i < 4; ++i)
        if (!ControleNombre(Poids[i]) || !ControleNombre(Sem[i]))
            return false;
    return true;
}

// Copies the window into rs for enregistre. It returns false with nothing written when a text is
// too long. Otherwise it returns false when a write failed, after ErreurBase reports the
// recordset's reason.
bool ClientED::ecritChamps(Recordset& rs)
{
    using namespace ClientF;
    // Each text value paired with its field. The card number goes through MasqueCarte again before
    // writing, so a number typed in full is stored masked.
    const QList<std::pair<QString, QString>> textes = {
        {Titre, ComboTitre->currentText()},
        {Nom, Text1->text()},
        {ClientF::Prenom, Text2->text()},
        {Adresse, Text3->text()},
        {Adresse2, TextAdresse2->text()},
        {Adresse3, TextAdresse3->text()},
        {Npa, Text4->text()},
        {Localite, Text5->currentText()},
        {Telephon, Text6->text()},
        {Identite, Text7->text()},
        {Pays, Combo1->currentText()},
        {prenom(1), Prenom[0]->text()},
        {prenom(2), Prenom[1]->text()},
        {prenom(3), Prenom[2]->text()},
        {prenom(4), Prenom[3]->text()},
        {ClientF::NumCarteCredit, MasqueCarte(NumCarteCredit->text())},
        {ClientF::DateEcheance, DateEcheance->text()},
        {ClientF::Email, Email->text()},
        {ClientF::FacTitre, FacTitre->currentText()},
        {ClientF::FacNom, FacNom->text()},
        {ClientF::FacPrenom, FacPrenom->text()},
        {FacAdresse1, FacAdresse->text()},
        {ClientF::FacAdresse2, FacAdresse2->text()},
        {ClientF::FacAdresse3, FacAdresse3->text()},
        {ClientF::FacNpa, FacNpa->text()},
        {ClientF::FacLocalite, FacLocalite->currentText()},
        {ClientF::FacPays, FacPays->currentText()},
        {TxtMoniteur, ComboMoniteur->currentText()},
        {Provenance, ProvenanceClient->currentText()},
        {Activites, Activite->currentText()},
    };
    // A text longer than its field would be cut: the clerk shortens it first.
    for (const auto& [champ, valeur] : textes) {
        // Only text fields with a known size are checked. For example, a 30-character name in a
        // 25-character field stops the save before any write, and the message names the field, its
        // size and the text.
        const int taille = rs.fieldSize(champ);
        if (rs.fieldType(champ) == FieldType::Text && taille > 0 && valeur.size() > taille) {
            dialogs().MsgBox(TexteNumero(777).arg(champ).arg(taille).arg(valeur),
                             vbExclamation);
            return false;
        }
    }
    // ok is chained with &&, so after the first failed setField no later field is written.
    bool ok = true;
    for (const auto& [champ, valeur] : textes)
        ok = ok && rs.setField(champ, valeur);
    for (int i = 0; i < 4; ++i) {
        ok = ok && rs.setField(poids(i + 1), NombreCourant(Poids[size_t(i)]));
        ok = ok && rs.setField(sem(i + 1), NombreCourant(Sem[size_t(i)]));
    }
    ok = ok && rs.setField(VIP, CheckClientVIP->isChecked() ? 1 : 0);
    ok = ok && rs.setField(Moniteur, CheckMoniteur->isChecked() ? 1 : 0);
    ok = ok && rs.setField(Membre, CheckMembre->isChecked() ? 1 : 0);
    ok = ok && rs.setField(Benevole, CheckBenevole->isChecked() ? 1 : 0);
    // An empty box writes a null. A text DateSerial::fromText cannot read is reported by the given
    // name, and its field is not written.
    auto date = [&](QLineEdit* boite, const QString& champ, const char* nom) {
        const QString t = boite->text();
        // An emptied box clears the date, so a wrong one can be taken back.
        if (t.trimmed().isEmpty()) {
            ok = ok && rs.setField(champ, QVariant());
            return;
        }
        bool lu = false;
        const double serie = DateSerial::fromText(t.trimmed(), &lu);
        if (!lu) {
            dialogs().MsgBox(TexteNumero(3101).arg(QString::fromUtf8(nom)));
            return;
        }
        ok = ok && rs.setField(champ, serie);
    };
    date(DateMembre, ClientF::DateMembre, "Date Membre");
    date(DateNaissance, ClientF::DateNaissance, "Date Naissance");
    ok = ok && rs.setField(Rabais, NombreCourant(TextRabais));
    if (!ok)
        ErreurBase(rs.reason());
    return ok;
}

// Saves the client and closes the window. When a check or the save fails, the window stays open so
// the clerk can correct the entry.
void ClientED::OK_Click()
{
    Globals& g = glb();
    const int16_t mode = g.GlbModeClient;
    // Any GlbModeClient other than 0, 1 or 2 closes the window without writing anything.
    if (mode != 0 && mode != 1 && mode != 2) {
        Unload();
        return;
    }
    // The numbers first: a discount, weight or sole length that is none is told, and nothing
    // is written (a discount typed "abc" never replaces the stored one with 0).
    if (mode != 2 && !ControleNombresClient())
        return;
    // The base is opened only after the number checks pass; if it cannot be opened, the window
    // stays open.
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    Recordset rs;
    // enregistre gets the row key, the mode and ecritChamps, which fills the recordset. The
    // returned Issue tells the outcome.
    Issue issue =
        enregistre(rs, *db, ClientF::Table, g.GlbCleClient, mode, [this](Recordset& r) { return ecritChamps(r); });
    // A key whose client cannot be read names no client: nothing to change or delete, and no
    // new client made behind the clerk's back.
    if (issue == Issue::Illisible && mode != 1)
        issue = Issue::Absente;
    // ditIssue reports the outcome with text 713; when it returns false, the window stays open.
    if (!ditIssue(issue, rs, TexteNumero(713)))
        return;
    // After a save, GlbSqlClient selects the clients whose name equals the one typed in Text1,
    // with that name bound as the parameter.
    if (issue == Issue::Enregistree)
        g.GlbSqlClient =
            Query(QStringLiteral("select cle,nom,prenom,adresse,npa,localite,identite from Client where  Nom = ?"),
                  {Text1->text()});
    Unload();
}
