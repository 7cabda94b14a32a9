// Every window the main window can open, in French, German and English, on the demo shop:
// no visible control outside its window, no two controls on top of each other, and every
// caption, mask, date and grid heading whole at the program's font. Every fault is printed.
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "Fixture.h"
#include "LayoutCheck.h"
#include "WindowList.h"
#include "platform/Modal.h"
#include "platform/ScreenFont.h"
#include "platform/ScriptedDialogs.h"
#include "core/DataRoot.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "shell/MENU1.h"
#include "shell/Openers.h"
#include "admin/APROPOS.h"
#include "admin/ConfImp.h"
#include "admin/ConfigLoc.h"
#include "admin/FormPassword.h"
#include "admin/SelectArchive.h"
#include "articles/ArticleDisponible.h"
#include "articles/ArticleED.h"
#include "articles/ArticleRE.h"
#include "articles/ArticleSS.h"
#include "articles/FormInvArtLoc.h"
#include "articles/ListeArticle.h"
#include "articles/MiseEnzaririon.h"
#include "articles/ModeleChange.h"
#include "articles/Occasion.h"
#include "articles/VenteMatos.h"
#include "contract/Confirmation.h"
#include "contract/FicheMontage.h"
#include "contract/Rezudaz.h"
#include "contract/Zaririon.h"
#include "courses/FicheCours.h"
#include "courses/FicheCoursSS.h"
#include "courses/RechercheCours.h"
#include "credit/LstCredit.h"
#include "credit/RecherchePret.h"
#include "invoicing/ImpressionFacture.h"
#include "parties/ClientED.h"
#include "parties/ClientRE.h"
#include "parties/ClientSS.h"
#include "parties/EmployeED.h"
#include "parties/EmployeSS.h"
#include "parties/HotelED.h"
#include "parties/HotelRE.h"
#include "parties/HotelSS.h"
#include "parties/Liste.h"
#include "parties/LocClient.h"
#include "parties/LocHotel.h"
#include "pricing/CategorieED.h"
#include "pricing/CategorieRE.h"
#include "pricing/CategorieSS.h"
#include "pricing/TarifED.h"
#include "pricing/TarifRE.h"
#include "pricing/TarifSS.h"
#include "rentals/ListePrereservation.h"
#include "rentals/RECHLOC.h"
#include "rentals/RechercheResArticle.h"
#include "rentals/ReservationArticleED.h"
#include "rentals/zaririonSS.h"
#include "reports/Graphiques.h"
#include "reports/MailingCA.h"
#include "reports/Statistiques.h"
#include "till/Caisse.h"
#include "till/FondCaisseSS.h"
#include "till/Rayons.h"

namespace {

class LayoutTest : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        ScreenFont::install();
        ASSERT_TRUE(DataRoot::init(root(), true).ok);
    }
    void TearDown() override
    {
        dlg().clear();
        resetModalTest();
        ShopFixture::TearDown();
    }
    bool hasWayOut(Form* f);
    void openEach(const std::function<void(const char* code, const QString& name, Form* window, MENU1& menu)>& look);
};

// Opens the main window and then every window it can open, in French, German and English,
// and hands each shown window to `look` with the language code and the window's name.
void LayoutTest::openEach(const std::function<void(const char* code, const QString& name, Form* window, MENU1& menu)>& look)
{
    MENU1 menu;
    menu.Form_Load();
    menu.Form_Activate();  // the first activation, as at the counter: it clears start-up's list mark
    const std::pair<const char*, void (MENU1::*)()> langues[] = {
        {"fr", &MENU1::Francaismnu_Click}, {"de", &MENU1::Allemandmnu_Click}, {"en", &MENU1::AnglaisMnu_Click}};
    for (const auto& [code, choose] : langues) {
        static_cast<FenetrePrincipale&>(menu).compte(QString());  // the last list's count is not the new language's
        (menu.*choose)();
        menu.show();
        menu.resize(1600, 1000);
        QCoreApplication::processEvents();
        look(code, QStringLiteral("MENU1"), nullptr, menu);
        const QString titre = menu.windowTitle();
        for (const Window& w : windows()) {
            // Windows a window opens while it loads close at once: each is measured on its own.
            for (const Window& other : windows())
                other.closeWhenOpened();
            static_cast<FenetrePrincipale&>(menu).message(QString());
            static_cast<FenetrePrincipale&>(menu).compte(QString());
            menu.setWindowTitle(titre);
            const Globals avant = glb();  // a variant's opening variables stay with it
            auto contract = std::make_unique<Zaririon>();
            std::unique_ptr<Form> f = w.make(contract.get());
            f->Form_Load();
            if (!f->isUnloaded()) {
                f->show();
                f->Form_Activate();
                QCoreApplication::processEvents();
            }
            look(code, QLatin1String(w.name), f.get(), menu);
            f->hide();
            dlg().clear();
            resetModalTest();
            glb() = avant;
        }
    }
}

TEST_F(LayoutTest, EveryWindowShowsEveryControlWholeInEachLanguage)
{
    QStringList all;
    openEach([&](const char* code, const QString& window, Form* f, MENU1& menu) {
        const QString name = QStringLiteral("[%1] %2").arg(QLatin1String(code), window);
        QWidget* shown = f ? static_cast<QWidget*>(f) : &menu;
        all << LayoutCheck::faults(shown, name);
        // VELMORA_LAYOUT_SHOTS=<folder> keeps a picture of each window to look at.
        if (const QString shots = qEnvironmentVariable("VELMORA_LAYOUT_SHOTS"); !shots.isEmpty() && f && !f->isUnloaded())
            f->grab().save(QStringLiteral("%1/%2-%3.png").arg(shots, QLatin1String(code), window));
    });
    for (const QString& line : all)
        std::printf("%s\n", qPrintable(line));
    EXPECT_TRUE(all.isEmpty()) << all.size() << " faults";
}

// Every caption a clerk reads whole, in French, German and English: each label, button, check
// box, frame title and grid heading against the room its control gives it, at the font it is
// drawn with; the contract's headings over its line columns; the status text a window writes in
// the main window, at the main window's starting size. Where the French text itself does not
// fit, that is the window's own layout: it is listed once, and German and English may need no
// more room there than French does.
TEST_F(LayoutTest, EveryCaptionFitsItsPlaceInEachLanguage)
{
    // "window class / control" whose French caption already overflows as the window is laid out.
    static const QSet<QString> frenchOwn = {QStringLiteral("Zaririon / Label12 colonne 0")};  // "Rendu"
    QHash<QString, int> frenchNeed;
    QStringList all, known;
    openEach([&](const char* code, const QString& window, Form* f, MENU1& menu) {
        if (f && f->isUnloaded())
            return;
        QList<LayoutCheck::Misfit> misfits = LayoutCheck::misfits(f ? static_cast<QWidget*>(f) : &menu, true);
        if (auto* z = dynamic_cast<Zaririon*>(f)) {
            // Each heading is drawn over its own column and shrinks when it is wider.
            const QFontMetrics fm(z->Label12->font());
            for (int c = 0; c < DetaiLocGrid::kColumns; ++c) {
                const QString titre = Zaririon::TitreColonne(c);
                const int room = z->Grid1->columnWidth(c) - 2;
                if (room > 0 && !titre.isEmpty() && fm.horizontalAdvance(titre) > room)
                    misfits.append({QStringLiteral("Label12 colonne %1").arg(c), titre,
                                    QSize(fm.horizontalAdvance(titre), fm.height()), QSize(room, z->Label12->height())});
            }
        }
        if (f) {
            const QSize size = menu.size();
            menu.resize(1024, 720);
            QCoreApplication::processEvents();
            for (const LayoutCheck::Misfit& m : LayoutCheck::misfits(menu.Panel3D2->parentWidget()))
                misfits.append({QStringLiteral("MENU1 ") + m.control, m.text, m.need, m.room});
            menu.resize(size);
        }
        const QString lang = QLatin1String(code);
        const QString owner = f ? QString::fromLatin1(f->metaObject()->className()) : QStringLiteral("MENU1");
        for (const LayoutCheck::Misfit& m : misfits) {
            const QString where = window + QStringLiteral(" / ") + m.control;
            const bool own = frenchOwn.contains(owner + QStringLiteral(" / ") + m.control);
            const QString line = QStringLiteral("%1 / %2 / \"%3\" / needs %4x%5 vs has %6x%7")
                                     .arg(where, lang, m.text).arg(m.need.width()).arg(m.need.height())
                                     .arg(m.room.width()).arg(m.room.height());
            if (own && lang == QLatin1String("fr")) {
                frenchNeed.insert(where, m.need.width());
                known << line;
            } else if (!own || m.need.width() > frenchNeed.value(where)) {
                all << line;
            }
        }
    });
    for (const QString& line : known)
        std::printf("known, as the window is laid out: %s\n", qPrintable(line));
    for (const QString& line : all)
        std::printf("%s\n", qPrintable(line));
    EXPECT_TRUE(all.isEmpty()) << all.size() << " captions do not fit";
}

// What of a German (lang "de") or English ("en") text is still its French text: the whole
// text when it is the French one, else each pair of French words it kept side by side (a text
// half translated). Names, keys, codes and the words the languages share do not count.
QStringList frenchLeft(const QString& lang, const QString& french, const QString& text)
{
    static const QSet<QString> everywhere = {
        "ok", "total", "hotel", "hotels", "info", "test", "ski", "skis", "snowboard", "email", "mail", "fax", "tel", "code",
        "occasion", "ctrl", "shift", "alt", "esc", "ins", "enter", "return", "chf", "eur", "jpy", "usd", "gbp",
        "velmora", "tessaly", "rezudaz", "vadori", "xcompta", "vip", "bic", "iban", "ver", "auto", "ident", "pvl", "sek",
        "chalet", "am", "pm", "kid", "kids", "mini", "club"};  // the course names (Kids Club AM) read the same everywhere
    static const QSet<QString> german = {"adresse", "analyse", "niveau", "tarif", "bonus", "ski", "information"};
    static const QSet<QString> english = {"article", "client", "clients", "type", "date", "description",
                                          "confirmation", "options", "record", "expert", "age", "now", "cancel",
                                          "double", "page", "ski", "backup", "password", "question", "message", "information",
                                          "net", "telephone", "no", "battery", "state", "low", "critical", "charging", "status", "pvl",
                                          "archive", "list", "operating", "system", "unidentified"};  // French captions in English: "Archive List"
    static const QRegularExpression word(QStringLiteral("[A-Za-zÀ-ÿ]+"));
    const QSet<QString>& shared = lang == QLatin1String("de") ? german : english;
    const auto ownWords = [&](const QString& s) {
        QStringList out;
        for (auto it = word.globalMatch(s); it.hasNext();)
            if (const QString w = it.next().captured().toLower(); w.size() > 1 && !everywhere.contains(w) && !shared.contains(w))
                out << w;
        return out;
    };
    const QStringList mots = ownWords(text);
    if (text == french)
        return mots;
    const QStringList francais = ownWords(french);
    QSet<QString> paires;
    for (qsizetype i = 1; i < francais.size(); ++i)
        paires.insert(francais[i - 1] + QLatin1Char(' ') + francais[i]);
    QStringList left;
    for (qsizetype i = 1; i < mots.size(); ++i)
        if (const QString p = mots[i - 1] + QLatin1Char(' ') + mots[i]; paires.contains(p))
            left << p;
    return left;
}

// What a German or English clerk must not read, though it is no French left over: the
// lists' record-count labels, the till called "Cashier", a German caption on an English
// screen, the English or French page on a German one, and on the ski men's windows (and the
// main window's menu) the word of the ski-school instructors; and a box without a title of
// its own (none, the program's name, dots).
QStringList wrongWords(const QString& lang, const QString& window, const QString& path, const QString& text)
{
    QStringList out;
    if (path.endsWith(QLatin1String(" titre)"))) {
        static const QRegularExpression nameless(QStringLiteral("^(\\W*|velmora.*|tessaly.*)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
        if (text.trimmed().contains(nameless) ||
            text.trimmed().compare(QGuiApplication::applicationDisplayName(), Qt::CaseInsensitive) == 0)
            out << QStringLiteral("boîte sans titre");
    }
    if (lang == QLatin1String("fr"))
        return out;
    struct Faux {
        const char* langues;
        const char* motif;
    };
    static const Faux faux[] = {
        {"de en", "\\bno\\.? ?enr\\b|\\bnbre d'enr"},
        {"en", "\\bcashier\\b"},
        {"en", "automatischdruck|\\bdrucken\\b|\\bseite\\b"},
        {"de", "\\bpage\\b"},
    };
    for (const Faux& f : faux) {
        if (!QString::fromLatin1(f.langues).split(QLatin1Char(' ')).contains(lang))
            continue;
        const QRegularExpression motif(QString::fromUtf8(f.motif), QRegularExpression::CaseInsensitiveOption);
        if (const QRegularExpressionMatch m = motif.match(text); m.hasMatch())
            out << m.captured();
    }
    // The ski men are the shop's own technicians, not the school's instructors.
    static const QSet<QString> skimen = {"EmployeSS", "EmployeED", "MENU1"};
    if (const QString moniteur = TexteNumero(685); skimen.contains(window) && text.contains(moniteur, Qt::CaseInsensitive))
        out << moniteur;
    return out;
}

// A visible button that closes the window, or Esc that closes it or asks before it does.
bool LayoutTest::hasWayOut(Form* f)
{
    static const QRegularExpression quit(
        QStringLiteral("quitter|sortie|fermer|annuler|annulieren|beenden|verlassen|abbrechen|schliessen|quit|exit|cancel|close|esc"),
        QRegularExpression::CaseInsensitiveOption);
    for (QPushButton* b : f->findChildren<QPushButton*>())
        if (b->isVisibleTo(f) && b->isEnabled() && b->text().contains(quit))
            return true;
    const qsizetype asked = dlg().prompts().size();
    QWidget* focus = f->focusWidget() ? f->focusWidget() : f;
    sendKey(focus, Qt::Key_Escape);
    QCoreApplication::processEvents();
    return f->isUnloaded() || dlg().prompts().size() > asked;
}

// No window in German or English shows a caption, tooltip, status text or box still in French
// (wholly or in part); none shows a c:\ path; each has a title of its own, and a visible Quit
// button or closes on Esc (or asks first).
TEST_F(LayoutTest, EveryWindowSpeaksItsLanguageHasATitleAndAWayOut)
{
    static const QRegularExpression wording(QStringLiteral("[A-Za-zÀ-ÿ]{2}"));
    static const QRegularExpression cheminWindows(QStringLiteral("[a-zA-Z]:\\\\"));
    // Captions the shop writes itself in its settings: its name, the course sheet's remark buttons.
    static const QSet<QString> shopsOwn = {"MENU1:(titre)", "FicheCours:/Command8", "FicheCours:/Command9",
                                           "FicheCours:/Command10"};
    static const QRegularExpression fileName(QStringLiteral("^[^ ]+\\.[A-Za-z]{3}$"));
    QHash<QString, QString> francais;
    QString titrePrincipal;
    QStringList all;
    openEach([&](const char* code, const QString& window, Form* f, MENU1& menu) {
        if (f && f->isUnloaded())
            return;
        QWidget* shown = f ? static_cast<QWidget*>(f) : &menu;
        const QString lang = QLatin1String(code);
        auto textes = LayoutCheck::captions(shown);
        if (f) {
            // What the window wrote in the main window (its status panels, its title) and the
            // boxes it showed while opening.
            textes.append({QStringLiteral("(message principal)"), menu.Panel3D2->text()});
            textes.append({QStringLiteral("(compte principal)"), menu.Panel3D4->text()});
            if (menu.windowTitle() != titrePrincipal)
                textes.append({QStringLiteral("(titre principal)"), menu.windowTitle()});
            int n = 0;
            for (const ScriptedDialogs::Prompt& p : dlg().prompts()) {
                textes.append({QStringLiteral("(boîte %1)").arg(n), p.prompt});
                textes.append({QStringLiteral("(boîte %1 titre)").arg(n++), p.title});
            }
        } else {
            titrePrincipal = menu.windowTitle();
        }
        QHash<QString, int> vus;  // controls without a name of their own share a path: numbered
        for (const auto& [path, text] : textes) {
            const int fois = vus[path]++;
            const QString key = window + QLatin1Char(':') + path + (fois ? QStringLiteral("~%1").arg(fois) : QString());
            if (text.contains(cheminWindows))
                all << QStringLiteral("[%1] %2 montre un chemin: \"%3\"").arg(lang, key, text);
            if (const QStringList faux = wrongWords(lang, window, path, text); !faux.isEmpty())
                all << QStringLiteral("[%1] %2 \"%3\" dit ce qu'il ne doit pas (%4)").arg(lang, key, text, faux.join(QStringLiteral(", ")));
            if (lang == QLatin1String("fr")) {
                francais.insert(key, text);
                continue;
            }
            // The print configuration's mock-up shows sample values of a printed contract.
            if (!text.contains(wording) || shopsOwn.contains(key) || text.contains(fileName) || path.endsWith(QLatin1String("/Exemple")))
                continue;
            if (const QStringList left = frenchLeft(lang, francais.value(key), text); !left.isEmpty())
                all << QStringLiteral("[%1] %2 \"%3\" est resté en français (%4)").arg(lang, key, text, left.join(QStringLiteral(", ")));
        }
        if (f && !hasWayOut(f))
            all << QStringLiteral("[%1] %2 n'a ni bouton Quitter ni Esc").arg(lang, window);
        const QString title = shown->windowTitle().trimmed();
        static const QRegularExpression designed(QStringLiteral("^Form[0-9]*$"));
        if (title.isEmpty() || title == QLatin1String("Velmora") || title.contains(designed))
            all << QStringLiteral("[%1] %2 n'a pas de titre à lui: \"%3\"").arg(lang, window, title);
    });
    for (const QString& line : all)
        std::printf("%s\n", qPrintable(line));
    EXPECT_TRUE(all.isEmpty()) << all.size() << " faults";
}

// The boxes, status texts and titles of the counter's common roads, in German and English:
// none still in French, wholly or in part. Each road runs on a fresh window in each language;
// the boxes get the scripted dialogs' safe answers.
TEST_F(LayoutTest, CommonRoadsAskInTheClerksLanguage)
{
    const std::vector<std::pair<const char*, std::function<void()>>> roads = {
        {"contrat, article inconnu", [] {
             glb().GlbModeZaririon = 1;
             glb().GlbTypeLoc = 0;
             Zaririon z;
             z.Form_Load();
             glb().GlbCtrNumVendeur = 1;
             glb().GlbVendeurArticle = QStringLiteral("Aucun");
             z.Grid1->setRow(0);
             z.Grid1->setCol(DetaiLocGrid::Article);
             for (int k : {int('Z'), int('Z'), int('9'), int('9'), 13})
                 z.Grid1_KeyPress(k);
             z.Text1->setText(QStringLiteral("Muster"));
             z.ToucheFiche(Qt::Key_F9, 0);
         }},
        {"échange sans article", [] {
             Zaririon z;
             Rezudaz r(z);
             r.ValideRezudaz();
         }},
        {"liste des clients, recherche", [] {
             ClientSS c;
             c.Form_Load();
             int f5 = Qt::Key_F5;
             c.Grid1_KeyDown(f5, 0);
         }},
        {"liste des zaririons, nouvelle", [] {
             glb().GlbTypeLoc = 0;
             zaririonSS l;
             l.Form_Load();
             l.ToucheListe(Qt::Key_Insert);
         }},
        {"liste d'articles, archivage", [] {
             glb().GlbModeOuverture = 10;
             glb().GlbSqlArticle = Query(QStringLiteral("Select * from Article"));
             ArticleSS a;
             a.Form_Load();
             a.Command1_Click();
         }},
    };
    MENU1 menu;
    menu.Form_Load();
    menu.Form_Activate();
    const std::pair<const char*, void (MENU1::*)()> langues[] = {
        {"fr", &MENU1::Francaismnu_Click}, {"de", &MENU1::Allemandmnu_Click}, {"en", &MENU1::AnglaisMnu_Click}};
    QHash<QString, QString> francais;
    QStringList all;
    for (const auto& [code, choose] : langues) {
        (menu.*choose)();
        const QString lang = QLatin1String(code);
        for (const auto& [name, road] : roads) {
            for (const Window& w : windows())
                w.closeWhenOpened();
            static_cast<FenetrePrincipale&>(menu).message(QString());
            static_cast<FenetrePrincipale&>(menu).compte(QString());
            dlg().clear();
            road();
            QList<QPair<QString, QString>> textes{{QStringLiteral("(message principal)"), menu.Panel3D2->text()},
                                                  {QStringLiteral("(compte principal)"), menu.Panel3D4->text()}};
            int n = 0;
            for (const ScriptedDialogs::Prompt& p : dlg().prompts()) {
                textes.append({QStringLiteral("(boîte %1)").arg(n), p.prompt});
                textes.append({QStringLiteral("(boîte %1 titre)").arg(n++), p.title});
            }
            for (const auto& [path, text] : textes) {
                const QString key = QString::fromUtf8(name) + QLatin1Char(':') + path;
                if (const QStringList faux = wrongWords(lang, QString(), path, text); !faux.isEmpty())
                    all << QStringLiteral("[%1] %2 \"%3\" dit ce qu'il ne doit pas (%4)").arg(lang, key, text, faux.join(QStringLiteral(", ")));
                if (lang == QLatin1String("fr"))
                    francais.insert(key, text);
                else if (const QStringList left = frenchLeft(lang, francais.value(key), text); !left.isEmpty())
                    all << QStringLiteral("[%1] %2 \"%3\" est resté en français (%4)").arg(lang, key, text, left.join(QStringLiteral(", ")));
            }
            resetModalTest();
        }
    }
    // The roads did ask: a road that shows nothing checks nothing.
    for (const auto& [name, road] : roads)
        EXPECT_FALSE(francais.value(QString::fromUtf8(name) + QStringLiteral(":(boîte 0)")).isEmpty() &&
                     francais.value(QString::fromUtf8(name) + QStringLiteral(":(message principal)")).isEmpty())
            << name;
    for (const QString& line : all)
        std::printf("%s\n", qPrintable(line));
    EXPECT_TRUE(all.isEmpty()) << all.size() << " faults";
}

}  // namespace
