#pragma once

// The four data-root operations the set-up flow needs, as an interface so that providers and
// views can be given another implementation (StorageSetupGrpcService in production).

#include "features/storage_setup/domain/models/storage_root_validation.h"
#include "features/storage_setup/domain/models/storage_setup_status.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class StorageSetupOperations {
public:
    virtual ~StorageSetupOperations() = default;

    virtual QCoro::Task<StorageSetupStatus> getStatus() const = 0;
    // The path is passed on unchanged; callers trim it.
    virtual QCoro::Task<StorageRootValidation> validateRoot(QString path) const = 0;
    virtual QCoro::Task<InitializeStorageRootResult> initializeRoot(QString path) const = 0;
    virtual QCoro::Task<StorageSetupStatus> retryRecovery() const = 0;
};

}  // namespace tolvane
