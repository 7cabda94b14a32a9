/*
 * Creates the controls of the table windows and of the windows laid out in pixels. Each helper
 * makes a control on its parent, names it, sets what differs from Qt's defaults, and places it
 * with place in twips or Pixels::place in pixels, at the width given and the fixed height of its
 * kind. Both form styles share the grey background; ordreTab links the controls in the order
 * given.
 */
#include "platform/FormControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "platform/TextBox.h"

namespace FormControls {

namespace {

void fondGris(QWidget* window)
{
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    window->setPalette(pal);
    // Without autoFillBackground the widget would not paint its palette's window colour, and the
    // parent would show through instead.
    window->setAutoFillBackground(true);
}

}  // namespace

void styleFiche(QWidget* window)
{
    fondGris(window);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    // Child controls that set no font of their own take this bold font.
    window->setFont(f);
}

void styleFicheGras(QWidget* window)
{
    fondGris(window);
    QFont f = window->font();
    f.setBold(true);
    window->setFont(f);
}

QLineEdit* boiteTexte(QWidget* parent, const char* name, int x, int y, int width, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Stored texts never exceed the field, so the limit also holds for pasted text.
    box->setMaxLength(maxLength);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, Qt::white);
    box->setPalette(pal);
    place(box, x, y, width, 285);
    return box;
}

QLabel* etiquette(QWidget* parent, const char* name, int x, int y)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Transparent, so the grey form shows behind the caption.
    label->setAttribute(Qt::WA_TranslucentBackground);
    place(label, x, y, 1005, 255);
    return label;
}

QPushButton* bouton(QWidget* parent, const char* name, int x, int y)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    QFont f = b->font();
    // The button takes its parent's bold font until this turns bold off.
    f.setBold(false);
    b->setFont(f);
    // Both are off, so Enter typed in a box of the window presses no button.
    b->setAutoDefault(false);
    b->setDefault(false);
    place(b, x, y, 1215, 495);
    return b;
}

QComboBox* liste(QWidget* parent, const char* name, int x, int y, int width, bool editable)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    // Enter on a typed text leaves the list as it is.
    c->setInsertPolicy(QComboBox::NoInsert);
    place(c, x, y, width, 315);
    return c;
}


QLabel* EnPixels::label(QWidget* parent, int x, int y, int width, const QString& name, const QString& text) const
{
    auto* l = Pixels::place<QLabel>(parent, x, y, width, hauteurEtiquette, name);
    l->setText(text);
    return l;
}

QLineEdit* EnPixels::edit(QWidget* parent, int x, int y, int width, const QString& name, int maxLength) const
{
    auto* e = Pixels::place<QLineEdit>(parent, x, y, width, hauteurBoite, name);
    // A maxLength of 0 or below leaves the box unlimited.
    if (maxLength > 0)
        TextBox::setMaxLength(e, maxLength);
    return e;
}

QComboBox* EnPixels::combo(QWidget* parent, int x, int y, int width, const QString& name, bool editable) const
{
    auto* c = Pixels::place<QComboBox>(parent, x, y, width, hauteurBoite, name);
    c->setEditable(editable);
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QPushButton* EnPixels::bouton(QWidget* parent, int x, int y, int width, const QString& name,
                              const QString& text) const
{
    auto* b = Pixels::place<QPushButton>(parent, x, y, width, hauteurBouton, name);
    b->setText(text);
    // When boutonParEntree is true, Qt's own autoDefault is left as it is.
    if (!boutonParEntree)
        b->setAutoDefault(false);
    return b;
}

void ordreTab(std::initializer_list<QWidget*> controles)
{
    QWidget* avant = nullptr;
    for (QWidget* w : controles) {
        // For {a, b, c} this links a to b, then b to c; a list of zero or one control sets no
        // order.
        if (avant)
            QWidget::setTabOrder(avant, w);
        avant = w;
    }
}

}  // namespace FormControls
