// One main for every test program: a QApplication on the offscreen platform, then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

#include "MoteurEssai.h"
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
    const int r = RUN_ALL_TESTS();
    MoteurEssai::arrete();  // the tests' own database server, when they ran on one
    return r;
}
