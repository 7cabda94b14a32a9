#include "platform/Dialogs.h"
#include "platform/ColumnText.h"

#include <algorithm>
#include <climits>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QTranslator>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPushButton>
#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "platform/Modal.h"
#include "platform/TexteEnLignes.h"
#include "platform/WinPath.h"

namespace {
std::unique_ptr<Dialogs> g_dialogs;
std::function<QString()> g_languageSource;
QString g_language = QStringLiteral("en");
QTranslator* g_qtTexts = nullptr;

// Before each box: the language the program runs in now.
void followLanguage()
{
    if (g_languageSource)
        QtDialogs::useLanguage(g_languageSource());
}

std::function<QString(int, bool)> g_titleSource;

// The most lines a message box lays out whole; a longer text shows in the box of many lines.
constexpr qsizetype kLignesBoite = 1000;

// The program ends its lines with CR LF or a lone CR; Qt's boxes want LF.
QString screenText(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QMessageBox::StandardButton buttonOf(int answer)
{
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}
}  // namespace

QString Dialogs::titleFor(const QString& title, int flags, bool input)
{
    if (!title.trimmed().isEmpty())
        return title;
    // The main window carries the shop's name, which says nothing of the box: only a window
    // opened over it names what the box is about.
    QWidget* front = QApplication::activeModalWidget();
    if (!qobject_cast<Form*>(front))
        front = QApplication::activeWindow();
    if (const auto* f = qobject_cast<Form*>(front); f && !f->windowTitle().trimmed().isEmpty())
        return f->windowTitle().trimmed();
    if (g_titleSource)
        if (const QString t = g_titleSource(flags, input); !t.isEmpty())
            return t;
    const QString app = QGuiApplication::applicationDisplayName();
    return app.isEmpty() ? QStringLiteral("Velmora") : app;
}

void Dialogs::setTitleSource(std::function<QString(int flags, bool input)> source)
{
    g_titleSource = std::move(source);
}

QList<int> Dialogs::answersOffered(int flags)
{
    switch (flags & 15) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int Dialogs::safeAnswer(int flags)
{
    const QList<int> offered = answersOffered(flags);
    for (int a : {vbCancel, vbNo, vbAbort})
        if (offered.contains(a))
            return a;
    return vbOK;
}

QString Dialogs::answerName(int answer)
{
    switch (answer) {
    case vbOK: return QStringLiteral("vbOK");
    case vbCancel: return QStringLiteral("vbCancel");
    case vbAbort: return QStringLiteral("vbAbort");
    case vbRetry: return QStringLiteral("vbRetry");
    case vbIgnore: return QStringLiteral("vbIgnore");
    case vbYes: return QStringLiteral("vbYes");
    case vbNo: return QStringLiteral("vbNo");
    }
    return QString::number(answer);
}

void QtDialogs::setLanguageSource(std::function<QString()> source)
{
    g_languageSource = std::move(source);
    followLanguage();
}

void QtDialogs::useLanguage(const QString& code)
{
    const QString lang = (code == QLatin1String("fr") || code == QLatin1String("de")) ? code : QStringLiteral("en");
    if (lang == g_language && (lang == QLatin1String("en") || g_qtTexts))
        return;
    if (g_qtTexts) {
        QCoreApplication::removeTranslator(g_qtTexts);
        delete g_qtTexts;
        g_qtTexts = nullptr;
    }
    g_language = lang;
    if (lang == QLatin1String("en"))
        return;
    auto* t = new QTranslator;
    if (t->load(QStringLiteral("qtbase_") + lang, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t);
        g_qtTexts = t;
    } else {
        delete t;  // Qt's texts for it are not installed: its English stays
    }
}

QString QtDialogs::language() { return g_language; }

QString QtDialogs::buttonText(int answer)
{
    // Qt's own source texts of the standard buttons, translated by the installed texts.
    const char* source = "OK";
    switch (answer) {
    case vbOK: source = "OK"; break;
    case vbCancel: source = "Cancel"; break;
    case vbAbort: source = "Abort"; break;
    case vbRetry: source = "Retry"; break;
    case vbIgnore: source = "Ignore"; break;
    case vbYes: source = "&Yes"; break;
    case vbNo: source = "&No"; break;
    }
    return QCoreApplication::translate("QPlatformTheme", source);
}

QString columnText(const QString& prompt)
{
    if (!prompt.contains(QLatin1Char('\t')))
        return {};
    static const QRegularExpression nombre(QStringLiteral("^\\s*-?[0-9'’]*[.,]?[0-9]+\\s*$"));
    QString html;
    bool dansTable = false;
    for (const QString& ligne : screenText(prompt).split(QLatin1Char('\n'))) {
        if (!ligne.contains(QLatin1Char('\t'))) {
            if (dansTable)
                html += QStringLiteral("</table>");
            dansTable = false;
            html += ligne.toHtmlEscaped() + QStringLiteral("<br>");
            continue;
        }
        if (!dansTable)
            html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
        dansTable = true;
        html += QStringLiteral("<tr>");
        for (const QString& cellule : ligne.split(QLatin1Char('\t'))) {
            const bool aDroite = nombre.match(cellule).hasMatch();
            html += (aDroite ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) +
                    cellule.toHtmlEscaped() + QStringLiteral("&nbsp;&nbsp;</td>");
        }
        html += QStringLiteral("</tr>");
    }
    if (dansTable)
        html += QStringLiteral("</table>");
    return html;
}

int QtDialogs::MsgBox(const QString& prompt, int flags, const QString& title)
{
    // A report of thousands of lines shows a screen at a time: laid out whole in a message
    // box, half a million lines held the program for minutes and gigabytes.
    if (prompt.count(QLatin1Char('\r')) + prompt.count(QLatin1Char('\n')) > kLignesBoite) {
        if (TexteEntier lignes(prompt); lignes.nombre() > kLignesBoite)
            return MsgBoxLignes(lignes, flags, title);
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titleFor(title, flags));
    // A report shown in the box (lines of tab-separated columns) keeps its columns lined up.
    const QString table = columnText(prompt);
    box.setTextFormat(table.isEmpty() ? Qt::PlainText : Qt::RichText);
    box.setText(table.isEmpty() ? screenText(prompt) : table);
    switch (flags & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const QList<int> offered = answersOffered(flags);
    QList<QAbstractButton*> buttons;
    followLanguage();
    for (int a : offered) {
        QPushButton* b = box.addButton(buttonOf(a));
        b->setText(buttonText(a));  // not the desktop theme's words, which follow the machine
        buttons << b;
    }
    const int defaultIndex = (flags & 0xF00) / vbDefaultButton2;
    if (defaultIndex < buttons.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.at(defaultIndex)));
    // Esc and the close box give Cancel where there is one, as the original boxes did.
    if (offered.contains(vbCancel))
        box.setEscapeButton(buttons.at(offered.indexOf(vbCancel)));
    else if (offered.size() == 1)
        box.setEscapeButton(buttons.first());
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    const int i = buttons.indexOf(clicked);
    return i >= 0 ? offered.at(i) : safeAnswer(flags);
}

int Dialogs::MsgBoxLignes(TexteEnLignes& texte, int flags, const QString& title)
{
    texte.litTout();
    return MsgBox(texte.texte(), flags, title);
}

namespace {

// The lines of a long text as rows of tab-separated columns: a row is cut into its cells only
// when the view paints it. The lines past the first ones come once the text has read them;
// until then the first rows stand, and scrolling asks for nothing more.
class ModeleLignes : public QAbstractTableModel {
public:
    explicit ModeleLignes(TexteEnLignes& texte) : m_texte(texte)
    {
        for (const QString& l : texte.debut())
            m_colonnes = std::max(m_colonnes, int(l.count(QLatin1Char('\t'))) + 1);
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(std::min<qsizetype>(lignes(), INT_MAX));
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_colonnes; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
            return {};
        const QString cellule = cellules(index.row()).value(index.column());
        if (role == Qt::DisplayRole)
            return cellule;
        static const QRegularExpression nombre(QStringLiteral("^\\s*-?[0-9'’]*[.,]?[0-9]+\\s*$"));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignVCenter) |
                                   (nombre.match(cellule).hasMatch() ? Qt::AlignRight : Qt::AlignLeft));
    }

    // Reads the rest, `signe` told meanwhile; the rows shown so far are those of the whole read
    // afterwards, so the box and the clipboard hold the same lines.
    void litLeReste(const std::function<void()>& signe)
    {
        if (m_texte.tout() || m_echec)
            return;
        const qsizetype avant = lignes();
        m_echec = !m_texte.litTout(signe);
        const qsizetype apres = lignes();
        if (apres > avant) {
            beginInsertRows({}, int(avant), int(std::min<qsizetype>(apres, INT_MAX) - 1));
            endInsertRows();
        }
        if (avant > 0 && apres > 0)
            emit dataChanged(index(0, 0), index(int(std::min(avant, apres)) - 1, m_colonnes - 1));
    }

    // The cells of row `ligne`, one a column; the last column takes what a longer line holds
    // beyond it.
    QStringList cellules(qsizetype ligne) const
    {
        QStringList c = m_texte.ligne(ligne).split(QLatin1Char('\t'));
        if (c.size() > m_colonnes)
            c = c.mid(0, m_colonnes - 1) << c.mid(m_colonnes - 1).join(QLatin1Char('\t'));
        return c;
    }

    // Widens each column but the last to its widest text among the lines: the first and last
    // screens, and lines spread evenly over the rest (a million lines are not measured one by
    // one), so that the lines read after the first screen are not cut short.
    void elargit(QTableView& vue) const
    {
        constexpr qsizetype kBord = 200, kEchantillon = 4000;
        const qsizetype n = lignes();
        QList<qsizetype> rangs;
        for (qsizetype r = 0; r < std::min(n, kBord); ++r)
            rangs << r;
        const qsizetype pas = std::max<qsizetype>(1, (n - 2 * kBord) / kEchantillon);
        for (qsizetype r = kBord; r < n - kBord; r += pas)
            rangs << r;
        for (qsizetype r = std::max(kBord, n - kBord); r < n; ++r)
            rangs << r;
        // Each column's widest text found, then the room the view gives that cell.
        const QFontMetrics mesure = vue.fontMetrics();
        std::vector<std::pair<int, qsizetype>> plusLarge(size_t(m_colonnes), {-1, 0});
        for (qsizetype r : std::as_const(rangs)) {
            const QStringList c = cellules(r);
            for (int col = 0; col + 1 < m_colonnes && col < c.size(); ++col)
                plusLarge[size_t(col)] = std::max(plusLarge[size_t(col)], {mesure.horizontalAdvance(c.at(col)), r});
        }
        for (int col = 0; col + 1 < m_colonnes; ++col) {
            if (plusLarge[size_t(col)].first < 0)
                continue;
            const int largeur = vue.sizeHintForIndex(index(int(plusLarge[size_t(col)].second), col)).width() +
                                (vue.showGrid() ? 1 : 0);
            if (largeur > vue.columnWidth(col))
                vue.setColumnWidth(col, largeur);
        }
    }

private:
    qsizetype lignes() const { return m_texte.tout() ? m_texte.nombre() : m_texte.debut().size(); }

    TexteEnLignes& m_texte;
    int m_colonnes = 1;
    bool m_echec = false;
};

}  // namespace

int QtDialogs::MsgBoxLignes(TexteEnLignes& texte, int flags, const QString& title)
{
    QDialog box(QApplication::activeWindow());
    box.setWindowTitle(titleFor(title, flags));
    ModeleLignes modele(texte);
    auto* vue = new QTableView(&box);
    vue->setModel(&modele);
    vue->setShowGrid(false);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->horizontalHeader()->hide();
    vue->verticalHeader()->hide();
    // Rows of one height: the view then places a million rows without measuring them.
    vue->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vue->verticalHeader()->setDefaultSectionSize(vue->fontMetrics().height() + 4);
    vue->horizontalHeader()->setStretchLastSection(true);
    // The heading's lines above the table run across its columns, which keep their widths.
    for (int r = 0; r < modele.rowCount() && modele.columnCount() > 1; ++r) {
        if (texte.ligne(r).contains(QLatin1Char('\t')))
            break;
        vue->setSpan(r, 0, 1, modele.columnCount());
    }
    vue->resizeColumnsToContents();
    // The sign of the reading: a bar without an end and the time gone.
    auto* barre = new QProgressBar(&box);
    barre->setTextVisible(false);
    auto* temps = new QLabel(&box);
    // Room for the time gone from the start: a label sized while empty would cut it.
    temps->setMinimumWidth(temps->fontMetrics().horizontalAdvance(QStringLiteral("000:00")));
    auto* signe = new QHBoxLayout;
    signe->addWidget(barre, 1);
    signe->addWidget(temps);
    barre->hide();
    temps->hide();
    auto* boutons = new QDialogButtonBox(&box);
    const QList<int> offered = answersOffered(flags);
    followLanguage();
    int reponse = safeAnswer(flags);
    for (int a : offered) {
        QPushButton* b = boutons->addButton(buttonText(a), QDialogButtonBox::ActionRole);
        QObject::connect(b, &QPushButton::clicked, &box, [&box, &reponse, a] {
            reponse = a;
            box.accept();
        });
    }
    const int defaultIndex = (flags & 0xF00) / vbDefaultButton2;
    if (defaultIndex < offered.size())
        qobject_cast<QPushButton*>(boutons->buttons().at(defaultIndex))->setDefault(true);
    auto* mise = new QVBoxLayout(&box);
    mise->addWidget(vue);
    mise->addLayout(signe);
    mise->addWidget(boutons);
    box.resize(720, 480);
    // Once the box is on the screen with its first lines, and what waited on its first paint
    // has run, the rest is read under the sign; the box takes no input meanwhile (its data is
    // being read), it only repaints.
    QElapsedTimer depuis;
    const std::function<void()> repeint = [&] {
        const qint64 secondes = depuis.elapsed() / 1000;
        temps->setText(QStringLiteral("%1:%2").arg(secondes / 60).arg(secondes % 60, 2, 10, QLatin1Char('0')));
        // A bar without an end moves by the style's animation, which needs the event loop:
        // this one is stepped here.
        barre->setValue(int(depuis.elapsed() / 250 % 9));
        box.repaint();
    };
    const auto lit = [&] {
        depuis.start();
        barre->setRange(0, 8);
        barre->show();
        temps->show();
        // The box takes no event while the rest is read: its layout makes room for the sign now.
        mise->activate();
        repeint();
        modele.litLeReste(repeint);
        barre->hide();
        temps->hide();
        modele.elargit(*vue);
    };
    if (!texte.tout()) {
        QTimer::singleShot(0, &box, [&] {
            // A box just shown is drawn only once the window system has put it on the screen.
            QElapsedTimer attente;
            attente.start();
            while (box.windowHandle() && !box.windowHandle()->isExposed() && attente.elapsed() < 500) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                QThread::msleep(2);
            }
            QTimer::singleShot(0, &box, lit);
        });
    }
    box.exec();
    return reponse;
}

QString QtDialogs::InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    followLanguage();
    const QString titre = titleFor(title, 0, true);
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(titre);
    box.setLabelText(screenText(prompt));
    box.setTextValue(defaultText);
    box.setOkButtonText(buttonText(vbOK));
    box.setCancelButtonText(buttonText(vbCancel));
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

QString QtDialogs::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts.at(i);
        const int paren = name.indexOf(QLatin1Char('('));
        if (paren >= 0)
            name = name.left(paren);
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << name.trimmed() + QStringLiteral(" (") + patterns.trimmed() + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString QtDialogs::FileOpen(const QString& title, const QString& filter, const QString& initialWinDir)
{
    QString dir = initialWinDir.isEmpty() ? QString() : WinPath::toLocal(initialWinDir);
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = WinPath::root();
    followLanguage();
    // Qt's own dialog, which speaks the program's language; the desktop's follows the machine.
    const QString local = QFileDialog::getOpenFileName(QApplication::activeWindow(), titleFor(title, 0, true), dir,
                                                       qtFilter(filter), nullptr, QFileDialog::DontUseNativeDialog);
    if (local.isEmpty())
        return {};
    // A file outside the root is read where it is, never dropped.
    const QString win = WinPath::toWin(local);
    return win.isEmpty() ? QDir::cleanPath(local) : win;
}

QString QtDialogs::ChoosePrinter(const QStringList& printers, const QString& current)
{
    if (printers.isEmpty())
        return {};
    followLanguage();
    const QString lang = language();
    QInputDialog box(QApplication::activeWindow());
    const QString mot = lang == QLatin1String("de")   ? QStringLiteral("Drucker")
                        : lang == QLatin1String("fr") ? QStringLiteral("Imprimante")
                                                      : QStringLiteral("Printer");
    box.setWindowTitle(mot);
    box.setLabelText(mot);
    box.setComboBoxItems(printers);
    box.setComboBoxEditable(false);
    box.setTextValue(printers.at(std::max(0, static_cast<int>(printers.indexOf(current)))));
    box.setOkButtonText(buttonText(vbOK));
    box.setCancelButtonText(buttonText(vbCancel));
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

Dialogs& dialogs()
{
    if (!g_dialogs)
        g_dialogs = std::make_unique<QtDialogs>();
    return *g_dialogs;
}

void setDialogs(std::unique_ptr<Dialogs> d) { g_dialogs = std::move(d); }
