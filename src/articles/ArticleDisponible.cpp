/*
 * Two windows over the ArticleDisponible table of the main database. ArticleDisponible lists the
 * criteria in Grid1. On a double-click it reads the row's stored query through the strict reader
 * to fill three lists: the articles it selects, those on a contract line not marked returned, and
 * the difference. Its buttons set GlbModeArticleDispo (1 add, 0 edit, 2 delete) and
 * GlbCleArticleDispo, open ArtDisEd modally, and reload the grid once it closes. ArtDisEd reads
 * those globals in Form_Load and again on OK. It keeps the row as loaded in m_charge and checks it
 * in the same transaction as the write or delete.
 */
#include "articles/ArticleDisponible.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "articles/ArticleCommun.h"
#include "articles/ArticleRE.h"
#include "articles/FichierMaitre.h"
#include "data/Database.h"
#include "data/JetSqlCondition.h"
#include "data/JetSql.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/TextBox.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/FCT.h"
#include "core/Textes.h"

using namespace FichierMaitre;

namespace {

// One bound, checked both when a query comes back from ArticleRE and when the clerk saves a query
// typed by hand.
constexpr int kRequeteMax = 250;

// The key is bound as a parameter. In add mode Command1_Click passes -1, opening the recordset
// only to call addNew on it.
Query parCle(int32_t cle)
{
    return Query(QStringLiteral("SELECT * FROM ArticleDisponible WHERE Cle = ?"), {cle});
}

}  // namespace

// ================================================================ criteria list

ArticleDisponible::ArticleDisponible(QWidget* parent) : Form(parent) { construitFenetre(); }

void ArticleDisponible::construitFenetre()
{
    setObjectName(QStringLiteral("ArticleDisponible"));
    setWindowTitle(TexteNumero(650));
    auto* fond = new QVBoxLayout(this);
    Grid1 = ArticleCommun::grilleListe(this);
    fond->addWidget(Grid1);

    auto* listes = new QGridLayout;
    // Each list takes one grid column: its caption in row 0, the list in row 1, its count in row
    // 2.
    auto liste = [&](QListWidget*& l, QLabel*& compte, const char* nom, const char* nomCompte, const QString& titre,
                     int colonne) {
        l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(nom));
        compte = new QLabel(this);
        compte->setObjectName(QString::fromLatin1(nomCompte));
        listes->addWidget(new QLabel(titre, this), 0, colonne);
        listes->addWidget(l, 1, colonne);
        listes->addWidget(compte, 2, colonne);
    };
    liste(ListNoArticleLoue, LabelLoue, "ListNoArticleLoue", "LabelLoue", TexteNumero(3005), 0);
    liste(ListArticleEnStock, LabelEnStock, "ListArticleEnStock", "LabelEnStock",
          TexteNumero(3006), 1);
    liste(ListDisponible, LabelSolde, "ListDisponible", "LabelSolde", TexteNumero(950), 2);
    // Only the available list is sorted, by its line text, so by article number first. The other
    // two keep the order of their queries.
    ListDisponible->setSortingEnabled(true);
    fond->addLayout(listes);

    auto* boutons = new QHBoxLayout;
    auto bouton = [&](const char* nom, const QString& titre, void (ArticleDisponible::*clic)()) {
        auto* b = new QPushButton(titre, this);
        b->setObjectName(QString::fromLatin1(nom));
        // With autoDefault off, Enter does not press whichever button has the focus.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, clic);
        boutons->addWidget(b);
        return b;
    };
    Command1 = bouton("Command1", TexteNumero(651), &ArticleDisponible::Command1_Click);
    Command2 = bouton("Command2", TexteNumero(652), &ArticleDisponible::Command2_Click);
    Command4 = bouton("Command4", TexteNumero(653), &ArticleDisponible::Command4_Click);
    Command3 = bouton("Command3", TexteNumero(202), &ArticleDisponible::Command3_Click);
    fond->addLayout(boutons);
    connect(Grid1, &FlexGrid::DblClick, this, &ArticleDisponible::Grid1_DblClick);
}

// Reloading at each activation keeps the grid current after the edit window or another window has
// changed the table.
void ArticleDisponible::Form_Activate() { Form_Paint(); }

void ArticleDisponible::Form_Paint()
{
    auto db = OuvreBase(glb().GlbBase);
    if (db) {
        QString erreur;
        // On a failed read the message is shown, but the headings and widths below are still set.
        if (rempliGrille(*Grid1, *db, Query(QStringLiteral("SELECT * FROM ArticleDisponible")), &erreur, 4) < 0)
            dialogs().MsgBox(erreur, vbCritical);
    }
    Grid1->setRow(0);
    Grid1->setCols(4);
    Grid1->setTextMatrix(0, 1, TexteNumero(951));
    Grid1->setTextMatrix(0, 2, TexteNumero(952));
    Grid1->setTextMatrix(0, 3, TexteNumero(952));
    // Column 0 holds the key and column 3 the stored query. Widths 0 and 3 keep them out of sight,
    // while the buttons and the double-click still read them.
    const int largeurs[4] = {0, 1000, 3700, 3};
    for (int c = 0; c < 4; ++c)
        Grid1->setColWidth(c, largeurs[c]);
}

void ArticleDisponible::ouvreEdition(int16_t mode)
{
    // The mode is set before ArtDisEd is built, since its Form_Load and its OK button read the
    // global. Form_Paint runs only after the modal window returns.
    glb().GlbModeArticleDispo = mode;
    ArtDisEd w;
    showModal(w);
    Form_Paint();
}

void ArticleDisponible::Command1_Click() { ouvreEdition(1); }

void ArticleDisponible::Command4_Click()
{
    // Row 0 is the heading. A missing key reads as 0, so an empty grid or a row without a number
    // opens nothing.
    const int32_t cle = CLng32(Grid1->NumberMatrix(Grid1->Row(), 0).value_or(0));
    if (cle <= 0 || Grid1->Row() < 1)
        return;
    glb().GlbCleArticleDispo = cle;
    ouvreEdition(0);
}

void ArticleDisponible::Command2_Click()
{
    const int32_t cle = CLng32(Grid1->NumberMatrix(Grid1->Row(), 0).value_or(0));
    if (cle <= 0 || Grid1->Row() < 1)
        return;
    glb().GlbCleArticleDispo = cle;
    // A delete also goes through the edit window: it loads and shows the criterion, and its OK
    // removes it.
    ouvreEdition(2);
}

void ArticleDisponible::Command3_Click() { Unload(); }

std::optional<QString> ArticleDisponible::ConditionCritere(const QString& Requete)
{
    return JetSql::storedCondition(Requete);
}

QString ArticleDisponible::LigneArticle(const QVariant& Numero, const QVariant& Grandeur, const QVariant& Marque,
                                        const QVariant& Modele)
{
    // Null and invalid values both give empty text, never "0" or a placeholder.
    auto texte = [](const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); };
    // A missing size is written as 0 by formeSignee rather than left blank.
    const double taille = Grandeur.isNull() || !Grandeur.isValid() ? 0.0 : Grandeur.toDouble();
    // Numero 123, Marque "X", Modele "Y" give "123", TAB, the signed size, TAB, "X Y". The number
    // before the first TAB is the key the lists are compared on.
    return texte(Numero) + QLatin1Char('\t') + formeSignee(taille) + QLatin1Char('\t') + texte(Marque) +
           QLatin1Char(' ') + texte(Modele);
}

void ArticleDisponible::Grid1_DblClick()
{
    // A double-click on the heading row runs nothing and keeps the lists as they were.
    if (Grid1->Row() < 1)
        return;
    // Everything is cleared first, so a failure below leaves empty lists rather than those of the
    // previous criterion.
    ListArticleEnStock->clear();
    ListNoArticleLoue->clear();
    ListDisponible->clear();
    LabelEnStock->clear();
    LabelLoue->clear();
    LabelSolde->clear();

    // Column 3 holds the full stored query text.
    const QString requete = Grid1->TextMatrix(Grid1->Row(), 3);
    const std::optional<QString> condition = ConditionCritere(requete);
    if (!condition) {
        dialogs().MsgBox(TexteNumero(749),
                         vbExclamation);
        return;
    }
    // The stored text runs only through the strict reader, its values bound.
    DataError erreur;
    // The condition is read twice. First it may name only Article, since it runs alone on Article.
    // Then it may also name DetaiLoc, for the join below. The second read is tried only when the
    // first succeeds, so erreur describes the first one that failed.
    const auto surArticle =
        JetSql::parseStoredCondition(*condition, {ArticleF::Table}, DbKind::Main, &erreur);
    const auto avecLignes = surArticle ? JetSql::parseStoredCondition(*condition, {ArticleF::Table, DetaiLocF::Table},
                                                                      DbKind::Main, &erreur)
                                       : std::nullopt;
    if (!surArticle || !avecLignes) {
        erreur.at = 0;  // a place in the cut condition, not in the query the clerk wrote
        dialogs().MsgBox(TexteNumero(750) + RaisonBase(erreur), vbExclamation);
        return;
    }
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;

    Query enStock(QStringLiteral("SELECT NumArticle, Marque, Modele, Grandeur FROM Article"));
    // where() joins the parsed condition to the query, its values bound rather than pasted in.
    enStock.where(*surArticle);
    Recordset rs(*db, enStock);
    if (!rs.isOpen()) {
        dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical);
        return;
    }
    // The column order of the SELECT is number, brand, model, size, so the fields are passed as 0,
    // 3, 1, 2 to match LigneArticle's parameters.
    for (; !rs.eof(); rs.moveNext())
        ListArticleEnStock->addItem(LigneArticle(rs.field(0), rs.field(3), rs.field(1), rs.field(2)));
    LabelEnStock->setText(QString::number(rs.recordCount()));

    // A line counts while it is not marked returned, whatever its period. The condition
    // stays whole under the join, Or and all.
    Query loues(QStringLiteral("SELECT Article.NumArticle, Article.Marque, Article.Grandeur, Article.Modele "
                               "FROM Article, DetaiLoc WHERE Article.NumArticle = DetaiLoc.Article "
                               "AND (DetaiLoc.Rendu = 0)"));
    // Here the SELECT order is number, brand, size, model, hence 0, 2, 1, 3 below.
    loues.where(*avecLignes);
    Recordset rl(*db, loues);
    if (!rl.isOpen()) {
        dialogs().MsgBox(RaisonBase(rl.reason()), vbCritical);
        return;
    }
    QSet<QString> clesLouees;
    // The key is the number with its TAB, so "12\t" and "123\t" stay different. Example:
    // "12\t170\tX Y" gives "12\t".
    auto cle = [](const QString& ligne) { return ligne.left(int(ligne.indexOf(QLatin1Char('\t'))) + 1); };
    for (; !rl.eof(); rl.moveNext()) {
        const QString ligne = LigneArticle(rl.field(0), rl.field(2), rl.field(1), rl.field(3));
        ListNoArticleLoue->addItem(ligne);
        // An article on several unreturned lines appears, and counts in LabelLoue, once per line,
        // but enters the set once.
        clesLouees.insert(cle(ligne));
    }
    LabelLoue->setText(QString::number(rl.recordCount()));

    // Stock 10, 11, 12 with 11 rented gives 10 and 12 in the available list, and a balance of 2.
    int solde = 0;
    for (int i = 0; i < ListArticleEnStock->count(); ++i) {
        const QString ligne = ListArticleEnStock->item(i)->text();
        if (!clesLouees.contains(cle(ligne))) {
            ListDisponible->addItem(ligne);
            ++solde;
        }
    }
    LabelSolde->setText(QString::number(solde));
}

// ================================================================ criterion edit window

ArtDisEd::ArtDisEd(QWidget* parent) : Form(parent) { construitFenetre(); }

// Each field gets a caption in column 0; the two check boxes have none and sit in column 1.
void ArtDisEd::construitFenetre()
{
    setObjectName(QStringLiteral("ArtDisEd"));
    setWindowTitle(TexteNumero(650));
    auto* grille = new QGridLayout(this);
    int ligne = 0;
    auto ajoute = [&](QWidget* champ, const char* nom, const QString& libelle) {
        champ->setObjectName(QString::fromLatin1(nom));
        grille->addWidget(new QLabel(libelle, this), ligne, 0);
        grille->addWidget(champ, ligne++, 1);
    };
    TextCritere = new QLineEdit(this);
    // The lengths 10, 50 and 3 bound what can be typed into the criterion, description and price
    // category.
    TextBox::setMaxLength(TextCritere, 10);
    ajoute(TextCritere, "TextCritere", TexteNumero(233));
    TextDescription = new QLineEdit(this);
    TextBox::setMaxLength(TextDescription, 50);
    ajoute(TextDescription, "TextDescription", TexteNumero(952));
    TextRequete = new QPlainTextEdit(this);
    TextRequete->setToolTip(TexteNumero(3007));
    // A QPlainTextEdit receives its mouse events on its viewport, so the double-click can only be
    // caught there.
    TextRequete->viewport()->installEventFilter(this);
    ajoute(TextRequete, "TextRequete", TexteNumero(3008));
    TextCatPrix = new QLineEdit(this);
    TextBox::setMaxLength(TextCatPrix, 3);
    ajoute(TextCatPrix, "TextCatPrix", TexteNumero(953));
    CheckAssurance = new QCheckBox(TexteNumero(251), this);
    CheckAssurance->setObjectName(QStringLiteral("CheckAssurance"));
    grille->addWidget(CheckAssurance, ligne++, 1);
    CheckControle = new QCheckBox(TexteNumero(654), this);
    CheckControle->setObjectName(QStringLiteral("CheckControle"));
    grille->addWidget(CheckControle, ligne++, 1);
    Command1 = new QPushButton(TexteNumero(328), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    Command2 = new QPushButton(TexteNumero(202), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &ArtDisEd::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ArtDisEd::Command2_Click);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(Command1);
    boutons->addWidget(Command2);
    grille->addLayout(boutons, ligne, 0, 1, 2);
}

bool ArtDisEd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == TextRequete->viewport()) {
        TextRequete_DblClick();
        // Returning true consumes the double-click, so the editor does not also select a word.
        return true;
    }
    return Form::eventFilter(watched, event);
}

void ArtDisEd::Form_Load()
{
    // Cleared first, so add mode starts empty. Edit and delete both load the row, so the delete
    // shows what it will remove.
    TextRequete->clear();
    const int16_t mode = glb().GlbModeArticleDispo;
    if (mode == 0 || mode == 2)
        RecupereInfoArticleDispo();
}

void ArtDisEd::RecupereInfoArticleDispo()
{
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    Recordset rs(*db, parCle(glb().GlbCleArticleDispo));
    // m_charge is emptied before the eof test, so a key deleted meanwhile leaves no earlier
    // snapshot behind.
    m_charge.clear();
    if (rs.eof())
        return;
    DataError pourquoi;
    // The snapshot is keyed by the criterion's number as text. A failed snapshot is only reported,
    // and the boxes are filled all the same.
    if (!m_charge.load(*db, ArticleDisponibleF::Table, QString::number(glb().GlbCleArticleDispo),
                       parCle(glb().GlbCleArticleDispo), &pourquoi))
        ErreurBase(pourquoi);
    using namespace ArticleDisponibleF;
    TextCritere->setText(rs.fieldText(Critere));
    TextDescription->setText(rs.fieldText(Description));
    TextRequete->setPlainText(rs.fieldText(Requete));
    TextCatPrix->setText(rs.fieldText(CatPrix));
    // Ticked for True (-1) only.
    CheckAssurance->setChecked(rs.field(Assurance).isValid() && rs.fieldDouble(Assurance) == -1);
    // isValid() keeps a missing field from counting as a value.
    CheckControle->setChecked(rs.field(Controle).isValid() && rs.fieldDouble(Controle) == -1);
}

void ArtDisEd::TextRequete_DblClick()
{
    ArticleRE w;
    showModal(w);
    // The query ArticleRE leaves in GlbSqlArticle comes back here as text.
    const QString texte = texteRequeteListe(glb().GlbSqlArticle);
    if (texte.size() > kRequeteMax) {
        // The criterion keeps 250 characters: a longer query would be stored cut, and broken.
        dialogs().MsgBox(TexteNumero(782),
                         vbExclamation);
        return;
    }
    // Only a query that fits replaces the box; a too-long one leaves the previous text in place.
    TextRequete->setPlainText(texte);
}

void ArtDisEd::Command1_Click()
{
    const Globals& g = glb();
    const int16_t mode = g.GlbModeArticleDispo;
    // Any other mode closes the window without touching the table.
    if (mode != 0 && mode != 1 && mode != 2) {
        Unload();
        return;
    }
    // In add or edit mode an empty criterion name closes the window without saving and without a
    // message. A delete ignores the fields.
    if (mode != 2 && TextCritere->text().isEmpty()) {
        Unload();
        return;
    }
    // This bounds a query typed by hand, which the double-click check never saw.
    if (mode != 2 && TextRequete->toPlainText().size() > kRequeteMax) {
        dialogs().MsgBox(TexteNumero(748),
                         vbExclamation);
        return;
    }
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    // The check and the write are one: a criterion another workstation changed since its
    // load is neither written over nor deleted.
    Transaction t(*db);
    // In add mode there is no loaded row to compare. Otherwise ControleCharge gets a reload so
    // that, when it refuses, the window can show the row as it now stands.
    if (mode != 1 && !ControleCharge(*db, t, m_charge, [this] { RecupereInfoArticleDispo(); }))
        return;
    Recordset rs(*db, parCle(mode == 1 ? -1 : g.GlbCleArticleDispo));
    bool ok = true;
    if (mode == 2) {
        // A row already gone counts as deleted.
        ok = rs.eof() || rs.remove();
    } else {
        if (mode == 1)
            ok = rs.addNew();
        else if (rs.eof()) {
            dialogs().MsgBox(TexteNumero(771), vbExclamation);
            Unload();
            return;
        } else
            ok = rs.edit();
        using namespace ArticleDisponibleF;
        rs.setField(Critere, TextCritere->text());
        rs.setField(Description, TextDescription->text());
        rs.setField(Requete, TextRequete->toPlainText());
        rs.setField(CatPrix, TextCatPrix->text());
        rs.setField(Assurance, CheckAssurance->isChecked());
        rs.setField(Controle, CheckControle->isChecked());
        // ok && keeps update() from running after a failed addNew or edit.
        ok = ok && rs.update();
    }
    // The commit is tried only when every earlier step succeeded.
    ok = ok && t.commit();
    if (!ok) {
        // Nothing stored: the window stays open with what was typed.
        dialogs().MsgBox(RaisonBase(rs.lastError().isEmpty() ? db->reason() : rs.reason()), vbCritical);
        return;
    }
    Unload();
}

void ArtDisEd::Command2_Click() { Unload(); }
