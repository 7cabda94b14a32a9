#pragma once
// The text clipboard, through which lists and results go to Word or Excel.
#include <QString>

namespace Clipboard {
void setText(const QString& text);
QString text();
void Clear();
}  // namespace Clipboard
