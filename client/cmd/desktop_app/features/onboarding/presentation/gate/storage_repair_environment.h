#pragma once

// The runtime-repair page's neighbours as the gate provides them: the storage connection retry
// and the client update screens.

#include "core/startup/recovery/runtime_repair_environment.h"

#include <QPointer>

namespace tolvane {

class ClientUpdateController;
class StorageConnectionRetryController;

class StorageRepairEnvironment : public RuntimeRepairEnvironment {
    Q_OBJECT
public:
    StorageRepairEnvironment(StorageConnectionRetryController& retry, ClientUpdateController& updates);

    bool storageRetrying() const override;
    void retryStorage() override;
    bool clientUpdatesEnabled() const override;
    bool clientUpdateBusy() const override;
    bool clientUpdateCheckedBefore() const override;
    void showClientUpdates(QWidget* context, bool check) override;

private:
    QPointer<StorageConnectionRetryController> retry_;
    QPointer<ClientUpdateController> updates_;
};

}  // namespace tolvane
