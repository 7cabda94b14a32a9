#pragma once
// What the hotel and ski-man windows share: their look (grey dialog, bold "MS Sans Serif"
// 8.25, places in twips), the main database they work on and the query of one record by
// its key.
#include <cstdint>
#include <initializer_list>
#include <memory>

#include <QString>

#include "core/FCT.h"
#include "data/Query.h"
#include "platform/Twips.h"

class Database;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace FicheParties {

// Twips to pixels (15 twips a pixel).
using Twips::px;
using Twips::place;

// Light grey background and bold "MS Sans Serif" 8.25.
void styleFiche(QWidget* window);
// A white text box of 285 twips height that takes at most `maxLength` characters.
QLineEdit* boiteTexte(QWidget* parent, const char* name, int x, int y, int width, int maxLength);
// A transparent label of 1005 x 255 twips.
QLabel* etiquette(QWidget* parent, const char* name, int x, int y);
// A 1215 x 495 twips button in the plain font, never pressed by Enter on its own.
QPushButton* bouton(QWidget* parent, const char* name, int x, int y);

// Tab order, first control first.
void ordreTab(std::initializer_list<QWidget*> controles);

// The main database GlbBase; null after a message naming the reason.
std::shared_ptr<Database> ouvreBase();
// Every field of the row of `table` whose Cle is `cle`.
Query requeteCle(const QString& table, int32_t cle);
// The text of a box as it is stored: an empty box is the empty text, never Null.
QString texte(const QLineEdit* box);

}  // namespace FicheParties
