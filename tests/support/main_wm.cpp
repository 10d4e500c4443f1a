// The test main for tests on a screen of their own with a window manager.
#include "strictdialogs.h"
#include "testenv.h"
#include "wmscreen.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const QString failure = wmscreen::start();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "no screen with a window manager: %s\n", qPrintable(failure));
        return 1;
    }
    testenv::prepare();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    strictdialogs::install();
    return RUN_ALL_TESTS();
}
