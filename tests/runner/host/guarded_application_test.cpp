#include "runner/host/guarded_application.h"

#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane {
namespace {

class ThrowingObject : public QObject {
protected:
    bool event(QEvent*) override { throw std::runtime_error("handler failed"); }
};

std::exception_ptr reported;

bool recordReport(const std::exception_ptr& error)
{
    reported = error;
    return true;
}

// Its own process: the application object is the one under test.
TEST(GuardedApplicationTest, AnEscapedExceptionGoesToTheModulesHookAndTheProcessGoesOn)
{
    int argc = 1;
    char name[] = "host";
    char* argv[] = {name, nullptr};
    GuardedApplication application(argc, argv);
    ThrowingObject target;
    QEvent event(QEvent::User);

    // Before App is loaded there is no hook: stderr says what escaped.
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &event));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "tolvane: an event handler failed: handler failed\n");

    *application.frameworkErrorReporter() = &recordReport;
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &event));
    ASSERT_TRUE(reported);
    EXPECT_THROW(std::rethrow_exception(reported), std::runtime_error);
}

}  // namespace
}  // namespace tolvane
