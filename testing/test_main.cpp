// main() of every Qt test suite: an offscreen QApplication exists before any test runs, so widget
// tests and code that posts to the UI thread work the same in every suite.
#include "core/grpc/grpc_runtime.h"

#include <QApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

// Work that a test's teardown set free ends with the test, not with the process: a dialog closed
// under its caller resumes that caller on a posted event, and deferred deletions wait for a turn
// of the loop. A few rounds, since each can post more.
class FinishPostedWork : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (int round = 0; round < 8; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // As in the host: tests that end their last channel or server must not shut gRPC down under
    // its own threads.
    tolvane::keepCallbackQueue();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FinishPostedWork);
    const int result = RUN_ALL_TESTS();
    // Work a test left running on a worker (a preview still rendering for a page that went) ends
    // before the application it draws with is torn down.
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
