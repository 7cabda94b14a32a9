#pragma once
// The text clipboard, through which lists and results go to Word or Excel.
#include <QString>

#include <memory>

class TexteEnLignes;

namespace Clipboard {
void setText(const QString& text);
// The whole of a long text, built only when it is pasted (or read by text()), once.
void setText(std::shared_ptr<TexteEnLignes> texte);
QString text();
void Clear();
}  // namespace Clipboard
