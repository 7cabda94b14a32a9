/*
 * A dialog that adds, changes or deletes one article reservation in the reservation database,
 * chosen by GlbModeReservation and GlbCleReservation. Form_Load fills the fields and records the
 * row as loaded in m_charge. Command1_Click then either deletes the row or looks the article up in
 * the main database and saves through ecritReservation. In both cases ControleCharge, inside one
 * transaction, compares the stored row with m_charge before anything is written. The '+' and '-'
 * keys step the two date fields by a day and keep the first day no later than the last. Command3
 * prints the window's current contents as a ticket.
 */
#include "rentals/ReservationArticleED.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/NumberText.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "platform/Printer.h"
#include "platform/TextBox.h"
#include "platform/Twips.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

namespace {

// Both date fields use this format for reading and writing, so "03.02.2024" is read as 3 February;
// any other text gives an invalid QDate.
const QString kFormatDate = QStringLiteral("dd.MM.yyyy");
// The ticket puts its values in the 8 cpi font and its captions in the 16 cpi one.
const QString kGrand = QStringLiteral("8 cpi");
const QString kPetit = QStringLiteral("16 cpi");

using Twips::px;
using Twips::place;

// A field that still holds prompt characters, such as "12.__.____", does not parse and gives an
// invalid date; the key handlers and ecritReservation test for that.
QDate dateDe(const MaskedEdit* champ) { return QDate::fromString(champ->Text(), kFormatDate); }

// The key is read from the globals each time the query is built, so every load, check, edit and
// delete addresses the reservation key current at that moment.
Query requeteReservation()
{
    return Query(QStringLiteral("Select * from resArticle")).where(QStringLiteral("cle = ?"), {glb().GlbCleReservation});
}

// The comment box shows "\n" where the stored text, as the shop's multi-line boxes wrote
// it, holds CR LF.
QString versEcran(const QString& stocke)
{
    // CR LF is replaced before any lone CR. Otherwise "a\r\nb" would become "a\n\nb" and gain an
    // empty line.
    QString t = stocke;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
QString versStockage(const QString& ecran)
{
    // Inverse of versEcran: "a\nb" is stored as "a\r\nb", and reading it back with versEcran gives
    // "a\nb" again.
    QString t = ecran;
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

}  // namespace

ReservationArticleED::ReservationArticleED(QWidget* parent) : Form(parent) { construitFenetre(); }

void ReservationArticleED::construitFenetre()
{
    setObjectName(QStringLiteral("ReservationArticleED"));
    setWindowTitle(TexteNumero(912));
    resize(px(6600), px(5200));

    // Helpers that create a named child control and place it with Twips::place; every label is 285
    // high, every date field 1300 by 285 and every button 495 high.
    auto etiquette = [this](const char* nom, const QString& texte, int x, int y, int w) {
        auto* l = new QLabel(texte, this);
        l->setObjectName(QString::fromLatin1(nom));
        place(l, x, y, w, 285);
        return l;
    };
    auto champDate = [this](const char* nom, int x, int y) {
        auto* e = new MaskedEdit(this);
        e->setObjectName(QString::fromLatin1(nom));
        e->setMask(QStringLiteral("##.##.####"));
        e->setPromptChar(QLatin1Char('_'));
        e->setToolTip(TexteNumero(3004));
        place(e, x, y, 1300, 285);
        return e;
    };
    auto bouton = [this](const char* nom, const QString& texte, int x, int y, int w) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAutoDefault(false);
        place(b, x, y, w, 495);
        return b;
    };

    LabelArticle = etiquette("LabelArticle", TexteNumero(23), 120, 180, 1000);
    TextArticle1 = new QLineEdit(this);
    TextArticle1->setObjectName(QStringLiteral("TextArticle1"));
    TextBox::setMaxLength(TextArticle1, 50);
    place(TextArticle1, 1200, 150, 2000, 285);
    Description = etiquette("Description", QStringLiteral("-"), 3300, 180, 3200);

    LabelReserve = etiquette("LabelReserve", TexteNumero(913), 120, 630, 1000);
    LabelDu = etiquette("LabelDu", TexteNumero(914), 1200, 630, 400);
    TextDateDu = champDate("TextDateDu", 1650, 600);
    JoursDu = etiquette("JoursDu", QString(), 3050, 630, 1300);
    LabelAu = etiquette("LabelAu", TexteNumero(915), 1200, 1050, 400);
    TextDateAu = champDate("TextDateAu", 1650, 1020);
    JoursAu = etiquette("JoursAu", QString(), 3050, 1050, 1300);

    LabelNom = etiquette("LabelNom", TexteNumero(916), 120, 1500, 1000);
    TextNom = new QLineEdit(this);
    TextNom->setObjectName(QStringLiteral("TextNom"));
    TextBox::setMaxLength(TextNom, 50);
    place(TextNom, 1200, 1470, 5200, 285);

    LabelCommentaire = etiquette("LabelCommentaire", TexteNumero(917), 120, 1920, 1100);
    TextCommentaire = new QPlainTextEdit(this);
    TextCommentaire->setObjectName(QStringLiteral("TextCommentaire"));
    place(TextCommentaire, 1200, 1890, 5200, 1800);

    Command1 = bouton("Command1", TexteNumero(328), 1200, 3900, 1215);
    Command2 = bouton("Command2", QLatin1Char('&') + TexteNumero(322), 2500, 3900, 1215);
    Command3 = bouton("Command3", TexteNumero(918), 3800, 3900, 2600);
    Command3->setToolTip(TexteNumero(3038));

    connect(Command1, &QPushButton::clicked, this, &ReservationArticleED::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ReservationArticleED::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &ReservationArticleED::Command3_Click);
    // The date fields get their '+' and '-' handling through routeKeys. The article field gets its
    // lookup through the event filter.
    routeKeys(TextDateDu, {}, [this](int& k) { TextDateDu_KeyPress(k); });
    routeKeys(TextDateAu, {}, [this](int& k) { TextDateAu_KeyPress(k); });
    TextArticle1->installEventFilter(this);

    setTabOrder(TextArticle1, TextDateDu);
    setTabOrder(TextDateDu, TextDateAu);
    setTabOrder(TextDateAu, TextNom);
    setTabOrder(TextNom, TextCommentaire);
    setTabOrder(TextCommentaire, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
}

bool ReservationArticleED::eventFilter(QObject* watched, QEvent* event)
{
    // When the article field loses focus, the article is looked up first and the event is then
    // passed to Form.
    if (watched == TextArticle1 && event->type() == QEvent::FocusOut)
        TextArticle1_LostFocus();
    return Form::eventFilter(watched, event);
}

QString ReservationArticleED::JourDate(const QDate& d)
{
    static const char* fr[] = {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};
    static const char* de[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    if (!d.isValid())
        return {};
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), and the modulo turns that into an index with
    // Sunday first: 7 % 7 = 0 gives "Dimanche" or "Sonntag", and 1 gives "Lundi" or "Montag".
    const int jour = d.dayOfWeek() % 7;  // Sunday first
    return QString::fromLatin1(glb().GlbLangue == 1 ? fr[jour] : de[jour]);
}

QString ReservationArticleED::DescriptionArticle(const QString& marque, const QString& modele, const QVariant& grandeur)
{
    auto ouTiret = [](const QString& t) { return t.isEmpty() ? QStringLiteral("-") : t; };
    // A null or missing size stays empty and is therefore shown as "-". An empty brand with model
    // "X" and size 170 gives "-, X, " followed by 170 as TexteNombre writes it.
    const QString taille = grandeur.isNull() || !grandeur.isValid() ? QString() : TexteNombre(grandeur.toDouble());
    return ouTiret(marque) + QStringLiteral(", ") + ouTiret(modele) + QStringLiteral(", ") + ouTiret(taille);
}

void ReservationArticleED::ecritDate(MaskedEdit* champ, QLabel* jour, const QDate& d)
{
    champ->setText(d.toString(kFormatDate));
    jour->setText(JourDate(d));
}

// ---------------------------------------------------------------- opening

void ReservationArticleED::Form_Load()
{
    const Globals& g = glb();
    // Mode 1 adds a reservation: both days start at today's date and nothing is loaded, so
    // m_charge stays as it was.
    if (g.GlbModeReservation == 1) {
        TextDateDu->setText(Date().toString(kFormatDate));
        TextDateAu->setText(Date().toString(kFormatDate));
    } else if (auto d = OuvreBase(glb().GlbBaseDonneeRes, TexteNumero(912))) {
        // The row is read for display, and m_charge is loaded only when the row exists. A load
        // that fails shows a database error, but the fields are still filled from rs.
        Recordset rs(*d, requeteReservation());
        m_charge.clear();
        DataError pourquoi;
        if (!rs.eof() && !m_charge.load(*d, ResArticleF::Table, QString::number(g.GlbCleReservation),
                                        requeteReservation(), &pourquoi))
            ErreurBase(pourquoi);
        if (!rs.eof()) {
            TextArticle1->setText(rs.fieldText(ResArticleF::Article1));
            Description->setText(rs.fieldText(ResArticleF::Description));
            TextNom->setText(rs.fieldText(ResArticleF::Nom));
            TextCommentaire->setPlainText(versEcran(rs.fieldText(ResArticleF::Commentaire)));
            const QDateTime du = rs.fieldDate(ResArticleF::DateDu);
            const QDateTime au = rs.fieldDate(ResArticleF::DateAu);
            TextDateDu->setText(du.isValid() ? du.date().toString(kFormatDate) : QString());
            TextDateAu->setText(au.isValid() ? au.date().toString(kFormatDate) : QString());
        } else {
            // Deleted meanwhile: there is nothing left to change or delete.
            dialogs().MsgBox(TexteNumero(721), vbExclamation, TexteNumero(912));
            // Only "&Ok" is disabled, so the window can still be cancelled or print its ticket.
            Command1->setEnabled(false);
        }
    }
    // The weekday labels are set for every mode. A field that is empty or unreadable gets an empty
    // label.
    JoursDu->setText(JourDate(dateDe(TextDateDu)));
    JoursAu->setText(JourDate(dateDe(TextDateAu)));
}

// ---------------------------------------------------------------- article and dates

void ReservationArticleED::TextArticle1_LostFocus()
{
    // The lookup runs silently: if the main database does not open, the description keeps its
    // text.
    auto d = OuvreBase(glb().GlbBase, Silencieux);
    if (!d)
        return;
    Recordset rs(*d, Query(QStringLiteral("Select * from ARticle")).where(QStringLiteral("numarticle = ?"), {TextArticle1->text()}));
    if (rs.eof())
        return;  // not in the article file: the description stays as it was
    Description->setText(DescriptionArticle(rs.fieldText(ArticleF::Marque), rs.fieldText(ArticleF::Modele),
                                            rs.field(ArticleF::Grandeur)));
}

void ReservationArticleED::TextDateDu_KeyPress(int& KeyAscii)
{
    // Any other key is left to the masked field unchanged.
    if (KeyAscii != '+' && KeyAscii != '-')
        return;
    const int touche = KeyAscii;
    KeyAscii = 0;  // the field takes digits only
    QDate du = dateDe(TextDateDu);
    if (!du.isValid())
        return;
    // QDate::addDays crosses month and year ends, so '+' on 31.12.2023 gives 01.01.2024.
    du = du.addDays(touche == '+' ? 1 : -1);
    ecritDate(TextDateDu, JoursDu, du);
    // The last day follows a first day moved past it, also when it holds no date.
    const QDate au = dateDe(TextDateAu);
    // Only '+' on the first day pulls the last day along. '-' on the first day never touches the
    // last day.
    if (touche == '+' && (!au.isValid() || au < du))
        ecritDate(TextDateAu, JoursAu, du);
}

void ReservationArticleED::TextDateAu_KeyPress(int& KeyAscii)
{
    if (KeyAscii != '+' && KeyAscii != '-')
        return;
    const int touche = KeyAscii;
    KeyAscii = 0;
    QDate au = dateDe(TextDateAu);
    if (!au.isValid())
        return;
    // Mirror of the first-day handler: only '-' on the last day can move the first day.
    au = au.addDays(touche == '+' ? 1 : -1);
    ecritDate(TextDateAu, JoursAu, au);
    const QDate du = dateDe(TextDateDu);
    // For example, with the first day 10.03 and the last day 10.03, '-' on the last day writes
    // 09.03 into both fields.
    if (touche == '-' && (!du.isValid() || au < du))
        ecritDate(TextDateDu, JoursDu, au);
}

// ---------------------------------------------------------------- save, delete, close

bool ReservationArticleED::ecritReservation()
{
    const QDate du = dateDe(TextDateDu);
    const QDate au = dateDe(TextDateAu);
    // A reservation the contract check could not read right is not stored.
    if (!du.isValid() || !au.isValid()) {
        dialogs().MsgBox(TexteNumero(728), vbExclamation,
                         TexteNumero(912));
        (du.isValid() ? TextDateAu : TextDateDu)->setFocus();
        return false;
    }
    // A one-day reservation has both days equal, and that passes this check.
    if (au < du) {
        dialogs().MsgBox(TexteNumero(743), vbExclamation, TexteNumero(912));
        TextDateAu->setFocus();
        return false;
    }
    auto d = OuvreBase(glb().GlbBaseDonneeRes, TexteNumero(912));
    if (!d)
        return false;
    Recordset rs;
    bool ok = false;
    // The check and the write are one: a reservation another workstation changed since its
    // load is not written over.
    Transaction t(*d);
    // In add mode there is no stored row to compare with. Otherwise a row changed since the load
    // stops the save, and Form_Load is passed in to reload the window.
    if (glb().GlbModeReservation != 1 && !ControleCharge(*d, t, m_charge, [this] { Form_Load(); }, TexteNumero(912)))
        return false;
    if (glb().GlbModeReservation == 1) {
        // In add mode a new row is appended to the table. In the other modes the existing row is
        // opened by key.
        ok = rs.openTable(*d, ResArticleF::Table) && rs.addNew();
    } else {
        ok = rs.open(*d, requeteReservation());
        if (ok && rs.eof()) {
            dialogs().MsgBox(TexteNumero(721), vbExclamation, TexteNumero(912));
            return false;
        }
        ok = ok && rs.edit();
    }
    // Each step runs only if the one before succeeded, so the first failure stops the chain before
    // the transaction is committed.
    ok = ok && rs.setField(ResArticleF::Article1, TextArticle1->text()) && rs.setField(ResArticleF::Nom, TextNom->text()) &&
         rs.setField(ResArticleF::DateDu, du) && rs.setField(ResArticleF::DateAu, au) &&
         rs.setField(ResArticleF::Commentaire, versStockage(TextCommentaire->toPlainText())) &&
         rs.setField(ResArticleF::Description, Description->text()) && rs.update() && t.commit();
    if (!ok) {
        // The reason comes from the recordset when it recorded an error, and from the database
        // otherwise.
        dialogs().MsgBox(TexteNumero(747) + RaisonBase(rs.lastError().isEmpty() ? d->reason() : rs.reason()), vbCritical,
                         TexteNumero(912));
        return false;
    }
    return true;
}

void ReservationArticleED::Command1_Click()
{
    const int16_t mode = glb().GlbModeReservation;
    // Mode 2 deletes the reservation. The fields are shown but not read, and the check against
    // m_charge comes first.
    if (mode == 2) {
        auto d = OuvreBase(glb().GlbBaseDonneeRes, TexteNumero(912));
        if (!d)
            return;
        Transaction t(*d);
        if (!ControleCharge(*d, t, m_charge, [this] { Form_Load(); }, TexteNumero(912)))
            return;
        Recordset rs(*d, requeteReservation());
        // A row that is already gone is not an error: the transaction is only committed and the
        // window closes.
        if ((!rs.eof() && !rs.remove()) || !t.commit()) {
            dialogs().MsgBox(TexteNumero(746) + RaisonBase(rs.lastError().isEmpty() ? d->reason() : rs.reason()), vbCritical,
                             TexteNumero(912));
            return;
        }
        Unload();
        return;
    }
    // The article field is left before "&Ok" acts: its lookup runs first.
    TextArticle1_LostFocus();
    // With no article number, "&Ok" does nothing and shows no message.
    if (TextArticle1->text().isEmpty())
        return;
    if (ecritReservation())
        Unload();
}

void ReservationArticleED::Command2_Click() { Unload(); }

void ReservationArticleED::Command3_Click()
{
    const QString imprimante = glb().GlbImprimanteFicheMontage;
    // The printer named by GlbImprimanteFicheMontage is passed to both calls before the printer
    // object is used.
    EcritImprimanteDefaut(imprimante);
    ChoisitImprimante(imprimante);
    Printer& p = printer();
    // Each line sets its font and prints one text, so each caption in the small font is followed
    // by its value in the large font.
    auto ligne = [&p](const QString& police, const QString& texte) {
        p.setFontName(police);
        p.Print(texte);
    };
    ligne(kGrand, QStringLiteral("Réservation"));
    ligne(kGrand, QString());
    ligne(kPetit, QStringLiteral("Numero d'article"));
    ligne(kGrand, TextArticle1->text());
    ligne(kPetit, QString());
    ligne(kPetit, QStringLiteral("Description"));
    ligne(kGrand, Description->text());
    ligne(kPetit, QString());
    ligne(kPetit, QStringLiteral("Reservé par"));
    ligne(kGrand, TextNom->text());
    ligne(kPetit, QString());
    ligne(kPetit, QStringLiteral("Date Debut"));
    ligne(kGrand, TextDateDu->Text());
    ligne(kPetit, QString());
    ligne(kPetit, QStringLiteral("Date de fin"));
    ligne(kGrand, TextDateAu->Text());
    ligne(kPetit, QString());
    ligne(kPetit, QStringLiteral("Commentaire"));
    ligne(kGrand, TextCommentaire->toPlainText());
    ligne(kPetit, QStringLiteral(" "));
    ligne(kPetit, QStringLiteral(" "));
    // "Printed" once the printer took it: otherwise the clerk is told where the file is.
    p.EndDoc([] { dialogs().MsgBox(TexteNumero(583), vbInformation, QString()); });
}
