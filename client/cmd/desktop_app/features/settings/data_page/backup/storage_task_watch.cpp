/*
 * Polls a storage task until its status is terminal, the reads run out or too many fail in a row.
 */
#include "features/settings/data_page/backup/storage_task_watch.h"

#include "core/async/delay.h"

namespace tolvane {

namespace {

// Any status not named here, even an unknown one, keeps the polling going.
bool isTerminal(const StorageMaintenanceTask& task)
{
    return task.status == QStringLiteral("completed") || task.status == QStringLiteral("failed")
        || task.status == QStringLiteral("missing");
}

} // namespace

QCoro::Task<StorageMaintenanceTask> watchStorageMaintenanceTask(StorageTaskRead read, QString taskId)
{
    int consecutiveFailures = 0;
    for (int poll = 0; poll < StorageTaskWatch::maxPolls; ++poll) {
        // No wait before the first read, so 600 reads have 599 waits between them.
        if (poll > 0) {
            co_await delay(StorageTaskWatch::intervalMs);
        }
        bool failed = false;
        StorageMaintenanceTask task;
        try {
            QCoro::Task<StorageMaintenanceTask> reading = read(taskId);
            task = co_await std::move(reading);
        } catch (const ProfileBackupRequestException&) {
            failed = true;
        }
        if (failed) {
            if (++consecutiveFailures >= StorageTaskWatch::maxConsecutiveFailures) {
                throw ProfileBackupRequestException();
            }
            // A failed read still uses up one poll.
            continue;
        }
        // Only an unbroken run counts: nine failures, one good read and nine more do not throw.
        consecutiveFailures = 0;
        if (isTerminal(task)) {
            co_return task;
        }
    }
    co_return StorageMaintenanceTask{false, QStringLiteral("failed"), ProfileBackupOutcome::unspecified};
}

} // namespace tolvane
