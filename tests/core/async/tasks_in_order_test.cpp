// Work on many inputs a few at a time, taken in the inputs' order: what ends early waits for its
// turn, no more than the bound are under way at once, each next input starts as soon as one is
// taken, and a batch of results once a turn of the event loop.

#include "core/async/once_per_turn.h"
#include "core/async/tasks_in_order.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QPromise>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace tolvane {
namespace {

TEST(TasksInOrder, ResultsComeInTheInputsOrderWithAtMostTheBoundUnderWay)
{
    constexpr int kInputs = 9;
    constexpr int kAtOnce = 3;
    std::vector<std::unique_ptr<QPromise<int>>> gates;
    QList<int> inputs;
    for (int i = 0; i < kInputs; ++i) {
        gates.push_back(std::make_unique<QPromise<int>>());
        gates.back()->start();
        inputs.append(i);
    }
    QList<int> started;
    int underWay = 0;
    int most = 0;
    TasksInOrder<int, int> tasks(inputs, kAtOnce, [&](int input) -> QCoro::Task<int> {
        started.append(input);
        most = std::max(most, ++underWay);
        const int value = co_await gates[input]->future();
        --underWay;
        co_return value;
    });
    EXPECT_EQ(started, (QList<int>{0, 1, 2}));
    QList<int> taken;
    bool done = false;
    // Kept for the coroutine's whole life: it reads its captures through it.
    const auto takeAll = [&]() -> QCoro::Task<void> {
        while (tasks.hasNext()) {
            auto next = tasks.next();
            taken.append(co_await std::move(next));
        }
        done = true;
    };
    auto taking = takeAll();
    const auto end = [&](int input) {
        gates[input]->addResult(input * 10);
        gates[input]->finish();
    };
    // The later ones end first: nothing is taken before the first.
    end(2);
    end(1);
    ASSERT_TRUE(test::pumpUntil([&] { return underWay == 1; }));
    EXPECT_TRUE(taken.isEmpty());
    end(0);
    // The three taken in turn, and three more started in their places.
    ASSERT_TRUE(test::pumpUntil([&] { return taken.size() == 3; }));
    EXPECT_EQ(taken, (QList<int>{0, 10, 20}));
    EXPECT_EQ(started, (QList<int>{0, 1, 2, 3, 4, 5}));
    for (int input = kInputs - 1; input >= 3; --input) {
        end(input);
    }
    ASSERT_TRUE(test::pumpUntil([&] { return done; }));
    EXPECT_EQ(taken, (QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80}));
    EXPECT_EQ(most, kAtOnce);
}

TEST(OncePerTurn, ManyAsksInOneTurnRunTheWorkOnceAndNowRunsItAtOnce)
{
    QObject owner;
    int runs = 0;
    OncePerTurn settle(&owner, [&runs] { ++runs; });
    settle.ask();
    settle.ask();
    settle.ask();
    EXPECT_EQ(runs, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);

    settle.ask();
    settle.now();
    EXPECT_EQ(runs, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2) << "the turn asked for ran again after now()";
    settle.now();
    EXPECT_EQ(runs, 2) << "now() ran work nobody asked for";

    // Asked, then the owner goes: nothing runs.
    auto gone = std::make_unique<QObject>();
    int late = 0;
    auto alone = std::make_unique<OncePerTurn>(gone.get(), [&late] { ++late; });
    alone->ask();
    gone.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(late, 0);
}

}  // namespace
}  // namespace tolvane
