#pragma once
// Dialogs for tests: each question is answered from a queue of expected interactions, and
// every question asked is recorded with its title and flags. A question the script did not
// expect (queue empty, or another kind, or a text that does not hold the expected words)
// is recorded in unexpected() and answered safely (Cancel, No, ""), so the window goes
// on as a cautious user would; a fixture then fails on unexpected() or remaining().
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/Dialogs.h"

class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { MsgBox, Input, File, Printer };

    struct Prompt {
        Kind kind = Kind::MsgBox;
        QString prompt;        // message or input prompt; the dialog title for File
        QString title;         // as shown (Dialogs::titleFor)
        int flags = 0;         // MsgBox only
        QString defaultText;   // Input: the proposed text; File: the filter; Printer: current
        QStringList choices;   // Printer: the printers offered
        int answer = 0;        // MsgBox: the answer given
        QString textAnswer;    // Input, File, Printer: the answer given
        bool expected = true;
    };

    void expectMsgBox(int answer, const QString& promptContains = {});
    void expectInput(const QString& answer, const QString& promptContains = {});
    void expectFile(const QString& winPath);
    void expectPrinter(const QString& printer);

    const QList<Prompt>& prompts() const { return m_prompts; }
    // Message boxes only, their prompts in order (the common check of a test).
    QStringList msgBoxTexts() const;
    QStringList unexpected() const { return m_unexpected; }
    QStringList remaining() const;
    void clear();
    // With boxes shown, each message box is a real modal box over the active window for a
    // moment before its scripted answer: the focus leaves the window, which stays inactive
    // until the test brings it back (the next click, as at the counter).
    void setShowsBoxes(bool on) { m_showsBoxes = on; }

    int MsgBox(const QString& prompt, int flags = vbOKOnly, const QString& title = {}) override;
    // Records the lines the box shows at first, as a clerk sees them before scrolling.
    int MsgBoxLignes(TexteEnLignes& texte, int flags = vbOKOnly, const QString& title = {}) override;
    QString InputBox(const QString& prompt, const QString& title = {},
                     const QString& defaultText = {}) override;
    QString FileOpen(const QString& title, const QString& filter, const QString& initialWinDir) override;
    QString ChoosePrinter(const QStringList& printers, const QString& current) override;

    static QString kindName(Kind k);

private:
    struct Expectation {
        Kind kind;
        int answer = 0;
        QString textAnswer;
        QString contains;
    };
    // The front expectation when it fits this question; else records the miss and returns false.
    bool take(Kind kind, const QString& prompt, Expectation* out);

    QList<Expectation> m_queue;
    QList<Prompt> m_prompts;
    QStringList m_unexpected;
    bool m_showsBoxes = false;
};

// Installs a fresh ScriptedDialogs as dialogs() and returns it.
ScriptedDialogs& useScriptedDialogs();
