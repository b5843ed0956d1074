#pragma once

// The long-lived reader of the public storage status behind storageSetupStatusProvider and
// storageSetupReadyProvider. While the node agent is not connected the status is the offline
// status and nothing is asked; once connected it reads the status, and while the runtime starts,
// failed or needs recovery it reads it again one second after each answer. The re-read is queued
// on the event loop once the second has passed, and dropped when a newer read started meanwhile.
//
//   hub.refresh();        // read again, keeping the previous value while loading
//
// A change of the connection status reads again without the previous value, so views show their
// loading state then.

#include "core/async/timer.h"
#include "core/connection/recovery/node_agent_connection_state.h"
#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "features/storage_setup/data/services/storage_setup_operations.h"

#include <QPointer>

#include <memory>

namespace tolvane {

class StorageConnectionStatusNotifier;

class StorageSetupStatusHub : public Notifier<AsyncValue<StorageSetupStatus>> {
    Q_OBJECT
public:
    static constexpr qint64 kRepollMs = 1000;

    StorageSetupStatusHub(std::shared_ptr<StorageSetupOperations> operations,
                          StorageConnectionStatusNotifier& connection);

    // The first read, if none has started yet.
    void ensureStarted();
    // A new read that keeps the previous value available while it runs.
    void refresh();

    // True while a re-read is armed (its second not yet passed).
    bool repollArmed() const { return repoll_.isActive(); }

private:
    void build(bool keepPrevious);
    static QCoro::Task<void> read(QPointer<StorageSetupStatusHub> self, quint64 generation);
    void armRepoll(quint64 generation);

    std::shared_ptr<StorageSetupOperations> operations_;
    QPointer<StorageConnectionStatusNotifier> connection_;
    quint64 generation_ = 0;
    bool started_ = false;
    Timer repoll_;
};

}  // namespace tolvane
