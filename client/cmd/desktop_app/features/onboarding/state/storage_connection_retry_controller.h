#pragma once

// The reconnect behind the runtime-repair page's retry button: true while it runs; a connected
// node agent counts as reconnected at once. A successful reconnect reads the storage status
// again; a failed one changes nothing. Single-flight.

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

using StorageConnectionRetry = std::function<QCoro::Task<bool>()>;

class StorageConnectionRetryController : public Notifier<bool> {
    Q_OBJECT
public:
    StorageConnectionRetryController(StorageConnectionRetry reconnect, std::function<void()> reloadStatus);

    QCoro::Task<void> retry();

private:
    StorageConnectionRetry reconnect_;
    std::function<void()> reloadStatus_;
};

extern const Provider<StorageConnectionRetry> storageConnectionRetryGatewayProvider;
extern const NotifierProvider<StorageConnectionRetryController> storageConnectionRetryControllerProvider;

}  // namespace tolvane
