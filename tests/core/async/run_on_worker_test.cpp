// Work moved off the UI thread: it runs on a pool thread, the caller resumes on its own thread
// with the value, and the work's own exception reaches the caller unchanged. Each work is open
// from its handing over until its coroutine has the value, so a watcher tells what started after
// a moment from what was under way then.
#include "core/async/run_on_worker.h"
#include "testing/coro/wait_for_task.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>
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

// The value is the caller's alone once it resumes: no copy stays with the worker's task or the
// future it finished, which may go a moment later on their own threads and would keep a large
// value (a decoded picture) alive after its user let it go.
TEST(RunOnWorker, TheCallerResumesHoldingTheOnlyCopyOfTheValue)
{
    long copiesOnResume = 0;
    auto measure = [&]() -> QCoro::Task<void> {
        std::shared_ptr<int> value = co_await runOnWorker([] { return std::make_shared<int>(7); });
        copiesOnResume = value.use_count();
    };
    waitForTask(measure());
    EXPECT_EQ(copiesOnResume, 1);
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

// Spins without running the loop until `done` holds; false past the bound (a work that never
// ended), which tells a fault, not a pace.
template <class Done>
bool spinUntil(Done done)
{
    const QDeadlineTimer bound(std::chrono::seconds(30));
    while (!done()) {
        if (bound.hasExpired()) {
            return false;
        }
        QThread::yieldCurrentThread();
    }
    return true;
}

// As spinUntil, running this thread's events between the checks.
template <class Done>
bool spinWithEventsUntil(Done done)
{
    return spinUntil([&] {
        QCoreApplication::processEvents();
        return done();
    });
}

// An older work ends while a coroutine's two works in a row run; between its first work's end
// and the second's start the busy workers are back to their number before it, which a watcher
// counting them took for the end. By the records, the coroutine's work is open all along and
// closes only once it has its last value.
TEST(RunOnWorker, AWorkIsOpenUntilItsCoroutineHasTheValueAndWhatItStartsNextIsOpenBeforeIt)
{
    // Opened at the latest as the test leaves, so no worker stays held.
    struct Gate {
        QSemaphore semaphore;
        void acquire() { semaphore.acquire(); }
        void release() { semaphore.release(); }
        ~Gate() { semaphore.release(); }
    };
    Gate olderGate, firstGate, secondGate;
    QCoro::Task<void> older = runOnWorker([&] { olderGate.acquire(); });
    const int busyBefore = QThreadPool::globalInstance()->activeThreadCount();
    const std::vector<std::shared_ptr<WorkOnWorker>> before = WorksOnWorkers::open();
    ASSERT_EQ(WorksOnWorkers::openedSince(before), 0);

    bool chainDone = false;
    auto chain = [&]() -> QCoro::Task<void> {
        QCoro::Task<int> first = runOnWorker([&] { firstGate.acquire(); return 1; });
        co_await std::move(first);
        QCoro::Task<int> second = runOnWorker([&] { secondGate.acquire(); return 2; });
        co_await std::move(second);
        chainDone = true;
    };
    QCoro::Task<void> running = chain();
    EXPECT_EQ(WorksOnWorkers::openedSince(before), 1) << "the chain's first work";

    olderGate.release();
    ASSERT_TRUE(spinWithEventsUntil([&] { return older.isReady(); }));
    EXPECT_EQ(WorksOnWorkers::openedSince(before), 1) << "the older work ending closes none of the chain's";

    // The first work ends on its worker; its coroutine has not had the value yet.
    firstGate.release();
    ASSERT_TRUE(spinUntil([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }));
    EXPECT_LE(QThreadPool::globalInstance()->activeThreadCount(), busyBefore) << "what a count took for the end";
    EXPECT_EQ(WorksOnWorkers::openedSince(before), 1) << "the first work, its value not taken";

    // Taking the value, the coroutine starts its second work in the same turn.
    ASSERT_TRUE(spinWithEventsUntil([&] { return QThreadPool::globalInstance()->activeThreadCount() > 0 || chainDone; }));
    EXPECT_FALSE(chainDone);
    EXPECT_EQ(WorksOnWorkers::openedSince(before), 1) << "the second work";

    secondGate.release();
    ASSERT_TRUE(spinWithEventsUntil([&] { return chainDone; }));
    EXPECT_EQ(WorksOnWorkers::openedSince(before), 0);
}

}  // namespace
}  // namespace tolvane
