/*
 * Drives the update controller against a scripted service and a fake clock, so its checks,
 * installations and published states can be stepped through without real waiting. A test scripts
 * the service, makes the controller, which schedules its first check, and settles the clock to let
 * that check run. Gates on the service hold a check or an installation half way, so that the state
 * in between can be read.
 */
#include "core/client_update/client_update_controller.h"
#include "core/utils/app_errors.h"
#include "fake_clock/drive_task.h"
#include "scripted_updates.h"

#include <gtest/gtest.h>

namespace tolvane::testing {
namespace {

constexpr qint64 kThreeHours = ClientUpdateController::kCheckIntervalMs;

// The controller is left to make() so that a test can script the service before the first check is
// scheduled. Members are destroyed in reverse order, so the controller goes before the service and
// the clock.
class ClientUpdateControllerTest : public ::testing::Test {
protected:
    ClientUpdateController& make()
    {
        controller = std::make_unique<ClientUpdateController>(service);
        return *controller;
    }
    // Advancing by zero runs what is already due, such as the first check, without using up any of
    // the interval.
    void settle() { clock.advance(0); }

    ScopedFakeClock clock;
    std::shared_ptr<ScriptedUpdates> service = std::make_shared<ScriptedUpdates>();
    std::unique_ptr<ClientUpdateController> controller;
};

TEST_F(ClientUpdateControllerTest, ChecksAtStartAndEveryThreeHours)
{
    make();
    settle();
    EXPECT_EQ(service->checkCalls, 1);
    clock.advance(kThreeHours - 1);
    EXPECT_EQ(service->checkCalls, 1);
    clock.advance(1);
    EXPECT_EQ(service->checkCalls, 2);
}

TEST_F(ClientUpdateControllerTest, RetriesEvery30SecondsWhileTheUpdaterIsMissing)
{
    service->ready = false;
    make();
    settle();
    clock.advance(ClientUpdateController::kUpdaterMissingRetryMs);
    // The first look came at settle() and the second after the retry delay; neither led to a
    // check.
    EXPECT_EQ(service->readyCalls, 2);
    EXPECT_EQ(service->checkCalls, 0);
    service->ready = true;
    clock.advance(ClientUpdateController::kUpdaterMissingRetryMs);
    EXPECT_EQ(service->checkCalls, 1);
}

TEST_F(ClientUpdateControllerTest, SkipsTheAutomaticCheckWhileAnInstallationRuns)
{
    service->checks = {offer(ClientComponent::nodeAgent)};
    ClientUpdateController& c = make();
    settle();
    service->installGate.close();
    auto installing = c.install(c.state().checks.first());
    clock.advance(kThreeHours);
    EXPECT_EQ(service->checkCalls, 1);
    // The ready count also stays at 1: the tick is dropped before the service is even asked
    // whether the updater is there.
    EXPECT_EQ(service->readyCalls, 1);
    service->installGate.open();
    EXPECT_TRUE(driveTask(clock, std::move(installing), 0));
    // The skipped check is not made up when the installation ends; the next interval brings the
    // second one.
    clock.advance(kThreeHours);
    EXPECT_EQ(service->checkCalls, 2);
}

TEST_F(ClientUpdateControllerTest, PublishesCheckPhasesAndKeepsAvailableChecksInComponentOrder)
{
    const auto node = offer(ClientComponent::nodeAgent);
    const auto ui = offer(ClientComponent::velaro);
    // Given out of component order and with an updater entry that has no update, so both the
    // sorting and the filtering show in the result.
    service->checks = {ui, offer(ClientComponent::updater, false), node};
    service->checkGate.close();
    ClientUpdateController& c = make();
    settle();
    EXPECT_EQ(c.state().phase, ClientUpdatePhase::checking);
    service->checkGate.open();
    // Opening the gate resumes the waiting check at once, so the new state is there without moving
    // the clock.
    EXPECT_EQ(c.state().phase, ClientUpdatePhase::available);
    EXPECT_EQ(c.state().checks, (QList<ComponentUpdateCheckPtr>{node, ui}));
    ASSERT_TRUE(c.state().lastCheckedAt.has_value());

    // A copy from before the failing check, which may change the phase but neither the list nor
    // the time of the last good check.
    const ClientUpdateState before = c.state();
    service->checkFailure = std::make_exception_ptr(StateError(QStringLiteral("更新检查失败")));
    driveTask(clock, c.check(), 0);
    EXPECT_EQ(c.state().phase, ClientUpdatePhase::failed);
    EXPECT_EQ(c.state().checks, before.checks);
    EXPECT_EQ(c.state().lastCheckedAt, before.lastCheckedAt);

    service->checkFailure = nullptr;
    service->checks = {};
    driveTask(clock, c.check(), 0);
    EXPECT_EQ(c.state().phase, ClientUpdatePhase::idle);
    EXPECT_TRUE(c.state().checks.isEmpty());
}

TEST_F(ClientUpdateControllerTest, InstallsOneListedCheckAndReportsItsProgress)
{
    const auto node = offer(ClientComponent::nodeAgent);
    const auto ui = offer(ClientComponent::velaro);
    service->checks = {node, ui};
    ClientUpdateController& c = make();
    settle();

    // A new offer for a listed component is still refused: install() takes only a check that the
    // state holds.
    EXPECT_FALSE(driveTask(clock, c.install(offer(ClientComponent::nodeAgent)), 0));  // not a listed check
    service->installGate.close();
    auto installing = c.install(node);
    // install() runs up to the closed gate before it returns, so the applying state can be read
    // without driving the task.
    EXPECT_EQ(c.state().phase, ClientUpdatePhase::applying);
    EXPECT_EQ(c.state().component, ClientComponent::nodeAgent);
    EXPECT_EQ(c.state().progress, service->installProgress);
    EXPECT_FALSE(driveTask(clock, c.install(ui), 0));  // one installation at a time
    service->installGate.open();
    EXPECT_TRUE(driveTask(clock, std::move(installing), 0));
    // The installed check leaves the list and the other stays, so the phase goes back to available
    // and not to idle.
    EXPECT_EQ(c.state().phase, ClientUpdatePhase::available);
    EXPECT_EQ(c.state().checks, (QList<ComponentUpdateCheckPtr>{ui}));
    EXPECT_EQ(c.state().progress, std::nullopt);
}

TEST_F(ClientUpdateControllerTest, KeepsTheChecksAndTheNodeFailureWhenAnInstallationFails)
{
    const auto node = offer(ClientComponent::nodeAgent);
    service->checks = {node};
    ClientUpdateController& c = make();
    settle();
    service->installFailure =
        std::make_exception_ptr(NodeUpdateFailure(NodeUpdateStep::applying, true, false));
    EXPECT_FALSE(driveTask(clock, c.install(node), 0));
    EXPECT_EQ(c.state().phase, ClientUpdatePhase::failed);
    EXPECT_EQ(c.state().checks, (QList<ComponentUpdateCheckPtr>{node}));
    EXPECT_EQ(c.state().component, ClientComponent::nodeAgent);
    ASSERT_TRUE(c.state().failure.has_value());
    EXPECT_EQ(c.state().failure->diagnosticId(), QStringLiteral("BV-2023"));

    // An error that is no node failure must clear the earlier one, or the old diagnostic id would
    // remain beside the new error.
    service->installFailure = std::make_exception_ptr(StateError(QStringLiteral("更新器执行失败")));
    EXPECT_FALSE(driveTask(clock, c.install(node), 0));
    EXPECT_EQ(c.state().failure, std::nullopt);
}

TEST_F(ClientUpdateControllerTest, ChecksAgainAfterTheUpdaterIsReplaced)
{
    const auto updater = offer(ClientComponent::updater);
    service->checks = {updater};
    ClientUpdateController& c = make();
    settle();
    // Changed after the first check has run, so the new list can only come from the second check,
    // which the updater's installation sets off.
    service->checks = {offer(ClientComponent::velaro)};
    EXPECT_TRUE(driveTask(clock, c.install(updater), 0));
    EXPECT_EQ(service->checkCalls, 2);
    EXPECT_EQ(c.state().checks.first()->component, ClientComponent::velaro);
}

TEST_F(ClientUpdateControllerTest, StaysIdleAndSilentWhenUpdatesAreNotConfigured)
{
    service->enabled = false;
    ClientUpdateController& c = make();
    EXPECT_EQ(clock.pendingTimerCount(), 0);
    driveTask(clock, c.check(), 0);
    EXPECT_EQ(service->checkCalls, 0);
    EXPECT_FALSE(c.state().enabled);
}

TEST_F(ClientUpdateControllerTest, PublishesNothingOnceDestroyed)
{
    const auto node = offer(ClientComponent::nodeAgent);
    service->checks = {node};
    make();
    settle();
    service->installGate.close();
    auto installing = controller->install(node);
    // The controller goes while its installation waits at the gate. The task still has to finish,
    // and it reports false although the service succeeds.
    controller.reset();
    service->installGate.open();
    EXPECT_FALSE(driveTask(clock, std::move(installing), 0));
}

}  // namespace
}  // namespace tolvane::testing
