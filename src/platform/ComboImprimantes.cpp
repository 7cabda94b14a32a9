#include "platform/ComboImprimantes.h"

#include <QTimer>

#include "platform/Printer.h"

ComboImprimantes::ComboImprimantes(QWidget* parent) : QComboBox(parent) { setEditable(true); }

void ComboImprimantes::montreImprimanteCourante()
{
    clear();
    setEditText(QString());
    m_aNommer = true;
    QTimer::singleShot(0, this, [this] { nommeSiVide(); });
}

void ComboImprimantes::nommeSiVide()
{
    if (!m_aNommer)
        return;
    m_aNommer = false;
    if (currentText().isEmpty())
        setEditText(printer().DeviceName());
}

QString ComboImprimantes::imprimante() const
{
    return m_aNommer && currentText().isEmpty() ? printer().DeviceName() : currentText();
}

void ComboImprimantes::showPopup()
{
    nommeSiVide();
    const QString choisie = currentText();
    clear();
    addItems(Printer::installedPrinters());
    setEditText(choisie);
    QComboBox::showPopup();
}
