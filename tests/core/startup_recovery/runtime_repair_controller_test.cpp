#include "core/async/delay.h"
#include "core/startup/recovery/runtime_repair_providers.h"
#include "core/state/provider_container.h"
#include "fake_clock/fake_clock.h"
#include "testing/coro/wait_for_task.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace tolvane {
namespace {

using testing::waitForTask;

// Answers from scripts; `waitMs` makes wait() take fake time.
class FakeGateway final : public RuntimeRepairGateway {
public:
    QCoro::Task<RuntimePresence> inspect() override
    {
        ++inspections;
        if (inspectFails) {
            throw std::runtime_error("inspect failed");
        }
        co_return presence;
    }
    QCoro::Task<void> start() override
    {
        ++starts;
        if (startFails) {
            throw std::runtime_error("start failed");
        }
        presence = RuntimePresence::running;
        co_return;
    }
    QCoro::Task<void> wait() override
    {
        if (waitMs > 0) {
            co_await delay(waitMs);
        }
    }
    QCoro::Task<bool> connect() override
    {
        ++connects;
        co_return connects > failingConnects;
    }

    RuntimePresence presence = RuntimePresence::running;
    bool inspectFails = false;
    bool startFails = false;
    int failingConnects = 0;
    qint64 waitMs = 0;
    int inspections = 0;
    int starts = 0;
    int connects = 0;
};

class RuntimeRepairControllerTest : public ::testing::Test {
protected:
    RuntimeRepairController& controller()
    {
        auto& c = container.read(runtimeRepairProvider);
        if (!watching) {
            watching = true;
            QObject::connect(&c, &NotifierBase::changed, [this, &c] { seen.push_back(c.state()); });
        }
        return c;
    }

    std::vector<RuntimeRepairState> run()
    {
        waitForTask(controller().repair());
        return seen;
    }

    ScopedFakeClock clock;
    std::shared_ptr<FakeGateway> gateway = std::make_shared<FakeGateway>();
    int recoveries = 0;
    ProviderContainer container{{
        runtimeRepairGatewayProvider.overrideWithValue(gateway),
        runtimeRepairRecoveredProvider.overrideWithValue([this] { ++recoveries; }),
    }};
    bool watching = false;
    std::vector<RuntimeRepairState> seen;
};

using P = RuntimeRepairPhase;

}  // namespace

void PrintTo(const RuntimeRepairState& state, std::ostream* out)
{
    *out << runtimeRepairPhaseName(state.phase) << "/" << state.attempts << "/" << state.backgroundAdvice;
}

namespace {

TEST_F(RuntimeRepairControllerTest, RunningAgentWaitsThenReconnects)
{
    gateway->failingConnects = 0;
    EXPECT_EQ(run(), (std::vector<RuntimeRepairState>{
                         {P::checking, 0, false}, {P::waiting, 0, false},
                         {P::connecting, 0, false}, {P::recovered, 0, false}}));
    EXPECT_EQ(recoveries, 1);
}

TEST_F(RuntimeRepairControllerTest, StoppedAgentIsStartedAndAdviceShownUntilDismissed)
{
    gateway->presence = RuntimePresence::stopped;
    EXPECT_EQ(run(), (std::vector<RuntimeRepairState>{
                         {P::checking, 0, false}, {P::starting, 1, false},
                         {P::connecting, 1, false}, {P::recovered, 1, true}}));
    controller().dismissAdvice();
    EXPECT_EQ(controller().state(), (RuntimeRepairState{P::recovered, 1, false}));
}

TEST_F(RuntimeRepairControllerTest, FailingStartIsTriedThreeTimes)
{
    gateway->presence = RuntimePresence::stopped;
    gateway->startFails = true;
    ::testing::internal::CaptureStdout();
    const auto states = run();
    const QString log = QString::fromStdString(::testing::internal::GetCapturedStdout());
    EXPECT_EQ(states, (std::vector<RuntimeRepairState>{
                          {P::checking, 0, false}, {P::starting, 1, false}, {P::starting, 2, false},
                          {P::starting, 3, false}, {P::failed, 3, false}}));
    EXPECT_EQ(gateway->starts, 3);
    EXPECT_EQ(log.count(QStringLiteral("本机服务修复失败")), 3);
    EXPECT_EQ(recoveries, 0);
}

TEST_F(RuntimeRepairControllerTest, RefusedConnectionAfterStartIsRetriedButNotAfterWait)
{
    gateway->presence = RuntimePresence::stopped;
    gateway->failingConnects = 1;  // the connection after the start is refused once
    EXPECT_EQ(run(), (std::vector<RuntimeRepairState>{
                         {P::checking, 0, false}, {P::starting, 1, false}, {P::connecting, 1, false},
                         {P::waiting, 1, false}, {P::connecting, 1, false}, {P::recovered, 1, true}}));

    seen.clear();
    gateway->presence = RuntimePresence::running;
    gateway->connects = 0;
    EXPECT_EQ(run(), (std::vector<RuntimeRepairState>{
                         {P::checking, 0, false}, {P::waiting, 0, false},
                         {P::connecting, 0, false}, {P::failed, 0, false}}));
}

TEST_F(RuntimeRepairControllerTest, FailedInspectionEndsAtOnce)
{
    gateway->inspectFails = true;
    EXPECT_EQ(run().back(), (RuntimeRepairState{P::failed, 0, false}));
    EXPECT_EQ(gateway->inspections, 1);
}

TEST_F(RuntimeRepairControllerTest, SecondRepairWhileBusyDoesNothing)
{
    gateway->waitMs = 1000;
    auto first = controller().repair();
    EXPECT_EQ(controller().state().phase, P::waiting);
    waitForTask(controller().repair());
    EXPECT_EQ(gateway->inspections, 1);
    clock.advance(1000);
    EXPECT_EQ(controller().state().phase, P::recovered);
}

TEST_F(RuntimeRepairControllerTest, DisposedControllerStopsAtTheNextStep)
{
    gateway->waitMs = 1000;
    auto running = controller().repair();
    container.invalidate(runtimeRepairProvider);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clock.advance(1000);
    EXPECT_EQ(gateway->connects, 0);
    EXPECT_EQ(recoveries, 0);
}

}  // namespace
}  // namespace tolvane
