// The usage and configuration providers follow the sign-in state and the storage readiness; the
// backup task is polled once a second until it ends, at most 600 times.

#include "profile_storage_fixture.h"

#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "features/storage_setup/state/profile_backup_task_polling.h"
#include "features/storage_setup/state/profile_storage_providers.h"
#include "features/storage_setup/state/storage_setup_notifier.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"
#include "tests/features/storage_setup/scripted_storage_operations.h"
#include "testing/fake_clock/drive_task.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"

namespace tolvane {
namespace {

using test::UnaryReply;
using UsageReply = UnaryReply<storage_pb::GetProfileStorageUsageResponse>;
using ConfigReply = UnaryReply<storage_pb::GetProfileStorageConfigResponse>;
using TaskReply = UnaryReply<storage_pb::GetStorageTaskStatusResponse>;

// Builds a successful status reply; the outcome defaults to unspecified, so statuses that carry no
// result need only their text.
storage_pb::GetStorageTaskStatusResponse taskStatus(const char* status,
    storage_pb::ProfileBackupOutcome outcome = storage_pb::PROFILE_BACKUP_OUTCOME_UNSPECIFIED)
{
    storage_pb::GetStorageTaskStatusResponse reply;
    reply.set_success(true);
    reply.set_status(status);
    reply.set_backup_outcome(outcome);
    return reply;
}

// Runs the providers in a real container, with the gRPC service pointed at the fake server and the
// set-up operations scripted in process. The order of members matters: the container's overrides
// use service from the base class and storageOperations from this one, so both must be built
// before scope, and scope is destroyed first.
class ProfileStorageProvidersTest : public ProfileStorageTest {
protected:
    // The base step has to run first, since it starts the server and fills in the channel. Both
    // replies are fallbacks rather than queued answers, so a test can trigger any number of
    // reloads and only count them.
    void SetUp() override
    {
        ProfileStorageTest::SetUp();
        storage_pb::GetProfileStorageUsageResponse usage;
        usage.set_success(true);
        usage.set_total_bytes(42);
        storage.GetProfileStorageUsageReplies.setFallback(UsageReply::success(usage));
        storage_pb::GetProfileStorageConfigResponse config;
        config.set_success(true);
        config.mutable_config()->set_storage_root("/root");
        storage.GetProfileStorageConfigReplies.setFallback(ConfigReply::success(config));
    }

    // Sets the sign-in state, then runs the events already pending so that the change can reach
    // the providers. It does not wait for replies; callers follow it with settle().
    void signIn(bool signedIn)
    {
        AuthStatus status;
        status.isLoggedIn = signedIn;
        scope.read(authStatusProvider).set(status);
        QCoreApplication::processEvents();
    }

    // Reads both providers and waits until neither is loading.
    void settle()
    {
        // The && stops early, so the configuration provider is read only in a round where usage
        // has stopped loading. An error counts as settled too. A timeout is a fatal failure, but
        // it returns only from settle(), not from the test that called it.
        ASSERT_TRUE(test::pumpUntil([&] {
            return !scope.read(profileStorageUsageProvider).state().isLoading()
                && !scope.read(profileStorageConfigProvider).state().isLoading();
        }));
    }

    // Adds up both calls, so one full load counts 2: one usage read and one configuration read.
    std::size_t requests() const
    {
        return storage.GetProfileStorageUsageRequests.size() + storage.GetProfileStorageConfigRequests.size();
    }

    // Shared with the container, so a test can still change the scripted answers after the
    // providers have started using them.
    std::shared_ptr<test::ScriptedStorageOperations> storageOperations =
        std::make_shared<test::ScriptedStorageOperations>();
    ProviderContainer scope{{profileStorageServiceProvider.overrideWithValue(service),
                             storageSetupOperationsProvider.overrideWithValue(storageOperations)}};
};

TEST_F(ProfileStorageProvidersTest, NoCallUnlessSignedInWithStorageReady)
{
    // The three combinations with at least one condition missing; the fourth, with both met,
    // follows the loop.
    const struct {
        bool signedIn;
        bool ready;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        scope.read(storageSetupReadyProvider).set(c.ready);
        signIn(c.signedIn);
        settle();
        // Without a call the providers still settle on a value: the empty usage, and no
        // configuration at all.
        EXPECT_EQ(scope.read(profileStorageUsageProvider).state().value(), ProfileStorageUsage::empty());
        EXPECT_EQ(scope.read(profileStorageConfigProvider).state().value(), std::nullopt);
    }
    // Checked once after the loop because the container and the fake are shared, so a call made in
    // any of the three cases would show here.
    EXPECT_EQ(requests(), 0u);

    scope.read(storageSetupReadyProvider).set(true);
    signIn(true);
    settle();
    EXPECT_EQ(scope.read(profileStorageUsageProvider).state().value().totalBytes, 42);
    EXPECT_EQ(scope.read(profileStorageConfigProvider).state().value()->storageRoot, QStringLiteral("/root"));
    EXPECT_EQ(requests(), 2u);

    // Signing out drops back to the empty values without another call.
    signIn(false);
    settle();
    EXPECT_EQ(scope.read(profileStorageUsageProvider).state().value(), ProfileStorageUsage::empty());
    EXPECT_EQ(requests(), 2u);
}

TEST_F(ProfileStorageProvidersTest, AnInitialisedDataRootIsReadAgain)
{
    scope.read(storageSetupReadyProvider).set(true);
    signIn(true);
    settle();
    ASSERT_EQ(requests(), 2u);

    // A failed initialisation changes nothing; a successful one (also "already initialised")
    // reads usage and configuration again.
    const struct {
        // The totals are cumulative, as the loop keeps one container: 2 from the first load, 2 + 0
        // after the failure, 2 + 2 = 4 after the first success and 4 + 2 = 6 after the second.
        StorageRootInitializationOutcome outcome;
        std::size_t requestsAfter;
    } cases[] = {
        {StorageRootInitializationOutcome::notWritable, 2u},
        {StorageRootInitializationOutcome::initialized, 4u},
        {StorageRootInitializationOutcome::alreadyInitialized, 6u},
    };
    for (const auto& c : cases) {
        storageOperations->initialization.outcome = c.outcome;
        // The initialisation is waited for before the providers, because its result decides
        // whether they load again.
        auto initializing = scope.read(storageSetupNotifierProvider).initializeRoot(QStringLiteral("/data"));
        ASSERT_TRUE(test::pumpUntil([&] { return initializing.isReady(); }));
        settle();
        EXPECT_EQ(requests(), c.requestsAfter);
    }
}

TEST_F(ProfileStorageProvidersTest, AFailedStorageStatusFailsBoth)
{
    signIn(true);
    auto& ready = scope.read(storageSetupReadyProvider);
    // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
    // exception is then stored in the task and surfaces as the provider's error, instead of
    // leaving the call that creates the task.
    ready.load([]() -> QCoro::Task<bool> {
        throw std::runtime_error("status read failed");
        co_return false;
    }());
    settle();
    EXPECT_TRUE(scope.read(profileStorageUsageProvider).state().hasError());
    EXPECT_TRUE(scope.read(profileStorageConfigProvider).state().hasError());
    EXPECT_EQ(requests(), 0u);
}

TEST_F(ProfileStorageProvidersTest, PollingStopsAtTheFinalStatus)
{
    ScopedFakeClock clock;
    storage.GetStorageTaskStatusReplies.push(TaskReply::success(taskStatus("queued")));
    storage.GetStorageTaskStatusReplies.push(TaskReply::success(taskStatus("running")));
    storage.GetStorageTaskStatusReplies.push(
        TaskReply::success(taskStatus("completed", storage_pb::PROFILE_BACKUP_OUTCOME_RESTORED_INDEX_PENDING)));

    // The clock shows 3000 ms after three reads, which fits a one-second wait before each read,
    // the first included: reads at 1000, 2000 and 3000. The third status is final, so there is no
    // fourth request.
    const auto task = driveTask(clock, pollStorageMaintenanceTask(service, QStringLiteral("t-1")));
    ASSERT_TRUE(task.has_value());
    EXPECT_TRUE(task->completed());
    EXPECT_EQ(task->outcome, ProfileBackupOutcome::restoredIndexPending);
    EXPECT_EQ(clock.nowMs(), 3000);
    EXPECT_EQ(storage.GetStorageTaskStatusRequests.size(), 3u);

    // These two statuses also end the polling, and they return the task itself, so a caller can
    // tell a task that ended badly from polling that gave up.
    for (const char* final : {"failed", "missing"}) {
        storage.GetStorageTaskStatusReplies.push(TaskReply::success(taskStatus(final)));
        const auto ended = driveTask(clock, pollStorageMaintenanceTask(service, QStringLiteral("t-2")));
        ASSERT_TRUE(ended.has_value());
        EXPECT_FALSE(ended->completed());
    }
}

TEST(StorageTaskPollingTest, GivesUpAfterSixHundredReads)
{
    ScopedFakeClock clock;
    int reads = 0;
    // This overload takes the read as a function, so no server is needed. The answer stays at
    // running, which leaves the read limit as the only way out: 600 reads one second apart make
    // 600'000 ms, and the result is empty.
    const auto task = driveTask(clock, pollStorageMaintenanceTask(
        [&reads](QString) -> QCoro::Task<StorageMaintenanceTask> {
            ++reads;
            co_return StorageMaintenanceTask{true, QStringLiteral("running"), ProfileBackupOutcome::unspecified};
        },
        QStringLiteral("t-1")));
    EXPECT_FALSE(task.has_value());
    EXPECT_EQ(reads, 600);
    EXPECT_EQ(clock.nowMs(), 600'000);
}

TEST_F(ProfileStorageProvidersTest, AFailedReadEndsThePolling)
{
    ScopedFakeClock clock;
    storage.GetStorageTaskStatusReplies.push(TaskReply::success(taskStatus("running")));
    storage.GetStorageTaskStatusReplies.push(TaskReply::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "x")));
    // The first read succeeds and the second fails. The exception reaches the caller, and the
    // count of 2 shows that the failed read is not tried again.
    EXPECT_THROW(driveTask(clock, pollStorageMaintenanceTask(service, QStringLiteral("t-1"))),
                 ProfileBackupRequestException);
    EXPECT_EQ(storage.GetStorageTaskStatusRequests.size(), 2u);
}

}  // namespace
}  // namespace tolvane
