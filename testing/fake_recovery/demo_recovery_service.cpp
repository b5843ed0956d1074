/*
 * Answers recovery calls with one unchanging state. The snapshot and read-recovery replies are
 * built from the same message, made of the service's own profile id and the generation, space id
 * and space revision that the caller said it expects, so those expectations are met whatever they
 * are.
 */
#include "testing/fake_recovery/demo_recovery_service.h"

#include "testing/fake_recovery/recovery_messages.h"

namespace tolvane::test {

namespace rpb = brivanta::facade::recovery;

namespace {
// Shared by both replies, so a read recovery does not appear to move the snapshot on.
constexpr std::uint64_t kSnapshotRevision = 1;
}  // namespace

grpc::Status DemoRecoveryService::GetRecoverySnapshot(grpc::ServerContext*,
    const rpb::GetRecoverySnapshotRequest* request, rpb::RecoverySnapshotResponse* response)
{
    *response = snapshotReply(recoveryMessage(
        {profileId_, request->expected_profile_generation(), request->expected_space_id(),
            request->expected_space_revision()},
        kSnapshotRevision));
    return grpc::Status::OK;
}

// Occupies its server thread until the call is cancelled, and writes no event.
grpc::Status DemoRecoveryService::WatchRecoverySnapshot(grpc::ServerContext* context,
    const rpb::WatchRecoverySnapshotRequest*, grpc::ServerWriter<rpb::RecoveryWatchEvent>*)
{
    // Nothing changes in the demo: the watch is held until the app cancels it.
    never_.wait([context] { return context->IsCancelled(); });
    return grpc::Status::CANCELLED;
}

// Starts no work: the reply carries the same state as a snapshot request with equal expectations.
grpc::Status DemoRecoveryService::RequestReadRecovery(grpc::ServerContext*,
    const rpb::RequestReadRecoveryRequest* request, rpb::RequestReadRecoveryResponse* response)
{
    *response = readRecoveryReply(recoveryMessage(
        {profileId_, request->expected_profile_generation(), request->expected_space_id(),
            request->expected_space_revision()},
        kSnapshotRevision));
    return grpc::Status::OK;
}

} // namespace tolvane::test
