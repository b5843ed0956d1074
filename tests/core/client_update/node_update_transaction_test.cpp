#include "core/client_update/node_update_transaction.h"
#include "core/client_update/node_update_failure.h"
#include "core/async/timeout_error.h"
#include "core/process/bounded_process.h"
#include "core/utils/app_errors.h"
#include "fake_clock/drive_task.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

enum class Outcome { ok, fails, timesOut };

std::exception_ptr errorFor(Outcome outcome)
{
    if (outcome == Outcome::timesOut) {
        return std::make_exception_ptr(
            BoundedProcessTimeout(QStringLiteral("service_stop"), std::chrono::seconds(10), std::nullopt, false, true, true));
    }
    return std::make_exception_ptr(StateError(QStringLiteral("step failed")));
}

class NodeUpdateTransaction : public ::testing::Test {
protected:
    AsyncStep step(const QString& name, Outcome outcome)
    {
        return [this, name, outcome]() -> QCoro::Task<void> {
            events << name;
            if (outcome != Outcome::ok) {
                std::rethrow_exception(errorFor(outcome));
            }
            co_return;
        };
    }

    std::optional<NodeUpdateFailure> run(Outcome stop, Outcome apply, Outcome restart)
    {
        try {
            driveTask(clock, runNodeUpdate(step(QStringLiteral("apply"), apply),
                                           [this](const UpdateProgress& p) { events << stageName(p.stage); },
                                           step(QStringLiteral("restart"), restart), step(QStringLiteral("stop"), stop)));
        } catch (const NodeUpdateFailure& failure) {
            return failure;
        }
        return std::nullopt;
    }

    ScopedFakeClock clock;
    QStringList events;
};

TEST_F(NodeUpdateTransaction, StopsAppliesAndRestarts)
{
    EXPECT_EQ(run(Outcome::ok, Outcome::ok, Outcome::ok), std::nullopt);
    EXPECT_EQ(events, (QStringList{"stopping", "stop", "apply", "restarting", "restart"}));
}

TEST_F(NodeUpdateTransaction, ClassifiesEachFailureAndAlwaysRestarts)
{
    const struct {
        Outcome stop, apply, restart;
        NodeUpdateStep step;
        bool timeout, recoveryFailed;
        const char* id;
        QStringList events;
    } cases[] = {
        {Outcome::timesOut, Outcome::ok, Outcome::ok, NodeUpdateStep::stopping, true, false, "BV-2021",
         {"stopping", "stop", "restoring", "restart"}},
        {Outcome::ok, Outcome::fails, Outcome::ok, NodeUpdateStep::applying, false, false, "BV-2022",
         {"stopping", "stop", "apply", "restoring", "restart"}},
        {Outcome::ok, Outcome::ok, Outcome::fails, NodeUpdateStep::restarting, false, true, "BV-2024",
         {"stopping", "stop", "apply", "restarting", "restart"}},
        {Outcome::ok, Outcome::ok, Outcome::timesOut, NodeUpdateStep::restarting, true, true, "BV-2025",
         {"stopping", "stop", "apply", "restarting", "restart"}},
        {Outcome::ok, Outcome::timesOut, Outcome::fails, NodeUpdateStep::applying, true, true, "BV-2023",
         {"stopping", "stop", "apply", "restoring", "restart"}},
        {Outcome::fails, Outcome::ok, Outcome::fails, NodeUpdateStep::stopping, false, true, "BV-2020",
         {"stopping", "stop", "restoring", "restart"}},
    };
    for (const auto& c : cases) {
        events.clear();
        const std::optional<NodeUpdateFailure> failure = run(c.stop, c.apply, c.restart);
        ASSERT_TRUE(failure.has_value()) << c.id;
        EXPECT_EQ(failure->step(), c.step) << c.id;
        EXPECT_EQ(failure->timeout(), c.timeout) << c.id;
        EXPECT_EQ(failure->recoveryFailed(), c.recoveryFailed) << c.id;
        EXPECT_EQ(failure->diagnosticId(), QString::fromLatin1(c.id));
        EXPECT_EQ(events, c.events) << c.id;
    }
}

}  // namespace
}  // namespace tolvane
