// The storage set-up client against the fake node agent: the status classification with its
// refusals, the verdicts, the retry pairs, deadlines and failure mapping.

#include "features/storage_setup/data/services/storage_setup_grpc_service.h"

#include "core/grpc/tls_channel.h"
#include "core/services/grpc_public_failure.h"
#include "core/startup/progress/map_startup_progress.h"
#include "core/utils/app_errors.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_storage/fake_storage_setup_service.h"

#include <gtest/gtest.h>

#include <limits>

namespace tolvane {
namespace {

namespace storage_pb = brivanta::facade::storage;
using testing::waitForTask;
using test::UnaryReply;
using StatusReply = UnaryReply<storage_pb::GetStorageSetupStatusResponse>;
using RetryReply = UnaryReply<storage_pb::RetryStorageRecoveryResponse>;

// Calls the service directly, with no page or container. A test queues a reply, runs the returned
// task to its end with waitForTask(), and then checks the mapped result or the request the server
// recorded. As the calls are awaited, there is nothing left to drain afterwards.
class StorageSetupServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&storage);
        server.start();
        channels.channel = test::channelTo(server);
    }

    // Gives the time still left on the latest call to `method`, measured now and not when the call
    // arrived, so it shrinks as the test goes on. With no call or no deadline it returns 0, which
    // fails the lower bounds the tests set.
    std::chrono::milliseconds deadlineOfLast(const std::string& method)
    {
        const auto calls = server.callsTo(StorageSetupGrpcService::methodPath(method.c_str()));
        EXPECT_FALSE(calls.empty());
        if (calls.empty() || !calls.back().deadline) {
            return std::chrono::milliseconds(0);
        }
        // The server holds the deadline as a point in time, so the current time is taken off: a
        // deadline 4960 ms ahead gives 4960, which lies within the bounds of the status test.
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            *calls.back().deadline - std::chrono::system_clock::now());
    }

    test::FakeStorageSetupService storage;
    // Declared after `storage`, whose address it is given, so it is destroyed first.
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    // Constructed before SetUp() sets the channel; it keeps working because the channel is looked
    // up for each call.
    StorageSetupGrpcService service{channels};
};

TEST_F(StorageSetupServiceTest, StatusRepliesMapToTheirGatePhase)
{
    struct Case {
        storage_pb::GetStorageSetupStatusResponse reply;
        StorageSetupGatePhase phase;
    };
    // Pairs each ready-made status with the one phase it must map to.
    const Case cases[] = {
        {test::firstSetupStatus(), StorageSetupGatePhase::firstSetup},
        {test::startingStatus(), StorageSetupGatePhase::starting},
        {test::readyStatus(), StorageSetupGatePhase::ready},
        {test::runtimeErrorStatus(), StorageSetupGatePhase::runtimeError},
        {test::recoveryRequiredStatus(), StorageSetupGatePhase::recoveryRequired},
    };
    for (const Case& c : cases) {
        // One reply is queued per call, so each case is answered by its own status and not by one
        // left from the case before.
        storage.GetStorageSetupStatusReplies.push(StatusReply::success(c.reply));
        const StorageSetupStatus status = waitForTask(service.getStatus());
        EXPECT_EQ(status.gatePhase(), c.phase);
        EXPECT_FALSE(status.startupProgress.has_value());
    }
    // Looks at the last of the five calls. The lower bound leaves room for a slow machine.
    const auto left = deadlineOfLast("GetStorageSetupStatus");
    EXPECT_GT(left.count(), 3000);
    EXPECT_LE(left.count(), 5100);  // the server reads it with some slack
}

TEST_F(StorageSetupServiceTest, RefusesStatusesThatArePrivateOrMatchNoPhase)
{
    struct Case {
        const char* name;
        storage_pb::GetStorageSetupStatusResponse reply;
        const char* message;
    };
    // Each case starts from an accepted status and changes one field, so the refusal can be put
    // down to that field alone.
    auto withRoot = test::readyStatus();
    withRoot.set_storage_root("/home/someone/data");
    auto withProfile = test::readyStatus();
    withProfile.set_active_profile_id("p1");
    auto setupButStarting = test::firstSetupStatus();
    // Set-up required and a starting runtime are both accepted in other statuses; it is the
    // combination that fits no phase.
    setupButStarting.set_runtime_phase(storage_pb::STORAGE_RUNTIME_PHASE_STARTING);
    auto unknownPhase = test::readyStatus();
    // The number 9 travels as it is and reaches the client, which has to refuse it and not fall
    // back to some phase.
    unknownPhase.set_runtime_phase(static_cast<storage_pb::StorageRuntimePhase>(9));
    const Case cases[] = {
        {"storage root", withRoot, "public storage status exposed private data"},
        {"profile id", withProfile, "public storage status exposed private data"},
        {"setup while starting", setupButStarting, "invalid storage setup state"},
        {"phase outside the table", unknownPhase, "invalid storage setup state"},
    };
    for (const Case& c : cases) {
        storage.GetStorageSetupStatusReplies.push(StatusReply::success(c.reply));
        // Written out instead of using EXPECT_THROW because the message is compared as well. An
        // error of another type passes the catch and fails the test.
        try {
            waitForTask(service.getStatus());
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const FormatError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.name;
        }
    }
}

TEST_F(StorageSetupServiceTest, StatusTextsAreDroppedAndProgressIsValidated)
{
    // Carries free text in two fields beside valid progress. The status must still be accepted,
    // with the error text left out and the progress kept.
    auto chatty = test::startingStatus();
    chatty.set_message("starting things");
    chatty.set_runtime_error("details");
    auto* progress = chatty.mutable_startup_progress();
    progress->set_operation_id("op-1");
    progress->set_sequence(3);
    progress->set_step(brivanta::common::STARTUP_STEP_STORAGE);
    progress->set_state(brivanta::common::STARTUP_STATE_RUNNING);
    storage.GetStorageSetupStatusReplies.push(StatusReply::success(chatty));
    const StorageSetupStatus status = waitForTask(service.getStatus());
    EXPECT_TRUE(status.runtimeError.isEmpty());
    ASSERT_TRUE(status.startupProgress.has_value());
    EXPECT_EQ(status.startupProgress->operationId, QStringLiteral("op-1"));
    EXPECT_EQ(status.startupProgress->step, StartupStep::storage);

    auto inconsistent = test::startingStatus();
    // A sequence number without an operation id contradicts itself. The whole read fails; the
    // status is not returned with the progress left out.
    inconsistent.mutable_startup_progress()->set_sequence(1);  // no operation id
    storage.GetStorageSetupStatusReplies.push(StatusReply::success(inconsistent));
    EXPECT_THROW(waitForTask(service.getStatus()), StartupProgressFormatError);
}

TEST_F(StorageSetupServiceTest, VerdictsAreReadAsTheyCome)
{
    // The largest uint64 does not fit a signed 64-bit count, and the result reports it as -1, not
    // as a size.
    storage.ValidateStorageRootReplies.push(UnaryReply<storage_pb::ValidateStorageRootResponse>::success(
        test::validRoot("/data/tolvane", std::numeric_limits<uint64_t>::max())));
    const StorageRootValidation validation = waitForTask(service.validateRoot(QStringLiteral(" /data/x ")));
    EXPECT_EQ(validation.outcome, StorageRootValidationOutcome::valid);
    // The path comes from the reply: /data/x was asked for and /data/tolvane is what the caller
    // gets.
    EXPECT_EQ(validation.normalizedPath, QStringLiteral("/data/tolvane"));
    EXPECT_TRUE(validation.writable);
    EXPECT_EQ(validation.availableBytes, -1);
    ASSERT_EQ(storage.ValidateStorageRootRequests.all().size(), 1u);
    // The blanks are still there: the service sends the path as given, so trimming is up to its
    // caller.
    EXPECT_EQ(storage.ValidateStorageRootRequests.all()[0].path(), " /data/x ");
    EXPECT_GT(deadlineOfLast("ValidateStorageRoot").count(), 8000);

    storage_pb::InitializeStorageRootResponse initialized =
        test::initializedRoot(storage_pb::STORAGE_ROOT_INITIALIZATION_OUTCOME_ALREADY_INITIALIZED);
    initialized.set_storage_root("/data/tolvane");
    storage.InitializeStorageRootReplies.push(
        UnaryReply<storage_pb::InitializeStorageRootResponse>::success(initialized));
    const InitializeStorageRootResult result = waitForTask(service.initializeRoot(QStringLiteral("/data/x")));
    // A root that was initialised earlier counts as success, which lets the page go on as after a
    // fresh initialisation.
    EXPECT_TRUE(result.success());
    EXPECT_EQ(result.storageRoot, QStringLiteral("/data/tolvane"));
    EXPECT_GT(deadlineOfLast("InitializeStorageRoot").count(), 18000);

    // An outcome with an unknown number becomes `unspecified` and does not throw, unlike an
    // unknown runtime phase in a status, which is refused.
    storage.InitializeStorageRootReplies.push(UnaryReply<storage_pb::InitializeStorageRootResponse>::success(
        test::initializedRoot(static_cast<storage_pb::StorageRootInitializationOutcome>(15))));
    EXPECT_EQ(waitForTask(service.initializeRoot(QStringLiteral("/d"))).outcome,
              StorageRootInitializationOutcome::unspecified);
}

// An outcome and a phase are accepted together or not at all; the reply is turned into a status
// whose gate phase is then compared.
TEST_F(StorageSetupServiceTest, RetryAcceptsOnlyTheKnownPairs)
{
    using O = storage_pb::StorageRecoveryRetryOutcome;
    using P = storage_pb::StorageRuntimePhase;
    struct Case {
        O outcome;
        P phase;
        // Empty means that the pair has to be refused with a format error.
        std::optional<StorageSetupGatePhase> expected;
    };
    // The first five pairs agree with each other. The last two do not: "ready" with a runtime
    // still starting, and an unspecified outcome with a ready runtime, although both of those
    // phases are fine in other rows.
    const Case cases[] = {
        {storage_pb::STORAGE_RECOVERY_RETRY_OUTCOME_STARTING, storage_pb::STORAGE_RUNTIME_PHASE_STARTING,
         StorageSetupGatePhase::starting},
        {storage_pb::STORAGE_RECOVERY_RETRY_OUTCOME_ALREADY_STARTING, storage_pb::STORAGE_RUNTIME_PHASE_STARTING,
         StorageSetupGatePhase::starting},
        {storage_pb::STORAGE_RECOVERY_RETRY_OUTCOME_READY, storage_pb::STORAGE_RUNTIME_PHASE_READY,
         StorageSetupGatePhase::ready},
        {storage_pb::STORAGE_RECOVERY_RETRY_OUTCOME_RECOVERY_REQUIRED,
         storage_pb::STORAGE_RUNTIME_PHASE_RECOVERY_REQUIRED, StorageSetupGatePhase::recoveryRequired},
        {storage_pb::STORAGE_RECOVERY_RETRY_OUTCOME_RUNTIME_ERROR, storage_pb::STORAGE_RUNTIME_PHASE_ERROR,
         StorageSetupGatePhase::runtimeError},
        {storage_pb::STORAGE_RECOVERY_RETRY_OUTCOME_READY, storage_pb::STORAGE_RUNTIME_PHASE_STARTING, std::nullopt},
        {storage_pb::STORAGE_RECOVERY_RETRY_OUTCOME_UNSPECIFIED, storage_pb::STORAGE_RUNTIME_PHASE_READY,
         std::nullopt},
    };
    for (const Case& c : cases) {
        storage_pb::RetryStorageRecoveryResponse reply;
        reply.set_outcome(c.outcome);
        reply.set_runtime_phase(c.phase);
        storage.RetryStorageRecoveryReplies.push(RetryReply::success(reply));
        if (c.expected) {
            const StorageSetupStatus status = waitForTask(service.retryRecovery());
            EXPECT_EQ(status.gatePhase(), *c.expected) << c.outcome;
            // A retry never sends the user back to the first set-up, whichever accepted pair came
            // back.
            EXPECT_FALSE(status.setupRequired);
        } else {
            try {
                waitForTask(service.retryRecovery());
                ADD_FAILURE() << "accepted " << c.outcome << "/" << c.phase;
            } catch (const FormatError& error) {
                EXPECT_EQ(error.message(), QStringLiteral("invalid storage recovery retry state"));
            }
        }
    }
}

TEST_F(StorageSetupServiceTest, TransportFailuresBecomePublicFailuresAndNoChannelIsAStateError)
{
    // The agent answers with an error status, and the caller sees the public failure type in place
    // of a raw gRPC one.
    storage.GetStorageSetupStatusReplies.push(
        StatusReply::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "agent down")));
    EXPECT_THROW(waitForTask(service.getStatus()), GrpcPublicFailure);

    // Dropped after a call that did reach the server, so this also shows that the service does not
    // hold on to an earlier channel.
    channels.channel.reset();
    try {
        waitForTask(service.validateRoot(QStringLiteral("/d")));
        ADD_FAILURE() << "called without a channel";
    } catch (const ChannelNotInitializedError& error) {
        EXPECT_STREQ(error.what(), "NodeAgentConnector 未初始化，请先调用 initialize()");
    }
    // The error is raised on the client before anything is sent, so the server's log has no
    // validation call.
    EXPECT_TRUE(server.callsTo(StorageSetupGrpcService::methodPath("ValidateStorageRoot")).empty());
}

}  // namespace
}  // namespace tolvane
