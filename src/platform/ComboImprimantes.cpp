/*
 * An editable printer box that asks for the printer in use only after its first paint, through a
 * zero-delay timer, and lists the installed printers anew each time it opens. m_aNommer marks a
 * name still owed and m_nommePrevu a timer already queued, so each montreImprimanteCourante leads
 * to one lookup at most.
 */
#include "platform/ComboImprimantes.h"

#include <QTimer>

#include "platform/Printer.h"

ComboImprimantes::ComboImprimantes(QWidget* parent) : QComboBox(parent) { setEditable(true); }

void ComboImprimantes::montreImprimanteCourante()
{
    clear();
    setEditText(QString());
    m_aNommer = true;
    m_nommePrevu = false;
}

void ComboImprimantes::paintEvent(QPaintEvent* e)
{
    QComboBox::paintEvent(e);
    // The window is on the screen: the print system is asked once this paint is done.
    if (m_aNommer && !m_nommePrevu) {
        m_nommePrevu = true;
        QTimer::singleShot(0, this, [this] { nommeSiVide(); });
    }
}

QString ComboImprimantes::courante() const
{
    const QString nom = printer().DeviceName();
    return m_textes && !nom.isEmpty() ? Printer::printerText(nom) : nom;
}

void ComboImprimantes::nommeSiVide()
{
    if (!m_aNommer)
        return;
    m_aNommer = false;
    // A name the clerk typed before the timer ran is kept.
    if (currentText().isEmpty())
        setEditText(courante());
}

QString ComboImprimantes::imprimante() const
{
    // Until the box is named, an empty box still reports the printer in use.
    return m_aNommer && currentText().isEmpty() ? courante() : currentText();
}

void ComboImprimantes::showPopup()
{
    nommeSiVide();
    // Kept aside because clear empties the edit text as well.
    const QString choisie = currentText();
    clear();
    for (const QString& nom : Printer::installedPrinters())
        addItem(m_textes ? Printer::printerText(nom) : nom);
    setEditText(choisie);
    QComboBox::showPopup();
}
