/*
 * Chooses the condensed face when installed, else the system's general face, makes it the
 * application font at 8.25 points and maps the legacy face names onto it. prepareScale sets an
 * environment variable and so must run before the QApplication exists; install needs it to exist.
 */
#include "platform/ScreenFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace {
const char* const kCondensed = "DejaVu Sans Condensed";
}

void ScreenFont::prepareScale()
{
    // A QT_FONT_DPI the user has set is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", QByteArray::number(kScreenDpi));
}

QString ScreenFont::family()
{
    const QString condensed = QString::fromLatin1(kCondensed);
    if (QFontDatabase::families().contains(condensed))
        return condensed;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont ScreenFont::font()
{
    QFont f(family());
    f.setPointSizeF(8.25);
    return f;
}

void ScreenFont::install()
{
    const QString face = family();
    // The names the windows were designed with all come to the one face.
    for (const char* original : {"MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2"})
        QFont::insertSubstitution(QString::fromLatin1(original), face);
    // font() looks the family up again and gets the same face.
    QApplication::setFont(font());
}
