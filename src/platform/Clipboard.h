#pragma once
// The text clipboard, through which lists and results go to Word or Excel.
#include <QString>

#include <memory>

class TexteEnLignes;

namespace Clipboard {
void setText(const QString& text);
// The lines a long text holds (all of them once read), put together only when pasted (or
// read by text()), once; nothing more is read then.
void setText(std::shared_ptr<TexteEnLignes> texte);
// The `taille` characters of `texte` from `debut`, copied out of it only when pasted (or read
// by text()), once: a list of millions of characters shown under a heading is held once.
void setText(const QString& texte, qsizetype debut, qsizetype taille);
QString text();
void Clear();
}  // namespace Clipboard
