#pragma once

// The node agent's profile backup calls as the backup card uses them; the real ones go to the
// single storage service, tests script their own.

#include "features/settings/data_page/backup/storage_task_watch.h"

#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

struct ProfileBackupOperations {
    std::function<QCoro::Task<ProfileBackupSubmission>(QString folder, QString requestId)> create;
    std::function<QCoro::Task<ProfileBackupInspection>(QString folder)> inspect;
    std::function<QCoro::Task<ProfileBackupSubmission>(QString folder, QString requestId)> restore;
    StorageTaskRead readTask;
    // A fresh version-4 UUID per submission.
    std::function<QString()> newRequestId;
};

extern const Provider<ProfileBackupOperations> profileBackupOperationsProvider;

} // namespace tolvane
