// Checks of many inputs on the pool: a few at once, handed over in the inputs' order as soon as
// each leading run of them is ready (the first before the last is checked), and nothing more once
// the context has gone.
#include "core/async/checks_on_workers.h"
#include "testing/coro/wait_for_task.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace tolvane {
namespace {

using testing::waitForTask;

// Runs this thread's events until `done` holds, so coroutines waiting to resume here can go on. A
// wait that outlasts 30 s gives false, which fails the caller's ASSERT instead of hanging the run.
template <class Done>
bool pumpUntil(Done done)
{
    const QDeadlineTimer bound(std::chrono::seconds(30));
    while (!done()) {
        if (bound.hasExpired()) {
            return false;
        }
        // Without WaitForMoreEvents this returns once nothing is pending, so `done` is polled
        // again and again; it may turn true through a worker's atomic with no event arriving here.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Each input's check waits until the test lets it through.
struct Gates {
    explicit Gates(int count) : gates(size_t(count))
    {
        for (auto& gate : gates) {
            gate = std::make_shared<QSemaphore>();
        }
    }
    // Opens each gate before waiting for the pool: in the other order, a test left early by a
    // failed ASSERT would wait for ever on workers still blocked in acquire().
    ~Gates()
    {
        for (auto& gate : gates) {
            gate->release(1000);
        }
        QThreadPool::globalInstance()->waitForDone();
    }
    std::vector<std::shared_ptr<QSemaphore>> gates;
    std::shared_ptr<std::atomic<int>> running = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> mostAtOnce = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> started = std::make_shared<std::atomic<int>>(0);

    // The function holds shared pointers and not `this`, so its copies on the workers count into
    // the same atomics and keep the semaphores alive.
    std::function<int(const int&)> check() const
    {
        return [gates = gates, running = running, most = mostAtOnce, started = started](const int& input) {
            ++*started;
            const int now = ++*running;
            int seen = most->load();
            // Raises the maximum without a lock: a failed exchange reloads `seen`. With `seen` 1
            // and `now` 2, if another worker stores 3 first, `seen` becomes 3 and the loop ends
            // without lowering it.
            while (now > seen && !most->compare_exchange_weak(seen, now)) {
            }
            gates.at(size_t(input))->acquire();
            --*running;
            return input * 10;
        };
    }
};

TEST(CheckEachOnWorkers, HandsOutcomesOverInTheInputsOrderAsTheyAreReadyWithAFewChecksAtOnce)
{
    constexpr int kInputs = 12;
    constexpr int kAtOnce = 3;
    Gates gates(kInputs);
    QObject context;
    QList<QList<int>> handed;
    QList<int> inputs;
    for (int input = 0; input < kInputs; ++input) {
        inputs << input;
    }
    bool finished = false;
    auto checking = [&]() -> QCoro::Task<void> {
        co_await checkEachOnWorkers<int, int>(&context, inputs, kAtOnce, gates.check(),
                                              [&handed](QList<int> ready) { handed << ready; });
        finished = true;
    }();

    // The second is done first: it waits for the first, and both are handed over together.
    ASSERT_TRUE(pumpUntil([&] { return gates.started->load() == kAtOnce; }));
    gates.gates[1]->release();
    ASSERT_TRUE(pumpUntil([&] { return gates.started->load() == kAtOnce + 1; })) << "its lane goes on to the next input";
    EXPECT_TRUE(handed.isEmpty());
    gates.gates[0]->release();
    ASSERT_TRUE(pumpUntil([&] { return !handed.isEmpty(); }));
    // Input 2 is still held at its gate, so the ready run ends after inputs 0 and 1.
    EXPECT_EQ(handed.first(), (QList<int>{0, 10}));
    EXPECT_FALSE(finished) << "the rest are still checked";

    for (int input = 2; input < kInputs; ++input) {
        gates.gates[size_t(input)]->release();
    }
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    // Inputs 2 to 11 may come in batches of any size, so the batches are joined before comparing.
    QList<int> all;
    for (const QList<int>& batch : handed) {
        all << batch;
    }
    QList<int> expected;
    for (int input = 0; input < kInputs; ++input) {
        expected << input * 10;
    }
    EXPECT_EQ(all, expected);
    // `started` goes up before `running`, so the test can pass its first wait before the third
    // check counts as running; the peak is only bounded from above.
    EXPECT_LE(gates.mostAtOnce->load(), kAtOnce);
    EXPECT_GE(handed.size(), 2);
}

TEST(CheckEachOnWorkers, NothingMoreStartsOrIsHandedOverOnceItsContextHasGone)
{
    constexpr int kInputs = 8;
    Gates gates(kInputs);
    auto context = std::make_unique<QObject>();
    QList<int> handed;
    QList<int> inputs;
    for (int input = 0; input < kInputs; ++input) {
        inputs << input;
    }
    bool finished = false;
    auto checking = [&]() -> QCoro::Task<void> {
        co_await checkEachOnWorkers<int, int>(context.get(), inputs, 2, gates.check(), [&handed](QList<int> ready) { handed << ready; });
        finished = true;
    }();
    gates.gates[0]->release();
    ASSERT_TRUE(pumpUntil([&] { return handed.size() == 1; }));
    // Inputs 0 and 1 start together and 2 takes the place of 0. Gates 1 and 2 are shut, so both
    // lanes are held and the count stays at 3 while the context goes.
    ASSERT_TRUE(pumpUntil([&] { return gates.started->load() == 3; }));
    context.reset();
    gates.gates[1]->release();
    gates.gates[2]->release();
    // The awaiting coroutine must still end without its context; the outcomes 10 and 20 are
    // dropped.
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    EXPECT_EQ(handed, QList<int>{0});
    EXPECT_EQ(gates.started->load(), 3) << "no check starts once the context has gone";
}

}  // namespace
}  // namespace tolvane
