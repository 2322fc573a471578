#include "support/TestDriver.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test binary runs inside one QApplication, headless, so screens and sockets work.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    TestDriver::resetPlatform();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
