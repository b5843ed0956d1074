// The six profile storage and backup calls: field mapping, outcomes, deadlines and failures.

#include "profile_storage_fixture.h"

#include "core/services/grpc_public_failure.h"
#include "core/utils/app_errors.h"
#include "features/storage_setup/data/services/profile_backup_mappers.h"
#include "testing/coro/wait_for_task.h"

namespace tolvane {
namespace {

using testing::waitForTask;
using test::UnaryReply;

TEST(ProfileBackupOutcomeTest, WireValuesAndKeys)
{
    // Wire values are plain integers, so the table can hold numbers outside the mapped range of 0
    // to 12. Both 13 and -1 fall back to unspecified. That outcome shares its text with
    // internalError, so wire 13 ends at the key settings.scope.backup.outcome.internal_error, just
    // as 11 does.
    const struct {
        int wire;
        ProfileBackupOutcome outcome;
        const char* keyTail;
    } cases[] = {
        {0, ProfileBackupOutcome::unspecified, "internal_error"},
        {1, ProfileBackupOutcome::accepted, "accepted"},
        {2, ProfileBackupOutcome::valid, "valid"},
        {3, ProfileBackupOutcome::pathRequired, "path_required"},
        {4, ProfileBackupOutcome::pathInvalid, "path_invalid"},
        {5, ProfileBackupOutcome::notFound, "not_found"},
        {6, ProfileBackupOutcome::incompatibleVersion, "incompatible_version"},
        {7, ProfileBackupOutcome::differentDevice, "different_device"},
        {8, ProfileBackupOutcome::corrupted, "corrupted"},
        {9, ProfileBackupOutcome::insufficientSpace, "insufficient_space"},
        {10, ProfileBackupOutcome::runtimeBusy, "runtime_busy"},
        {11, ProfileBackupOutcome::internalError, "internal_error"},
        {12, ProfileBackupOutcome::restoredIndexPending, "restored_index_pending"},
        {13, ProfileBackupOutcome::unspecified, "internal_error"},
        {-1, ProfileBackupOutcome::unspecified, "internal_error"},
    };
    // The wire value is streamed into each check so that a failure names its row.
    for (const auto& c : cases) {
        EXPECT_EQ(mapProfileBackupOutcome(c.wire), c.outcome) << c.wire;
        EXPECT_EQ(profileBackupOutcomeI18nKey(c.outcome),
                  QStringLiteral("settings.scope.backup.outcome.") + QLatin1String(c.keyTail))
            << c.wire;
    }
}

TEST_F(ProfileStorageTest, UsageIsCopiedWhateverSuccessSays)
{
    storage_pb::GetProfileStorageUsageResponse reply;
    // An unsuccessful reply is not turned into an error or an empty result: the flag lands in the
    // first field of the usage, and the other fields are copied as they came.
    reply.set_success(false);
    reply.set_profile_id("p1");
    reply.set_profile_data_root("/data/p1");
    reply.set_total_bytes(std::numeric_limits<uint64_t>::max());  // read as signed: -1
    // Each size has its own number, so two swapped fields in the mapping would break the
    // comparison below.
    reply.set_sqlite_bytes(2);
    reply.set_index_bytes(3);
    reply.set_cert_bytes(4);
    reply.set_plugin_bytes(5);
    reply.set_other_bytes(6);
    reply.set_message("partial");
    reply.set_knowledge_base_bytes(11);
    reply.set_cache_bytes(12);
    storage.GetProfileStorageUsageReplies.push(UnaryReply<storage_pb::GetProfileStorageUsageResponse>::success(reply));

    const ProfileStorageUsage usage = waitForTask(service->getProfileStorageUsage());
    // The order here follows the result type, not the setters above: the sizes 11 and 12 come
    // before the message.
    const ProfileStorageUsage expected{false, QStringLiteral("p1"), QStringLiteral("/data/p1"), -1, 2, 3, 4, 5, 6,
                                       11, 12, QStringLiteral("partial")};
    EXPECT_EQ(usage, expected);
    EXPECT_EQ(storage.GetProfileStorageUsageRequests.last()->profile_id(), "");
    // The helper returns 0 when the call carried no deadline, so this lower bound also fails for a
    // missing one. It subtracts the time at which it runs, so it belongs right after the call it
    // measures.
    EXPECT_GT(deadlineSecondsOfLast("GetProfileStorageUsage"), 25);
}

TEST_F(ProfileStorageTest, ConfigNeedsSuccessAndAConfig)
{
    using Reply = UnaryReply<storage_pb::GetProfileStorageConfigResponse>;
    // Three replies separate the two conditions: full meets both, noConfig reports success but has
    // no config message, and refused carries a complete config with success off.
    storage_pb::GetProfileStorageConfigResponse full;
    full.set_success(true);
    full.mutable_config()->set_storage_root("/root");
    full.mutable_config()->set_profile_data_root("/root/p1");
    full.mutable_config()->set_shared_storage_root("/root/shared");
    full.mutable_config()->set_model_storage_root("/root/models");
    // The config field is never touched here, because even calling mutable_config() would create
    // the message and make it present.
    storage_pb::GetProfileStorageConfigResponse noConfig;
    noConfig.set_success(true);
    // Copied after full is filled in, so the success flag is the only difference between the two.
    storage_pb::GetProfileStorageConfigResponse refused = full;
    refused.set_success(false);

    // Queued in the order in which the three calls below use them.
    storage.GetProfileStorageConfigReplies.push(Reply::success(full));
    storage.GetProfileStorageConfigReplies.push(Reply::success(noConfig));
    storage.GetProfileStorageConfigReplies.push(Reply::success(refused));
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(waitForTask(service->getProfileStorageConfig()),
              (ProfileStorageConfig{QStringLiteral("/root"), QStringLiteral("/root/p1"), QStringLiteral("/root/shared"),
                                    QStringLiteral("/root/models")}));
    // Measured before the next configuration call, since the helper looks only at the latest call
    // to the method. The upper bound matters as well: it rejects the much longer deadline that the
    // usage call has.
    const double configDeadline = deadlineSecondsOfLast("GetProfileStorageConfig");
    EXPECT_GT(configDeadline, 3);
    EXPECT_LT(configDeadline, 5.5);
    // The second reply has no config and the third is not successful; both give an empty optional
    // rather than an exception.
    EXPECT_EQ(waitForTask(service->getProfileStorageConfig()), std::nullopt);
    EXPECT_EQ(waitForTask(service->getProfileStorageConfig()), std::nullopt);
}

TEST_F(ProfileStorageTest, SubmissionsPassPathsAndRequestIds)
{
    storage_pb::CreateProfileBackupResponse created;
    created.set_outcome(storage_pb::PROFILE_BACKUP_OUTCOME_ACCEPTED);
    created.set_task_id("t-1");
    // Set to show that the path in the reply goes unused: the submission compared below holds only
    // an outcome and a task id.
    created.set_backup_path("/ignored");
    storage.CreateProfileBackupReplies.push(UnaryReply<storage_pb::CreateProfileBackupResponse>::success(created));
    storage_pb::RestoreProfileBackupResponse restored;
    // A refusal without a task id. It comes back as an ordinary submission with an empty id; only
    // a failed call throws.
    restored.set_outcome(storage_pb::PROFILE_BACKUP_OUTCOME_RUNTIME_BUSY);
    storage.RestoreProfileBackupReplies.push(UnaryReply<storage_pb::RestoreProfileBackupResponse>::success(restored));

    // The path mixes Chinese characters and a space, so the conversion to the UTF-8 string of the
    // request is tested and not just plain ASCII.
    EXPECT_EQ(waitForTask(service->createProfileBackup(QStringLiteral("/备份 dir"), QStringLiteral("r1"))),
              (ProfileBackupSubmission{ProfileBackupOutcome::accepted, QStringLiteral("t-1")}));
    // Copies the recorded request, so the checks below do not depend on what the fake stores
    // later.
    const auto createRequest = *storage.CreateProfileBackupRequests.last();
    EXPECT_EQ(createRequest.profile_id(), "");
    EXPECT_EQ(QString::fromStdString(createRequest.destination_directory()), QStringLiteral("/备份 dir"));
    EXPECT_EQ(createRequest.request_id(), "r1");
    // A window around ten seconds: the lower bound leaves room for the time the call itself took,
    // and the upper one rejects a longer deadline.
    const double createDeadline = deadlineSecondsOfLast("CreateProfileBackup");
    EXPECT_GT(createDeadline, 8);
    EXPECT_LT(createDeadline, 10.5);

    EXPECT_EQ(waitForTask(service->restoreProfileBackup(QStringLiteral("/b"), QStringLiteral("r2"))),
              (ProfileBackupSubmission{ProfileBackupOutcome::runtimeBusy, QString()}));
    EXPECT_EQ(storage.RestoreProfileBackupRequests.last()->backup_path(), "/b");
    EXPECT_EQ(storage.RestoreProfileBackupRequests.last()->request_id(), "r2");
}

TEST_F(ProfileStorageTest, InspectionSummarisesTheManifest)
{
    using Reply = UnaryReply<storage_pb::InspectProfileBackupResponse>;
    // Only the outcome is set, so the inspection must report it without a manifest.
    storage_pb::InspectProfileBackupResponse corrupted;
    corrupted.set_outcome(storage_pb::PROFILE_BACKUP_OUTCOME_CORRUPTED);
    storage_pb::InspectProfileBackupResponse valid;
    valid.set_outcome(storage_pb::PROFILE_BACKUP_OUTCOME_VALID);
    auto* manifest = valid.mutable_manifest();
    manifest->set_source_app_version("3.2.1");
    manifest->set_created_at_unix(1'700'000'000);
    manifest->set_total_bytes(4096);
    // The paths do not matter here; the three entries exist to be counted, since the summary keeps
    // a file count and not the list.
    for (int i = 0; i < 3; ++i) {
        manifest->add_files()->set_relative_path("f" + std::to_string(i));
    }
    manifest->set_requires_index_rebuild(true);
    // Copied once the manifest is complete, so it differs from valid only in its date. The
    // negative time must drop createdAt while the manifest itself stays.
    storage_pb::InspectProfileBackupResponse undated = valid;
    undated.mutable_manifest()->set_created_at_unix(-5);
    storage.InspectProfileBackupReplies.push(Reply::success(corrupted));
    storage.InspectProfileBackupReplies.push(Reply::success(valid));
    storage.InspectProfileBackupReplies.push(Reply::success(undated));

    const ProfileBackupInspection bad = waitForTask(service->inspectProfileBackup(QStringLiteral("/b")));
    EXPECT_EQ(bad.outcome, ProfileBackupOutcome::corrupted);
    EXPECT_FALSE(bad.manifest.has_value());
    // Inspection gets close to ten minutes, far more than the other calls measured here.
    EXPECT_GT(deadlineSecondsOfLast("InspectProfileBackup"), 590);

    const ProfileBackupInspection good = waitForTask(service->inspectProfileBackup(QStringLiteral("/b")));
    // Stops the test if the manifest is absent, because the lines below dereference the optional.
    ASSERT_TRUE(good.manifest.has_value());
    EXPECT_EQ(good.manifest->sourceAppVersion, QStringLiteral("3.2.1"));
    EXPECT_EQ(good.manifest->createdAt, QDateTime::fromSecsSinceEpoch(1'700'000'000).toLocalTime());
    EXPECT_EQ(good.manifest->totalBytes, 4096);
    EXPECT_EQ(good.manifest->fileCount, 3);
    EXPECT_TRUE(good.manifest->requiresIndexRebuild);

    EXPECT_FALSE(waitForTask(service->inspectProfileBackup(QStringLiteral("/b"))).manifest->createdAt.has_value());
}

TEST_F(ProfileStorageTest, TaskStatusWithoutOutcomeIsUnspecified)
{
    // backup_outcome is left unset, so it reads as 0 on the wire, which maps to unspecified.
    storage_pb::GetStorageTaskStatusResponse reply;
    reply.set_success(true);
    reply.set_status("completed");
    storage.GetStorageTaskStatusReplies.push(UnaryReply<storage_pb::GetStorageTaskStatusResponse>::success(reply));
    const StorageMaintenanceTask task = waitForTask(service->getStorageMaintenanceTask(QStringLiteral("t-9")));
    EXPECT_TRUE(task.completed());
    EXPECT_EQ(task.outcome, ProfileBackupOutcome::unspecified);
    EXPECT_EQ(storage.GetStorageTaskStatusRequests.last()->task_id(), "t-9");
    // The status text alone is not enough: completed() also needs the success flag, so completed
    // with false does not count.
    EXPECT_FALSE((StorageMaintenanceTask{false, QStringLiteral("completed")}.completed()));
}

TEST_F(ProfileStorageTest, FailuresMapByOperation)
{
    // The exception type depends on the kind of call. The two backup calls throw
    // ProfileBackupRequestException, for a passed deadline as well as for an unavailable server,
    // while the usage read throws GrpcPublicFailure.
    const grpc::Status deadline(grpc::StatusCode::DEADLINE_EXCEEDED, "secret detail");
    storage.InspectProfileBackupReplies.push(UnaryReply<storage_pb::InspectProfileBackupResponse>::failure(deadline));
    storage.CreateProfileBackupReplies.push(
        UnaryReply<storage_pb::CreateProfileBackupResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "x")));
    storage.GetProfileStorageUsageReplies.push(
        UnaryReply<storage_pb::GetProfileStorageUsageResponse>::failure(grpc::Status(grpc::StatusCode::INTERNAL, "x")));

    EXPECT_THROW(waitForTask(service->inspectProfileBackup(QStringLiteral("/b"))), ProfileBackupRequestException);
    EXPECT_THROW(waitForTask(service->createProfileBackup(QStringLiteral("/b"), QStringLiteral("r"))),
                 ProfileBackupRequestException);
    EXPECT_THROW(waitForTask(service->getProfileStorageUsage()), GrpcPublicFailure);

    // Without a channel the connector's own error passes through unchanged.
    channels.channel.reset();
    // This step comes last because every call goes through the same channel provider, and the
    // facade finds it empty from here on. No reply is queued, since the call fails before it
    // reaches the fake.
    EXPECT_THROW(waitForTask(service->getStorageMaintenanceTask(QStringLiteral("t"))), ChannelNotInitializedError);
}

}  // namespace
}  // namespace tolvane
