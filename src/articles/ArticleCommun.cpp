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
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/WholeFile.h"

namespace ArticleCommun {

namespace {

// The items of one line as the sequential read gives them.
void elementsLigne(const QString& ligne, QStringList* out)
{
    int i = 0;
    const int n = int(ligne.size());
    while (i <= n) {
        while (i < n && (ligne.at(i) == QLatin1Char(' ') || ligne.at(i) == QLatin1Char('\t')))
            ++i;
        QString item;
        if (i < n && ligne.at(i) == QLatin1Char('"')) {
            const int fin = int(ligne.indexOf(QLatin1Char('"'), i + 1));
            item = ligne.mid(i + 1, fin < 0 ? -1 : fin - i - 1);
            i = fin < 0 ? n : fin + 1;
            const int virgule = int(ligne.indexOf(QLatin1Char(','), i));
            i = virgule < 0 ? n + 1 : virgule + 1;
        } else {
            const int virgule = int(ligne.indexOf(QLatin1Char(','), i));
            item = ligne.mid(i, virgule < 0 ? -1 : virgule - i).trimmed();
            i = virgule < 0 ? n + 1 : virgule + 1;
        }
        out->append(item);
    }
}

// Paints its field (a combo box with its entry line) on the focus events of either.
class FiltreFocus : public QObject {
public:
    explicit FiltreFocus(QWidget* champ) : QObject(champ), m_champ(champ) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            peint(m_champ, kCyan);
        else if (e->type() == QEvent::FocusOut)
            peint(m_champ, kBlanc);
        return false;
    }

private:
    QWidget* m_champ;
};

}  // namespace

QStringList elementsListe(const QString& nomFichier)
{
    QStringList items;
    QStringList lignes;
    LitLignesListe(glb().GlbEmplacementProgramme + nomFichier, &lignes);
    for (const QString& l : lignes)
        if (!l.trimmed().isEmpty())
            elementsLigne(l, &items);
    return items;
}

QStringList modelesDeMarque(const QString& marque)
{
    QStringList modeles;
    auto db = OuvreBase(glb().GlbBase, Silencieux);
    if (!db)
        return modeles;
    Recordset rs(*db, Query(QStringLiteral("SELECT Modele FROM Article WHERE Marque = ? ORDER BY Modele"), {marque}));
    for (; !rs.eof(); rs.moveNext()) {
        const QString m = rs.fieldText(ArticleF::Modele);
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
