#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Clipboard {

void setText(const QString& text)
{
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setText(text);
}

QString text()
{
    QClipboard* cb = QGuiApplication::clipboard();
    return cb ? cb->text() : QString();
}

void Clear()
{
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->clear();
}

}  // namespace Clipboard
