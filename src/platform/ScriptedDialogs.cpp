/*
 * Answers each dialog call from a first-in, first-out queue that the expect calls fill, so the
 * expectations must be queued in the order the code under test asks. take() matches the front
 * entry by kind and, when one is set, by a piece of the prompt. On a match it pops that entry; on
 * a miss it logs a line to m_unexpected and leaves the queue as it is. Every call appends a Prompt
 * whether or not it matched, so prompts() keeps every question in order, and remaining() lists
 * what was queued but never asked.
 */
#include "platform/ScriptedDialogs.h"
#include "platform/TexteEnLignes.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

namespace {
// Prompts longer than 120 characters become 117 characters plus "...", which is exactly 120. Line
// breaks become blanks so that each entry in m_unexpected stays on one line.
QString shortText(const QString& s)
{
    // Only what is kept is copied: a report's box may hold millions of characters.
    QString t = s.size() > 120 ? s.left(117) + QStringLiteral("...") : s;
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}
}  // namespace

QString ScriptedDialogs::kindName(Kind k)
{
    switch (k) {
    case Kind::MsgBox: return QStringLiteral("MsgBox");
    case Kind::Input: return QStringLiteral("InputBox");
    case Kind::File: return QStringLiteral("FileOpen");
    case Kind::Printer: return QStringLiteral("ChoosePrinter");
    }
    // Reached only for a value outside the four enumerators, and gives an empty name.
    return {};
}

void ScriptedDialogs::expectMsgBox(int answer, const QString& promptContains)
{
    // The fields are kind, answer, textAnswer, contains; MsgBox uses only the int answer.
    m_queue.append({Kind::MsgBox, answer, {}, promptContains});
}

void ScriptedDialogs::expectInput(const QString& answer, const QString& promptContains)
{
    m_queue.append({Kind::Input, 0, answer, promptContains});
}

// File and printer expectations carry no prompt filter, so take() matches them on kind alone.
void ScriptedDialogs::expectFile(const QString& winPath) { m_queue.append({Kind::File, 0, winPath, {}}); }

void ScriptedDialogs::expectPrinter(const QString& printer) { m_queue.append({Kind::Printer, 0, printer, {}}); }

QStringList ScriptedDialogs::msgBoxTexts() const
{
    QStringList out;
    for (const Prompt& p : m_prompts)
        if (p.kind == Kind::MsgBox)
            out << p.prompt;
    return out;
}

QStringList ScriptedDialogs::remaining() const
{
    QStringList out;
    for (const Expectation& e : m_queue) {
        QString d = kindName(e.kind);
        if (!e.contains.isEmpty())
            d += QStringLiteral(" containing \"") + e.contains + QLatin1Char('"');
        out << d + QStringLiteral(" was expected but not asked");
    }
    return out;
}

void ScriptedDialogs::clear()
{
    m_queue.clear();
    m_prompts.clear();
    m_unexpected.clear();
}

bool ScriptedDialogs::take(Kind kind, const QString& prompt, Expectation* out)
{
    const QString asked = kindName(kind) + QStringLiteral(" \"") + shortText(prompt) + QLatin1Char('"');
    if (m_queue.isEmpty()) {
        m_unexpected << QStringLiteral("unexpected ") + asked;
        return false;
    }
    const Expectation& e = m_queue.first();
    // An empty filter matches any prompt. A mismatch does not consume the front entry, so one
    // stray question does not shift the answers meant for the questions after it.
    if (e.kind != kind || (!e.contains.isEmpty() && !prompt.contains(e.contains))) {
        QString wanted = kindName(e.kind);
        if (!e.contains.isEmpty())
            wanted += QStringLiteral(" containing \"") + e.contains + QLatin1Char('"');
        m_unexpected << QStringLiteral("unexpected ") + asked + QStringLiteral(" while waiting for ") + wanted;
        return false;
    }
    *out = m_queue.takeFirst();
    return true;
}

int ScriptedDialogs::MsgBoxLignes(TexteEnLignes& texte, int flags, const QString& title)
{
    QString montre;
    // Each first-screen line ends with '\r': lines "a" and "b" give "a\rb\r", the prompt recorded
    // and matched.
    for (const QString& l : texte.debut())
        montre += l + QLatin1Char('\r');
    const int reponse = MsgBox(montre, flags, title);
    // As the box does once its first screen shows.
    texte.litTout();
    return reponse;
}

int ScriptedDialogs::MsgBox(const QString& prompt, int flags, const QString& title)
{
    // The Prompt starts as expected, and each failing branch below marks it unexpected.
    Prompt p{Kind::MsgBox, prompt, titleFor(title, flags), flags, {}, {}, 0, {}, true};
    Expectation e{};
    if (take(Kind::MsgBox, prompt, &e)) {
        p.answer = e.answer;
        // The expectation is already consumed here, but the button it names is not one the flags
        // offer. The box then records and returns safeAnswer(flags) instead.
        if (!answersOffered(flags).contains(e.answer)) {
            // The script answers with a button the box does not have: the window asked the
            // wrong question (OK where Yes/No was meant, or the reverse).
            m_unexpected << QStringLiteral("MsgBox \"") + shortText(prompt) + QStringLiteral("\" has no button ")
                                + answerName(e.answer);
            p.expected = false;
            p.answer = safeAnswer(flags);
        }
    } else {
        p.expected = false;
        p.answer = safeAnswer(flags);
    }
    m_prompts << p;
    if (m_showsBoxes) {
        // The box is answered once it holds the focus and what its showing set going (the
        // window's focus leaving its box) has been delivered, as a clerk reads it before
        // pressing OK. The window stays inactive after the box, as under a window manager
        // that gives the focus back only on the next click.
        QDialog box(QApplication::activeWindow());
        box.setModal(true);
        QElapsedTimer attente;
        attente.start();
        int tenue = 0;
        QTimer lecture;
        lecture.setInterval(1);
        // The timer fires every millisecond. Ticks count once the box is active, or after two
        // seconds if it never becomes active, and the box is accepted on the sixth counted tick.
        QObject::connect(&lecture, &QTimer::timeout, &box, [&] {
            if (QApplication::activeWindow() == &box || attente.elapsed() > 2000)
                ++tenue;
            if (tenue > 5)
                box.accept();
        });
        lecture.start();
        // Runs a nested event loop until the lambda accepts the box; the box and timer are locals
        // and go on return.
        box.exec();
    }
    return p.answer;
}

QString ScriptedDialogs::InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    Prompt p{Kind::Input, prompt, titleFor(title, 0, true), 0, defaultText, {}, 0, {}, true};
    Expectation e{};
    // An unmatched question leaves textAnswer empty, which is the cautious answer returned.
    if (take(Kind::Input, prompt, &e))
        p.textAnswer = e.textAnswer;
    else
        p.expected = false;
    m_prompts << p;
    return p.textAnswer;
}

QString ScriptedDialogs::FileOpen(const QString& title, const QString& filter, const QString& initialWinDir)
{
    // The title fills both prompt and title, and the initial folder goes into choices. The filter
    // is kept in defaultText.
    Prompt p{Kind::File, title, title, 0, filter, {initialWinDir}, 0, {}, true};
    Expectation e{};
    if (take(Kind::File, title, &e))
        p.textAnswer = e.textAnswer;
    else
        p.expected = false;
    m_prompts << p;
    return p.textAnswer;
}

QString ScriptedDialogs::ChoosePrinter(const QStringList& printers, const QString& current)
{
    Prompt p{Kind::Printer, {}, {}, 0, current, printers, 0, {}, true};
    Expectation e{};
    // There is no prompt to match. An empty scripted answer is passed through, but a non-empty one
    // must name an offered printer.
    if (take(Kind::Printer, QString(), &e)) {
        p.textAnswer = e.textAnswer;
        if (!e.textAnswer.isEmpty() && !printers.contains(e.textAnswer)) {
            m_unexpected << QStringLiteral("ChoosePrinter does not offer \"") + e.textAnswer + QLatin1Char('"');
            p.expected = false;
            p.textAnswer.clear();
        }
    } else {
        p.expected = false;
    }
    m_prompts << p;
    return p.textAnswer;
}

ScriptedDialogs& useScriptedDialogs()
{
    auto d = std::make_unique<ScriptedDialogs>();
    // The reference is taken before the move, because d is null once its object passes to
    // setDialogs.
    ScriptedDialogs& ref = *d;
    setDialogs(std::move(d));
    return ref;
}
