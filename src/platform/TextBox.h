#pragma once
// The text box's MaxLength as the shop's windows knew it: it limits what the clerk types,
// not what the program writes into the box. Qt's own maxLength also cuts text set from
// code, which would turn a stored rate of 7.5 into "7." on a two-character box.
#include <QLineEdit>

namespace TextBox {

void setMaxLength(QLineEdit* box, int maxLength);

}  // namespace TextBox
