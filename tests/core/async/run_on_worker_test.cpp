// Work moved off the UI thread: it runs on a pool thread, the caller resumes on its own thread
// with the value, and the work's own exception reaches the caller unchanged.
#include "core/async/run_on_worker.h"
#include "testing/coro/wait_for_task.h"

#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane {
namespace {

using testing::waitForTask;

TEST(RunOnWorker, WorkRunsOnAPoolThreadAndTheCallerResumesOnItsOwn)
{
    QThread* const caller = QThread::currentThread();
    QThread* resumedOn = nullptr;
    auto measure = [&]() -> QCoro::Task<QThread*> {
        QCoro::Task<QThread*> working = runOnWorker([] { return QThread::currentThread(); });
        QThread* worker = co_await std::move(working);
        resumedOn = QThread::currentThread();
        co_return worker;
    };
    QThread* const worker = waitForTask(measure());
    EXPECT_NE(worker, caller);
    EXPECT_EQ(resumedOn, caller);
}

TEST(RunOnWorker, TheWorksExceptionReachesTheCallerWithItsTypeAndMessage)
{
    try {
        waitForTask(runOnWorker([] { throw std::out_of_range("no such file"); }));
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "no such file");
    }
}

}  // namespace
}  // namespace tolvane
