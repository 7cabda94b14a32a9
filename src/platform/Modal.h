#pragma once
// The program's windows and the way keys reach their controls.
//
// Form: base of every dialog window. Openers never call exec(): they call showModal(w),
// which runs Form_Load, shows the window modally and runs Form_Activate once it shows;
// when a window closes, the window under it (or the main window) is activated again
// after the command that opened it has finished (a queued call: tests run it with
// QCoreApplication::processEvents()).
//
// In tests (setModalTestMode(true)) showModal does not wait for a user: it runs Form_Load,
// shows the window, runs Form_Activate and then the script registered for the window's
// class, which drives the window and closes it. A window opened without a script, or left
// open by its script, is recorded in modalErrors(), which the fixture checks.
//
// Keys: routeKeys(control, keyDown, keyPress) delivers keys as the original toolkit did.
// First keyDown(KeyCode, Shift): KeyCode is the Qt key (Qt::Key_F9, Qt::Key_Return,
// Qt::Key_A ...; the keypad Enter arrives as Qt::Key_Return), Shift the mask
// vbShiftMask 1 | vbCtrlMask 2 | vbAltMask 4. Setting KeyCode to 0 consumes the key.
// Then, for a key that types a character, keyPress(KeyAscii) with its character code
// (Enter 13, Backspace 8, Esc 27, Ctrl+letter 1..26); setting KeyAscii to 0 swallows it,
// another value replaces the character that reaches the control.
#include <functional>
#include <typeindex>
#include <typeinfo>

#include <QDialog>
#include <QString>
#include <QStringList>

class QKeyEvent;

inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Runs whichever way the window closes; Cancel non-zero keeps it open.
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }
    // Before the close box (or Qt's own Esc) closes the window: Cancel non-zero keeps it
    // open. UnloadMode 0, the close box, as the original's vbFormControlMenu.
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) { (void)Cancel; (void)UnloadMode; }
    virtual void Form_Resize() {}

    // Closes the window through Form_Unload (the original's "Unload Me"). False when
    // Form_Unload cancelled.
    bool Unload();
    bool isUnloaded() const { return m_unloaded; }

    // Width and height in twips (15 twips a pixel), as the windows' layouts compute them.
    int WidthTwips() const { return width() * 15; }
    int HeightTwips() const { return height() * 15; }

public slots:
    void reject() override;  // Qt's own closing paths go through Unload

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend int showModal(Form& w);
    bool m_unloaded = false;
    bool m_inUnload = false;
};

// Shows the window modally (see above). Returns the QDialog result code.
int showModal(Form& w);

// ---- Test mode
void setModalTestMode(bool on);
bool modalTestMode();

namespace detail {
void addModalScript(std::type_index type, std::function<void(Form&)> script, bool once);
}

// The script run for every opening of a T (replaces an earlier one).
template <class T>
void registerModalScript(std::function<void(T&)> script)
{
    detail::addModalScript(std::type_index(typeid(T)), [script](Form& f) { script(static_cast<T&>(f)); }, false);
}
// A script for the next opening of a T only; queued ones run before the registered one.
template <class T>
void queueModalScript(std::function<void(T&)> script)
{
    detail::addModalScript(std::type_index(typeid(T)), [script](Form& f) { script(static_cast<T&>(f)); }, true);
}

void clearModalScripts();
QStringList modalErrors();
// Class names of the windows shown, in order.
QStringList modalOpenings();
// Clears scripts, errors and the openings list.
void resetModalTest();

// The main window's activation, run when the last modal window has closed.
void setMainWindowActivate(std::function<void()> activate);

// The class name of a window, as the program names it ("ClientSS").
QString formClassName(const Form& w);

// ---- Keys
using KeyDownHandler = std::function<void(int& KeyCode, int Shift)>;
using KeyPressHandler = std::function<void(int& KeyAscii)>;

// Installs the key path on a control (again on the same control: replaces the handlers).
void routeKeys(QWidget* control, KeyDownHandler keyDown, KeyPressHandler keyPress = {});

// Sends one key to a control at once, through the same path a typed key takes.
// `text` defaults to the character the key types (letters lower case unless Shift).
void sendKey(QWidget* control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = {});
// Types each character of `text` into the control, one key each.
void sendText(QWidget* control, const QString& text);
