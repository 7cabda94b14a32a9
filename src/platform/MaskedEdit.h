#pragma once
// The masked edit box of the date and amount fields: a QLineEdit that takes the original
// input mask ("##.##.####" with prompt "_" becomes Qt's "99.99.9999;_") and a display format
// ("#0.00", "dd.MM.yyyy", "hh:mm") shown while the box does not have the focus.
//
// Read the box with Text() (as typed, prompt characters included: "01.__.____") or
// ClipText() (the typed characters only, without literals and prompts), not with text():
// while the display format shows, QLineEdit::text() holds the formatted text. The display
// format applies to boxes without an input mask; a masked box shows its mask.
// textChanged is the box's change notification; showing or leaving the display format
// does not emit it.
#include <functional>

#include <QLineEdit>

class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    QString Mask() const { return m_mask; }
    void setMask(const QString& vbMask);
    QChar PromptChar() const { return m_prompt; }
    void setPromptChar(QChar prompt);
    QString Format() const { return m_format; }
    void setFormat(const QString& format);

    QString Text() const;
    // As QLineEdit::setText; the display format follows. A text that the input mask would
    // change (a letter or a decimal mark in a box of digits, more digits than it has places)
    // goes to the refusal when one is set, and the box keeps what it held; without one, the
    // mask takes what fits.
    void setText(const QString& text);
    void setRefusTexte(std::function<void(const QString&)> refus) { m_refus = std::move(refus); }
    // Whether the input mask takes the text as it stands, dropping or moving no character.
    bool tientDansMasque(const QString& text) const;
    QString ClipText() const;
    QString FormattedText() const;

    // The original mask in Qt's input-mask language ("" for no mask).
    static QString qtInputMask(const QString& vbMask, QChar prompt);
    // The original's Format(text, format) for the display formats the windows use: numbers
    // ("#0.00", "#,##", "######0.00": "#" optional digit, "0" required digit, "," groups
    // thousands with "'", halves rounded away from zero) and dates and times ("dd.MM.yyyy",
    // "hh:mm"). A text that is not a number (or not a date for a date format) comes back as it is.
    static QString formatValue(const QString& text, const QString& format);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showFormatted();
    void showRaw();
    void setShown(const QString& s);

    QString m_mask;
    QString m_format;
    QChar m_prompt = QLatin1Char('_');
    QString m_raw;            // the typed text while the formatted one shows
    bool m_formatted = false;
    bool m_switching = false;
    std::function<void(const QString&)> m_refus;
};
