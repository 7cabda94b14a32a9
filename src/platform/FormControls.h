#pragma once
// The controls windows are drawn with, as the original designer laid them out: for the table
// windows (list, edit and search window of a table) the grey form with its bold "MS Sans
// Serif" 8.25, text boxes, labels and buttons placed in twips; for the windows laid out in
// pixels their controls at each window's heights; and the tab order.
#include <initializer_list>

#include "platform/Twips.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace FormControls {

using Twips::place;
using Twips::px;

// Light grey background and bold "MS Sans Serif" 8.25.
void styleFiche(QWidget* window);
// Light grey background and the window's own font in bold (the tariff windows).
void styleFicheGras(QWidget* window);
// A white text box of 285 twips height that takes at most `maxLength` characters.
QLineEdit* boiteTexte(QWidget* parent, const char* name, int x, int y, int width, int maxLength);
// A transparent label of 1005 x 255 twips.
QLabel* etiquette(QWidget* parent, const char* name, int x, int y);
// A 1215 x 495 twips button in the plain font, never pressed by Enter on its own.
QPushButton* bouton(QWidget* parent, const char* name, int x, int y);

// A combo box of 315 twips height whose text is typed as well as chosen (or only chosen when
// not `editable`); a typed text is never added to its list.
QComboBox* liste(QWidget* parent, const char* name, int x, int y, int width, bool editable = true);

// The controls of a window laid out in pixels (the till, the contract, the invoice print
// settings): each window draws its labels, boxes and buttons at its own heights.
struct EnPixels {
    int hauteurEtiquette = 18;
    int hauteurBoite = 20;  // text and combo boxes
    int hauteurBouton = 24;
    bool boutonParEntree = true;  // false: Enter never presses a button on its own

    QLabel* label(QWidget* parent, int x, int y, int width, const QString& name, const QString& text = {}) const;
    // A text box; `maxLength` 0 leaves it unlimited.
    QLineEdit* edit(QWidget* parent, int x, int y, int width, const QString& name, int maxLength = 0) const;
    // An editable combo box adds nothing to its list from what is typed.
    QComboBox* combo(QWidget* parent, int x, int y, int width, const QString& name, bool editable = true) const;
    QPushButton* bouton(QWidget* parent, int x, int y, int width, const QString& name, const QString& text) const;
};

// Tab order, first control first.
void ordreTab(std::initializer_list<QWidget*> controles);

}  // namespace FormControls
