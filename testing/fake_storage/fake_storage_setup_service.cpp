/*
 * Plays the node agent's storage set-up for tests, logging each request and answering it from a
 * script or, where a test switched that on, from a small simulated state. A successful
 * initialisation moves that state: it turns the unscripted status from first set-up to ready, and
 * it stores the root path under which the profile config and usage reads then answer. Handlers can
 * run on several gRPC threads, so the stored path sits behind a mutex and the switches are atomic.
 */
#include "testing/fake_storage/fake_storage_setup_service.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace tolvane::test {

namespace {

storage_pb::GetStorageSetupStatusResponse status(bool setupRequired, bool initialized, bool ready,
                                                 storage_pb::StorageRuntimePhase phase)
{
    storage_pb::GetStorageSetupStatusResponse response;
    response.set_setup_required(setupRequired);
    response.set_storage_initialized(initialized);
    response.set_runtime_ready(ready);
    response.set_runtime_phase(phase);
    return response;
}

} // namespace

grpc::Status FakeStorageSetupService::GetStorageSetupStatus(grpc::ServerContext* context,
    const storage_pb::GetStorageSetupStatusRequest* request, storage_pb::GetStorageSetupStatusResponse* response)
{
    GetStorageSetupStatusRequests.add(*request);
    // A scripted status wins over the simulated one, so a test can still force a phase such as an
    // error.
    if (firstSetupUntilInitialized && !GetStorageSetupStatusReplies.scripted()) {
        *response = rootInitialized_ ? readyStatus() : firstSetupStatus();
        return grpc::Status::OK;
    }
    return GetStorageSetupStatusReplies.next().answer(context, response);
}

grpc::Status FakeStorageSetupService::InitializeStorageRoot(grpc::ServerContext* context,
    const storage_pb::InitializeStorageRootRequest* request, storage_pb::InitializeStorageRootResponse* response)
{
    InitializeStorageRootRequests.add(*request);
    const grpc::Status status = InitializeStorageRootReplies.next().answer(context, response);
    // Read after answer() has filled the response. The outcome is separate from the gRPC status,
    // so both are checked: an OK call can still carry an outcome that leaves the root
    // uninitialised.
    const auto outcome = response->outcome();
    if (status.ok()
        && (outcome == storage_pb::STORAGE_ROOT_INITIALIZATION_OUTCOME_INITIALIZED
            || outcome == storage_pb::STORAGE_ROOT_INITIALIZATION_OUTCOME_ALREADY_INITIALIZED)) {
        rootInitialized_ = true;
        // A reply that names its own root is left as it is, and no folder is made. Otherwise a
        // request for /data/a yields /data/a/profiles and /data/a/shared.
        if (acceptEveryRoot && response->storage_root().empty()) {
            // As a node agent does: the folder is made (if it is not there yet) and its parts named.
            QDir().mkpath(QString::fromStdString(request->path()));
            response->set_storage_root(request->path());
            response->set_profiles_root(request->path() + "/profiles");
            response->set_shared_root(request->path() + "/shared");
        }
        std::lock_guard lock(rootMutex_);
        // Without acceptEveryRoot the response may still name no root, so the requested path is
        // kept instead.
        initializedRoot_ = response->storage_root().empty() ? request->path() : response->storage_root();
    }
    return status;
}

grpc::Status FakeStorageSetupService::ValidateStorageRoot(grpc::ServerContext* context,
    const storage_pb::ValidateStorageRootRequest* request, storage_pb::ValidateStorageRootResponse* response)
{
    ValidateStorageRootRequests.add(*request);
    // 64ULL << 30 is 64 GiB, or 68719476736 bytes; the ULL keeps the shift from overflowing an
    // int.
    if (acceptEveryRoot && !ValidateStorageRootReplies.scripted()) {
        *response = validRoot(request->path(), 64ULL << 30);
        // Replaces the false that validRoot sets with what is on disk.
        response->set_exists(QFileInfo::exists(QString::fromStdString(request->path())));
        return grpc::Status::OK;
    }
    return ValidateStorageRootReplies.next().answer(context, response);
}

std::string FakeStorageSetupService::currentRoot() const
{
    // The result is a copy made under the lock, since another call may replace the path at any
    // moment.
    std::lock_guard lock(rootMutex_);
    return initializedRoot_.empty() ? defaultRoot : initializedRoot_;
}

grpc::Status FakeStorageSetupService::GetProfileStorageConfig(grpc::ServerContext* context,
    const storage_pb::GetProfileStorageConfigRequest* request, storage_pb::GetProfileStorageConfigResponse* response)
{
    GetProfileStorageConfigRequests.add(*request);
    return answerUnderRoot(context, GetProfileStorageConfigReplies, profileStorageConfigUnder, response);
}

grpc::Status FakeStorageSetupService::GetProfileStorageUsage(grpc::ServerContext* context,
    const storage_pb::GetProfileStorageUsageRequest* request, storage_pb::GetProfileStorageUsageResponse* response)
{
    GetProfileStorageUsageRequests.add(*request);
    return answerUnderRoot(context, GetProfileStorageUsageReplies, profileStorageUsageUnder, response);
}

storage_pb::GetStorageSetupStatusResponse firstSetupStatus()
{
    return status(true, false, false, storage_pb::STORAGE_RUNTIME_PHASE_SETUP_REQUIRED);
}

storage_pb::GetStorageSetupStatusResponse startingStatus()
{
    return status(false, true, false, storage_pb::STORAGE_RUNTIME_PHASE_STARTING);
}

storage_pb::GetStorageSetupStatusResponse readyStatus()
{
    return status(false, true, true, storage_pb::STORAGE_RUNTIME_PHASE_READY);
}

storage_pb::GetStorageSetupStatusResponse runtimeErrorStatus()
{
    // The three flags are the same as in startingStatus; only the phase tells a failed runtime
    // from one still starting.
    return status(false, true, false, storage_pb::STORAGE_RUNTIME_PHASE_ERROR);
}

storage_pb::GetStorageSetupStatusResponse recoveryRequiredStatus()
{
    // Set-up is not required although storage is not initialised, which sets recovery apart from a
    // first set-up.
    return status(false, false, false, storage_pb::STORAGE_RUNTIME_PHASE_RECOVERY_REQUIRED);
}

storage_pb::ValidateStorageRootResponse validRoot(const std::string& normalizedPath, uint64_t availableBytes)
{
    storage_pb::ValidateStorageRootResponse response;
    response.set_outcome(storage_pb::STORAGE_ROOT_VALIDATION_OUTCOME_VALID);
    response.set_normalized_path(normalizedPath);
    response.set_exists(false);
    response.set_writable(true);
    response.set_available_bytes(availableBytes);
    return response;
}

storage_pb::InitializeStorageRootResponse initializedRoot(storage_pb::StorageRootInitializationOutcome outcome)
{
    storage_pb::InitializeStorageRootResponse response;
    // No storage_root is set, so InitializeStorageRoot falls back to the path in the request.
    response.set_outcome(outcome);
    return response;
}

} // namespace tolvane::test
