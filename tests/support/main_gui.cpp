/*
 * Prepares the test environment before QApplication exists, then runs all registered Google tests
 * under strict dialogs.
 */
#include "strictdialogs.h"
#include "testenv.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testenv::prepare();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    strictdialogs::install();
    return RUN_ALL_TESTS();
}
