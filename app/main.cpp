// Velmora: the desktop program of a ski and sports-equipment rental shop.
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "platform/Dialogs.h"
#include "platform/ScreenFont.h"
#include "platform/WinPath.h"
#include "data/DemoData.h"
#include "core/DataRoot.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "core/MotDePasse.h"
#include "core/Settings.h"

namespace {
// One answer typed on the terminal, not shown (a piped answer is read as it comes);
// false at the end of the input.
bool readSecret(const char* prompt, QString* answer)
{
    std::fprintf(stderr, "%s", prompt);
    std::fflush(stderr);
    termios before{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &before) == 0;
    if (terminal) {
        termios hidden = before;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    }
    std::string line;
    const bool read = bool(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
        std::fprintf(stderr, "\n");
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    *answer = QString::fromLocal8Bit(line);
    return read;
}

// velmora --set-password: the manager sets the two passwords of the statistics and results.
int setPasswords(const QString& root)
{
    if (!DataRoot::isLaidOut(root)) {
        std::fprintf(stderr, "velmora: aucune installation dans %s (lancer d'abord velmora --init).\n", qPrintable(root));
        return 1;
    }
    WinPath::setRoot(root);
    resetGlobals();
    Settings::readWorkstation();
    QString gerant, gerantBis, resultat, resultatBis;
    if (!readSecret("Mot de passe du gérant (statistiques et résultats) : ", &gerant)
        || !readSecret("Le même encore une fois : ", &gerantBis)
        || !readSecret("Mot de passe du résultat de la période : ", &resultat)
        || !readSecret("Le même encore une fois : ", &resultatBis)) {
        std::fprintf(stderr, "velmora: saisie interrompue, rien n'a été modifié.\n");
        return 1;
    }
    const QString error = MotDePasse::definitDeuxFois(gerant, gerantBis, resultat, resultatBis);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "velmora: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("Les deux mots de passe sont enregistrés.\n");
    return 0;
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}
}  // namespace

int main(int argc, char** argv)
{
    DataRoot::ownerOnly();
    bool initOnly = false;
    bool demo = false;
    bool setPassword = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--init")
            initOnly = true;
        else if (a == "--set-password")
            setPassword = true;
        else if (a == "--demo")
            demo = true;
        else if (a == "--help" || a == "-h") {
            std::printf("usage: velmora [--init] [--demo] [--set-password]\n"
                        "  --init   lay out a fresh data root (VELMORA_ROOT, else the user's data folder)\n"
                        "  --demo   also load the demo shop, into databases whose demo tables are still empty\n"
                        "           (with --init, or before the window opens)\n"
                        "  --set-password  set the two manager passwords (each asked twice, not shown)\n");
            return 0;
        } else {
            std::fprintf(stderr, "velmora: unknown argument %s (see --help)\n", argv[i]);
            return 2;
        }
    }

    const QString root = WinPath::defaultRoot();
    DataRoot::closeToOthers(root);
    if (setPassword) {
        QCoreApplication app(argc, argv);
        return setPasswords(root);
    }
    if (initOnly) {
        QCoreApplication app(argc, argv);
        const DataRoot::Result r = DataRoot::init(root, demo);
        if (!r.ok) {
            std::fprintf(stderr, "velmora: %s\n", qPrintable(r.error));
            return 1;
        }
        std::printf("Data root %s: %lld new files and folders.\n", qPrintable(root),
                    static_cast<long long>(r.created.size()));
        if (demo) {
            std::printf("Demo data: %d records added.\n", r.demoRows);
            // The demo's manager password, as long as the shop's settings still hold it.
            WinPath::setRoot(root);
            Settings::readAll(false);
            if (r.demoPassword
                || MotDePasse::correspond(DemoData::managerPassword(), MotDePasse::lit(MotDePasse::CleGerant)))
                std::printf("Manager passwords of the demo shop: %s (statistics and results), %s (period result)\n",
                            qPrintable(DemoData::managerPassword()), qPrintable(DemoData::resultPassword()));
            resetGlobals();
        }
        return 0;
    }

    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "velmora: no display found (DISPLAY is not set).\n"
                     "Run it inside a graphical session, or under a virtual display:\n"
                     "  xvfb-run -a scripts/run.sh\n");
        return 2;
    }

    ScreenFont::prepareScale();
    QApplication app(argc, argv);
    ScreenFont::install();
    InstalleAvisPolicesImpression();
    // Message boxes, input boxes and file dialogs speak the language the program runs in
    // (French until the settings or the menu choose another), not the machine's.
    QtDialogs::setLanguageSource([] {
        switch (glb().GlbLangue) {
        case 2: return QStringLiteral("de");
        case 3: return QStringLiteral("en");
        default: return QStringLiteral("fr");
        }
    });
    if (demo || !DataRoot::isLaidOut(root)) {
        const DataRoot::Result r = DataRoot::init(root, demo);
        if (!r.ok) {
            QMessageBox::critical(nullptr, QStringLiteral("Velmora"), r.error);
            return 1;
        }
    }
    WinPath::setRoot(root);
    MENU1 w;
    w.Form_Load();
    // Maximised also on a display without a window manager, which ignores the request.
    if (QScreen* screen = w.screen())
        w.setGeometry(screen->availableGeometry());
    w.showMaximized();
    w.Form_Activate();
    return app.exec();
}
