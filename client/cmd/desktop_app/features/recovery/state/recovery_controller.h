#pragma once

// The recovery state of one authority: loads the snapshot, follows the watch from the revision it
// holds, accepts only snapshots that continue the held one, fails on any violation or transport
// failure, reloads when the connection comes back, and runs one read recovery at a time.
//
// Nothing retries on a timer. Every asynchronous step remembers the generation it started in and
// is dropped once a load, a failure or disposal has moved the generation on, or once the
// controller is no longer current (disposed, or made for an authority that is not the current one).

#include "core/connection/recovery/node_agent_connection_state.h"
#include "core/state/notifier.h"
#include "features/recovery/data/recovery_gateway.h"
#include "features/recovery/domain/recovery_state.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace tolvane {

class RecoveryController : public Notifier<RecoveryState> {
    Q_OBJECT
public:
    // `current` says whether `authority` was the current authority when the controller was made;
    // the provider makes a new controller whenever the current authority changes.
    RecoveryController(RecoveryAuthority authority, std::shared_ptr<RecoveryGateway> gateway,
                       std::function<QString()> newRequestId, bool current);
    ~RecoveryController() override;

    const RecoveryAuthority& authority() const { return authority_; }

    // Reloads whenever `status` moves to connected from another status.
    void followTransport(Notifier<NodeAgentConnectionStatus>& status);
    // Starts the first load without waiting for it.
    void start();
    // Abandons every running step and stops the watch.
    void dispose();

    // Completes once the load has settled (ready, failed or abandoned).
    QCoro::Task<void> reload();
    // True when the node agent's answer was accepted; false when no request was made, or it was
    // abandoned or failed.
    QCoro::Task<bool> requestReadRecovery(RecoveryFaultDomain domain);

private:
    bool isCurrent() const { return current_ && !disposed_; }
    bool isCurrent(quint64 generation) const { return isCurrent() && generation_ == generation; }
    bool accept(const RecoverySnapshot& snapshot, quint64 generation, bool allowEqualRevision);
    void fail(quint64 generation, RecoveryFailureReasonCode code);
    void startWatch(quint64 generation);
    void cancelWatch();

    const RecoveryAuthority authority_;
    std::shared_ptr<RecoveryGateway> gateway_;
    std::function<QString()> newRequestId_;
    const bool current_;
    bool disposed_ = false;
    quint64 generation_ = 0;
    bool readRecoveryInFlight_ = false;
    std::unique_ptr<RecoverySnapshotSubscription> subscription_;
    NodeAgentConnectionStatus lastTransport_ = NodeAgentConnectionStatus::disconnected;
};

// The failure code of an error: its own for a RecoveryFailure, else transport.
RecoveryFailureReasonCode recoveryFailureCodeOf(const std::exception_ptr& error);

// Same values, instants compared as instants (the held record's equality).
bool sameRecoveryDomain(const RecoveryDomainSnapshot& a, const RecoveryDomainSnapshot& b);
bool sameRecoverySnapshot(const RecoverySnapshot& a, const RecoverySnapshot& b);
// Every domain of `next` exists in `held` with a revision not lower, equal revisions with equal
// content, and no domain added or missing.
bool recoveryDomainsMonotonic(const RecoverySnapshot& held, const RecoverySnapshot& next);

}  // namespace tolvane
