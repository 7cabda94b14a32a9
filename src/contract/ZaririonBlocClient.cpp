// The client block of the contract header: client searches, recording a client, the card
// swipe into the surname field, the name rules, the family panel, the category choice,
// the postcode lookup and the hotel field.
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "contract/PisteCarte.h"
#include "contract/Zaririon.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "data/tables/PartyTables.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/SaisieEntier.h"
#include "core/SaisieNombre.h"
#include "parties/LocaliteDepuisNpa.h"
#include "core/Textes.h"

namespace {

// Red background for the client-number field once a client key is known; TextNumClient_Change sets
// it in every palette group so it still shows while the field is disabled.
const QColor kRouge(255, 0, 0);

// Columns the client list shows for a search by name.
const QString kSelectClient = QStringLiteral("Select cle,nom,prenom,adresse,npa,localite,identite from Client");

// Focus colours and leave rules of the client and hotel fields.
class FiltreCompteur : public QObject {
public:
    // The filter keeps a reference to the window. connecteCompteur creates it with the window as
    // both the reference and the parent, so the window owns it.
    FiltreCompteur(Zaririon& fiche, QObject* parent) : QObject(parent), m_fiche(fiche) {}

    // Only focus events are handled, and the function always returns false, so each field still
    // gets its own focus handling. Gaining focus paints the field cyan. Losing focus runs the
    // field's leave rule first, then paints it white.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (t != QEvent::FocusIn && t != QEvent::FocusOut)
            return false;
        // An editable combo box's inner line edit is the widget that takes the focus. Moving up to
        // the combo lets the comparisons below match text2 and Text5, and colours the whole box.
        QWidget* w = qobject_cast<QWidget*>(watched);
        if (w && qobject_cast<QComboBox*>(w->parentWidget()))
            w = w->parentWidget();
        if (!w)
            return false;
        if (t == QEvent::FocusIn) {
            peint(w, QColor(0, 255, 255));
            return false;
        }
        // Only the surname, first name, postcode and locality have leave rules; every other
        // watched field only changes colour.
        Zaririon& f = m_fiche;
        if (w == f.Text1)
            f.Text1_LostFocus();
        else if (w == f.text2)
            f.Text2_LostFocus();
        else if (w == f.Text4)
            f.Text4_LostFocus();
        else if (w == f.Text5)
            f.Text5_LostFocus();
        peint(w, QColor(255, 255, 255));
        return false;
    }

    // The palette's Base colour is the background of the entry area. An editable combo's line edit
    // gets the same palette, so its text area takes the colour too.
    static void peint(QWidget* champ, const QColor& couleur)
    {
        QPalette p = champ->palette();
        p.setColor(QPalette::Base, couleur);
        champ->setPalette(p);
        if (auto* c = qobject_cast<QComboBox*>(champ); c && c->lineEdit())
            c->lineEdit()->setPalette(p);
    }

private:
    Zaririon& m_fiche;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Wiring

void Zaririon::connecteCompteur()
{
    // The wiring runs once. A second call would connect every signal again, so each click and
    // change would run its handler twice.
    if (m_filtreCompteur)
        return;
    // Turns a member key handler into the callable that routeKeys takes; the key code stays a
    // reference, so a handler can change or clear it.
    auto bas = [this](void (Zaririon::*h)(int&, int)) {
        return [this, h](int& KeyCode, int Shift) { (this->*h)(KeyCode, Shift); };
    };
    // Only the grid also routes key presses, as well as key-downs.
    routeKeys(Grid1, bas(&Zaririon::Grid1_KeyDown), [this](int& KeyAscii) { Grid1_KeyPress(KeyAscii); });
    routeKeys(Text1, bas(&Zaririon::Text1_KeyDown));
    routeKeys(text2, bas(&Zaririon::Text2_KeyDown));
    routeKeys(Text3, bas(&Zaririon::Text3_KeyDown));
    routeKeys(Text4, bas(&Zaririon::Text4_KeyDown));
    routeKeys(Text5, bas(&Zaririon::Text5_KeyDown));
    routeKeys(Text6, bas(&Zaririon::Text6_KeyDown));
    routeKeys(Text7, bas(&Zaririon::Text7_KeyDown));
    routeKeys(Combo1, bas(&Zaririon::Combo1_KeyDown));
    routeKeys(Text9, bas(&Zaririon::Text9_KeyDown));

    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(TextNumClient, &QLineEdit::textChanged, this, [this] { TextNumClient_Change(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Barman, &QPushButton::clicked, this, [this] { Barman_Click(); });

    // The window is the filter's parent, so the filter is freed with the window.
    m_filtreCompteur = new FiltreCompteur(*this, this);
    // Text3, Text22, Text23, Text6, Text7, the card fields and the hotel field get focus colours
    // only; the filter has no leave rule for them.
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, text2, Text3, Text22, Text23, Text4, Text5, Text6,
                                                      Text7, TextCarteCredit, TextEcheance, Text9}) {
        w->installEventFilter(m_filtreCompteur);
        // Focus events go to an editable combo's line edit, not to the combo itself, so the filter
        // watches both.
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
            c->lineEdit()->installEventFilter(m_filtreCompteur);
    }
}

// ---------------------------------------------------------------------------------------
// Surname and first name

void Zaririon::Text1_Change()
{
    // A card swiped into the field passes through here digit by digit: never show its number.
    principale().setTitre(TexteNumero(3900) + MasqueCarte(Text1->text()));
}

// Return decodes a card swipe into the client fields. F12 swaps surname and first name. F6
// searches clients with a sorted list. Every other key, and Return on two characters or fewer,
// acts as in any field of the contract.
void Zaririon::Text1_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == Qt::Key_Return) {
        const QString t = Text1->text();
        if (t.size() <= 2) {
            ToucheFiche(KeyCode, Shift);
            return;
        }
        if (!PisteCarte::EstPiste(t)) {
            // Typed text that is not a card track only loses its non-letters. Return stops here
            // and does not reach ToucheFiche.
            Text1->setText(EnleveNonLettres(t));
            return;
        }
        const PisteCarte::Piste p = PisteCarte::Decode(t);
        TextCarteCredit->setText(p.numero);
        MontreTexteListe(Combo1, p.pays);
        Text1->setText(p.nom);
        if (p.avecPrenom)
            MontreTexteListe(text2, p.prenom);
        Text3->setText(p.typeCarte);
        // A track without an expiry date leaves the date already in the field.
        if (!p.echeance.isEmpty())
            TextEcheance->setText(p.echeance);
    } else if (KeyCode == Qt::Key_F12) {
        const QString nom = Text1->text();
        Text1->setText(text2->currentText());
        MontreTexteListe(text2, nom);
    } else if (KeyCode == Qt::Key_F6) {
        rechercheClient(true);
    } else {
        ToucheFiche(KeyCode, Shift);
    }
}

void Zaririon::Text1_LostFocus()
{
    const QString t = Text1->text();
    // The surname is written in capitals when GlbNomMaj is 1; otherwise FormateNom formats it.
    Text1->setText(glb().GlbNomMaj == 1 ? t.toUpper() : FormateNom(t, 1));
}

void Zaririon::Text2_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == Qt::Key_F6)
        rechercheClient(false);
    else
        ToucheFiche(KeyCode, Shift);
}

void Zaririon::Text2_LostFocus() { MontreTexteListe(text2, FormateNom(text2->currentText(), 1)); }

// Each non-empty name narrows the search to the range between DecrementeDernierCar and
// IncrementeDernierCar of the typed text. With both names filled in, both ranges apply.
void Zaririon::rechercheClient(bool triNomSeul)
{
    Globals& g = glb();
    const QString nom = Text1->text();
    const QString prenom = text2->currentText();
    // With both names empty, no query is built and no list opens.
    if (nom.isEmpty() && prenom.isEmpty()) {
        dialogs().MsgBox(texteLangue("MsgAucNomDon"), vbCritical, TexteNumero(710));
        return;
    }
    Query q(kSelectClient);
    if (!nom.isEmpty())
        q.whereBetween(QStringLiteral("Nom"), DecrementeDernierCar(nom), IncrementeDernierCar(nom));
    if (!prenom.isEmpty())
        q.whereBetween(QStringLiteral("Prenom"), DecrementeDernierCar(prenom), IncrementeDernierCar(prenom));
    // The first-name field's search on the surname alone comes unsorted.
    if (!prenom.isEmpty() || triNomSeul)
        q.orderBy(QStringLiteral("nom, prenom"));
    // The query is left in GlbSqlClient before the client list opens.
    g.GlbSqlClient = q;
    ouvreListeClients(nom);
}

// GlbAppelListeClient is set to 2 before LocClient opens. Afterwards, a surname that differs from
// nomAvant counts as a chosen client.
void Zaririon::ouvreListeClients(const QString& nomAvant)
{
    glb().GlbAppelListeClient = 2;
    principale().ouvre(QStringLiteral("LocClient"));
    // A client chosen: the hotel comes next.
    if (Text1->text() != nomAvant)
        Text9->setFocus();
}

// ---------------------------------------------------------------------------------------
// The other client fields

void Zaririon::AppelListeClients(int& KeyCode, int Shift)
{
    // Every key but F6 is passed on unchanged.
    if (KeyCode != Qt::Key_F6) {
        ToucheFiche(KeyCode, Shift);
        return;
    }
    const QString nom = Text1->text();
    Query q;
    // An empty surname lists every client with every column, unsorted; otherwise only the surname
    // range is searched, also unsorted.
    if (nom.isEmpty())
        q = Query(QStringLiteral("Select * from Client"));
    else
        q = Query(kSelectClient).whereBetween(QStringLiteral("Nom"), DecrementeDernierCar(nom), IncrementeDernierCar(nom));
    glb().GlbSqlClient = q;
    ouvreListeClients(nom);
}

// The address, postcode, locality, telephone and identity fields share the same F6 search on the
// surname.
void Zaririon::Text3_KeyDown(int& KeyCode, int Shift) { AppelListeClients(KeyCode, Shift); }
void Zaririon::Text4_KeyDown(int& KeyCode, int Shift) { AppelListeClients(KeyCode, Shift); }
void Zaririon::Text5_KeyDown(int& KeyCode, int Shift) { AppelListeClients(KeyCode, Shift); }
void Zaririon::Text6_KeyDown(int& KeyCode, int Shift) { AppelListeClients(KeyCode, Shift); }
void Zaririon::Text7_KeyDown(int& KeyCode, int Shift) { AppelListeClients(KeyCode, Shift); }

void Zaririon::Combo1_KeyDown(int& KeyCode, int Shift)
{
    // F7 in the country field records the client. Every other key, F6 included, behaves as in the
    // other client fields.
    if (KeyCode == Qt::Key_F7)
        EnregistreClient();
    else
        AppelListeClients(KeyCode, Shift);
}

// The locality is formatted with the same FormateNom rule as the first name.
void Zaririon::Text5_LostFocus() { MontreTexteListe(Text5, FormateNom(Text5->currentText(), 1)); }

void Zaririon::TextNumClient_Change()
{
    // The field changes only for a positive client key; with a key of zero or less it keeps its
    // current look. Nothing here turns it back.
    if (!(m_cleClient > 0))
        return;
    TextNumClient->setVisible(true);
    TextNumClient->setEnabled(false);
    QPalette p = TextNumClient->palette();
    for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(groupe, QPalette::Base, kRouge);
    TextNumClient->setPalette(p);
}

void Zaririon::Combo2_Click()
{
    // Combo2, Combo3 and Combo4 are parallel lists, so the chosen category's index also picks its
    // discount and its cash discount.
    const int i = Combo2->currentIndex();
    Combo3->setCurrentIndex(i);
    Combo4->setCurrentIndex(i);
    // The category's discount and cash discount as their boxes take them: one beyond the
    // box's bounds (a discount of 150 %) is told, naming the box, and none is applied, so the
    // totals always count what the box shows.
    EcritNombreDeclare(Text13, Combo3->currentText().trimmed(), QStringLiteral("0"));
    // Both values go through EcritNombreDeclare, with "0" when the box is empty.
    EcritNombreDeclare(Text12, Combo4->currentText().trimmed(), QStringLiteral("0"));
}

void Zaririon::Command3_Click()
{
    // raise brings the client information panel in front of the contract's other widgets.
    InfoCLient->show();
    InfoCLient->raise();
}

void Zaririon::Command2_Click()
{
    InfoCLient->hide();
    // In the archive, closing the panel does not move the focus to the surname.
    if (!archive())
        Text1->setFocus();
}

// ---------------------------------------------------------------------------------------
// Recording the client (F7 in the country field)

namespace {

// The first value too long for its field of the table, as a message; "" when all fit.
QString texteTropLong(const Recordset& rs, const QList<std::pair<QString, QString>>& valeurs)
{
    // Only text fields with a declared size are checked; other field types and size 0 always fit.
    // Example: a 31-character surname for a text field of size 30 returns message 804 with the
    // surname and 30.
    for (const auto& [champ, valeur] : valeurs) {
        const int taille = rs.fieldType(champ) == FieldType::Text ? rs.fieldSize(champ) : 0;
        if (taille > 0 && valeur.size() > taille)
            return TexteNumero(804).arg(valeur).arg(taille);
    }
    // An empty list, or one where every value fits, gives an empty string.
    return {};
}

// The client block's texts under their client-file field names; the card number masked,
// as it is kept everywhere.
QList<std::pair<QString, QString>> textesClient(const Zaririon& w)
{
    // The four family first names come from PrenomInfo[0] to PrenomInfo[3].
    return {
        {ClientF::Titre, w.ComboTitre->currentText()},   {ClientF::Nom, w.Text1->text()},
        {ClientF::Prenom, w.text2->currentText()},       {ClientF::Adresse, w.Text3->text()},
        {ClientF::Npa, w.Text4->text()},                 {ClientF::Localite, w.Text5->currentText()},
        {ClientF::Telephon, w.Text6->text()},            {ClientF::Identite, w.Text7->text()},
        {ClientF::Pays, w.Combo1->currentText()},        {ClientF::prenom(1), w.PrenomInfo[0]->text()},
        {ClientF::prenom(2), w.PrenomInfo[1]->text()},   {ClientF::prenom(3), w.PrenomInfo[2]->text()},
        {ClientF::prenom(4), w.PrenomInfo[3]->text()},   {ClientF::Adresse2, w.Text22->text()},
        {ClientF::Adresse3, w.Text23->text()},
        {ClientF::NumCarteCredit, MasqueCarte(w.TextCarteCredit->text())},
        {ClientF::DateEcheance, w.TextEcheance->text()},
    };
}

}  // namespace

QString Zaririon::TexteClientTropLong(Database& base) const
{
    QList<std::pair<QString, QString>> textes = textesClient(*this);
    // The "0 = 1" query returns no rows; it is opened only so the field types and sizes can be
    // read.
    const Recordset client(base, Query(QStringLiteral("Select * from Client where 0 = 1")));
    if (QString trop = texteTropLong(client, textes); !trop.isEmpty())
        return trop;
    // The contract keeps the same names (and the hotel) in fields of its own.
    textes << std::pair<QString, QString>(ZaririonF::Hotel, Text9->text());
    const Recordset fiche(base, Query(QStringLiteral("Select * from Zaririon where 0 = 1")));
    // Names the contract table lacks are left out, so only the contract's own fields are measured.
    // The returned message is the first value that is too long, in list order.
    QList<std::pair<QString, QString>> siens;
    for (const auto& t : textes)
        if (fiche.hasField(t.first))
            siens << t;
    return texteTropLong(fiche, siens);
}

void Zaririon::EnregistreClient()
{
    // Nothing is recorded from the archive, nor when the live database cannot open.
    if (archive())
        return;
    auto base = OuvreBase(glb().GlbBase);
    if (!base)
        return;
    // The weights and sole sizes are numbers, or nothing is recorded.
    for (size_t i = 0; i < Poids.size(); ++i)
        if (!ControleNombres({Poids[i], Semelle[i]})) {
            // The panel that holds the weight and sole fields is shown, so the wrong value can be
            // corrected.
            InfoCLient->show();
            return;
        }
    Recordset rs(*base, ClientF::Table);
    const QList<std::pair<QString, QString>> textes = textesClient(*this);
    // A text cut to its field would lose part of the client: nothing is recorded then.
    if (const QString trop = texteTropLong(rs, textes); !trop.isEmpty()) {
        dialogs().MsgBox(trop, vbExclamation, QStringLiteral("Info"));
        return;
    }
    // Because of the && chain, the first failed step skips every later setField and the update.
    // ErreurBase then reports that step's reason.
    bool ok = rs.addNew();
    for (const auto& [champ, valeur] : textes)
        ok = ok && rs.setField(champ, valeur);
    for (int i = 0; i < 4; ++i) {
        // The four weights and sole sizes are stored as numbers read with NombreCourant.
        ok = ok && rs.setField(ClientF::poids(i + 1), NombreCourant(Poids[size_t(i)]));
        ok = ok && rs.setField(ClientF::sem(i + 1), NombreCourant(Semelle[size_t(i)]));
    }
    ok = ok && rs.update();
    if (!ok) {
        ErreurBase(rs.reason());
        return;
    }
    // The contract's save updates this client from now on instead of adding it again.
    EcritCleClient(rs.lastInsertId());
    RetientClient();
    dialogs().MsgBox(texteLangue("MsgClientEnr"), vbInformation, QStringLiteral("Info"));
}

// ---------------------------------------------------------------------------------------
// Card track

QString Zaririon::EnleveDblChap(const QString& Texte) { return PisteCarte::EnleveDblChap(Texte); }

// Like EnleveDblChap above, this only passes the call to PisteCarte.
QString Zaririon::PaysCarteCredit(const QString& Debut) { return PisteCarte::PaysCarteCredit(Debut); }

// ---------------------------------------------------------------------------------------
// Postcode

void Zaririon::Text4_LostFocus()
{
    const QString t = Text4->text();
    const double v = NumeroPostal(t);
    // An empty field or a postcode of zero or less is not looked up. Otherwise the lookup gets the
    // number as TexteNombre writes it, not the text as typed.
    if (t.isEmpty() || !(v > 0))
        return;
    RechercheLocalite(TexteNombre(v, FormesNombre::Quinze));
}

void Zaririon::RechercheLocalite(const QString& Npa)
{
    // Swiss postcodes only; a foreign one is left as typed.
    if (const double v = NumeroPostal(Npa); !(v > 999 && v < 9659))
        return;
    if (auto base = OuvreBase(glb().GlbBase))
        LocaliteDepuisNpa(*base, Npa, Text5, Combo1);
}

// ---------------------------------------------------------------------------------------
// Hotel

void Zaririon::Text9_KeyDown(int& KeyCode, int Shift)
{
    Globals& g = glb();
    // F6 lists hotels within the range of the typed name; a changed hotel name counts as a chosen
    // hotel and moves on to the category. F7 records the typed name as a new hotel.
    if (KeyCode == Qt::Key_F6) {
        const QString hotel = Text9->text();
        Query q(QStringLiteral("Select * from Hotel"));
        if (!hotel.isEmpty())
            q.whereBetween(HotelF::Residence, DecrementeDernierCar(hotel), IncrementeDernierCar(hotel));
        g.GlbSqlHotel = q;
        principale().ouvre(QStringLiteral("LocHotel"));
        if (Text9->text() != hotel)
            Combo2->setFocus();
    } else if (KeyCode == Qt::Key_F7) {
        if (archive())
            return;
        // The free key is left in GlbCleHotel, which the checks and the new record below read.
        CleLibreHotel();
        // Hotel keys are 16-bit numbers.
        if (g.GlbCleHotel > 32767) {
            dialogs().MsgBox(TexteNumero(725), vbExclamation, QStringLiteral("Info"));
            return;
        }
        auto base = OuvreBase(g.GlbBase);
        if (!base)
            return;
        Recordset rs(*base, HotelF::Table);
        if (const QString trop = texteTropLong(rs, {{HotelF::Residence, Text9->text()}}); !trop.isEmpty()) {
            dialogs().MsgBox(trop, vbExclamation, QStringLiteral("Info"));
            return;
        }
        bool ok = rs.addNew() && rs.setField(HotelF::Cle, g.GlbCleHotel) && rs.setField(HotelF::Residence, Text9->text());
        // The hotel's other text fields are stored as "-", since only the residence name is known
        // here.
        for (const QString& champ : {HotelF::Telephone, HotelF::Fax, HotelF::Adresse, HotelF::Npa, HotelF::Localite})
            ok = ok && rs.setField(champ, QStringLiteral("-"));
        ok = ok && rs.update();
        if (!ok) {
            ErreurBase(rs.reason());
            return;
        }
        dialogs().MsgBox(texteLangue("MsgHotEnre"), vbInformation, QStringLiteral("Info"));
    } else {
        ToucheFiche(KeyCode, Shift);
    }
}

void Zaririon::CleLibreHotel()
{
    Globals& g = glb();
    auto base = OuvreBase(g.GlbBase);
    // "::" calls the free function of the same name, not this member; without it the method would
    // call itself endlessly. If the database cannot open, the key is 1.
    g.GlbCleHotel = base ? ::CleLibreHotel(*base) : 1;
}
