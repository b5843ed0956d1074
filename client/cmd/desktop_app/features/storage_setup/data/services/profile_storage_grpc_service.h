#pragma once

// The profile storage and backup calls of the storage set-up facade, made on the facade's one
// client (StorageSetupGrpcService):
//
//   ProfileStorageGrpcService service(StorageSetupGrpcService::instance());
//   ProfileStorageUsage usage = co_await service.getProfileStorageUsage();
//   auto submit = service.createProfileBackup(folder, QUuid::createUuid().toString(QUuid::WithoutBraces));
//
// Usage and configuration failures are logged by the facade's logger and thrown as public
// failures (with the sign-in prompt on UNAUTHENTICATED). A failed backup call is logged under
// "ProfileBackupGrpc" and thrown as ProfileBackupRequestException. A missing channel passes
// through unchanged. Outcomes other than accepted or valid are answers, not failures.

#include "core/log/tagged_logger.h"
#include "features/storage_setup/data/services/storage_setup_grpc_service.h"
#include "features/storage_setup/domain/models/profile_storage_models.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace tolvane {

class ProfileStorageGrpcService {
public:
    static constexpr std::chrono::seconds kUsageTimeout{30};
    static constexpr std::chrono::seconds kConfigTimeout{5};
    static constexpr std::chrono::seconds kCreateTimeout{10};
    static constexpr std::chrono::seconds kInspectTimeout{600};
    static constexpr std::chrono::seconds kRestoreTimeout{10};
    static constexpr std::chrono::seconds kTaskStatusTimeout{5};

    explicit ProfileStorageGrpcService(const StorageSetupGrpcService& facade);

    // Every field copied, whatever `success` says.
    QCoro::Task<ProfileStorageUsage> getProfileStorageUsage() const;
    QCoro::Task<std::optional<ProfileStorageConfig>> getProfileStorageConfig() const;
    QCoro::Task<ProfileBackupSubmission> createProfileBackup(QString destinationDirectory, QString requestId) const;
    QCoro::Task<ProfileBackupInspection> inspectProfileBackup(QString backupPath) const;
    QCoro::Task<ProfileBackupSubmission> restoreProfileBackup(QString backupPath, QString requestId) const;
    QCoro::Task<StorageMaintenanceTask> getStorageMaintenanceTask(QString taskId) const;

private:
    template <class Request, class Response>
    QCoro::Task<Response> backupCall(const char* operation, const char* method, Request request,
                                     std::chrono::milliseconds timeout) const;

    const StorageSetupGrpcService& facade_;
    TaggedLogger logger_{QStringLiteral("ProfileBackupGrpc")};
};

}  // namespace tolvane
