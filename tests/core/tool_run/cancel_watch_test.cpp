// A work that waits on a call it can stop watches its run's cancel: the stop comes once when that
// run is cancelled (at once, or cooperatively) or goes with its page, at once for a run already
// over, and never while the run goes on or when it ends on its own.

#include "core/tool_run/tool_run.h"

#include "tests/core/tool_run/held_step.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QCoro/QCoroFuture>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace tolvane {
namespace {

using test::pumpUntil;

// What the works saw, kept outside the page.
struct Seen {
    int stops = 0;
    std::optional<ToolRunContext> context;
};

// Each start's work watches its cancel while it waits for the gate of that start, and lets the
// watch go before it answers.
struct WatchingPage {
    explicit WatchingPage(ToolRunCancel cancel, std::shared_ptr<Seen> seen) : seen(std::move(seen))
    {
        run = new ToolRun<int>({.cancel = cancel,
                                .prepare = [this]() -> std::optional<ToolRunJob<int>> {
                                    gate = std::make_shared<test::HeldStep>();
                                    return ToolRunJob<int>{.work = [seen = this->seen, gate = gate](ToolRunContext context) -> QCoro::Task<int> {
                                        seen->context = context;
                                        {
                                            const ToolRunCancelWatch watch = context.whenCancelled([seen] { ++seen->stops; });
                                            co_await gate->future();
                                        }
                                        co_return 1;
                                    }};
                                }},
                               owner.get());
        run->setReady(true);
    }

    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    std::shared_ptr<Seen> seen;
    std::shared_ptr<test::HeldStep> gate;
    ToolRun<int>* run = nullptr;
};

TEST(ToolRunCancelWatch, StopsOnceWhenItsRunIsCancelledOrGoes)
{
    struct Case {
        const char* name;
        ToolRunCancel cancel;
        bool pageGoes;  // else the run is cancelled
    };
    const Case cases[] = {
        {"a run cancelled at once", ToolRunCancel::abandon, false},
        {"a run cancelled cooperatively", ToolRunCancel::cooperative, false},
        {"a page that goes", ToolRunCancel::abandon, true},
    };
    for (const Case& c : cases) {
        auto seen = std::make_shared<Seen>();
        WatchingPage page(c.cancel, seen);
        ASSERT_TRUE(page.run->start()) << c.name;
        ASSERT_TRUE(pumpUntil([&] { return seen->context.has_value(); })) << c.name;
        EXPECT_EQ(seen->stops, 0) << c.name;
        const std::shared_ptr<test::HeldStep> gate = page.gate;
        if (c.pageGoes) {
            page.owner.reset();
        } else {
            page.run->cancel();
            page.run->setReady(false);  // a later change of the same run stops nothing more
        }
        EXPECT_EQ(seen->stops, 1) << c.name;
        gate->open();
        ASSERT_TRUE(pumpUntil([&] { return !page.owner || page.run->status().isOver(); })) << c.name;
        QCoreApplication::processEvents();
        EXPECT_EQ(seen->stops, 1) << c.name;
    }
}

TEST(ToolRunCancelWatch, NeverStopsARunThatGoesOnOrEndsOnItsOwn)
{
    auto seen = std::make_shared<Seen>();
    WatchingPage page(ToolRunCancel::abandon, seen);
    ASSERT_TRUE(page.run->start());
    ASSERT_TRUE(pumpUntil([&] { return seen->context.has_value(); }));
    seen->context->setProgress(0.5, QStringLiteral("half"));
    page.run->setReady(false);
    EXPECT_EQ(seen->stops, 0);
    page.gate->open();
    ASSERT_TRUE(pumpUntil([&] { return page.run->status().phase == ToolRunPhase::done; }));
    EXPECT_EQ(seen->stops, 0);

    // A run over already is stopped at once: nothing will tell it later.
    int late = 0;
    const ToolRunCancelWatch watch = seen->context->whenCancelled([&late] { ++late; });
    EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace tolvane
