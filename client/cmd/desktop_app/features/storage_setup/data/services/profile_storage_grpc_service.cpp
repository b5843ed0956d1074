/*
 * Wraps the storage calls of the node agent as coroutines: each method fills a request, awaits one
 * unary call with its own timeout and hands the reply to a mapper. Usage and configuration go
 * through the facade's callMapped, while the backup and task calls share backupCall and its single
 * exception type. Creating and restoring return only a submission; progress is read separately by
 * task id.
 */
#include "features/storage_setup/data/services/profile_storage_grpc_service.h"

#include "features/storage_setup/data/services/profile_backup_mappers.h"

namespace tolvane {

namespace storage_pb = brivanta::facade::storage;

ProfileStorageGrpcService::ProfileStorageGrpcService(const StorageSetupGrpcService& facade) : facade_(facade) {}

// Defined here and not in the header, which works because its callers are all in this file. The
// operation name is for the log, the method name selects the remote call.
template <class Request, class Response>
QCoro::Task<Response> ProfileStorageGrpcService::backupCall(const char* operation, const char* method,
                                                            Request request, std::chrono::milliseconds timeout) const
{
    // Not callMapped: every backup failure is the one ProfileBackupRequestException the backup views read.
    auto call = facade_.unary<Request, Response>(method, std::move(request), timeout);
    // The failure path reads logger_ after this wait, so the service must outlive the calls it has
    // under way.
    UnaryResult<Response> result = co_await call;
    if (!result.ok()) {
        // Logged before throwing because the exception is built without the status, which would
        // otherwise be lost to whoever catches it.
        BaseGrpcService::logTransportFailure(logger_, QString::fromLatin1(operation), result.status);
        throw ProfileBackupRequestException();
    }
    // The explicit move matters: response is a member of a local, so a plain co_return would copy
    // it.
    co_return std::move(result.response);
}

QCoro::Task<ProfileStorageUsage> ProfileStorageGrpcService::getProfileStorageUsage() const
{
    auto call = facade_.callMapped<storage_pb::GetProfileStorageUsageRequest, storage_pb::GetProfileStorageUsageResponse>(
        "getProfileStorageUsage", "GetProfileStorageUsage", {}, kUsageTimeout);
    const storage_pb::GetProfileStorageUsageResponse reply = co_await call;
    co_return mapProfileStorageUsage(reply);
}

// An empty optional means the node answered without a usable configuration; a failed call does not
// end up as one.
QCoro::Task<std::optional<ProfileStorageConfig>> ProfileStorageGrpcService::getProfileStorageConfig() const
{
    auto call = facade_.callMapped<storage_pb::GetProfileStorageConfigRequest, storage_pb::GetProfileStorageConfigResponse>(
        "getProfileStorageConfig", "GetProfileStorageConfig", {}, kConfigTimeout);
    const storage_pb::GetProfileStorageConfigResponse reply = co_await call;
    co_return mapProfileStorageConfig(reply);
}

// Strings are taken by value so the coroutine owns them whatever the caller does with its own. The
// request id is sent as given, so repeating a call under the same id is up to the caller.
QCoro::Task<ProfileBackupSubmission> ProfileStorageGrpcService::createProfileBackup(QString destinationDirectory,
                                                                                  QString requestId) const
{
    storage_pb::CreateProfileBackupRequest request;
    request.set_destination_directory(destinationDirectory.toStdString());
    request.set_request_id(requestId.toStdString());
    auto call = backupCall<storage_pb::CreateProfileBackupRequest, storage_pb::CreateProfileBackupResponse>(
        "createProfileBackup", "CreateProfileBackup", std::move(request), kCreateTimeout);
    const storage_pb::CreateProfileBackupResponse reply = co_await call;
    co_return mapProfileBackupSubmission(reply);
}

// A backup the node judges corrupted or incompatible is a normal return with that outcome. The
// exception is kept for calls that themselves failed.
QCoro::Task<ProfileBackupInspection> ProfileStorageGrpcService::inspectProfileBackup(QString backupPath) const
{
    storage_pb::InspectProfileBackupRequest request;
    request.set_backup_path(backupPath.toStdString());
    auto call = backupCall<storage_pb::InspectProfileBackupRequest, storage_pb::InspectProfileBackupResponse>(
        "inspectProfileBackup", "InspectProfileBackup", std::move(request), kInspectTimeout);
    const storage_pb::InspectProfileBackupResponse reply = co_await call;
    co_return mapProfileBackupInspection(reply);
}

QCoro::Task<ProfileBackupSubmission> ProfileStorageGrpcService::restoreProfileBackup(QString backupPath,
                                                                                   QString requestId) const
{
    storage_pb::RestoreProfileBackupRequest request;
    request.set_backup_path(backupPath.toStdString());
    request.set_request_id(requestId.toStdString());
    auto call = backupCall<storage_pb::RestoreProfileBackupRequest, storage_pb::RestoreProfileBackupResponse>(
        "restoreProfileBackup", "RestoreProfileBackup", std::move(request), kRestoreTimeout);
    const storage_pb::RestoreProfileBackupResponse reply = co_await call;
    // An accepted outcome means the request was taken, not that the restore is done; the task id
    // is what getStorageMaintenanceTask needs to follow it.
    co_return mapProfileBackupSubmission(reply);
}

// Reads the status once per call, so repeating it until the task ends is left to the caller. A
// failed read throws ProfileBackupRequestException and says nothing about the task itself.
QCoro::Task<StorageMaintenanceTask> ProfileStorageGrpcService::getStorageMaintenanceTask(QString taskId) const
{
    storage_pb::GetStorageTaskStatusRequest request;
    request.set_task_id(taskId.toStdString());
    auto call = backupCall<storage_pb::GetStorageTaskStatusRequest, storage_pb::GetStorageTaskStatusResponse>(
        "getStorageTaskStatus", "GetStorageTaskStatus", std::move(request), kTaskStatusTimeout);
    const storage_pb::GetStorageTaskStatusResponse reply = co_await call;
    co_return mapStorageMaintenanceTask(reply);
}

}  // namespace tolvane
