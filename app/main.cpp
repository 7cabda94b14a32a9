// Velmora: the desktop program of a ski and sports-equipment rental shop.
#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>
#include <cstdio>

#include "platform/ScreenFont.h"
#include "platform/WinPath.h"
#include "shell/DataRoot.h"
#include "shell/MENU1.h"

namespace {
bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}
}  // namespace

int main(int argc, char** argv)
{
    bool initOnly = false;
    bool demo = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--init")
            initOnly = true;
        else if (a == "--demo")
            demo = true;
        else if (a == "--help" || a == "-h") {
            std::printf("usage: velmora [--init] [--demo]\n"
                        "  --init   lay out a fresh data root (VELMORA_ROOT, else the user's data folder)\n"
                        "  --demo   also load the demo shop, into databases whose demo tables are still empty\n"
                        "           (with --init, or before the window opens)\n");
            return 0;
        } else {
            std::fprintf(stderr, "velmora: unknown argument %s (see --help)\n", argv[i]);
            return 2;
        }
    }

    const QString root = WinPath::defaultRoot();
    if (initOnly) {
        QCoreApplication app(argc, argv);
        const DataRoot::Result r = DataRoot::init(root, demo);
        if (!r.ok) {
            std::fprintf(stderr, "velmora: %s\n", qPrintable(r.error));
            return 1;
        }
        std::printf("Data root %s: %lld new files and folders.\n", qPrintable(root),
                    static_cast<long long>(r.created.size()));
        if (demo)
            std::printf("Demo data: %d records added.\n", r.demoRows);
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
    // The standard buttons (Oui/Non, Ja/Nein) speak the language of the machine, as the
    // message boxes of the shop's system always did.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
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
