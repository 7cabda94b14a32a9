#pragma once
// Message boxes, input boxes, the file-open dialog and the printer choice, as the program
// asks for them. Windows never build Qt dialogs themselves: they go through dialogs(), so
// that tests can answer from a script (ScriptedDialogs) and see every question asked.
#include <functional>
#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

class TexteEnLignes;

// Buttons, icon and default button of a message box; add them up as the program does
// (vbYesNo + vbQuestion + vbDefaultButton2).
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

// Answers of a message box.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The answer (vbOK ... vbNo). An empty title: see titleFor.
    virtual int MsgBox(const QString& prompt, int flags = vbOKOnly, const QString& title = {}) = 0;
    // A message box whose text may run to a million lines: its first screen shows at once, then
    // the rest is read while the box shows that it is working; the text then holds every line,
    // for the clipboard. Here: the whole text in MsgBox.
    virtual int MsgBoxLignes(TexteEnLignes& texte, int flags = vbOKOnly, const QString& title = {});
    // The text typed; "" after Cancel.
    virtual QString InputBox(const QString& prompt, const QString& title = {},
                             const QString& defaultText = {}) = 0;
    // The file chosen: a Windows path ("c:\...") under the data root, the local path of a
    // file elsewhere (read it through WinPath::chosenFile); "" on Cancel. `filter` is the program's "Text|*.txt|All|*.*".
    virtual QString FileOpen(const QString& title, const QString& filter,
                             const QString& initialWinDir) = 0;
    // One of `printers`; "" on Cancel.
    virtual QString ChoosePrinter(const QStringList& printers, const QString& current) = 0;

    // The answers a message box with these flags offers, first button first.
    static QList<int> answersOffered(int flags);
    // The answer of a box closed without a choice: Cancel, or No, or Abort, or OK.
    static int safeAnswer(int flags);
    // "vbYes", "vbNo", ... for messages.
    static QString answerName(int answer);

    // The title a box is shown with: its own, else the title of the program window it is
    // asked over (a box is about what that window shows), else what the source names for a
    // box of these flags (input: an input box), in the program's language; the program's
    // bare name only while no source is set. Every implementation shows and records this.
    static QString titleFor(const QString& title, int flags, bool input = false);
    static void setTitleSource(std::function<QString(int flags, bool input)> source);
};

// The production dialogs: QMessageBox, QInputDialog, QFileDialog.
class QtDialogs : public Dialogs {
public:
    int MsgBox(const QString& prompt, int flags = vbOKOnly, const QString& title = {}) override;
    // Its lines in a list that builds only the rows in view; under it, while the rest is read,
    // a running bar and the time gone, repainted four times a second.
    int MsgBoxLignes(TexteEnLignes& texte, int flags = vbOKOnly, const QString& title = {}) override;
    QString InputBox(const QString& prompt, const QString& title = {},
                     const QString& defaultText = {}) override;
    QString FileOpen(const QString& title, const QString& filter, const QString& initialWinDir) override;
    QString ChoosePrinter(const QStringList& printers, const QString& current) override;

    // "Text|*.txt|All|*.*" as Qt's "Text (*.txt);;All (*.*)".
    static QString qtFilter(const QString& filter);

    // The boxes speak the program's language, not the machine's: their buttons and the file
    // dialog take Qt's own texts in the language the source names ("fr", "de", "en"), read
    // again before each box so that a language chosen in the menu applies at once.
    static void setLanguageSource(std::function<QString()> source);
    // Installs Qt's texts for a language ("fr", "de"; "en" or unknown: Qt's English).
    static void useLanguage(const QString& code);
    static QString language();
    // The caption of a box's button for an answer (vbYes ...) in the current language.
    static QString buttonText(int answer);
};

Dialogs& dialogs();
void setDialogs(std::unique_ptr<Dialogs> d);
