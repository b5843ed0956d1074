#pragma once

// Follows a backup or restore task: a status read at once, then one a second after each read that
// did not end it, at most 600 reads. Nine failed reads in a row are tolerated; the tenth raises
// its ProfileBackupRequestException. When the reads run out the task counts as failed.
//
//   StorageMaintenanceTask task = co_await watchStorageMaintenanceTask(read, taskId);

#include "features/storage_setup/domain/models/profile_storage_models.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

struct StorageTaskWatch {
    static constexpr qint64 intervalMs = 1000;
    static constexpr int maxPolls = 600;
    static constexpr int maxConsecutiveFailures = 10;
};

using StorageTaskRead = std::function<QCoro::Task<StorageMaintenanceTask>(QString taskId)>;

QCoro::Task<StorageMaintenanceTask> watchStorageMaintenanceTask(StorageTaskRead read, QString taskId);

} // namespace tolvane
