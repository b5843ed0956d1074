#pragma once

// What the recovery controller needs of the node agent: the current snapshot, the later ones, and
// a read-side recovery of one domain. Every failure is a RecoveryFailure, the public failure of a
// transport error, or whatever else was raised while building the call.
//
//   auto load = gateway.getSnapshot(authority);
//   RecoverySnapshot snapshot = co_await load;
//   auto watch = gateway.watchSnapshots(authority, snapshot.revision, handlers);   // cancel by reset

#include "features/recovery/domain/recovery_failure.h"
#include "features/recovery/domain/recovery_snapshot.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>

namespace tolvane {

// A running watch. Destroying it or calling cancel() ends the call; no handler runs afterwards.
class RecoverySnapshotSubscription {
public:
    virtual ~RecoverySnapshotSubscription() = default;
    virtual void cancel() = 0;
};

// Each runs on the UI thread. After onError or onDone nothing else arrives.
struct RecoverySnapshotHandlers {
    std::function<void(const RecoverySnapshot&)> onSnapshot;
    std::function<void(std::exception_ptr)> onError;
    // The server ended the stream.
    std::function<void()> onDone;
};

class RecoveryGateway {
public:
    virtual ~RecoveryGateway() = default;

    virtual QCoro::Task<RecoverySnapshot> getSnapshot(RecoveryAuthority authority) = 0;
    // Throws at once when the call cannot be built (no channel).
    virtual std::unique_ptr<RecoverySnapshotSubscription> watchSnapshots(const RecoveryAuthority& authority,
        qint64 afterRevision, RecoverySnapshotHandlers handlers) = 0;
    virtual QCoro::Task<RecoverySnapshot> requestReadRecovery(RecoveryAuthority authority,
        RecoveryFaultDomain domain, QString requestId) = 0;
};

}  // namespace tolvane
