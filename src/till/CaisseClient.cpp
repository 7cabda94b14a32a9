// The customer block of the till: the name keys (card swipe, search, swap), the postcode
// lookup, the client record written from the block, and the open-rental warning.
#include "till/Caisse.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "contract/PisteCarte.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/StoredState.h"
#include "data/tables/PartyTables.h"
#include "platform/Dialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/SaisieEntier.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"
#include "till/CaisseFormat.h"

namespace {

// Carriage return, used to put blank lines between a message's heading and its reason in the
// message boxes below.
const QChar CR(13);

// A typed text inside a Like pattern stands for itself: the engine's wildcards are bracketed.
QString litteralLike(const QString& texte)
{
    // Each wildcard character is wrapped in brackets so that it matches only itself; for example
    // "A*B?" becomes "A[*]B[?]", and "AB" is returned unchanged.
    QString out;
    for (const QChar c : texte) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- keys

void Caisse::Text1_KeyDown(int& KeyCode, int Shift)
{
    // Return acts only once the field holds at least three characters. Setting KeyCode to 0 in
    // each branch consumes the key, so ToucheCaisse never sees it.
    if (KeyCode == Qt::Key_Return && Text1->text().size() > 2) {
        KeyCode = 0;
        const QString t = Text1->text();
        // A caret at index 12 or later is read as a swiped card track. Any other text is reduced
        // by EnleveNonLettres.
        if (t.indexOf(QLatin1Char('^')) >= 12)
            LectureCarte(t);
        else
            Text1->setText(EnleveNonLettres(t));
    } else if (KeyCode == Qt::Key_F12) {
        // F12 swaps the name and first-name fields.
        KeyCode = 0;
        const QString nom = Text1->text();
        Text1->setText(Text2->text());
        Text2->setText(nom);
    } else if (KeyCode == Qt::Key_F6) {
        KeyCode = 0;
        // With true, RechercheClient sorts the list even when no first name is given.
        RechercheClient(true);
    } else {
        ToucheCaisse(KeyCode, Shift);
    }
}

void Caisse::Text2_KeyDown(int& KeyCode, int Shift)
{
    // From the first-name field the search passes false, so the result is sorted only when a first
    // name was typed.
    if (KeyCode == Qt::Key_F6) {
        KeyCode = 0;
        RechercheClient(false);
    } else {
        ToucheCaisse(KeyCode, Shift);
    }
}

void Caisse::Combo1_KeyDown(int& KeyCode, int Shift)
{
    // F7 stores the block as a new Client row, without touching the client number box.
    if (KeyCode == Qt::Key_F7) {
        KeyCode = 0;
        NouveauClient();
    } else {
        ToucheCaisse(KeyCode, Shift);
    }
}

void Caisse::Text1_Change()
{
    // A swiped card passes through the name field: its number never reaches the caption whole.
    principale().setTitre(TexteNumero(3901) + MasqueCarte(Text1->text()));
}

// The number is clamped before the box text is set. A negative number becomes 0 and one above
// INT32_MAX becomes INT32_MAX. TextNumClient_Change, fired by setText, reads this clamped value.
void Caisse::EcritNumClient(const QString& Texte, qint64 Numero)
{
    // The number first: the box's change marks a known client.
    m_marques.numClient = int32_t(std::clamp<qint64>(Numero, 0, INT32_MAX));
    TextNumClient->setText(Texte);
}

void Caisse::TextNumClient_Change()
{
    // Only a positive stored number turns the box red. Setting the number to 0 leaves the colour
    // as it is.
    if (m_marques.numClient > 0)
        TextNumClient->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0);"));
}

void Caisse::Text4_LostFocus()
{
    // Each time the postcode field loses focus its background is reset to white, even when it is
    // empty and no lookup runs.
    if (!Text4->text().isEmpty())
        LocaliteDepuisNpa(Text4->text());
    Text4->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
}

// ---------------------------------------------------------------- card swipe

void Caisse::LectureCarte(const QString& Piste)
{
    QString s = Piste;
    // A first character with code above 110 or below 40 is dropped before the carets are counted.
    // For example, one of code 37 is removed, one of code 66 is kept.
    if (!s.isEmpty() && (s.at(0).unicode() > 110 || s.at(0).unicode() < 40))
        s.remove(0, 1);
    // With no caret, p is 0, so debut is empty and the search for the second caret starts at index
    // 1.
    qsizetype p = s.indexOf(QLatin1Char('^')) + 1;  // 1-based position of the first caret
    // When the first caret lies at index 19 or later, only the first 17 characters are used. For
    // example, a caret at index 16 gives p = 17, and a caret at index 20 gives p = 21, which is
    // cut back to 17.
    if (p > 19)
        p = 17;
    const QString debut = s.left(p);
    NumCarteCredit->setText(MasqueCarte(debut));
    Combo1->setEditText(PisteCarte::PaysCarteCredit(debut));

    // A track without its second caret holds no holder and no expiry: name fields stay.
    const qsizetype q = s.indexOf(QLatin1Char('^'), p + 1);
    if (q < 0)
        return;
    const QString nom = s.mid(p, q - p).trimmed();
    // This is the first caret at or after p. Unless the character at p is itself a caret, it is
    // the same caret as q, so the four characters after it are the expiry.
    const qsizetype e = s.indexOf(QLatin1Char('^'), p);
    if (e >= 0) {
        const QString yymm = s.mid(e + 1, 4);
        // The four characters are reordered with a dash: "1234" is shown as "34-12".
        TxtDateEcheance->setText(yymm.mid(2, 2) + QLatin1Char('-') + yymm.left(2));
    }

    QString famille;
    QString prenom;
    bool avecPrenom = true;
    const qsizetype barre = nom.indexOf(QLatin1Char('/'));
    const qsizetype blanc = nom.indexOf(QLatin1Char(' '));
    // A slash separates surname and first name.
    if (barre >= 0) {
        famille = nom.left(barre);
        prenom = nom.mid(barre + 1).trimmed();
    } else if (blanc < 0) {
        // With no space the whole text is the surname, and the first-name field keeps what it
        // held.
        famille = nom;
        avecPrenom = false;
    } else if (const qsizetype blanc2 = nom.indexOf(QLatin1Char(' '), blanc + 1); blanc2 >= 0) {
        // With two spaces, everything up to and including the second space is the surname. For
        // example, "AA BB CC" gives surname "AA BB " and first name "CC".
        famille = nom.left(blanc2 + 1);
        prenom = nom.mid(blanc2 + 1).trimmed();
    } else {
        // With exactly one space, "AA BB" gives surname "AA" and first name "BB".
        famille = nom.left(blanc);
        prenom = nom.mid(blanc + 1).trimmed();
    }
    if (avecPrenom)
        Text2->setText(FormateNom(prenom, 1));
    Text1->setText(FormateNom(famille, 1));
}

// ---------------------------------------------------------------- client search

void Caisse::RechercheClient(bool DepuisNom)
{
    Globals& g = glb();
    const QString N = Text1->text();
    const QString P = Text2->text();
    // With both name fields empty, nothing is searched and an error box is shown.
    if (N.isEmpty() && P.isEmpty()) {
        dialogs().MsgBox(TexteNumero(60), vbCritical, TexteNumero(710));
        return;
    }
    Query q(QStringLiteral("Select cle,nom,prenom,adresse,npa,localite,identite from Client"));
    if (!N.isEmpty())
        q.whereBetween(QStringLiteral("Nom"), DecrementeDernierCar(N), IncrementeDernierCar(N));
    if (!P.isEmpty())
        q.whereBetween(QStringLiteral("Prenom"), DecrementeDernierCar(P), IncrementeDernierCar(P));
    if (!P.isEmpty() || DepuisNom)
        q.orderBy(QStringLiteral("nom, prenom"));
    // The query is handed over through the globals, with GlbAppelListeClient set to 1, before the
    // LocClient window is opened.
    g.GlbSqlClient = q;
    g.GlbAppelListeClient = 1;
    principale().ouvre(QStringLiteral("LocClient"));
}

// ---------------------------------------------------------------- postcode

int16_t Caisse::LocaliteDepuisNpa(const QString& Npa)
{
    // Only values strictly between 999 and 9659 are looked up: 1000 is, but 999 and 9659 are not.
    // The function returns 0 on every path.
    const double npa = NumeroPostal(Npa);
    if (!(npa > 999 && npa < 9659))
        return 0;
    auto base = OuvreBase(glb().GlbBase, TexteNumero(710));
    if (!base)
        return 0;
    Recordset rs(*base, Query(QStringLiteral("Select Localite from TableLoc where NPA = ?"), {npa}));
    QStringList localites;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
        localites << rs.fieldText(TableLocF::Localite);
    // The sort ignores case and is stable, so names equal apart from case keep the order the table
    // returned them in.
    std::stable_sort(localites.begin(), localites.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The locality list is emptied even when the postcode has no match.
    Text5->clear();
    Text5->addItems(localites);
    // The country is set only when at least one locality was found, and the first locality is then
    // selected.
    if (!localites.isEmpty()) {
        Combo1->setEditText(QStringLiteral("SUISSE"));
        Text5->setCurrentIndex(0);
    }
    return 0;
}

// ---------------------------------------------------------------- client record

void Caisse::EnregistreModifieClient()
{
    // Invalid numbers in the discount or turnover box stop the save before anything is written.
    if (!ControleNombres({TextRabais, TextCAClient}))
        return;
    // Mode 1 updates the known client, mode 2 adds a new one. A true result ends the save.
    if (EditAddClient(NumeroClient() > 0 ? 1 : 2))
        return;
    // A recorded conflict leads to an offer to reload the client instead of the plain error box.
    if (!m_conflitClient.isNull()) {
        if (DemandeRecharge(m_conflitClient, TexteNumero(710), TexteNumero(716)))
            RechargeClient();
        return;
    }
    dialogs().MsgBox(TexteNumero(716) + CR + CR + m_erreurClient, vbCritical, TexteNumero(710));
}

void Caisse::RechargeClient()
{
    const qint64 cle = qint64(NumeroClient());
    auto base = OuvreBase(glb().GlbBase, TexteNumero(710));
    // Without a positive client number nothing is read, and the boxes keep their contents.
    if (!base || cle <= 0)
        return;
    Recordset rs(*base, Query(QStringLiteral("Select * from Client where Cle = ?"), {cle}));
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return;
    }
    if (rs.eof()) {
        // Deleted meanwhile: the boxes are saved as a new client.
        EcritNumClient(QStringLiteral("0"), 0);
        RetientClient();
        return;
    }
    namespace C = ClientF;
    MontreTexteListe(ComboTitre, rs.fieldText(C::Titre));
    Text1->setText(rs.fieldText(C::Nom));
    Text2->setText(rs.fieldText(C::Prenom));
    Text3->setText(rs.fieldText(C::Adresse));
    TxtAdresse2->setText(rs.fieldText(C::Adresse2));
    TxtAdresse3->setText(rs.fieldText(C::Adresse3));
    Text4->setText(rs.fieldText(C::Npa));
    MontreTexteListe(Text5, rs.fieldText(C::Localite));
    Text6->setText(rs.fieldText(C::Telephon));
    Text7->setText(rs.fieldText(C::Identite));
    // A Null discount is shown as "0", not as an empty box.
    TextRabais->setText(rs.field(C::Rabais).isNull() ? QStringLiteral("0") : TexteNombre(rs.fieldDouble(C::Rabais)));
    NumCarteCredit->setText(MasqueCarte(rs.fieldText(C::NumCarteCredit)));
    TxtDateEcheance->setText(rs.fieldText(C::DateEcheance));
    MontreTexteListe(Combo1, rs.fieldText(C::Pays));
    MontreTexteListe(ComboFacTitre, rs.fieldText(C::FacTitre));
    TxtFacNom->setText(rs.fieldText(C::FacNom));
    TxtFacPrenom->setText(rs.fieldText(C::FacPrenom));
    TxtFacAdresse->setText(rs.fieldText(C::FacAdresse1));
    TxtFacAdresse2->setText(rs.fieldText(C::FacAdresse2));
    TxtFacAdresse3->setText(rs.fieldText(C::FacAdresse3));
    TxtFacNpa->setText(rs.fieldText(C::FacNpa));
    MontreTexteListe(TxtFacLocalite, rs.fieldText(C::FacLocalite));
    MontreTexteListe(ComboTxtFacPays, rs.fieldText(C::FacPays));
    TextCAClient->setText(FormateMontant(rs.fieldDouble(C::CAClient)));
    // The snapshot is taken from the table after the boxes are filled. It is what EditAddClient
    // later checks against.
    RetientClient();
}

void Caisse::RetientClient()
{
    // The snapshot is cleared first, so a failed load leaves m_cleClientCharge at 0 and no
    // conflict check applies to that client.
    m_clientCharge.clear();
    m_cleClientCharge = 0;
    const qint64 cle = qint64(NumeroClient());
    if (cle <= 0)
        return;
    auto base = OuvreBase(glb().GlbBase, Silencieux);
    if (base && m_clientCharge.load(*base, ClientF::Table, QString::number(cle),
                                    Query(QStringLiteral("Select * from Client where Cle = ?"), {cle}), nullptr,
                                    {ClientF::CAClient}))
        m_cleClientCharge = cle;
}

bool Caisse::EditAddClient(int16_t Mode)
{
    const Globals& g = glb();
    // Error text and conflict are reset on every call, so the caller sees only this call's
    // outcome.
    m_erreurClient.clear();
    m_conflitClient = DataError();
    // Nothing is written, and true is returned, unless the mode is 1 or identity saving is on with
    // an identity typed. So mode 2 stores a row only when GlbEnrClientIdentite is 1 and Text7 is
    // filled.
    if (!(Mode == 1 || (g.GlbEnrClientIdentite == 1 && !Text7->text().isEmpty())))
        return true;
    auto base = OuvreBase(g.GlbBase, &m_erreurClient);
    // OuvreBase has already put its reason into m_erreurClient.
    if (!base)
        return false;
    // The check and the write are one: inside the sale's save, or a save of their own.
    Transaction t(*base);
    Recordset rs;
    const qint64 cle = qint64(NumeroClient());
    if (Mode == 1) {
        // Another workstation changed the client since it reached the till: nothing of
        // it is written over.
        if (cle == m_cleClientCharge && !m_clientCharge.check(*base, &m_conflitClient)
            && !(m_conflitClient.code == DataCode::ChangedElsewhere && m_conflitClient.at == 1)) {
            // Any failed check other than the tolerated case becomes an error text. Only a
            // ChangedElsewhere conflict is kept for the caller, which then offers a reload.
            m_erreurClient = RaisonBase(m_conflitClient);
            if (m_conflitClient.code != DataCode::ChangedElsewhere)
                m_conflitClient = DataError();
            return false;
        }
        // The tolerated ChangedElsewhere case is cleared here, so the update goes ahead.
        m_conflitClient = DataError();
        if (!rs.open(*base, Query(QStringLiteral("Select * from Client where Cle = ?"), {cle}))) {
            m_erreurClient = RaisonBase(rs.reason());
            return false;
        }
        if (rs.eof())
            return t.commit();  // the client is gone from the file: nothing to update
        if (!rs.edit()) {
            m_erreurClient = RaisonBase(rs.reason());
            return false;
        }
    } else if (!rs.openTable(*base, ClientF::Table) || !rs.addNew()) {
        m_erreurClient = RaisonBase(rs.reason());
        return false;
    }
    namespace C = ClientF;
    bool ok = true;
    // After the first refused field, later fields are skipped, and the failure is reported once at
    // update.
    auto champ = [&](const QString& nom, const QVariant& valeur) {
        if (ok && !rs.setField(nom, valeur))
            ok = false;
    };
    champ(C::Titre, ComboTitre->currentText());
    champ(C::Nom, Text1->text());
    champ(C::Prenom, Text2->text());
    champ(C::Adresse, Text3->text());
    champ(C::Adresse2, TxtAdresse2->text());
    champ(C::Adresse3, TxtAdresse3->text());
    champ(C::Npa, Text4->text());
    champ(C::Localite, Text5->currentText());
    champ(C::Telephon, Text6->text());
    champ(C::Identite, Text7->text());
    champ(ClientF::NumCarteCredit, MasqueCarte(NumCarteCredit->text()));
    champ(C::DateEcheance, TxtDateEcheance->text());
    champ(C::Pays, Combo1->currentText());
    // A known client whose discount was not shown (copied from a contract) keeps the stored one.
    if (Mode == 2 || !TextRabais->text().trimmed().isEmpty())
        champ(ClientF::Rabais, NombreCourant(TextRabais));
    // The turnover of a known client only grows by the sales added to it (AjouteCAClient).
    if (Mode == 2)
        champ(C::CAClient, NombreCourant(TextCAClient));
    champ(C::FacTitre, ComboFacTitre->currentText());
    champ(C::FacNom, TxtFacNom->text());
    champ(C::FacPrenom, TxtFacPrenom->text());
    champ(C::FacAdresse1, TxtFacAdresse->text());
    champ(C::FacAdresse2, TxtFacAdresse2->text());
    champ(C::FacAdresse3, TxtFacAdresse3->text());
    champ(C::FacNpa, TxtFacNpa->text());
    champ(C::FacLocalite, TxtFacLocalite->currentText());
    champ(C::FacPays, ComboTxtFacPays->currentText());
    if (!ok || !rs.update()) {
        m_erreurClient = RaisonBase(rs.reason());
        // The pending edit or addition is cancelled before returning, so the recordset holds no
        // half-written row.
        rs.cancelUpdate();
        return false;
    }
    // The key is read after update, so a new row reports the key the table gave it.
    const qint64 numero = rs.fieldLong(ClientF::Cle);
    // What this till now compares with: the client as it has just written it.
    StoredState::Loaded apres;
    DataError pourquoi;
    if (!apres.load(*base, ClientF::Table, QString::number(numero),
                    Query(QStringLiteral("Select * from Client where Cle = ?"), {numero}), &pourquoi, {ClientF::CAClient})
        || !t.commit()) {
        // The load's own reason is preferred. When the load succeeded and the commit failed, the
        // database's reason is used.
        m_erreurClient = RaisonBase(pourquoi.isNull() ? base->reason() : pourquoi);
        return false;
    }
    // Number box and snapshot change only after the commit, so a failure leaves both as they were.
    EcritNumClient(QString::number(numero), numero);
    m_clientCharge = apres;
    m_cleClientCharge = numero;
    return true;
}

bool Caisse::AjouteCAClient(Database& base, double Montant)
{
    const qint64 cle = qint64(NumeroClient());
    // With no client number there is nothing to raise, and this counts as success.
    if (cle <= 0)
        return true;
    DataError pourquoi;
    if (!StoredState::addTo(base, ClientF::Table, ClientF::Cle, cle, {{ClientF::CAClient, Montant}}, &pourquoi)) {
        m_erreurClient = RaisonBase(pourquoi);
        return false;
    }
    // The box shows the turnover as stored now, raises of other workstations included.
    Recordset rs(base, Query(QStringLiteral("Select CAClient from Client where Cle = ?"), {cle}));
    // If the re-read fails the box keeps its old figure, but the raise is already stored and true
    // is still returned.
    if (rs.isOpen() && !rs.eof())
        TextCAClient->setText(FormateMontant(rs.fieldDouble(ClientF::CAClient)));
    return true;
}

void Caisse::NouveauClient()
{
    auto base = OuvreBase(glb().GlbBase, TexteNumero(710));
    if (!base)
        return;
    Recordset rs(*base, ClientF::Table);
    using namespace ClientF;
    // The && chain stops at the first refusal, and rs.reason() then explains it. This writes fewer
    // fields than EditAddClient: no discount, turnover or billing address.
    const bool ok = rs.isOpen() && rs.addNew() && rs.setField(Titre, ComboTitre->currentText()) &&
                    rs.setField(Nom, Text1->text()) && rs.setField(Prenom, Text2->text()) &&
                    rs.setField(Adresse, Text3->text()) && rs.setField(Adresse2, TxtAdresse2->text()) &&
                    rs.setField(Adresse3, TxtAdresse3->text()) && rs.setField(Npa, Text4->text()) &&
                    rs.setField(Localite, Text5->currentText()) && rs.setField(Telephon, Text6->text()) &&
                    rs.setField(Identite, Text7->text()) && rs.setField(Pays, Combo1->currentText()) &&
                    rs.setField(ClientF::NumCarteCredit, MasqueCarte(NumCarteCredit->text())) &&
                    rs.setField(DateEcheance, TxtDateEcheance->text()) && rs.update();
    if (!ok) {
        dialogs().MsgBox(TexteNumero(716) + CR + CR + RaisonBase(rs.reason()), vbCritical,
                         TexteNumero(710));
        return;
    }
    dialogs().MsgBox(TexteNumero(63), vbInformation, QStringLiteral("Info"));
}

// ---------------------------------------------------------------- open rentals

void Caisse::ControleClientLoc(const QString& Nom, const QString& Prenom)
{
    auto base = OuvreBase(glb().GlbBase, TexteNumero(710));
    if (!base)
        return;
    Query q(QStringLiteral("Select Cle, TypeLoc From Zaririon"));
    // Typed text is matched literally, followed by "*". An empty name gives just "*", so that
    // filter does not narrow the search.
    q.whereLike(QStringLiteral("Nom"), litteralLike(Nom) + QLatin1Char('*'));
    q.whereLike(QStringLiteral("Prenom"), litteralLike(Prenom) + QLatin1Char('*'));
    q.where(QStringLiteral("AEncaisse > 0"));
    // One contract is enough to warn.
    q.append(QStringLiteral(" LIMIT 1"));
    Recordset rs(*base, q);
    if (rs.isOpen() && !rs.eof())
        Label32->setText(TexteNumero(3091));
    else
        Label32->clear();
    // The label is repainted at once, so the warning shows without waiting for the event loop.
    Label32->repaint();
}
