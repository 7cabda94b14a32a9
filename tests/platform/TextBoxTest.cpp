#include <QLineEdit>
#include <gtest/gtest.h>

#include "platform/Modal.h"
#include "platform/TextBox.h"

// A rate box of two characters: the clerk types at most two, a stored 7.5 still shows whole.
TEST(TextBoxTest, MaxLengthLimitsTypingNotTheProgram)
{
    QLineEdit box;
    TextBox::setMaxLength(&box, 2);

    sendText(&box, QStringLiteral("123"));
    EXPECT_EQ(box.text(), "12");

    box.setText(QStringLiteral("7.5"));
    EXPECT_EQ(box.text(), "7.5");
    box.setCursorPosition(3);
    sendText(&box, QStringLiteral("0"));
    EXPECT_EQ(box.text(), "7.5");
    sendKey(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "7.");
}
