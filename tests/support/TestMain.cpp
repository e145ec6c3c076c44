/*
 * Runs every registered test under one QApplication, choosing Qt's offscreen platform unless
 * QT_QPA_PLATFORM names another.
 */
#include "support/TestMain.h"

#include <gtest/gtest.h>
#include <QApplication>

namespace vorna::test {

int runAllTests(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace vorna::test
