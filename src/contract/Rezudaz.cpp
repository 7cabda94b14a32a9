/*
 * A dialog that swaps the article of the selected line of the contract grid for another. Form_Load
 * fills its boxes from that line and from the clock. Typing a category or a day count reprices the
 * new line from the Tarif table, leaving the article box looks the article up in Article, and + or
 * - in a date box shifts the dates. ValideRezudaz closes the old line on the day before the swap,
 * marks it returned and reprices it, then writes the new line at the end of the grid. The article
 * lookup reports through GlbArticleAccepte, which ValideRezudaz reads after each lookup.
 */
#include "contract/Rezudaz.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>

#include "contract/Zaririon.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "data/tables/PartyTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/TextBox.h"
#include "platform/FlexGrid.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

using namespace DetaiLocGrid;

namespace {

// The one date format of this dialog: the masks show it and every date written to the grid uses
// it, so lisDate can read those dates back.
const QString kFormatDate = QStringLiteral("dd.MM.yyyy");

QDate lisDate(const QString& texte) { return DateSerial::recognise(texte); }

// Tariff column of a day count: "0jour", "1jour", "2jours" ...
QString colonneJours(int jours) { return jours == 0 || jours == 1 ? QStringLiteral("%1jour").arg(jours) : QStringLiteral("%1jours").arg(jours); }

}  // namespace

Rezudaz::Rezudaz(Zaririon& fiche, QWidget* parent) : Form(parent), m_fiche(fiche)
{
    setWindowTitle(TexteNumero(256));
    auto* grille = new QGridLayout(this);
    // Puts a new label in column 0 and the field in column 1 of row r; Form_Load sets the label
    // texts, except for Label11.
    auto ligne = [&](int r, QLabel*& libelle, QWidget* champ) {
        libelle = new QLabel(this);
        grille->addWidget(libelle, r, 0);
        grille->addWidget(champ, r, 1);
    };
    Article = new QLineEdit(this);
    Article->setToolTip(TexteNumero(3044));
    CategorieText = new QLineEdit(this);
    // One character, since reprice reads only the first character of the category.
    TextBox::setMaxLength(CategorieText, 1);
    NbreJourText = new QLineEdit(this);
    MaskedEditDateD = new MaskedEdit(this);
    MaskedEditDateF = new MaskedEdit(this);
    for (MaskedEdit* m : {MaskedEditDateD, MaskedEditDateF}) {
        m->setPromptChar(QLatin1Char('_'));
        m->setMask(QStringLiteral("##.##.####"));
        m->setFormat(kFormatDate);
    }
    JourTottext = new QLineEdit(this);
    Marque = new QLabel(this);
    Taille = new QLabel(this);
    LoueurText = new QLineEdit(this);
    LoueurText->setToolTip(TexteNumero(3045));
    Consigne = new QLineEdit(this);
    Consigne->setToolTip(LoueurText->toolTip());
    MontantText = new QLineEdit(this);
    // The amount stays 0.00 unless reprice, litArticle or Form_Load writes one.
    MontantText->setText(QStringLiteral("0.00"));

    ligne(0, Label1, Article);
    ligne(1, Label2, CategorieText);
    ligne(2, Label3, NbreJourText);
    ligne(3, Label5, MaskedEditDateD);
    ligne(4, Label6, MaskedEditDateF);
    ligne(5, Label7, JourTottext);
    ligne(6, Label8, Marque);
    ligne(7, Label9, Taille);
    ligne(8, Label4, LoueurText);
    ligne(9, Label11, Consigne);
    ligne(10, Label10, MontantText);
    Label11->setText(TexteNumero(977));

    Command1 = new QPushButton(QStringLiteral("OK F9"), this);
    Command2 = new QPushButton(TexteNumero(672), this);
    for (QPushButton* b : {Command1, Command2})
        b->setAutoDefault(false);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(Command1);
    boutons->addWidget(Command2);
    grille->addLayout(boutons, 11, 0, 1, 2);

    // The days and the amount of the new line are typed numbers: a text that is none is told,
    // naming the box, and the line is not written from it.
    SurveilleNombre(NbreJourText, [this] { return Label3->text(); }, FormesSaisie::Entre(FormesSaisie::Entier, 0, 32767));
    // The 0 to 32767 range keeps the day counts within the int16_t they are converted to later.
    SurveilleNombre(JourTottext, [this] { return Label7->text(); }, FormesSaisie::Entre(FormesSaisie::Entier, 0, 32767));
    SurveilleNombre(MontantText, [this] { return Label10->text(); }, FormesSaisie::Positif);

    connect(Command1, &QPushButton::clicked, this, &Rezudaz::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Rezudaz::Command2_Click);
    // Every text change reprices, including setText calls from code, so Form_Load and litArticle
    // trigger it too.
    connect(CategorieText, &QLineEdit::textChanged, this, [this] { CategorieText_Change(); });
    connect(NbreJourText, &QLineEdit::textChanged, this, [this] { NbreJourText_Change(); });
    connect(JourTottext, &QLineEdit::textChanged, this, [this] { JourTottext_Change(); });

    // The shared key route acts only on Escape and F9; the second argument is ignored.
    auto touche = [this](int& KeyCode, int) { ToucheRezudaz(KeyCode); };
    for (QWidget* w : std::initializer_list<QWidget*>{CategorieText, NbreJourText, JourTottext, LoueurText,
                                                      MontantText})
        routeKeys(w, touche);
    // Enter in the article box goes on to the next box, which looks the article up as Tab does.
    routeKeys(Article, [this](int& KeyCode, int) {
        if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
            KeyCode = 0;
            focusNextChild();
            if (Article->hasFocus())  // no other box to go to (the window is not in front)
                Article_LostFocus();
            return;
        }
        ToucheRezudaz(KeyCode);
    });
    routeKeys(MaskedEditDateD, touche, [this](int& KeyAscii) { MaskedEditDateD_KeyPress(KeyAscii); });
    routeKeys(MaskedEditDateF, touche, [this](int& KeyAscii) { MaskedEditDateF_KeyPress(KeyAscii); });
    // Filtered so that leaving the article box by mouse or Tab also triggers the lookup, through
    // eventFilter.
    Article->installEventFilter(this);
}

bool Rezudaz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Article && event->type() == QEvent::FocusOut)
        Article_LostFocus();
    return Form::eventFilter(watched, event);
}

// Any GlbTypeLoc other than 1 counts as a daily contract; only daily contracts are repriced from
// the tariff.
bool Rezudaz::contratJournalier() const { return glb().GlbTypeLoc != 1; }

// A checked CheckLocMN blocks tariff pricing in this dialog and gives the old line an amount of 0.
bool Rezudaz::contratTest() const { return m_fiche.CheckLocMN->isChecked(); }

void Rezudaz::Form_Load()
{
    const Globals& g = glb();
    const FlexGrid& grille = *m_fiche.Grid1;
    const int row = grille.Row();
    const QTime heure = Time();
    // Clock time as HHMM, for comparison with the change-over hours: 14:35 gives 1435.
    const int maintenant = heure.hour() * 100 + heure.minute();

    const ushort cat = g.GlbCatRezudaz.unicode();
    // Only a category code from 48 to 123 is put in the box; reprice accepts the same range.
    if (cat >= 48 && cat <= 123)
        CategorieText->setText(QString(g.GlbCatRezudaz));

    // After both change-over hours the new article goes out tomorrow.
    QDate echange = maintenant >= g.GlbHeureChgP && maintenant > g.GlbHeureChgS ? Date().addDays(1) : Date();
    // A rental that has not started yet is swapped on its first day: the new article is
    // billed from then, never from today.
    for (const QDate debut : {lisDate(m_fiche.MaskedEditDateD->Text()), lisDate(grille.TextMatrix(row, Du))})
        if (debut.isValid() && debut > echange)
            echange = debut;
    QDate fin = lisDate(grille.TextMatrix(row, Au));
    // An end that is unreadable or falls before the swap day becomes the swap day, which makes a
    // one-day rental.
    if (!fin.isValid() || fin < echange)
        fin = echange;

    const QDate du = lisDate(grille.TextMatrix(row, Du));
    // The days the old article ran up to the swap are added to the line's earlier days: started
    // 10.01, swapped 13.01 with 2 days before, the new line gets 5; a negative result shows as 0.
    const int ecoules = du.isValid() ? int(du.daysTo(echange)) : 0;
    const int avant = m_fiche.JoursLigne(row, NbreJoursAvant) + ecoules;
    NbreJourText->setText(avant < 0 ? QStringLiteral("0") : QString::number(avant));

    // reprice returns at once for a contract that is not daily, so the line's own amount copied
    // here is kept.
    if (g.GlbTypeLoc == 1)
        MontantText->setText(grille.TextMatrix(row, Montant));
    // An inclusive day count: 13.01 to 15.01 gives 3.
    JourTottext->setText(QString::number(echange.daysTo(fin) + 1));
    MaskedEditDateD->setText(echange.toString(kFormatDate));
    MaskedEditDateF->setText(fin.toString(kFormatDate));

    LoueurText->setText(grille.TextMatrix(row, Loueur));
    // With GlbHistoriqueTotal 1 the value comes from GlbVendeurFiche instead of from the line.
    Consigne->setText(g.GlbHistoriqueTotal == 1 ? g.GlbVendeurFiche : grille.TextMatrix(row, DetaiLocGrid::Consigne));

    // Text numbers of the labels; Label11 is set in the constructor, not here.
    const std::pair<QLabel*, int> libelles[] = {{Label1, 23}, {Label2, 24}, {Label3, 25}, {Label5, 26}, {Label6, 27},
                                                {Label7, 28}, {Label8, 29}, {Label9, 30}, {Label4, 31}, {Label10, 32}};
    for (const auto& [l, n] : libelles)
        l->setText(TexteNumero(n));
}

// ---------------------------------------------------------------------------------------
// Repricing

void Rezudaz::CategorieText_Change() { reprice(); }
void Rezudaz::NbreJourText_Change() { reprice(); }
void Rezudaz::JourTottext_Change() { reprice(); }

// Only the first character of the category is read; an empty box gives a space, code 32, which is
// outside 48 to 123, so nothing is priced and the amount keeps its text.
void Rezudaz::reprice()
{
    const QString t = CategorieText->text().trimmed();
    const QChar c = t.isEmpty() ? QLatin1Char(' ') : t.at(0);
    if (c.unicode() < 48 || c.unicode() > 123 || !contratJournalier() || contratTest())
        return;
    // JourTottext gives the days of the new line, and NbreJourText gives the days already run
    // before it.
    MontantText->setText(CalculeTarifRezudaz(QString(c), CInt16(NombreCourant(JourTottext)),
                                             CInt16(NombreCourant(NbreJourText))));
}

QString Rezudaz::CalculeTarifRezudaz(const QString& Categorie, int16_t Jours, int16_t JoursAvant)
{
    return FormateMontant(tarifRezudaz(Categorie, Jours, JoursAvant));
}

double Rezudaz::tarifRezudaz(const QString& Categorie, int16_t Jours, int16_t JoursAvant)
{
    // Pricing is cumulative: the tariff for all days minus the tariff for the days already billed.
    // With 3 days after 2 before, the amount is column "5jours" minus column "2jours"; with no
    // days before, nothing is subtracted. The total column is capped at kMaxJours, and the result
    // is 0 when the base cannot be opened or the category has no row.
    const int total = int(Jours) + int(JoursAvant);
    const QString colonneTotal = colonneJours(qMin(total, int(TarifF::kMaxJours)));
    const QString colonneAvant = JoursAvant == 0 ? QString() : colonneJours(JoursAvant);

    auto base = OuvreBase(glb().GlbBase);
    if (!base)
        return 0;
    Recordset rs(*base, Query(QStringLiteral("Select * from Tarif where CategoriePrix = ?"), {Categorie.trimmed()}));
    if (rs.eof()) {
        // The category has no tariff: said once for each amount the line would need.
        const QString erreur = texteLangue(QStringLiteral("ErreurCat"));
        dialogs().MsgBox(erreur, vbExclamation, QString());
        if (!colonneAvant.isEmpty())
            dialogs().MsgBox(erreur, vbExclamation, QString());
        return 0;
    }
    // A column the tariff does not have (days before beyond 31) counts 0.
    auto valeur = [&rs](const QString& colonne) {
        return colonne.isEmpty() || !rs.hasField(colonne) ? 0 : CLng32(rs.fieldDouble(colonne));
    };
    return double(valeur(colonneTotal) - valeur(colonneAvant));
}

// ---------------------------------------------------------------------------------------
// Article

bool Rezudaz::litArticle(const QString& NumArticle, int16_t Flag, bool majuscules)
{
    // Reads one article: brand with model and the size every time it is found, and the category
    // and a new amount only with Flag 1. Returns false when the base cannot be opened or no
    // article has this number, and then the boxes stay as they were.
    auto base = OuvreBase(glb().GlbBase);
    if (!base)
        return false;
    Recordset rs(*base, Query(QStringLiteral("Select * from Article where NumArticle = ?"), {NumArticle.trimmed()}));
    if (rs.eof())
        return false;
    Marque->setText(rs.fieldText(ArticleF::Marque) + QLatin1Char(' ') + rs.fieldText(ArticleF::Modele));
    Taille->setText(rs.fieldText(ArticleF::Grandeur));
    if (Flag == 1) {
        const QString cat = rs.fieldText(ArticleF::CatPrix);
        // The first lookup upper-cases the category; the lookup after the article window keeps it
        // as stored.
        CategorieText->setText(majuscules ? cat.toUpper() : cat);
        if (contratJournalier() && !contratTest())
            MontantText->setText(CalculeTarifRezudaz(CategorieText->text().trimmed(),
                                                     CInt16(NombreCourant(JourTottext)),
                                                     CInt16(NombreCourant(NbreJourText))));
    }
    return true;
}

void Rezudaz::RechercheArticleRezudaz(const QString& NumArticle, int16_t Flag)
{
    // GlbArticleAccepte becomes -1 when the article is found, at once or after the article window,
    // and 0 when the offer to create it is refused.
    Globals& g = glb();
    if (litArticle(NumArticle, Flag, true)) {
        g.GlbArticleAccepte = -1;
        return;
    }
    // The question names the article as typed, through the %1 of text 3077.
    const QString q = TexteNumero(3077).arg(Article->text());
    if (dialogs().MsgBox(q, vbYesNo, QString()) != vbYes) {
        g.GlbArticleAccepte = 0;
        return;
    }
    // Set before the article window opens; that window opens only when the contract window
    // provides OuvreEditionArticle.
    g.GlbModeArticle = 1;
    if (m_fiche.OuvreEditionArticle)
        m_fiche.OuvreEditionArticle(Article->text());
    // Given up in the article window: nothing changes here.
    if (litArticle(NumArticle, Flag, false))
        g.GlbArticleAccepte = -1;
}

void Rezudaz::ControleArticleRezudaz() { RechercheArticleRezudaz(Article->text(), 1); }

void Rezudaz::Article_LostFocus()
{
    // An empty box is not looked up, so leaving it blank asks nothing.
    if (!Article->text().isEmpty())
        ControleArticleRezudaz();
}

// ---------------------------------------------------------------------------------------
// Dates

void Rezudaz::MaskedEditDateD_KeyPress(int& KeyAscii)
{
    // '+' starts the new line a day later, which gives the old article one more day before it, and
    // an end that falls before the new start is pushed to it. '-' starts a day earlier only while
    // the days before stay above 0. With start 13.01, end 15.01 and 5 days before, '+' gives
    // 14.01, 6 days before and 2 days.
    QDate debut = lisDate(MaskedEditDateD->Text());
    QDate fin = lisDate(MaskedEditDateF->Text());
    if (!debut.isValid() || (KeyAscii != '+' && KeyAscii != '-'))
        return;
    if (KeyAscii == '+') {
        debut = debut.addDays(1);
        if (fin.isValid() && fin < debut)
            fin = debut;
        NbreJourText->setText(QString::number(CInt16(NombreCourant(NbreJourText)) + 1));
    } else {
        if (CInt16(NombreCourant(NbreJourText)) <= 0)
            return;
        NbreJourText->setText(QString::number(CInt16(NombreCourant(NbreJourText)) - 1));
        debut = debut.addDays(-1);
    }
    MaskedEditDateD->setText(debut.toString(kFormatDate));
    // Without a readable end, the day total is left as it was.
    if (fin.isValid()) {
        MaskedEditDateF->setText(fin.toString(kFormatDate));
        JourTottext->setText(QString::number(debut.daysTo(fin) + 1));
    }
}

void Rezudaz::MaskedEditDateF_KeyPress(int& KeyAscii)
{
    // '+' adds a day at the end. '-' shortens the rental while it keeps at least one day; at one
    // day it moves both dates back a day and takes one from the days before, so 14.01 to 14.01
    // with 6 before becomes 13.01 to 13.01 with 5, still 1 day.
    QDate debut = lisDate(MaskedEditDateD->Text());
    QDate fin = lisDate(MaskedEditDateF->Text());
    if (!fin.isValid() || !debut.isValid() || (KeyAscii != '+' && KeyAscii != '-'))
        return;
    if (KeyAscii == '+') {
        fin = fin.addDays(1);
    } else if (fin.addDays(-1) >= debut) {
        fin = fin.addDays(-1);
    } else if (CInt16(NombreCourant(NbreJourText)) > 0) {
        fin = fin.addDays(-1);
        debut = fin;
        NbreJourText->setText(QString::number(CInt16(NombreCourant(NbreJourText)) - 1));
    } else {
        // With one day and no days before, the dates cannot move back.
        return;
    }
    MaskedEditDateD->setText(debut.toString(kFormatDate));
    MaskedEditDateF->setText(fin.toString(kFormatDate));
    JourTottext->setText(QString::number(debut.daysTo(fin) + 1));
}

// ---------------------------------------------------------------------------------------
// Keys, Ok and Cancel

void Rezudaz::ToucheRezudaz(int& KeyCode)
{
    // KeyCode 0 consumes the key after Escape closes the dialog or F9 validates.
    if (KeyCode == Qt::Key_Escape) {
        KeyCode = 0;
        Unload();
    } else if (KeyCode == Qt::Key_F9) {
        KeyCode = 0;
        ValideRezudaz();
    }
}

void Rezudaz::Command1_Click() { ValideRezudaz(); }

void Rezudaz::Command2_Click() { Unload(); }

void Rezudaz::ValideRezudaz()
{
    const Globals& g = glb();
    // With GlbFlagCategorieRezudaz 1 the article is looked up again on every validation, which
    // refreshes the category and the amount; a refused creation stops here.
    if (g.GlbFlagCategorieRezudaz == 1 && !Article->text().isEmpty()) {
        RechercheArticleRezudaz(Article->text(), 1);
        // g refers to the globals, so it sees the value the lookup has just set.
        if (g.GlbArticleAccepte == 0)
            return;
    }
    if (Article->text().isEmpty()) {
        dialogs().MsgBox(TexteNumero(3088), vbOKOnly);
        return;
    }
    if (CategorieText->text().isEmpty()) {
        RechercheArticleRezudaz(Article->text(), 1);
        // Still no category after the lookup means the article was not found or has no category.
        if (CategorieText->text().isEmpty())
            return;
    }
    // Marque is filled only by a successful lookup; Flag 0 leaves the category and amount as
    // typed.
    if (Marque->text().isEmpty()) {
        RechercheArticleRezudaz(Article->text(), 0);
        if (g.GlbArticleAccepte == 0)
            return;
    }
    // The days and the amount typed are numbers, or nothing is written.
    if (!ControleNombres({NbreJourText, JourTottext, MontantText}))
        return;
    // Both lines are written from the two dates: a box without a valid date stops here.
    const QDate debut = lisDate(MaskedEditDateD->Text());
    const QDate fin = lisDate(MaskedEditDateF->Text());
    if (!debut.isValid()) {
        dialogs().MsgBox(texteLangue(QStringLiteral("MsgDateDebLocErr")), vbExclamation);
        return;
    }
    if (!fin.isValid()) {
        dialogs().MsgBox(texteLangue(QStringLiteral("MsgDateFinLocErr")), vbExclamation);
        return;
    }

    FlexGrid& grille = *m_fiche.Grid1;
    // The old line is the grid's current row, the same row Form_Load read.
    const int ancienne = grille.Row();

    // The old line ends the day before the swap and counts as returned. Swapped on its
    // first day it ran no day: it ends on that day (never before it starts), with no rent
    // and no insurance.
    const QDate du = lisDate(grille.TextMatrix(ancienne, Du));
    // A line started 10.01 and swapped 13.01 ends 12.01 with 3 days; a line started 13.01 ends
    // 13.01 with 0 days.
    QDate au = debut.addDays(-1);
    if (du.isValid() && au < du)
        au = du;
    grille.setTextMatrix(ancienne, Au, au.toString(kFormatDate));
    // Days from the line's start to the swap, never negative; an unreadable start gives 0.
    const int16_t jours = du.isValid() ? int16_t(qMax<qint64>(0, du.daysTo(debut))) : int16_t(0);
    m_fiche.EcritNombreLigne(ancienne, NbreJours, jours);
    const QString cat = grille.TextMatrix(ancienne, Cat);
    const int16_t avant = m_fiche.JoursLigne(ancienne, NbreJoursAvant);
    // The old line is priced again with its own category and days before, the same way a typed
    // line is priced.
    if (contratTest() || jours == 0)
        m_fiche.EcritMontantLigne(ancienne, Montant, 0.0);
    else
        m_fiche.EcritMontantLigne(ancienne, Montant, tarifRezudaz(cat, jours, avant));
    // Its insurance follows its days.
    if (jours == 0) {
        grille.setTextMatrix(ancienne, DetaiLocGrid::Assurance, g.GlbNon);
        grille.setTextMatrix(ancienne, CatAss, QString());
        grille.setTextMatrix(ancienne, MontantCatAss, QString());
    } else if (!grille.TextMatrix(ancienne, CatAss).isEmpty()) {
        // CalculeAssurance takes no row; the grid's current row is still the old line here, while
        // before the new line's call below the row is moved first.
        m_fiche.CalculeAssurance(cat, jours, avant);
    }
    grille.setTextMatrix(ancienne, Rendu, g.GlbOui);

    // The new line: on the waiting line when the grid ends with one, else a line of its own.
    if (!grille.TextMatrix(grille.Rows() - 1, DetaiLocGrid::Article).isEmpty())
        grille.setRows(grille.Rows() + 1);
    const int r = grille.Rows() - 1;
    grille.setTextMatrix(r, Rendu, g.GlbNon);
    grille.setTextMatrix(r, Loc, g.GlbNon);
    grille.setTextMatrix(r, Du, debut.toString(kFormatDate));
    grille.setTextMatrix(r, Au, fin.toString(kFormatDate));
    grille.setTextMatrix(r, Assurance, g.GlbOui);
    grille.setTextMatrix(r, Baton, g.GlbOui);
    grille.setTextMatrix(r, Vendu, g.GlbNon);
    grille.setTextMatrix(r, DetaiLocGrid::Article, Article->text());
    grille.setTextMatrix(r, Cat, CategorieText->text());
    grille.setTextMatrix(r, MarquesMod, Marque->text());
    grille.setTextMatrix(r, Loueur, LoueurText->text());
    grille.setTextMatrix(r, DetaiLocGrid::Consigne, Consigne->text());
    // Read from the boxes that ControleNombres accepted above.
    const int16_t joursTotal = CInt16(NombreCourant(JourTottext));
    const int16_t joursAvant = CInt16(NombreCourant(NbreJourText));
    m_fiche.EcritNombreLigne(r, NbreJours, joursTotal);
    m_fiche.EcritNombreLigne(r, NbreJoursAvant, joursAvant);
    m_fiche.EcritMontantLigne(r, Montant, NombreCourant(MontantText));

    // The new line's insurance category, as a typed line gets it.
    grille.setRow(r);
    // Cleared so that CalculeAssurance starts from an empty insurance category on a reused line.
    grille.setTextMatrix(r, CatAss, QString());
    grille.setTextMatrix(r, MontantCatAss, QString());
    m_fiche.CalculeAssurance(CategorieText->text().trimmed(), joursTotal, joursAvant);
    // The grid is left on the new line's article column before the dialog closes.
    grille.setCol(DetaiLocGrid::Article);
    Unload();
}
