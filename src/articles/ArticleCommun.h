#pragma once
// What the article windows share: the pick lists of article types and brands, the models
// of a brand, the cyan of the field that has the focus, and the list grid.
#include <QColor>
#include <QString>
#include <QStringList>

class FlexGrid;
class QComboBox;
class QWidget;

namespace ArticleCommun {

inline const QColor kCyan(0, 255, 255);
inline const QColor kBlanc(255, 255, 255);

// The items of a pick-list file of the program folder ("\Type.Dat", "\marques.dat"), in
// file order: an item ends at a comma or at the end of a line, leading blanks are
// skipped and surrounding double quotes removed. A missing file gives no item.
QStringList elementsListe(const QString& nomFichier);

// The models of the articles of a brand in the main database, each once (exact
// comparison), in model order; empty and Null models left out.
QStringList modelesDeMarque(const QString& marque);

// Paints the entry box's background.
void peint(QWidget* champ, const QColor& couleur);
QColor couleurDe(const QWidget* champ);

// Paints each field cyan while it has the focus and white again when it loses it.
void cyanAuFocus(const QList<QWidget*>& champs);

// The article list grid "Grid1": one heading row, no fixed column, chosen by whole rows.
FlexGrid* grilleListe(QWidget* parent);

}  // namespace ArticleCommun
