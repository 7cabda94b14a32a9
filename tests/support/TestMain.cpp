// One main for every test program: a QApplication on the offscreen platform, then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ScreenFont.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the faces the project installs: pages and windows measure the same on every
    // machine, whatever other fonts it has.
    qputenv("FONTCONFIG_FILE", VELMORA_TEST_FONTS_CONF);
    ScreenFont::prepareScale();  // windows are measured at the program's own scale
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
