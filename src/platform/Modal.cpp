/*
 * Runs the program's dialog windows and feeds keys to their controls. showModal pushes the window
 * on g_stack and runs Form_Load. It then either runs exec() with Form_Activate queued, or in test
 * mode runs a script taken from g_scripts. Either way, the local Pop guard removes the window from
 * the stack and queues the activation of the window below. Form sends Qt's closing paths (reject,
 * the close event) through Form_QueryUnload and Unload, and either of these can cancel. routeKeys
 * puts a KeyRouter filter on a control, and sendKey and sendText send synthetic events through
 * that same filter.
 */
#include "platform/Modal.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

// Each window class has these scripts: takeScript gives the queued ones first, one per opening,
// and the persistent one after that.
struct Scripts {
    std::function<void(Form&)> persistent;
    QList<std::function<void(Form&)>> queued;
};

bool g_testMode = false;
std::map<std::type_index, Scripts> g_scripts;
QStringList g_errors;
QStringList g_openings;
// QPointer entries become null when a window is destroyed, so the stack never holds a dangling
// pointer.
QList<QPointer<Form>> g_stack;
std::function<void()> g_mainActivate;

// An empty function means no script, which showModal records as an error. Queued scripts are
// removed as they are taken; the persistent one is kept for every later opening.
std::function<void(Form&)> takeScript(std::type_index type)
{
    auto it = g_scripts.find(type);
    if (it == g_scripts.end())
        return {};
    if (!it->second.queued.isEmpty())
        return it->second.queued.takeFirst();
    return it->second.persistent;
}

// The window under the one that closed becomes active again once the command that opened
// the closed one has returned to the event loop.
void queueActivationBelow()
{
    // Pop removes the closing window before this runs, so the last entry is the window under it.
    if (!g_stack.isEmpty()) {
        QPointer<Form> below = g_stack.last();
        if (below)
            QTimer::singleShot(0, below.data(), [below] {
                if (below && !below->isUnloaded())
                    below->Form_Activate();
            });
    } else if (g_mainActivate && qApp) {
        QTimer::singleShot(0, qApp, [] {
            if (g_mainActivate)
                g_mainActivate();
        });
    }
}

// For example, Shift+Ctrl gives 1 | 2 = 3.
int shiftMask(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= vbShiftMask;
    if (m & Qt::ControlModifier)
        s |= vbCtrlMask;
    if (m & Qt::AltModifier)
        s |= vbAltMask;
    return s;
}

// Control characters map to their keys and lower-case letters to Qt::Key_A onward. Any other
// Latin-1 character is used as its own key code ('1' gives Qt::Key_1, 'A' gives Qt::Key_A); above
// 0xff the key is unknown.
int keyForChar(QChar c)
{
    switch (c.unicode()) {
    case 13: return Qt::Key_Return;
    case 8: return Qt::Key_Backspace;
    case 27: return Qt::Key_Escape;
    case 9: return Qt::Key_Tab;
    }
    if (c.unicode() >= 'a' && c.unicode() <= 'z')
        return Qt::Key_A + (c.unicode() - 'a');
    return c.unicode() < 0x100 ? int(c.unicode()) : int(Qt::Key_unknown);
}

// The character a key types, as the original toolkit delivered it to the key-press handler.
QString charOfKey(int key, Qt::KeyboardModifiers m)
{
    // With Alt held a key types nothing. Ctrl+letter gives the control code (Ctrl+C gives 3),
    // other Ctrl keys give nothing, and letters are lower case unless Shift is held.
    if (m & Qt::AltModifier)
        return {};
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Tab: return QStringLiteral("\t");
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        if (m & Qt::ControlModifier)
            return QString(QChar(key - Qt::Key_A + 1));
        const QChar c(key);
        return QString((m & Qt::ShiftModifier) ? c : c.toLower());
    }
    if (m & Qt::ControlModifier)
        return {};
    if ((key >= 0x20 && key <= 0x7e) || (key >= 0xa0 && key <= 0xff))
        return QString(QChar(key));
    return {};
}

// The filter lets events sent to this object pass, so a replacement character is not handled a
// second time. The previous value is saved and restored, so nested deliveries keep working.
QObject* g_forwarding = nullptr;  // the control a replaced character is being delivered to

// Parented to the control, so it is deleted with it. routeKeys finds it again among the control's
// children.
class KeyRouter : public QObject {
public:
    KeyRouter(QObject* parent, KeyDownHandler d, KeyPressHandler p)
        : QObject(parent), down(std::move(d)), press(std::move(p))
    {
        setObjectName(QStringLiteral("velmora_key_router"));
    }
    KeyDownHandler down;
    KeyPressHandler press;

    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        // Only key presses are handled; releases and other events reach the control unchanged.
        if (ev->type() != QEvent::KeyPress || obj == g_forwarding)
            return false;
        auto* ke = static_cast<QKeyEvent*>(ev);
        int key = ke->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return false;  // focus moves; the original gave Tab to no handler
        // The keypad Enter is reported as Return, so handlers test a single code.
        if (key == Qt::Key_Enter)
            key = Qt::Key_Return;
        if (down) {
            int code = key;
            down(code, shiftMask(ke->modifiers()));
            // A handler that set KeyCode to 0 has consumed the key: keyPress is not called and the
            // control never sees it.
            if (code == 0)
                return true;
        }
        if (!press || (ke->modifiers() & Qt::AltModifier))
            return false;
        const QString text = ke->text();
        if (text.isEmpty() || text.at(0).unicode() == 127)  // Delete types nothing
            return false;
        int ascii = text.at(0).unicode();
        const int typed = ascii;
        press(ascii);
        if (ascii == 0)
            return true;
        // An unchanged code lets the original event through.
        if (ascii == typed)
            return false;
        // A changed code is typed in place of the original. For example, 'a' (97) changed to 65 is
        // sent as Qt::Key_A with text "A", and the original event is consumed.
        const QChar replaced(ascii);
        QKeyEvent repl(QEvent::KeyPress, keyForChar(replaced), ke->modifiers(), QString(replaced));
        QObject* before = g_forwarding;
        g_forwarding = obj;
        QCoreApplication::sendEvent(obj, &repl);
        g_forwarding = before;
        return true;
    }
};

}  // namespace

// ---------------------------------------------------------------- Form

Form::Form(QWidget* parent) : QDialog(parent) {}

// m_inUnload makes a call from inside Form_Unload return false rather than recursing. A window
// already unloaded reports success. QDialog::done ends exec() with the Rejected result.
bool Form::Unload()
{
    if (m_unloaded)
        return true;
    if (m_inUnload)
        return false;
    m_inUnload = true;
    int Cancel = 0;
    Form_Unload(Cancel);
    m_inUnload = false;
    if (Cancel != 0)
        return false;
    m_unloaded = true;
    QDialog::done(QDialog::Rejected);
    return true;
}

void Form::reject()
{
    // Once unloaded, Qt's own reject completes with no further handlers.
    if (m_unloaded) {
        QDialog::reject();
        return;
    }
    int Cancel = 0;
    Form_QueryUnload(Cancel, 0);
    if (Cancel == 0)
        Unload();
}

void Form::closeEvent(QCloseEvent* e)
{
    int Cancel = 0;
    if (!m_unloaded)
        Form_QueryUnload(Cancel, 0);
    // The close is refused when Form_QueryUnload cancels or Form_Unload refuses in Unload.
    if (!m_unloaded && (Cancel != 0 || !Unload())) {
        e->ignore();
        return;
    }
    e->accept();
}

void Form::keyPressEvent(QKeyEvent* e)
{
    // Esc and Enter do nothing by themselves: a window closes or confirms only through its
    // own key handlers and buttons.
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    // Ignoring the event keeps QDialog from treating Esc as reject and Enter as the default
    // button.
    case Qt::Key_Enter: e->ignore(); return;
    }
    QDialog::keyPressEvent(e);
}

void Form::resizeEvent(QResizeEvent* e)
{
    // The base handler runs first, so Form_Resize reads the new size through WidthTwips and
    // HeightTwips.
    QDialog::resizeEvent(e);
    Form_Resize();
}

// ---------------------------------------------------------------- showModal

QString formClassName(const Form& w)
{
    const char* mangled = typeid(w).name();
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free. When demangling fails, the mangled
    // name is returned.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && plain ? plain.get() : mangled);
}

int showModal(Form& w)
{
    const QString name = formClassName(w);
    // The name is recorded before Form_Load, so a window that unloads itself during loading still
    // appears in modalOpenings.
    g_openings << name;
    g_stack.append(QPointer<Form>(&w));
    // Runs on every return path below, including the early ones.
    struct Pop {
        ~Pop()
        {
            if (!g_stack.isEmpty())
                g_stack.removeLast();
            queueActivationBelow();
        }
    } pop;

    // Reset so that the same Form object can be shown again after an earlier closing.
    w.m_unloaded = false;
    w.setResult(0);
    w.Form_Load();
    // A Form_Load that called Unload ends the opening before the window is shown.
    if (w.m_unloaded)
        return w.result();

    if (g_testMode) {
        w.show();
        w.Form_Activate();
        if (w.m_unloaded)
            return w.result();
        const std::function<void(Form&)> script = takeScript(std::type_index(typeid(w)));
        if (!script) {
            g_errors << QStringLiteral("window %1 was opened without a script").arg(name);
        } else {
            script(w);
            if (w.m_unloaded)
                return w.result();
            g_errors << QStringLiteral("window %1 was left open by its script").arg(name);
        }
        // Marked unloaded and hidden even when the script left it open, so the next test starts
        // with no window left over.
        w.m_unloaded = true;
        w.hide();
        return w.result();
    }

    // Keep the window above the one that opened it.
    if (g_stack.size() >= 2 && g_stack.at(g_stack.size() - 2)) {
        Form* opener = g_stack.at(g_stack.size() - 2);
        // winId() creates the native window, so windowHandle() is not null; the opener is the
        // entry just under this one on g_stack.
        w.winId();
        if (w.windowHandle() && opener->windowHandle())
            w.windowHandle()->setTransientParent(opener->windowHandle());
    } else if (QWidget* active = QApplication::activeWindow(); active && active != &w) {
        w.winId();
        if (w.windowHandle() && active->windowHandle())
            w.windowHandle()->setTransientParent(active->windowHandle());
    }
    QPointer<Form> guard(&w);
    // Queued so that it runs inside exec()'s event loop, once the window shows. The guard skips a
    // window destroyed or unloaded by then.
    QTimer::singleShot(0, &w, [guard] {
        if (guard && !guard->isUnloaded())
            guard->Form_Activate();
    });
    w.exec();
    // Closing paths that did not go through Unload also leave the window marked unloaded.
    w.m_unloaded = true;
    return w.result();
}

void setModalTestMode(bool on) { g_testMode = on; }
bool modalTestMode() { return g_testMode; }

void detail::addModalScript(std::type_index type, std::function<void(Form&)> script, bool once)
{
    // operator[] creates the class's entry. A once script is appended after earlier queued ones; a
    // persistent one replaces the previous persistent script.
    Scripts& s = g_scripts[type];
    if (once)
        s.queued.append(std::move(script));
    else
        s.persistent = std::move(script);
}

void clearModalScripts() { g_scripts.clear(); }
QStringList modalErrors() { return g_errors; }
QStringList modalOpenings() { return g_openings; }

// Test mode, the window stack and the main window's activation are left as they are.
void resetModalTest()
{
    g_scripts.clear();
    g_errors.clear();
    g_openings.clear();
}

void setMainWindowActivate(std::function<void()> activate) { g_mainActivate = std::move(activate); }

// ---------------------------------------------------------------- keys

void routeKeys(QWidget* control, KeyDownHandler keyDown, KeyPressHandler keyPress)
{
    // A null control is ignored. A control that already has a router only gets its two handlers
    // replaced, so no second filter is installed.
    if (!control)
        return;
    for (QObject* child : control->children()) {
        if (auto* r = dynamic_cast<KeyRouter*>(child)) {
            r->down = std::move(keyDown);
            r->press = std::move(keyPress);
            return;
        }
    }
    auto* router = new KeyRouter(control, std::move(keyDown), std::move(keyPress));
    control->installEventFilter(router);
}

void sendKey(QWidget* control, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (!control)
        return;
    // Only a null text is worked out from the key; an empty but non-null text is sent as it is.
    // Press and release are delivered synchronously through the control's event filters.
    const QString t = text.isNull() ? charOfKey(key, modifiers) : text;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, t);
    QCoreApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, t);
    QCoreApplication::sendEvent(control, &release);
}

void sendText(QWidget* control, const QString& text)
{
    for (QChar c : text) {
        // An upper-case character is sent with Shift and its own character as text.
        const Qt::KeyboardModifiers m = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        sendKey(control, keyForChar(c), m, QString(c));
    }
}
