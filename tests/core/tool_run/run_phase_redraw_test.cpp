// A page that draws by its run's phase is redrawn once for each phase the run enters, with that
// phase, and never for what else its status tells (progress, readiness), which would make its
// settings anew at every tick; once its owner has gone it is not called at all.

#include "core/tool_run/run_phase_redraw.h"

#include "tests/core/tool_run/held_step.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QCoro/QCoroFuture>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tolvane {
namespace {

using test::HeldStep;
using test::pumpUntil;

// A run whose work tells two progress steps and then waits for its gate.
ToolRun<int>* heldRun(QObject* page, std::shared_ptr<HeldStep> gate)
{
    return new ToolRun<int>({.cancel = ToolRunCancel::cooperative,
                             .prepare = [gate]() -> std::optional<ToolRunJob<int>> {
                                 return ToolRunJob<int>{.work = [gate](ToolRunContext run) -> QCoro::Task<int> {
                                     run.setProgress(0.25, QStringLiteral("a quarter"));
                                     run.setProgress(0.5, QStringLiteral("a half"));
                                     const std::shared_ptr<HeldStep> held = gate;
                                     co_await held->future();
                                     co_return 1;
                                 }};
                             }},
                            page);
}

TEST(RunPhaseRedraw, EachPhaseEnteredRedrawsOnceAndNothingElseDoes)
{
    QObject page;
    auto gate = std::make_shared<HeldStep>();
    ToolRun<int>* run = heldRun(&page, gate);
    std::vector<ToolRunPhase> drawn;
    redrawOnRunPhase(*run, &page, [&drawn, run] { drawn.push_back(run->status().phase); });

    run->setReady(false);
    run->setReady(true);
    EXPECT_TRUE(drawn.empty()) << "a change of readiness is no phase";

    ASSERT_TRUE(run->start());
    // The progress the work told before its wait changed the status twice, the phase not.
    EXPECT_EQ(run->status().progress.text, QStringLiteral("a half"));
    EXPECT_EQ(drawn, std::vector<ToolRunPhase>{ToolRunPhase::running});

    run->cancel();
    gate->open();
    ASSERT_TRUE(pumpUntil([run] { return run->status().isOver(); }));
    EXPECT_EQ(drawn, (std::vector<ToolRunPhase>{ToolRunPhase::running, ToolRunPhase::cancelling, ToolRunPhase::cancelled}));

    run->reset();
    EXPECT_EQ(drawn.back(), ToolRunPhase::idle);
    EXPECT_EQ(drawn.size(), 4u);
}

TEST(RunPhaseRedraw, AnOwnerThatWentIsNotRedrawn)
{
    QObject page;
    auto gate = std::make_shared<HeldStep>();
    ToolRun<int>* run = heldRun(&page, gate);
    int drawn = 0;
    {
        QObject view;
        redrawOnRunPhase(*run, &view, [&drawn] { ++drawn; });
        ASSERT_TRUE(run->start());
        EXPECT_EQ(drawn, 1);
    }
    gate->open();
    ASSERT_TRUE(pumpUntil([run] { return run->status().isOver(); }));
    EXPECT_EQ(run->status().phase, ToolRunPhase::done);
    EXPECT_EQ(drawn, 1);
}

}  // namespace
}  // namespace tolvane
