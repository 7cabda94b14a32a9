#include "platform/ComboImprimantes.h"

#include "platform/Printer.h"

void ComboImprimantes::showPopup()
{
    const QString choisie = currentText();
    clear();
    addItems(Printer::installedPrinters());
    setEditText(choisie);
    QComboBox::showPopup();
}
