#pragma once

// Follows a backup or restore task until the node agent reports it finished: one status read
// per second, at most 600 reads.
//
//   auto submit = service.createProfileBackup(folder, requestId);
//   ProfileBackupSubmission submission = co_await submit;
//   auto poll = pollStorageMaintenanceTask(service, submission.taskId);
//   std::optional<StorageMaintenanceTask> task = co_await poll;   // none: still running at the end
//
// A failed read ends the polling with ProfileBackupRequestException.

#include "features/storage_setup/data/services/profile_storage_grpc_service.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

struct StorageTaskPolling {
    static constexpr qint64 intervalMs = 1000;
    static constexpr int maxPolls = 600;
};

QCoro::Task<std::optional<StorageMaintenanceTask>> pollStorageMaintenanceTask(
    std::shared_ptr<ProfileStorageGrpcService> service, QString taskId);

// The same over any way of reading the task's status.
using StorageTaskStatusRead = std::function<QCoro::Task<StorageMaintenanceTask>(QString taskId)>;
QCoro::Task<std::optional<StorageMaintenanceTask>> pollStorageMaintenanceTask(StorageTaskStatusRead read,
                                                                              QString taskId);

}  // namespace tolvane
