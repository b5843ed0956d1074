/*
 * Runs a reconnect as a coroutine and publishes a bool that doubles as the lock against
 * overlapping calls. The gateway provider builds the reconnect from the node agent connector and
 * the storage setup reconnect; the controller provider passes it on together with a status
 * reloader.
 */
#include "features/onboarding/state/storage_connection_retry_controller.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/state/ref.h"
#include "features/storage_setup/state/storage_setup_notifier.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"

#include <QPointer>

namespace tolvane {

StorageConnectionRetryController::StorageConnectionRetryController(StorageConnectionRetry reconnect,
                                                                   std::function<void()> reloadStatus)
    : Notifier<bool>(false), reconnect_(std::move(reconnect)), reloadStatus_(std::move(reloadStatus))
{
}

QCoro::Task<void> StorageConnectionRetryController::retry()
{
    if (state()) {
        co_return;
    }
    // The controller can be destroyed during the await; the pointer then reads null and the steps
    // after it are skipped.
    QPointer<StorageConnectionRetryController> self(this);
    setState(true);
    // The gateway's lambda is a coroutine that reads its captures through the closure, so this
    // copy must stay in the frame until the await ends.
    StorageConnectionRetry reconnect = reconnect_;
    try {
        QCoro::Task<bool> reconnecting = reconnect();
        const bool connected = co_await reconnecting;
        if (self && connected && self->reloadStatus_) {
            self->reloadStatus_();
        }
    } catch (...) {
    }
    // Reached after a throw as well; without this reset the check at the top would turn away later
    // calls.
    if (self) {
        self->setState(false);
    }
}

const Provider<StorageConnectionRetry> storageConnectionRetryGatewayProvider{
    "storageConnectionRetryGatewayProvider",
    [](Ref& ref) {
        NodeAgentConnector* connector = ref.read(nodeAgentConnectorProvider);
        auto reconnect = ref.read(storageSetupReconnectProvider);
        return StorageConnectionRetry([connector, reconnect]() -> QCoro::Task<bool> {
            // Read at call time, so a connection made since the provider was built counts.
            if (connector->state().status == NodeAgentConnectionStatus::connected) {
                co_return true;
            }
            QCoro::Task<bool> reconnecting = reconnect();
            co_return co_await reconnecting;
        });
    },
    {&nodeAgentConnectorProvider, &storageSetupReconnectProvider}};

const NotifierProvider<StorageConnectionRetryController> storageConnectionRetryControllerProvider{
    "storageConnectionRetryControllerProvider",
    [](Ref& ref) {
        return std::make_unique<StorageConnectionRetryController>(ref.read(storageConnectionRetryGatewayProvider),
                                                                  storageSetupStatusReloader(ref));
    },
    {&storageConnectionRetryGatewayProvider, &storageSetupStatusHubProvider}};

}  // namespace tolvane
