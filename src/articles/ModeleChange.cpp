/*
 * Replaces a brand, or a model within a brand, in every Article record that has it. The window
 * lists the distinct brands, and the models of the brand shown, both as ticked entries and as
 * combo choices; the clerk ticks the old values and picks or types the new one. Each tick becomes
 * one query, and remplaceApresQuestion() counts the matching articles, asks, rewrites the field of
 * each record in one transaction and reports the count. After a brand change the brand lists are
 * refilled, and after a model change the model lists are refilled for the brand text shown.
 */
#include "articles/ModeleChange.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "data/Database.h"
#include "data/JetSql.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "platform/Dialogs.h"
#include "core/Globals.h"
#include "core/Textes.h"
#include "core/FCT.h"

namespace {

void ajouteCoche(QListWidget* liste, const QString& texte)
{
    // The check state is set explicitly because an item with no check state shows no box.
    auto* item = new QListWidgetItem(texte, liste);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

QStringList cochees(const QListWidget* liste)
{
    QStringList out;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked)
            out << liste->item(i)->text();
    // A missing model and an empty one show as two empty entries: one value to look for.
    out.removeDuplicates();
    return out;
}

// The boxes of the replacement are titled by the window they come from, in the clerk's language.
QString titre() { return TexteNumero(661); }

// Rewrites one field of every article the query finds; the whole run is one transaction,
// so a failed record leaves every article as it was. -1 on failure.
int remplaceChamp(Database& db, const QList<Query>& requetes, const QString& champ, const QString& valeur)
{
    // compte adds up across all queries: two ticked brands with 3 and 5 articles give 8.
    Transaction t(db);
    int compte = 0;
    for (const Query& q : requetes) {
        Recordset rs;
        if (!rs.open(db, q)) {
            dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical, titre());
            return -1;
        }
        for (; !rs.eof(); rs.moveNext()) {
            // The three steps are chained so the first one that fails stops the run with its own
            // reason.
            if (!rs.edit() || !rs.setField(champ, valeur) || !rs.update()) {
                dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical, titre());
                return -1;
            }
            ++compte;
        }
    }
    if (!t.commit()) {
        dialogs().MsgBox(RaisonBase(db.reason()), vbCritical, titre());
        return -1;
    }
    return compte;
}

void annonce(int compte)
{
    dialogs().MsgBox(QString::number(compte) + TexteNumero(78), vbInformation + vbOKOnly, titre());
}

// How many articles the queries find, before anything is rewritten; -1 on failure.
int compteArticles(Database& db, const QList<Query>& requetes)
{
    int compte = 0;
    for (const Query& q : requetes) {
        Recordset rs;
        if (!rs.open(db, q)) {
            dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical, titre());
            return -1;
        }
        // The counts of the ticked values add up, for example 3 + 5 = 8. The duplicates removed by
        // cochees() mean no value is counted twice.
        compte += rs.recordCount();
    }
    return compte;
}

// The replacement runs once the clerk has seen how many articles change: a wrong tick
// rewrites the whole file.
bool confirme(int compte)
{
    // vbDefaultButton2 makes No the default, so pressing Enter alone does not start the rewrite.
    return dialogs().MsgBox(QString::number(compte) +
                                TexteNumero(778),
                            vbYesNo + vbQuestion + vbDefaultButton2, titre()) == vbYes;
}

// Runs the replacement: refuses an empty new value, counts, asks, rewrites and reports.
// False when nothing was attempted (refused or not confirmed).
bool remplaceApresQuestion(const QList<Query>& requetes, const QString& champ, const QString& valeur,
                           const QString& refus)
{
    // A value of spaces only counts as empty, and the refusal text comes from the caller.
    if (valeur.trimmed().isEmpty()) {
        dialogs().MsgBox(refus, vbExclamation + vbOKOnly, titre());
        return false;
    }
    auto db = OuvreBase(glb().GlbBase, titre());
    if (!db)
        return false;
    int compte = compteArticles(*db, requetes);
    if (compte < 0)
        return false;
    // When nothing is ticked there is no query, compte is 0, no question is asked and the
    // announcement says 0.
    if (compte > 0) {
        if (!confirme(compte))
            return false;
        compte = remplaceChamp(*db, requetes, champ, valeur);
    }
    // A failed rewrite (-1) has already shown its message and is not announced. The answer is
    // still true because a rewrite was attempted, so the caller refills its lists.
    if (compte >= 0)
        annonce(compte);
    return true;
}


}  // namespace

ModeleChange::ModeleChange(QWidget* parent) : Form(parent)
{
    setWindowTitle(TexteNumero(661));
    LabelExplicaton = new QLabel(this);
    LabelExplicaton->setWordWrap(true);
    Label1 = new QLabel(TexteNumero(3014), this);
    ComboMarqueRecherche = new QListWidget(this);
    LabelMarque = new QLabel(this);
    ComboMarque = new QComboBox(this);
    // The combos are editable with NoInsert, so a typed new value is used as it stands without
    // being added to the list.
    ComboMarque->setEditable(true);
    ComboMarque->setInsertPolicy(QComboBox::NoInsert);
    Command2 = new QPushButton(TexteNumero(3015), this);
    LabelRecherche = new QLabel(this);
    ComboRecherche = new QListWidget(this);
    LabelRemplacePar = new QLabel(this);
    ComboREmplace = new QComboBox(this);
    ComboREmplace->setEditable(true);
    ComboREmplace->setInsertPolicy(QComboBox::NoInsert);
    Command1 = new QPushButton(TexteNumero(662), this);

    auto* g = new QGridLayout(this);
    g->addWidget(LabelExplicaton, 0, 0, 1, 2);
    g->addWidget(Label1, 1, 0);
    g->addWidget(LabelMarque, 1, 1);
    g->addWidget(ComboMarqueRecherche, 2, 0, 2, 1);
    g->addWidget(ComboMarque, 2, 1);
    g->addWidget(Command2, 3, 1, Qt::AlignTop);
    g->addWidget(LabelRecherche, 4, 0);
    g->addWidget(LabelRemplacePar, 4, 1);
    g->addWidget(ComboRecherche, 5, 0, 2, 1);
    g->addWidget(ComboREmplace, 5, 1);
    g->addWidget(Command1, 6, 1, Qt::AlignTop);
    auto* quitter = new QPushButton(TexteNumero(202), this);
    quitter->setObjectName(QStringLiteral("Quitter"));
    g->addWidget(quitter, 7, 1, Qt::AlignRight);
    setFixedSize(520, 460);
    connect(quitter, &QPushButton::clicked, this, [this] { Unload(); });

    // activated comes only from the clerk's choice, so the filling in RempliMarques() does not run
    // ComboMarque_Click().
    connect(ComboMarque, &QComboBox::activated, this, [this] { ComboMarque_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void ModeleChange::Form_Load()
{
    // The captions are set on load together with the first fill. Models are filled after brands
    // because they depend on the brand that RempliMarques() leaves shown.
    LabelMarque->setText(TexteNumero(497));
    LabelRecherche->setText(TexteNumero(498));
    LabelRemplacePar->setText(TexteNumero(499));
    LabelExplicaton->setText(TexteNumero(500));
    RempliMarques();
    REmpliModele();
}

void ModeleChange::RempliMarques()
{
    // Both brand controls are emptied before the base is opened, so a base that cannot be opened
    // leaves them empty.
    ComboMarque->clear();
    ComboMarque->setEditText(QString());
    ComboMarqueRecherche->clear();
    auto db = OuvreBase(glb().GlbBase, titre());
    if (!db)
        return;
    // The brands in order, one seek each in the brands' index.
    Recordset rs(*db, JetSql::groupedValues(ArticleF::Table, ArticleF::Marque));
    for (; !rs.eof(); rs.moveNext()) {
        const QString marque = rs.fieldText(ArticleF::Marque);
        // An empty brand goes into neither list, so it cannot be ticked for replacement here.
        if (marque.isEmpty())
            continue;
        ComboMarque->addItem(marque);
        ajouteCoche(ComboMarqueRecherche, marque);
    }
    // The first brand is shown, and an empty table shows nothing.
    ComboMarque->setEditText(ComboMarque->count() > 0 ? ComboMarque->itemText(0) : QString());
}

void ModeleChange::REmpliModele()
{
    // Read before the model combo is cleared; it may be typed text as well as a listed brand.
    const QString marque = ComboMarque->currentText();
    ComboREmplace->clear();
    ComboREmplace->setEditText(QString());
    ComboRecherche->clear();
    auto db = OuvreBase(glb().GlbBase, titre());
    if (!db)
        return;
    // Unlike brands, empty models are listed too, so articles without a model can be ticked.
    Recordset rs(*db, JetSql::groupedValues(ArticleF::Table, ArticleF::Modele, ArticleF::Marque, marque));
    for (; !rs.eof(); rs.moveNext()) {
        const QString modele = rs.fieldText(ArticleF::Modele);
        ComboREmplace->addItem(modele);
        ajouteCoche(ComboRecherche, modele);
    }
    // No model is preselected as the replacement; an empty choice is refused by
    // remplaceApresQuestion().
    ComboREmplace->setCurrentIndex(-1);
    ComboREmplace->setEditText(QString());
}

void ModeleChange::RemplaceMarques()
{
    QList<Query> requetes;
    for (const QString& marque : cochees(ComboMarqueRecherche))
        requetes << Query(QStringLiteral("Select Marque From Article where marque = ?"), {marque});
    // The new brand is the combo's text, picked or typed. On true the brand lists are refilled, so
    // they show the new brand and the ticks are cleared.
    if (remplaceApresQuestion(requetes, ArticleF::Marque, ComboMarque->currentText(),
                              TexteNumero(79)))
        RempliMarques();
}

void ModeleChange::Remplace()
{
    const QString marque = ComboMarque->currentText();
    QList<Query> requetes;
    // Each query matches the model within the brand shown, so the same model name under another
    // brand stays as it is.
    for (const QString& modele : cochees(ComboRecherche))
        requetes << Query(QStringLiteral("Select modele From Article where marque = ? and modele = ?"), {marque, modele});
    if (!remplaceApresQuestion(requetes, ArticleF::Modele, ComboREmplace->currentText(),
                               TexteNumero(80)))
        return;
    // The brand text may have been typed: keep it for the refill.
    const QString marqueAffichee = ComboMarque->currentText();
    REmpliModele();
    ComboMarque->setEditText(marqueAffichee);
}
