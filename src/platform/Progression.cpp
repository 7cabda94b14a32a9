#include "platform/Progression.h"

#include <algorithm>

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>


Progression::Progression(const QString& titre, const QString& annuler, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(titre);
    setWindowModality(Qt::ApplicationModal);
    // Closing the window is not a way to stop: Cancel is, where the operation allows it.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* l = new QVBoxLayout(this);
    Texte = new QLabel(this);
    Texte->setMinimumWidth(420);
    Texte->setWordWrap(true);
    Barre = new QProgressBar(this);
    Barre->setRange(0, 1000);
    Barre->setTextVisible(false);
    Temps = new QLabel(this);
    Temps->setAlignment(Qt::AlignRight);
    l->addWidget(Texte);
    l->addWidget(Barre);
    l->addWidget(Temps);
    Annuler = new QPushButton(annuler, this);
    Annuler->setVisible(!annuler.isEmpty());
    l->addWidget(Annuler, 0, Qt::AlignRight);
    connect(Annuler, &QPushButton::clicked, this, [this] {
        m_annule = true;
        Annuler->setEnabled(false);
    });
}

void Progression::reject()
{
    if (Annuler->isVisible() && Annuler->isEnabled())
        Annuler->click();
}

bool Progression::avance(const QString& texte, qint64 faits, qint64 total, bool entrees)
{
    Texte->setText(texte);
    if (total > 0) {
        Barre->setRange(0, 1000);
        Barre->setValue(int(std::clamp<qint64>(faits * 1000 / total, 0, 1000)));
    } else {
        // No count known: the bar runs without an end.
        Barre->setRange(0, 0);
    }
    if (!isVisible()) {
        show();
        // A window just shown is drawn only once the window system has put it on the screen;
        // until then a repaint draws nothing. The signs told from inside a statement only
        // repaint, so the window waits here, a moment at most, to be on the screen.
        if (entrees) {
            QElapsedTimer attente;
            attente.start();
            while (windowHandle() && !windowHandle()->isExposed() && attente.elapsed() < kAttenteMs) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                QThread::msleep(2);
            }
        }
    }
    if (!m_depuis.isValid())
        m_depuis.start();
    const qint64 secondes = m_depuis.elapsed() / 1000;
    Temps->setText(QStringLiteral("%1:%2").arg(secondes / 60).arg(secondes % 60, 2, 10, QLatin1Char('0')));
    ++m_signes;
    repaint();
    if (entrees)
        QCoreApplication::processEvents();
    return !m_annule;
}
