#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/TexteEnLignes.h"

namespace Clipboard {

namespace {

// Plain text that is put together at the first paste, from lines already read: what is pasted
// is what the box showed, however the data changed since.
class TexteAColler : public QMimeData {
public:
    explicit TexteAColler(std::shared_ptr<TexteEnLignes> texte) : m_texte(std::move(texte)) {}
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& format) const override { return format == QLatin1String("text/plain"); }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        Q_UNUSED(type);
        if (format != QLatin1String("text/plain"))
            return {};
        if (m_texte) {
            m_fait = m_texte->texte();
            m_texte.reset();
        }
        return m_fait;
    }

private:
    mutable std::shared_ptr<TexteEnLignes> m_texte;
    mutable QString m_fait;
};

// Part of a text that is copied out of it at the first paste.
class PartieAColler : public QMimeData {
public:
    PartieAColler(const QString& texte, qsizetype debut, qsizetype taille)
        : m_texte(texte), m_debut(debut), m_taille(taille)
    {
    }
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& format) const override { return format == QLatin1String("text/plain"); }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        Q_UNUSED(type);
        if (format != QLatin1String("text/plain"))
            return {};
        if (!m_texte.isNull()) {
            m_fait = m_texte.mid(m_debut, m_taille);
            m_texte = QString();
        }
        return m_fait;
    }

private:
    mutable QString m_texte;
    qsizetype m_debut;
    qsizetype m_taille;
    mutable QString m_fait;
};

}  // namespace

void setText(const QString& texte, qsizetype debut, qsizetype taille)
{
    if (debut == 0 && taille == texte.size())
        return setText(texte);
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setMimeData(new PartieAColler(texte, debut, taille));
}

void setText(std::shared_ptr<TexteEnLignes> texte)
{
    if (!texte)
        return setText(QString());
    if (texte->nombre() <= texte->debut().size())
        return setText(texte->texte());
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setMimeData(new TexteAColler(std::move(texte)));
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
