/*
 * Measures a window's controls as they are laid out and drawn. A Checker walks the widget tree
 * from the window down through frames and group boxes. At each level it reports each control that
 * sticks out of its parent, each caption, figure or grid heading wider or taller than its room at
 * the control's own font, and each pair of siblings whose drawn areas overlap. faults() returns
 * every reported line, while misfits() returns only the caption overflows and can include controls
 * that are hidden. captions() separately collects each readable text (title, menus, captions,
 * placeholders, grid headings, tooltips) under a slash path built from object names.
 */
#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextEdit>
#include <QTextDocument>

#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"

namespace {

// Widgets that only hold other controls: what is inside them is checked against them.
bool isContainer(const QWidget* w)
{
    // The class name must match exactly, so subclasses of these classes are not treated as
    // containers.
    const QByteArray cls = w->metaObject()->className();
    return cls == "QFrame" || cls == "QGroupBox" || cls == "QWidget" || cls == "QStackedWidget";
}

QString rectText(const QRect& r)
{
    // For example "10,20 100x30".
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString nameOf(const QWidget* w)
{
    const QString n = w->objectName().isEmpty() ? QStringLiteral("(sans nom)") : w->objectName();
    return QStringLiteral("%1 (%2)").arg(n, QString::fromLatin1(w->metaObject()->className()));
}

// Example: "Save && &Quit" becomes "Save \x01 Quit" after the first step, "Save \x01 Quit" after
// the single "&" is removed, and "Save & Quit" once \x01 is turned back.
QString plainCaption(QString s)
{
    // A single "&" marks the access key and is not drawn; "&&" draws one.
    s.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QChar(1), QLatin1Char('&'));
    return s;
}

int widest(const QFontMetrics& fm, const QString& text)
{
    // The width of the widest line of a multi-line text; an empty text gives 0.
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// What a control actually draws: a label without frame or background draws only its
// text, so only the text may not lie on another control.
QRect drawnRect(QWidget* w)
{
    auto* l = qobject_cast<QLabel*>(w);
    // A framed, filled or picture label draws its whole box, so its geometry stands for it.
    if (!l || l->frameShape() != QFrame::NoFrame || l->autoFillBackground() || !l->pixmap().isNull())
        return w->geometry();
    const QString text = plainCaption(l->text());
    // A blank label draws nothing: its null rect overlaps nothing, and walk() treats it as empty.
    if (text.trimmed().isEmpty())
        return {};
    const QFontMetrics fm(l->font());
    const QRect c = l->contentsRect();
    // The alignment is mirrored for right-to-left layouts, and word wrap changes the text's
    // bounding box.
    const int flags = int(QStyle::visualAlignment(l->layoutDirection(), l->alignment())) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    QRect r = fm.boundingRect(c, flags, text);
    // The text box is computed in the label's coordinates and moved by pos() into the parent's
    // coordinates, where siblings' geometries lie.
    r.moveTopLeft(r.topLeft() + w->pos());
    return r;
}

// Holds one walk's results: out gets every fault line, and captions gets only the text overflows
// that misfits() returns.
struct Checker {
    QString window;
    QStringList out;
    QList<LayoutCheck::Misfit> captions;  // the captions among the faults: what a clerk cannot read whole
    // Also what a window shows later or in another mode (a frame opened by a button, a button of
    // another opening), but not the value holders kept hidden in the window's corner.
    bool hiddenToo = false;

    void fault(const QWidget* w, const QString& what) { out << QStringLiteral("%1: %2: %3").arg(window, nameOf(w), what); }

    // A fault when either dimension overflows. Kinds "contenu" (entered values) and "choix" (a
    // combo's choice) go to out only, not to captions.
    void fits(const QWidget* w, const QString& text, int textW, int textH, int availW, int availH, const char* kind)
    {
        if (textW <= availW && textH <= availH)
            return;
        if (qstrcmp(kind, "contenu") != 0 && qstrcmp(kind, "choix") != 0)
            captions.append({nameOf(w), text, QSize(textW, textH), QSize(availW, availH)});
        fault(w, QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                         .arg(QString::fromUtf8(kind), text).arg(textW).arg(textH).arg(availW).arg(availH));
    }

    void label(QLabel* l)
    {
        const QString text = l->text();
        // Rich text and pictures are not measured.
        if (text.trimmed().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull())
            return;
        const QFontMetrics fm(l->font());
        const QRect c = l->contentsRect();
        // The margin counts on both sides; a negative margin counts as 0.
        const int indent = std::max(0, l->margin()) * 2;
        // A selectable or interactive label is measured with its "&" characters left in; the
        // others are measured without their access-key marks.
        const QString shown = l->textInteractionFlags() ? text : plainCaption(text);
        if (l->wordWrap()) {
            // A height of 100000 leaves only the width to force line breaks, so the wrapped height
            // can then be compared to the room.
            QRect need = fm.boundingRect(QRect(0, 0, c.width() - indent, 100000), Qt::TextWordWrap, shown);
            fits(l, shown, need.width(), need.height(), c.width() - indent, c.height(), "texte");
            return;
        }
        const int lines = int(shown.count(QLatin1Char('\n'))) + 1;
        // Example with three lines: lineSpacing × 2 + height. The room is allowed 2 extra pixels
        // in height.
        fits(l, shown, widest(fm, shown), lines == 1 ? fm.height() : fm.lineSpacing() * (lines - 1) + fm.height(),
             c.width() - indent, c.height() + 2, "texte");
    }

    void button(QAbstractButton* b)
    {
        const QString text = plainCaption(b->text());
        if (text.trimmed().isEmpty())
            return;
        const QFontMetrics fm(b->font());
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            // sizeHint includes the indicator, so the whole hint width is compared to the box's
            // width.
            const QSize need = b->sizeHint();
            fits(b, text, need.width(), fm.height(), b->width(), b->height() + 2, "libellé");
            return;
        }
        // The button's frame and a little air on both sides.
        const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        // Example: a 60-pixel text with a 2-pixel frame needs 60 + 4 + 4 = 68 pixels.
        fits(b, text, widest(fm, text) + 2 * frame + 4, fm.lineSpacing() * lines, b->width(), b->height(), "libellé");
    }

    void edit(QLineEdit* e)
    {
        // For a masked edit, the widest of the shown text, the mask with each # as 0, and a date
        // or time format written in zeros, such as "dd.MM.yyyy" giving "00.00.0000".
        QString shown = e->displayText();
        if (auto* m = qobject_cast<MaskedEdit*>(e)) {
            // A date or time box must show a whole value, as typed and as formatted.
            if (!m->Mask().isEmpty())
                shown = std::max(shown, QString(m->Mask()).replace(QLatin1Char('#'), QLatin1Char('0')),
                                 [&](const QString& a, const QString& b) {
                                     // Compares by drawn width, not alphabetically; on a tie
                                     // std::max keeps the first argument, the current text.
                                     return QFontMetrics(e->font()).horizontalAdvance(a) <
                                            QFontMetrics(e->font()).horizontalAdvance(b);
                                 });
            const QString f = m->Format();
            if (f.contains(QLatin1String("yyyy")) || f.contains(QLatin1String("hh")) || f.contains(QLatin1String("HH")))
                shown = std::max(shown, QString(f).replace(QRegularExpression(QStringLiteral("[dMyhHms]")), QStringLiteral("0")),
                                 [&](const QString& a, const QString& b) {
                                     return QFontMetrics(e->font()).horizontalAdvance(a) <
                                            QFontMetrics(e->font()).horizontalAdvance(b);
                                 });
        }
        // A free text scrolls in its box; a date, a time or an amount must show whole.
        static const QRegularExpression figures(QStringLiteral("^[-+0-9.,:'/ _]+$"));
        // Empty texts, password or hidden echo modes, and any text with letters are left to
        // scroll.
        if (shown.isEmpty() || e->echoMode() != QLineEdit::Normal || !figures.match(shown).hasMatch())
            return;
        const QFontMetrics fm(e->font());
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->rect();
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        // The text area the style gives inside the frame; text margins and QLineEdit's 2 pixels
        // each side are then subtracted.
        QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        const QMargins tm = e->textMargins();
        const int availW = r.width() - tm.left() - tm.right() - 4;  // QLineEdit keeps 2 pixels each side
        const int availH = r.height() - tm.top() - tm.bottom();
        fits(e, shown, fm.horizontalAdvance(shown), fm.height(), availW, availH + 2, "contenu");
    }

    void grid(FlexGrid* g)
    {
        const QFontMetrics fm(g->font());
        const QFontMetrics hfm(g->horizontalHeader()->font());
        // At most the first 30 rows are measured.
        const int rows = std::min(g->Rows(), 30);
        for (int c = 0; c < g->Cols(); ++c) {
            // Widths are in twips at 15 per pixel: 1500 twips gives 100 pixels, so 94 for a cell
            // and 92 for a heading. Columns under 150 twips (10 pixels) and hidden columns are
            // skipped.
            const int twips = g->ColWidth(c);
            if (twips < 150 || g->isColumnHidden(c))
                continue;  // a column a few pixels wide keeps its data out of sight
            const int avail = twips / 15 - 6;  // the cell's padding on both sides
            const int headAvail = twips / 15 - 8;  // a heading keeps a wider margin
            for (int r = 0; r < rows; ++r) {
                const QString t = g->TextMatrix(r, c);
                if (t.isEmpty())
                    continue;
                // Fixed rows are headings and use the header's font.
                const bool heading = r < g->FixedRows();
                const int need = (heading ? hfm : fm).horizontalAdvance(t);
                if (need > (heading ? headAvail : avail)) {
                    if (heading)
                        captions.append({QStringLiteral("%1 colonne %2").arg(nameOf(g)).arg(c), t, QSize(need, hfm.height()),
                                         QSize(headAvail, hfm.height())});
                    fault(g, QStringLiteral("%1 colonne %2 ligne %3 \"%4\" needs %5, has %6")
                                 .arg(heading ? QStringLiteral("en-tête") : QStringLiteral("cellule"))
                                 .arg(c).arg(r).arg(t).arg(need).arg(heading ? headAvail : avail));
                    // Fixed rows come first, so every overflowing heading is reported, but only
                    // the first overflowing data cell of each column.
                    if (!heading)
                        break;  // one cell a column is enough to show it
                }
            }
        }
    }

    void control(QWidget* w)
    {
        // The first matching class decides, so each control is measured once.
        if (auto* l = qobject_cast<QLabel*>(w))
            label(l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            button(b);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            edit(e);
        else if (auto* g = qobject_cast<FlexGrid*>(w))
            grid(g);
        else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // An editable combo is measured like a line edit; otherwise its current text is
            // measured against the edit field beside the arrow, less 2 pixels.
            if (c->isEditable() && c->lineEdit()) {
                edit(c->lineEdit());
            } else if (!c->currentText().isEmpty()) {
                // The shown choice beside the drop-down arrow.
                QStyleOptionComboBox opt;
                opt.initFrom(c);
                opt.rect = c->rect();
                const QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
                const QFontMetrics fm(c->font());
                fits(c, c->currentText(), fm.horizontalAdvance(c->currentText()), fm.height(), r.width() - 2, r.height() + 2,
                     "choix");
            }
        } else if (auto* gb = qobject_cast<QGroupBox*>(w)) {
            const QFontMetrics fm(gb->font());
            // The title plus 16 pixels is compared to the box's width; heights of 0 leave only the
            // width.
            fits(gb, gb->title(), fm.horizontalAdvance(plainCaption(gb->title())) + 16, 0, gb->width(), 0, "titre");
        }
    }

    void walk(QWidget* parent, QWidget* top)
    {
        QList<QWidget*> kids;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // Own top-level windows and Qt's internal children (named qt_) are not part of the
            // layout.
            if (!w || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const bool frame = isContainer(w) || qobject_cast<QGroupBox*>(w);
            // In the normal mode only what is visible from the top is checked. With hiddenToo,
            // hidden controls count too, except zero-size ones and hidden non-frames at (0,0);
            // hidden frames are always kept.
            if (hiddenToo ? w->size().isEmpty() || (w->isHidden() && !frame && w->pos().isNull()) : !w->isVisibleTo(top))
                continue;
            kids << w;
        }
        // Children's geometries are in the parent's coordinates, so they compare directly with
        // this rect.
        const QRect inside = parent->rect();
        for (QWidget* w : kids) {
            const QRect g = w->geometry();
            // A frame may hide its own border under the window's edge, as the shop's windows
            // did to draw a band; a window shown folded (its detail part away) hides whole
            // controls; an empty picture box draws nothing.
            const QRect grown = isContainer(w) ? inside.adjusted(-5, -5, 5, 5) : inside;
            const bool empty = drawnRect(w).isEmpty();
            // Only a control partly outside is reported; one wholly outside, or one that draws
            // nothing, is not.
            if (!grown.contains(g) && g.intersects(inside) && !empty)
                out << QStringLiteral("%1: %2: %3 sort de %4 (%5)")
                           .arg(window, nameOf(w), rectText(g), parent == top ? QStringLiteral("la fenêtre") : nameOf(parent),
                                rectText(inside));
            control(w);
            // Nested controls are checked against their own frame, not against the window.
            if (isContainer(w) || qobject_cast<QGroupBox*>(w))
                walk(w, top);
        }
        // Overlaps are only checked between siblings, by their drawn areas.
        for (int i = 0; i < kids.size(); ++i)
            for (int j = i + 1; j < kids.size(); ++j) {
                const QRect a = drawnRect(kids[i]), b = drawnRect(kids[j]);
                const QRect x = a.intersected(b);
                // An overlap 1 pixel wide or tall is a shared edge.
                if (x.width() <= 1 || x.height() <= 1)
                    continue;  // a shared edge line
                // A frame drawn round controls that lie wholly on it groups them.
                if ((isContainer(kids[i]) && a.contains(b)) || (isContainer(kids[j]) && b.contains(a)))
                    continue;
                out << QStringLiteral("%1: %2 %3 et %4 %5 se chevauchent")
                           .arg(window, nameOf(kids[i]), rectText(a), nameOf(kids[j]), rectText(b));
            }
    }
};

}  // namespace

// The overflows gathered in captions are also lines in out; with hiddenToo false, only what is
// visible is checked.
QStringList LayoutCheck::faults(QWidget* window, const QString& windowName)
{
    Checker c;
    c.window = windowName;
    c.walk(window, window);
    return c.out;
}

// The window name is left empty, and the lines for out-of-parent and overlap faults are dropped.
QList<LayoutCheck::Misfit> LayoutCheck::misfits(QWidget* window, bool hiddenToo)
{
    Checker c;
    c.hiddenToo = hiddenToo;
    c.walk(window, window);
    return c.captions;
}

namespace {

// A menu item by its name (a submenu's item by the submenu's name), else by its place.
QString actionName(QAction* a, int place)
{
    if (!a->objectName().isEmpty())
        return a->objectName();
    if (a->menu() && !a->menu()->objectName().isEmpty())
        return a->menu()->objectName();
    // The place counts only visible non-separator items, so an unnamed item after a separator and
    // a hidden item is "0".
    return QString::number(place);
}

void menuCaptions(QMenu* menu, const QString& path, QList<QPair<QString, QString>>& out)
{
    int place = 0;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        // Submenus extend the path, for example "menu/Fichier/Quitter".
        const QString here = path + QLatin1Char('/') + actionName(a, place++);
        out.append({here, plainCaption(a->text())});
        if (a->menu())
            menuCaptions(a->menu(), here, out);
    }
}

void widgetCaptions(QWidget* parent, QWidget* top, const QString& path, QList<QPair<QString, QString>>& out)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Unlike walk(), every visible child is recursed into, not only frames, and an unnamed
        // child takes its class name, so unnamed siblings of one class share a path.
        if (!w || w->isWindow() || !w->isVisibleTo(top) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString here = path + QLatin1Char('/') + (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // A picture label has no text to read and is skipped.
            if (l->pixmap().isNull())
                out.append({here, plainCaption(l->text())});
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            out.append({here, plainCaption(b->text())});
        } else if (auto* gb = qobject_cast<QGroupBox*>(w)) {
            out.append({here, plainCaption(gb->title())});
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                out.append({here + QStringLiteral("#%1").arg(i), plainCaption(t->tabText(i))});
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // The placeholder is listed under "#vide" even when it is empty.
            out.append({here + QStringLiteral("#vide"), e->placeholderText()});
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            out.append({here + QStringLiteral("#vide"), t->placeholderText()});
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            out.append({here + QStringLiteral("#vide"), t->placeholderText()});
        } else if (auto* mb = qobject_cast<QMenuBar*>(w)) {
            int place = 0;
            for (QAction* a : mb->actions())
                if (a->menu() && a->isVisible()) {
                    const QString menu = here + QLatin1Char('/') + actionName(a, place++);
                    out.append({menu, plainCaption(a->text())});
                    menuCaptions(a->menu(), menu, out);
                }
        } else if (auto* g = qobject_cast<FlexGrid*>(w)) {
            // Only heading rows of columns that walk() would also measure (at least 150 twips, not
            // hidden).
            for (int r = 0; r < g->FixedRows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->ColWidth(c) >= 150 && !g->isColumnHidden(c))
                        out.append({here + QStringLiteral("[%1,%2]").arg(r).arg(c), g->TextMatrix(r, c)});
        }
        // Any control's tooltip is listed, whatever its class.
        if (!w->toolTip().isEmpty())
            out.append({here + QStringLiteral("#bulle"), w->toolTip()});
        widgetCaptions(w, top, here, out);
    }
}

}  // namespace

QList<QPair<QString, QString>> LayoutCheck::captions(QWidget* window)
{
    QList<QPair<QString, QString>> out;
    // The title has the fixed path "(titre)", and menu paths begin with "menu/".
    out.append({QStringLiteral("(titre)"), window->windowTitle()});
    if (auto* main = qobject_cast<QMainWindow*>(window))
        for (QAction* a : main->menuBar()->actions())
            if (a->menu() && a->isVisible()) {
                const QString here = QStringLiteral("menu/") + actionName(a, 0);
                out.append({here, plainCaption(a->text())});
                menuCaptions(a->menu(), here, out);
            }
    // An empty starting path makes every control's path begin with "/", for example "/Command8".
    widgetCaptions(window, window, QString(), out);
    return out;
}
