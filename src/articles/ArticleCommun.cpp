/*
 * Helpers shared by the article windows: pick lists read from files of the program folder, the
 * distinct models of a brand from the main database, background painting, and the list grid. Focus
 * painting uses one FiltreFocus per field, owned by that field and installed on it and, for an
 * editable combo box, on its entry line too.
 */
#include "articles/ArticleCommun.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPalette>

#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "platform/FlexGrid.h"
#include "core/ElementsListe.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/WholeFile.h"

namespace ArticleCommun {

namespace {

// Paints its field (a combo box with its entry line) on the focus events of either.
class FiltreFocus : public QObject {
public:
    // The filter's parent is the field, so it is deleted with it; m_champ stays the combo itself
    // even when the event comes from its line edit, so one paint covers both.
    explicit FiltreFocus(QWidget* champ) : QObject(champ), m_champ(champ) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            peint(m_champ, kCyan);
        else if (e->type() == QEvent::FocusOut)
            peint(m_champ, kBlanc);
        // Returning false lets the focus event still reach the widget: the filter only watches.
        return false;
    }

private:
    QWidget* m_champ;
};

}  // namespace

QStringList elementsListe(const QString& nomFichier)
{
    QString texte;
    // nomFichier brings its own leading backslash ("\Type.Dat"), so it is joined to the program
    // folder without a separator.
    LitTexteListe(glb().GlbEmplacementProgramme + nomFichier, &texte);
    return ElementsListe(texte);
}

QStringList modelesDeMarque(const QString& marque)
{
    QStringList modeles;
    // A main database that cannot be opened gives an empty list.
    auto db = OuvreBase(glb().GlbBase, Silencieux);
    if (!db)
        return modeles;
    Recordset rs(*db, Query(QStringLiteral("SELECT Modele FROM Article WHERE Marque = ? ORDER BY Modele"), {marque}));
    for (; !rs.eof(); rs.moveNext()) {
        const QString m = rs.fieldText(ArticleF::Modele);
        // ORDER BY gives the model order; this check drops repeats and empty models, so "A", "A",
        // "", "B" give A, B.
        if (!m.isEmpty() && !modeles.contains(m, Qt::CaseSensitive))
            modeles << m;
    }
    return modeles;
}

void peint(QWidget* champ, const QColor& couleur)
{
    if (!champ)
        return;
    QPalette p = champ->palette();
    p.setColor(QPalette::Base, couleur);
    champ->setPalette(p);
    // Painting the combo's line edit as well colours its entry area; the recursion stops there,
    // since a QLineEdit is no combo box.
    if (auto* combo = qobject_cast<QComboBox*>(champ); combo && combo->lineEdit())
        peint(combo->lineEdit(), couleur);
}

QColor couleurDe(const QWidget* champ) { return champ ? champ->palette().color(QPalette::Base) : QColor(); }

void cyanAuFocus(const QList<QWidget*>& champs)
{
    for (QWidget* c : champs) {
        if (!c)
            continue;
        auto* filtre = new FiltreFocus(c);
        c->installEventFilter(filtre);
        if (auto* combo = qobject_cast<QComboBox*>(c); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(filtre);
    }
}

FlexGrid* grilleListe(QWidget* parent)
{
    auto* grille = new FlexGrid(parent);
    grille->setObjectName(QStringLiteral("Grid1"));
    grille->setFixedRows(1);
    grille->setFixedCols(0);
    grille->setRows(1);
    grille->setFlexSelectionMode(flexSelectionByRow);
    return grille;
}

}  // namespace ArticleCommun
