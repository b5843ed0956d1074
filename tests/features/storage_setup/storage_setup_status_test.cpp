// The storage status and ready providers in fake time: offline without a call, the re-read a
// second after a starting, failed or recovery-required answer (queued on the event loop), none
// after first set-up or ready, and an invalidation that replaces an armed re-read.

#include "features/storage_setup/state/storage_connection_status.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"

#include "core/state/provider_container.h"

#include "tests/features/storage_setup/scripted_storage_operations.h"
#include "testing/fake_clock/fake_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::ScriptedStorageOperations;

// Each test starts disconnected and reads the providers through one container. The scripted
// operations count the status calls and hold the answer, so a test sets the answer first, then
// connects or refreshes, then runs the event loop.
class StorageSetupStatusTest : public ::testing::Test {
protected:
    void processEvents()
    {
        // Handling one event can post the next, such as a queued re-read followed by its answer,
        // so a single pass could stop short.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    void connect() { scope.read(storageConnectionStatusProvider).setStatus(NodeAgentConnectionStatus::connected); }
    const AsyncValue<StorageSetupStatus>& status() { return scope.read(storageSetupStatusProvider).state(); }
    const AsyncValue<bool>& ready() { return scope.read(storageSetupReadyProvider).state(); }

    // Declared before the container and so destroyed after it: whatever the providers still have
    // armed goes while the fake time is in force.
    ScopedFakeClock clock;
    std::shared_ptr<ScriptedStorageOperations> operations = std::make_shared<ScriptedStorageOperations>();
    ProviderContainer scope{{
        storageSetupOperationsProvider.overrideWithValue(operations),
        storageConnectionStatusProvider.overrideWith([](Ref&) {
            return std::make_unique<StorageConnectionStatusNotifier>(NodeAgentConnectionStatus::disconnected);
        }),
        storageSetupReadyOverride(),
    }};
};

TEST_F(StorageSetupStatusTest, OfflineWithoutACallUntilConnected)
{
    // Offline is a plain value, neither an error nor a loading state, so callers can read it at
    // once.
    ASSERT_TRUE(status().hasValue());
    EXPECT_EQ(status().value(), StorageSetupStatus::offline());
    EXPECT_EQ(status().value().gatePhase(), StorageSetupGatePhase::invalid);
    EXPECT_FALSE(ready().value());
    // Five times the one-second delay: a re-read armed while offline would show up as a call.
    clock.advance(5000);
    EXPECT_EQ(operations->statusCalls, 0);

    operations->fallback = ScriptedStorageOperations::ready();
    connect();
    processEvents();
    EXPECT_EQ(operations->statusCalls, 1);
    EXPECT_EQ(status().value().gatePhase(), StorageSetupGatePhase::ready);
    EXPECT_TRUE(ready().value());
}

TEST_F(StorageSetupStatusTest, ReReadsOnceASecondOnlyWhileTheRuntimeIsNotReadyAfterSetup)
{
    struct Case {
        const char* name;
        StorageSetupStatus answer;
        bool repolls;
    };
    const Case cases[] = {
        {"first set-up", ScriptedStorageOperations::firstSetup(), false},
        {"starting", ScriptedStorageOperations::starting(), true},
        {"runtime error", ScriptedStorageOperations::runtimeError(), true},
        {"recovery required", ScriptedStorageOperations::recoveryRequired(), true},
        {"ready", ScriptedStorageOperations::ready(), false},
    };
    status();
    connect();
    // The cases share one container, so each refresh must also drop what the case before left
    // armed. After "recovery required" another re-read is pending; if it survived, "ready" would
    // count one call instead of none.
    for (const Case& c : cases) {
        operations->fallback = c.answer;
        refreshStorageSetupStatus(scope);
        processEvents();
        // Counted after the refresh's own read. For "starting" with n calls here, the count is n
        // at 999 ms, still n at 1000 ms, and n + 1 once the event loop has run.
        const int calls = operations->statusCalls;
        clock.advance(999);
        processEvents();
        EXPECT_EQ(operations->statusCalls, calls) << c.name;
        clock.advance(1);
        // Due, but queued: nothing is asked within the timer's own turn.
        EXPECT_EQ(operations->statusCalls, calls) << c.name;
        processEvents();
        EXPECT_EQ(operations->statusCalls, calls + (c.repolls ? 1 : 0)) << c.name;
        EXPECT_EQ(status().value().gatePhase(), c.answer.gatePhase()) << c.name;
    }
}

TEST_F(StorageSetupStatusTest, AReReadKeepsThePreviousValueAndTheReadyFlag)
{
    status();
    operations->fallback = ScriptedStorageOperations::ready();
    connect();
    processEvents();
    ASSERT_TRUE(ready().value());

    auto* hub = &scope.read(storageSetupStatusHubProvider);
    QObject probe;
    bool sawLoadingWithValue = false;
    // The probe is the connection's context, so the connection ends with this test's locals and
    // the container's teardown cannot reach the lambda.
    QObject::connect(hub, &NotifierBase::changed, &probe, [&] {
        if (hub->state().isLoading() && hub->state().hasValue()) {
            sawLoadingWithValue = true;
            EXPECT_TRUE(ready().value());
            EXPECT_FALSE(ready().isLoading());
        }
    });
    scope.invalidate(storageSetupStatusProvider);
    status();
    processEvents();
    EXPECT_TRUE(sawLoadingWithValue);
    // One call from connecting and one from the invalidation.
    EXPECT_EQ(operations->statusCalls, 2);
}

TEST_F(StorageSetupStatusTest, AFailedReadFailsBothProvidersAndArmsNothing)
{
    status();
    connect();
    operations->statusAnswers.push_back(ScriptedStorageOperations::failure());
    refreshStorageSetupStatus(scope);
    processEvents();
    EXPECT_TRUE(status().hasError());
    EXPECT_TRUE(ready().hasError());
    const int calls = operations->statusCalls;
    // Unlike a runtime error, which arrives as a status, a failed read leaves no status to judge,
    // so three seconds pass without another call.
    clock.advance(3000);
    processEvents();
    EXPECT_EQ(operations->statusCalls, calls);
}

TEST_F(StorageSetupStatusTest, InvalidatingWhileAReReadIsArmedReplacesIt)
{
    status();
    operations->fallback = ScriptedStorageOperations::starting();
    connect();
    processEvents();
    EXPECT_EQ(operations->statusCalls, 1);
    // The first re-read is due at 1000 ms. Invalidating at 600 ms moves the due time to 1600 ms:
    // nothing is asked at 1000 ms, and the third call comes at 1600 ms.
    clock.advance(600);
    scope.invalidate(storageSetupStatusProvider);
    status();
    processEvents();
    EXPECT_EQ(operations->statusCalls, 2);
    clock.advance(400);  // the first build's second has passed: dropped
    processEvents();
    EXPECT_EQ(operations->statusCalls, 2);
    clock.advance(600);  // the new build's own second
    processEvents();
    EXPECT_EQ(operations->statusCalls, 3);

    // Losing the connection drops the previous value and stops the re-reads.
    scope.read(storageConnectionStatusProvider).setStatus(NodeAgentConnectionStatus::connecting);
    // Read without running the event loop: the offline value must be there at once, not the
    // earlier "starting" kept as a previous value.
    EXPECT_EQ(status().value(), StorageSetupStatus::offline());
    // The third answer was "starting" too and armed a re-read of its own, which these five seconds
    // would set off if the lost connection had not dropped it.
    clock.advance(5000);
    processEvents();
    EXPECT_EQ(operations->statusCalls, 3);
}

}  // namespace
}  // namespace tolvane
