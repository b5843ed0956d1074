#include "features/storage_setup/state/profile_backup_task_polling.h"

#include "core/async/delay.h"

namespace tolvane {

QCoro::Task<std::optional<StorageMaintenanceTask>> pollStorageMaintenanceTask(
    std::shared_ptr<ProfileStorageGrpcService> service, QString taskId)
{
    auto poll = pollStorageMaintenanceTask(
        [service](QString id) { return service->getStorageMaintenanceTask(std::move(id)); }, std::move(taskId));
    co_return co_await poll;
}

QCoro::Task<std::optional<StorageMaintenanceTask>> pollStorageMaintenanceTask(StorageTaskStatusRead read,
                                                                              QString taskId)
{
    for (int poll = 0; poll < StorageTaskPolling::maxPolls; ++poll) {
        co_await delay(StorageTaskPolling::intervalMs);
        auto reading = read(taskId);
        const StorageMaintenanceTask task = co_await reading;
        if (task.isFinal()) {
            co_return task;
        }
    }
    co_return std::nullopt;
}

}  // namespace tolvane
