#include "platform/Clipboard.h"

#include <functional>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/TexteEnLignes.h"

namespace Clipboard {

namespace {

// Plain text that is put together at the first paste, once, and held from then on: what is
// pasted is what the box showed, however the data changed since, and a text of millions of
// characters is not copied before anyone pastes it.
class TexteAColler : public QMimeData {
public:
    explicit TexteAColler(std::function<QString()> faire) : m_faire(std::move(faire)) {}
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& format) const override { return format == QLatin1String("text/plain"); }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        Q_UNUSED(type);
        if (format != QLatin1String("text/plain"))
            return {};
        if (m_faire) {
            m_fait = m_faire();
            m_faire = nullptr;  // lets go of what it was made from
        }
        return m_fait;
    }

private:
    mutable std::function<QString()> m_faire;
    mutable QString m_fait;
};

}  // namespace

void setText(const QString& texte, qsizetype debut, qsizetype taille)
{
    if (debut == 0 && taille == texte.size())
        return setText(texte);
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setMimeData(new TexteAColler([texte, debut, taille] { return texte.mid(debut, taille); }));
}

void setText(std::shared_ptr<TexteEnLignes> texte)
{
    if (!texte)
        return setText(QString());
    if (texte->nombre() <= texte->debut().size())
        return setText(texte->texte());
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setMimeData(new TexteAColler([texte = std::move(texte)] { return texte->texte(); }));
}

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
