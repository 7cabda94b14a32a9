// Velmora: the desktop program of a ski and sports-equipment rental shop.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "platform/Dialogs.h"
#include "platform/ScreenFont.h"
#include "platform/WinPath.h"
#include "core/AttenteVerrou.h"
#include "core/DataRoot.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "data/Database.h"
#include "shell/MENU1.h"
#include "core/MotDePasse.h"
#include "core/Textes.h"
#include "core/TitresBoites.h"

namespace {
// One answer typed on the terminal, not shown (a piped answer is read as it comes);
// false at the end of the input.
bool readSecret(const QString& prompt, QString* answer)
{
    std::fprintf(stderr, "%s", qPrintable(prompt));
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
    // Asked and answered in the language of the shop's settings.
    const int16_t decalage = DataRoot::decalageDesReglages(root);
    glb().GlbDecalageLangue = decalage;
    if (!DataRoot::isLaidOut(root)) {
        std::fprintf(stderr, "velmora: %s\n", qPrintable(TexteNumero(3543).arg(QDir::toNativeSeparators(root))));
        return 1;
    }
    QString gerant, gerantBis, resultat, resultatBis;
    if (!readSecret(TexteNumero(3544), &gerant) || !readSecret(TexteNumero(3545), &gerantBis)
        || !readSecret(TexteNumero(3546), &resultat) || !readSecret(TexteNumero(3545), &resultatBis)) {
        std::fprintf(stderr, "velmora: %s\n", qPrintable(TexteNumero(3547)));
        return 1;
    }
    const QString error = MotDePasse::definitDeuxFois(gerant, gerantBis, resultat, resultatBis);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "velmora: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(TexteNumero(3548)));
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
    bool upgrade = false;
    QString server;
    QString joinServer;
    QString till;
    QString moveTo;
    // What the command line says is in the language of the shop's settings.
    const auto parle = [] { glb().GlbDecalageLangue = DataRoot::decalageDesReglages(WinPath::defaultRoot()); };
    const auto refuse = [&](const QString& texte) {
        parle();
        std::fprintf(stderr, "velmora: %s\n", qPrintable(texte));
        return 2;
    };
    // Each option a switch, or one whose value is the next argument, never empty nor another
    // option; its text says what the option asks for.
    struct Option {
        const char* nom;
        bool* dit = nullptr;
        QString* valeur = nullptr;
        int texte = 0;
        bool numeroCaisse = false;
    };
    const Option options[] = {
        {.nom = "--init", .dit = &initOnly},
        {.nom = "--set-password", .dit = &setPassword},
        {.nom = "--demo", .dit = &demo},
        {.nom = "--upgrade", .dit = &upgrade},
        {.nom = "--server", .valeur = &server, .texte = 3555},
        {.nom = "--join-server", .valeur = &joinServer, .texte = 3774},
        {.nom = "--till", .valeur = &till, .texte = 3774, .numeroCaisse = true},
        {.nom = "--move-to-server", .valeur = &moveTo, .texte = 3765},
    };
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--help" || a == "-h") {
            parle();
            std::printf("%s\n", qPrintable(TexteNumero(3550)));
            return 0;
        }
        const auto option = std::find_if(std::begin(options), std::end(options), [&](const Option& o) { return a == o.nom; });
        if (option == std::end(options))
            return refuse(TexteNumero(3551).arg(QString::fromLocal8Bit(a)));
        if (option->dit) {
            *option->dit = true;
            continue;
        }
        const QString v = i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]).trimmed() : QString();
        bool nombre = false;
        if (v.isEmpty() || v.startsWith(QLatin1String("--")) || (option->numeroCaisse && (v.toInt(&nombre) <= 0 || !nombre)))
            return refuse(TexteNumero(option->texte));
        *option->valeur = v;
        ++i;
    }

    if (!moveTo.isEmpty() && (initOnly || demo || setPassword || upgrade || !server.isEmpty() || !joinServer.isEmpty() || !till.isEmpty()))
        return refuse(TexteNumero(3769));
    if (!server.isEmpty() && !initOnly)
        return refuse(TexteNumero(3556));
    // A further machine of a shop on its server: its data root, with its till number.
    if ((!till.isEmpty() && joinServer.isEmpty()) || (!joinServer.isEmpty() && (initOnly || !server.isEmpty() || demo)))
        return refuse(TexteNumero(3774));
    const QString root = WinPath::defaultRoot();
    DataRoot::closeToOthers(root);
    // A command of the terminal: what it did on the output, what it refused on the errors.
    const auto commande = [&](auto&& fait) {
        QCoreApplication app(argc, argv);
        QString sortie, erreurs;
        const int statut = fait(&sortie, &erreurs);
        std::fputs(qPrintable(sortie), stdout);
        std::fputs(qPrintable(erreurs), stderr);
        return statut;
    };
    if (!joinServer.isEmpty())
        return commande([&](QString* sortie, QString* erreurs) {
            return DataRoot::rejointEnLigneDeCommande(root, joinServer, till.toInt(), sortie, erreurs);
        });
    if (setPassword) {
        QCoreApplication app(argc, argv);
        return setPasswords(root);
    }
    if (!moveTo.isEmpty()) {
        // Each step on the terminal as it starts.
        return commande([&](QString*, QString* erreurs) {
            return DataRoot::demenageEnLigneDeCommande(root, moveTo, [](const QString& ligne) {
                std::printf("%s\n", qPrintable(ligne));
                std::fflush(stdout);
            }, erreurs);
        });
    }
    if (upgrade) {
        // Overnight, without a window: each step on the terminal as it starts.
        return commande([&](QString* sortie, QString* erreurs) {
            Database::setAvanceMiseAJour([](const QString& fichier, const QString& etape, int fait, int total, bool dans) {
                if (!dans && fait < total) {
                    std::printf("%s\n", qPrintable(TexteNumero(3585).arg(fichier).arg(fait + 1).arg(total).arg(DataRoot::etapeMiseAJour(etape))));
                    std::fflush(stdout);
                }
            });
            return DataRoot::metAJourEnLigneDeCommande(root, sortie, erreurs);
        });
    }
    if (initOnly)
        return commande([&](QString* sortie, QString* erreurs) {
            return DataRoot::initEnLigneDeCommande(root, demo, server, sortie, erreurs);
        });

    if (!hasDisplay()) {
        QCoreApplication app(argc, argv);
        return refuse(TexteNumero(3549));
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
    InstalleTitresBoites();
    AttenteVerrou::installe();
    if (demo || !DataRoot::isLaidOut(root)) {
        const DataRoot::Result r = DataRoot::init(root, demo);
        if (!r.ok) {
            QMessageBox::critical(nullptr, QStringLiteral("Velmora"), RaisonBase(r.reason));
            return 1;
        }
    }
    WinPath::setRoot(root);
    // A settings file that cannot be read (or a FIFO in its place) would start the shop with
    // empty settings: named, and the program ends.
    if (const QStringList refus = DataRoot::reglagesRefuses(false); !refus.isEmpty()) {
        std::fprintf(stderr, "velmora: %s\n", qPrintable(refus.join(QStringLiteral("\nvelmora: "))));
        QMessageBox::critical(nullptr, QStringLiteral("Velmora"), refus.join(u'\n'));
        return 1;
    }
    // Files of an earlier layout are brought up first, in a window of their own, not in the
    // first window that opens them.
    MENU1 w;
    w.demarre();
    return app.exec();
}
