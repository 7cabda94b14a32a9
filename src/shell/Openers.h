#pragma once
// What each control of the main window opens or runs, and which of those targets this build
// holds. A target that a later subsystem brings (a window such as "ArticleSS", or a command
// of the main window carried out by another subsystem, such as the season archiving) is
// listed in Openers.cpp with no maker yet; the controls that lead to it stay disabled
// until its maker is filled in there. No control ever opens a window that only pretends.
#include <functional>
#include <memory>

#include <QList>
#include <QString>

class Form;
class MENU1;

namespace Openers {

using WindowMaker = std::function<std::unique_ptr<Form>()>;
using Command = std::function<void(MENU1&)>;

struct Route {
    QString control;   // the main window's control ("Command3d1", "MNUARCHIVAGE")
    QString window;    // the window it shows; empty for a command of another subsystem
    bool available = false;
};

// Every control that leads to another window or subsystem, in menu and button order.
QList<Route> routes();
// False when the control's window or command is not in this build; true for controls the
// main window handles itself (language, password, calculator, add-ons, quit).
bool available(const QString& control);
// Shows the window modally through showModal; false when it is not in this build.
bool show(const QString& window);
// Runs the command that another subsystem carries out for a control; false when absent.
bool run(MENU1& menu, const QString& control);

// ---- Tests: stand-ins for targets that later subsystems bring.
void setWindowForTest(const QString& window, WindowMaker maker);
void setCommandForTest(const QString& control, Command command);
void resetForTest();

}  // namespace Openers
