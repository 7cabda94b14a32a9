#pragma once
// The window of a long operation (a season's archiving, bringing a file up to date): what
// is being done, a bar of how far it is, and a Cancel button when the operation can stop.
// The operation calls avance() as it goes; the window repaints and takes the clicks on
// Cancel each time, and it stays in front of the other windows, which take no input while
// it shows (the operation holds their files). It also shows the time since it opened, so
// that a long step whose bar stands still still shows, second by second, that work goes on.
#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

class Progression : public QDialog {
    Q_OBJECT
public:
    // `annuler`: the caption of the Cancel button, none for an operation that cannot stop.
    explicit Progression(const QString& titre, const QString& annuler = {}, QWidget* parent = nullptr);

    // Shows `texte` and `faits` of `total` (total 0: a bar that only says work goes on),
    // repainted at once, and takes the clicks since the last time (`entrees` false: only
    // repainted, while the operation must not run anything else); false once Cancel was
    // clicked.
    bool avance(const QString& texte, qint64 faits, qint64 total, bool entrees = true);
    bool annule() const { return m_annule; }
    // How many times the window was repainted with news.
    int signes() const { return m_signes; }

    QLabel* Texte = nullptr;
    QProgressBar* Barre = nullptr;
    QLabel* Temps = nullptr;  // "m:ss" since the window first showed
    QPushButton* Annuler = nullptr;

protected:
    // Escape is Cancel where the operation allows it; the window never just goes away.
    void reject() override;

private:
    static constexpr int kAttenteMs = 500;  // at most, for the window to be on the screen
    bool m_annule = false;
    int m_signes = 0;
    QElapsedTimer m_depuis;
};
