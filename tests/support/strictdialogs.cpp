#include "strictdialogs.h"

#include "dialogs.h"

#include <gtest/gtest.h>

namespace strictdialogs {
namespace {

class UnusedAnswers : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { dialogs::testing::checkAllUsed(); }
    void OnTestEnd(const ::testing::TestInfo &) override { dialogs::testing::checkAllUsed(); }
};

} // namespace

void install()
{
    dialogs::testing::setStrict([](const QString &fault) { ADD_FAILURE() << fault.toStdString(); });
    // Before the printer, so that a failure found at a test's end is printed
    // with that test and counts in its result.
    ::testing::TestEventListeners &listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener *printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new UnusedAnswers);
    if (printer)
        listeners.Append(printer);
}

} // namespace strictdialogs
