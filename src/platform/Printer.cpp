#include "platform/Printer.h"

#include <cmath>

#include <QCoreApplication>
#include <QDir>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "platform/Dialogs.h"
#include "platform/PrintFaces.h"
#include "platform/PrinterBackends.h"
#include "platform/WinPath.h"

namespace {
std::optional<QStringList> g_testPrinters;
std::unique_ptr<Printer> g_printer;
std::unique_ptr<PrinterRecorder> g_recorder;
bool g_recording = false;
Printer::NoticeSayer g_notice;

void direFrancais(Printer::Notice notice, const QString& imprimante, const QString& fichier)
{
    switch (notice) {
    case Printer::Notice::TiroirFerme:
        dialogs().MsgBox(QStringLiteral("Aucune imprimante installée ne correspond à l'imprimante de caisse :\r\n"
                                        "le tiroir-caisse n'est pas ouvert."),
                         vbExclamation, QStringLiteral("Impression"));
        break;
    case Printer::Notice::ImprimanteEnPanne:
        dialogs().MsgBox(QStringLiteral("L'imprimante %1 n'a pas pu imprimer.\r\nLe document est enregistré dans le fichier :\r\n%2")
                             .arg(imprimante, fichier),
                         vbExclamation, QStringLiteral("Impression"));
        break;
    case Printer::Notice::AucuneImprimante:
        dialogs().MsgBox(QStringLiteral("Aucune imprimante installée ne correspond à l'imprimante demandée.\r\n"
                                        "Le document est enregistré dans le fichier :\r\n%1")
                             .arg(fichier),
                         vbInformation, QStringLiteral("Impression"));
        break;
    }
}

void dire(Printer::Notice notice, const QString& imprimante = {}, const QString& fichier = {})
{
    (g_notice ? g_notice : direFrancais)(notice, imprimante, fichier);
}

const QString kPdfKey = QStringLiteral("\x01pdf");

const QByteArray kPulseTiroir("\x1b\x70\x00\x19\xfa", 5);

bool isCommandFont(const QString& name) { return name.compare(QLatin1String("control"), Qt::CaseInsensitive) == 0; }

// The command a character printed in the "control" font sends to the device.
QByteArray commandOf(QChar c)
{
    if (c == QLatin1Char('B'))
        return kPulseTiroir;  // pulse the cash drawer
    if (c == QLatin1Char('f'))
        return QByteArray("\x1d\x56\x01", 3);  // end of card: cut
    return QByteArray(1, static_cast<char>(c.unicode() & 0xff));
}

QStringList splitLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}
}  // namespace

// ---------------------------------------------------------------- recorded pages

QStringList PrintedPage::textList() const
{
    QStringList out;
    for (const PrintedText& t : texts)
        out << t.text;
    return out;
}

const PrintedText* PrintedPage::find(const QString& text) const
{
    for (const PrintedText& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

const PrintedDocument& PrinterRecorder::last() const
{
    static const PrintedDocument none;
    return m_docs.isEmpty() ? none : m_docs.last();
}

void PrinterRecorder::setPaperSize(double widthTwips, double heightTwips)
{
    m_width = widthTwips;
    m_height = heightTwips;
}

double PrinterRecorder::textWidth(const QString& text, const PrinterFont& font)
{
    static const QRegularExpression cpi(QStringLiteral("^\\s*(\\d+)\\s*cpi\\s*$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = cpi.match(font.name);
    if (m.hasMatch() && m.captured(1).toInt() > 0)
        return text.size() * 1440.0 / m.captured(1).toInt();
    return text.size() * font.size * 10.0;
}

double PrinterRecorder::lineHeight(const PrinterFont& font) { return font.size * 23.0; }

// ---------------------------------------------------------------- printer list

QStringList Printer::installedPrinters()
{
    if (g_testPrinters)
        return *g_testPrinters;
    return QPrinterInfo::availablePrinterNames();
}

QString Printer::printerText(const QString& deviceName)
{
    QString driver;
    if (!g_testPrinters)
        driver = QPrinterInfo::printerInfo(deviceName).makeAndModel();
    driver.remove(QLatin1Char(','));
    return deviceName + QLatin1Char(',') + driver + QLatin1Char(',');
}

void Printer::setInstalledPrintersForTest(const QStringList& deviceNames) { g_testPrinters = deviceNames; }
void Printer::useSystemPrinterList() { g_testPrinters.reset(); }

// ---------------------------------------------------------------- selection

Printer::Printer() = default;

Printer::~Printer()
{
    if (m_docOpen && m_target)
        m_target->kill();
}

void Printer::ensureSelection() const
{
    if (m_selected)
        return;
    m_selected = true;
    // At start the platform's default printer is current, as on the shop's workstation.
    const QStringList installed = installedPrinters();
    QString device;
    if (!g_testPrinters) {
        const QString def = QPrinterInfo::defaultPrinterName();
        if (installed.contains(def))
            device = def;
    }
    if (device.isEmpty() && !installed.isEmpty())
        device = installed.first();
    m_device = device;
    m_pdf = device.isEmpty();
}

QString Printer::DeviceName() const
{
    ensureSelection();
    return m_pdf ? QString() : m_device;
}

bool Printer::isPdf() const
{
    ensureSelection();
    return m_pdf;
}

void Printer::selectDevice(const QString& deviceName)
{
    if (m_docOpen)
        EndDoc();
    m_selected = true;
    if (deviceName.isEmpty()) {
        selectPdf();
        return;
    }
    if (!m_pdf && m_device == deviceName && m_target)
        return;
    m_device = deviceName;
    m_pdf = false;
    resetTarget();
}

void Printer::selectPdf()
{
    if (m_docOpen)
        EndDoc();
    m_selected = true;
    if (m_pdf && m_target)
        return;
    m_device.clear();
    m_pdf = true;
    resetTarget();
}

void Printer::resetTarget() { m_target.reset(); }

QString Printer::stateKey() const
{
    ensureSelection();
    return m_pdf ? kPdfKey : m_device;
}

Printer::DeviceState& Printer::state() { return m_states[stateKey()]; }

const Printer::DeviceState& Printer::state() const
{
    static const DeviceState defaults;
    auto it = m_states.constFind(stateKey());
    return it == m_states.constEnd() ? defaults : *it;
}

PrintTarget& Printer::target() const
{
    ensureSelection();
    if (!m_target) {
        if (g_recording && g_recorder)
            m_target = makeRecordingTarget(*g_recorder, m_pdf ? QString() : m_device, m_pdf);
        else
            m_target = makeQtPrintTarget(m_pdf ? QString() : m_device, m_pdf);
    }
    return *m_target;
}

// ---------------------------------------------------------------- document

void Printer::ensureDoc()
{
    if (m_docOpen)
        return;
    m_fellBackToPdf = false;
    if (!target().begin(state().orientation, state().copies)) {
        // The printer would not start: the document goes to a PDF file instead of nowhere.
        const DeviceState settings = state();
        m_failedDevice = m_device;
        m_device.clear();
        m_pdf = true;
        resetTarget();
        state() = settings;
        m_fellBackToPdf = true;
        target().begin(settings.orientation, settings.copies);
    }
    m_docOpen = true;
    m_drawn = false;
    m_drawerLost = false;
    m_suite = 0;
    m_page = 1;
}

void Printer::Print(const QString& text, bool endLine)
{
    ensureDoc();
    const PrinterFont f = state().font;
    const QStringList lines = splitLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        QString seg = lines.at(i);
        if (isCommandFont(f.name)) {
            for (QChar c : seg) {
                const QByteArray commande = commandOf(c);
                if (m_pdf && commande == kPulseTiroir)
                    m_drawerLost = true;
                target().raw(commande, QString(c), f.name);
            }
        } else if (!seg.isEmpty()) {
            // A line that would pass the bottom goes to the top of a new page.
            const double hauteur = target().lineHeight(f);
            if (m_y > 0 && m_y + hauteur > ScaleHeight()) {
                const double x = m_x;
                const double depart = m_suite + m_y;
                NewPage();
                m_suite = depart;
                m_x = x;
            }
            // Nothing is drawn past the right edge of the printable area.
            const double reste = ScaleWidth() - m_x;
            if (target().textWidth(seg, f) > reste)
                seg = Fit(seg, reste);
            if (!seg.isEmpty()) {
                target().text(m_x, m_y, seg, f);
                m_drawn = true;
            }
        }
        const bool last = i == lines.size() - 1;
        if (!last || endLine) {
            m_y += target().lineHeight(f);
            m_x = 0;
        } else {
            m_x += target().textWidth(seg, f);
        }
    }
}

QString Printer::Fit(const QString& text, double width) const
{
    const PrinterFont f = state().font;
    if (target().textWidth(text, f) <= width)
        return text;
    // The widths grow with the length: the longest fitting beginning by halving.
    qsizetype bas = 0, haut = text.size();
    while (bas < haut) {
        const qsizetype milieu = (bas + haut + 1) / 2;
        if (target().textWidth(text.left(milieu), f) <= width)
            bas = milieu;
        else
            haut = milieu - 1;
    }
    return text.left(bas);
}

QStringList Printer::Wrap(const QString& text, double width) const
{
    const PrinterFont f = state().font;
    QStringList out;
    for (const QString& ligne : splitLines(text)) {
        QString reste = ligne;
        while (target().textWidth(reste, f) > width) {
            QString debut = Fit(reste, width);
            if (debut.isEmpty())
                debut = reste.left(1);  // not even one character fits: one per line
            // Cut at the last blank that keeps the line within the width, when there is one.
            const qsizetype blanc = reste.at(debut.size()).isSpace() ? debut.size() : debut.lastIndexOf(QLatin1Char(' '));
            if (blanc > 0)
                debut = reste.left(blanc);
            out << debut.trimmed();
            reste = reste.mid(debut.size()).trimmed();
        }
        out << reste;
    }
    return out;
}

double Printer::TextWidth(const QString& text) const
{
    double widest = 0;
    for (const QString& line : splitLines(text))
        widest = std::max(widest, target().textWidth(line, state().font));
    return widest;
}

double Printer::TextHeight(const QString& text) const
{
    const int n = text.isEmpty() ? 1 : static_cast<int>(splitLines(text).size());
    return n * target().lineHeight(state().font);
}

void Printer::Line(double x1, double y1, double x2, double y2)
{
    ensureDoc();
    y1 = continuation(y1);
    y2 = continuation(y2);
    target().line(PrintedLine{x1, y1, x2, y2, false, false});
    m_drawn = true;
    m_x = x2;
    m_y = y2;
}

void Printer::Box(double x1, double y1, double x2, double y2, bool filled)
{
    ensureDoc();
    y1 = continuation(y1);
    y2 = continuation(y2);
    target().line(PrintedLine{x1, y1, x2, y2, true, filled});
    m_drawn = true;
    m_x = x2;
    m_y = y2;
}

void Printer::PaintPicture(const QString& winPath, double x, double y, double width, double height)
{
    const QString local = WinPath::toLocal(winPath);
    QImage image;
    if (!local.isEmpty())
        image.load(local);
    PaintPicture(image, x, y, width, height, winPath);
}

void Printer::PaintPicture(const QImage& image, double x, double y, double width, double height,
                           const QString& source)
{
    ensureDoc();
    if (width <= 0)
        width = image.width() * 15.0;
    if (height <= 0)
        height = image.height() * 15.0;
    target().picture(image, source, x, y, width, height);
    m_drawn = true;
}

void Printer::SendRaw(const QByteArray& bytes)
{
    ensureDoc();
    if (m_pdf && bytes.contains(kPulseTiroir))
        m_drawerLost = true;
    target().raw(bytes, QString(), QString());
}

void Printer::NewPage()
{
    ensureDoc();
    target().newPage();
    m_suite = 0;
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void Printer::EndDoc()
{
    if (!m_docOpen)
        return;
    // A PDF file with nothing drawn would be a blank page: none is written.
    const bool vide = m_pdf && !m_drawn && !printerRecorder();
    QString file;
    if (vide)
        target().kill();
    else
        file = target().end();
    m_docOpen = false;
    const bool tiroir = m_drawerLost;
    m_drawerLost = false;
    m_drawn = false;
    m_page = 0;
    m_x = 0;
    m_y = 0;
    const bool fellBack = m_fellBackToPdf;
    const QString failed = m_failedDevice;
    if (fellBack) {
        // The next document tries the chosen printer again.
        m_fellBackToPdf = false;
        m_failedDevice.clear();
        m_device = failed;
        m_pdf = false;
        resetTarget();
    }
    // A print face this document lacked is said once, after the document.
    PrintFaces::sayMissing();
    if (tiroir)
        dire(Notice::TiroirFerme);
    if (file.isEmpty())
        return;
    const QString where = QDir::toNativeSeparators(file);
    dire(fellBack ? Notice::ImprimanteEnPanne : Notice::AucuneImprimante, failed, where);
}

void Printer::setNotice(NoticeSayer sayer) { g_notice = std::move(sayer); }

void Printer::KillDoc()
{
    if (!m_docOpen)
        return;
    target().kill();
    m_docOpen = false;
    m_drawn = false;
    m_drawerLost = false;
    m_page = 0;
    m_x = 0;
    m_y = 0;
    if (m_fellBackToPdf) {
        m_fellBackToPdf = false;
        m_device = m_failedDevice;
        m_failedDevice.clear();
        m_pdf = false;
        resetTarget();
    }
}

double Printer::Width() const { return target().paperTwips(Orientation()).width(); }
double Printer::Height() const { return target().paperTwips(Orientation()).height(); }
double Printer::ScaleWidth() const { return target().printableTwips(Orientation()).width(); }
double Printer::ScaleHeight() const { return target().printableTwips(Orientation()).height(); }

void Printer::setOrientation(int orientation)
{
    orientation = orientation == vbPRORLandscape ? vbPRORLandscape : vbPRORPortrait;
    state().orientation = orientation;
    if (m_docOpen)
        target().setOrientation(orientation);
}

// ---------------------------------------------------------------- the current printer

namespace {
// The printer's devices belong to the application: they go before it does.
void releaseAtExit()
{
    static bool registered = false;
    if (registered || !QCoreApplication::instance())
        return;
    registered = true;
    qAddPostRoutine([] { g_printer.reset(); });
}
}  // namespace

Printer& printer()
{
    if (!g_printer)
        g_printer = std::make_unique<Printer>();
    releaseAtExit();
    return *g_printer;
}

PrinterRecorder& usePrinterRecorder()
{
    g_printer.reset();
    g_recorder = std::make_unique<PrinterRecorder>();
    g_recording = true;
    g_printer = std::make_unique<Printer>();
    return *g_recorder;
}

void usePrinterDevices()
{
    g_printer.reset();
    g_recording = false;
    g_printer = std::make_unique<Printer>();
}

PrinterRecorder* printerRecorder() { return g_recording ? g_recorder.get() : nullptr; }
