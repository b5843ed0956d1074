/*
 * Binds the backup operations to the storage service by lambdas that only forward their arguments,
 * plus one that makes request ids.
 */
#include "features/settings/data_page/backup/profile_backup_operations.h"

#include "features/storage_setup/state/profile_storage_providers.h"

#include "core/state/ref.h"

#include <QUuid>

namespace tolvane {

const Provider<ProfileBackupOperations> profileBackupOperationsProvider{"profileBackupOperationsProvider",
    [](Ref& ref) {
        std::shared_ptr<ProfileStorageGrpcService> service = ref.read(profileStorageServiceProvider);
        // The four forwarding lambdas each hold the shared_ptr, so a copy of this struct kept in a
        // coroutine keeps the service alive too.
        return ProfileBackupOperations{
            [service](QString folder, QString id) { return service->createProfileBackup(std::move(folder), std::move(id)); },
            [service](QString folder) { return service->inspectProfileBackup(std::move(folder)); },
            [service](QString folder, QString id) { return service->restoreProfileBackup(std::move(folder), std::move(id)); },
            [service](QString taskId) { return service->getStorageMaintenanceTask(std::move(taskId)); },
            [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); },
        };
    },
    {&profileStorageServiceProvider}};

} // namespace tolvane
