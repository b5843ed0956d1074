/*
 * Loads a snapshot, then subscribes to later ones, and publishes each outcome as a RecoveryState.
 * Results from the load, the watch and a read recovery all pass through accept, which checks them
 * against the held snapshot, and errors go through fail, which ends the generation and stops the
 * watch. reload and fail advance the generation, so callbacks and coroutines that carry an older
 * number find themselves stale.
 */
#include "features/recovery/state/recovery_controller.h"

#include "core/async/guarded_launch.h"

#include <QPointer>

namespace tolvane {

RecoveryFailureReasonCode recoveryFailureCodeOf(const std::exception_ptr& error)
{
    try {
        // The pointer must hold an exception, since rethrowing a null one is undefined behaviour.
        std::rethrow_exception(error);
    } catch (const RecoveryFailure& failure) {
        return failure.code();
    } catch (...) {
        return RecoveryFailureReasonCode::transport;
    }
}

bool sameRecoveryDomain(const RecoveryDomainSnapshot& a, const RecoveryDomainSnapshot& b)
{
    return a == b;
}

bool sameRecoverySnapshot(const RecoverySnapshot& a, const RecoverySnapshot& b)
{
    return a == b;
}

// With held revisions 3 and 5 for two domains, 3 and 6 pass if the first entry is unchanged, while
// 2 and 6 fail because the first one went back.
bool recoveryDomainsMonotonic(const RecoverySnapshot& held, const RecoverySnapshot& next)
{
    for (const auto& [domain, entry] : next.domains) {
        const auto found = held.domains.find(domain);
        if (found == held.domains.end() || entry.revision < found->second.revision) {
            return false;
        }
        if (entry.revision == found->second.revision && !sameRecoveryDomain(entry, found->second)) {
            return false;
        }
    }
    // The loop has shown that each domain of next is also held, so equal sizes rule out a missing
    // one.
    return next.domains.size() == held.domains.size();
}

RecoveryController::RecoveryController(RecoveryAuthority authority, std::shared_ptr<RecoveryGateway> gateway,
                                       std::function<QString()> newRequestId, bool current)
    : authority_(std::move(authority)), gateway_(std::move(gateway)), newRequestId_(std::move(newRequestId)),
      current_(current)
{
}

RecoveryController::~RecoveryController()
{
    dispose();
}

void RecoveryController::followTransport(Notifier<NodeAgentConnectionStatus>& status)
{
    // Recording the present status first means that a transport already connected causes no
    // reload; only a later change to connected does.
    lastTransport_ = status.state();
    connect(&status, &NotifierBase::changed, this, [this, source = &status] {
        const NodeAgentConnectionStatus previous = lastTransport_;
        lastTransport_ = source->state();
        if (previous != NodeAgentConnectionStatus::connected
            && lastTransport_ == NodeAgentConnectionStatus::connected && isCurrent()) {
            launchGuarded(reload());
        }
    });
}

void RecoveryController::start()
{
    launchGuarded(reload());
}

void RecoveryController::dispose()
{
    // The provider's dispose hook and the destructor both come here, so the second call must do
    // nothing.
    if (disposed_) {
        return;
    }
    disposed_ = true;
    ++generation_;
    cancelWatch();
}

void RecoveryController::cancelWatch()
{
    if (subscription_) {
        subscription_->cancel();
        subscription_.reset();
    }
}

QCoro::Task<void> RecoveryController::reload()
{
    // The coroutine may outlive the controller. This pointer turns null on destruction and is
    // tested after the await before any member is used.
    QPointer<RecoveryController> self(this);
    // If two loads overlap with generations 4 and 5, generation_ is 5 when they finish, so only
    // the second is applied.
    const quint64 generation = ++generation_;
    cancelWatch();
    if (!isCurrent()) {
        co_return;
    }
    // This also drops the held snapshot, so the first snapshot of a new load is not compared with
    // the one from before and may carry a lower revision.
    setState(RecoveryState{});
    // The local copy keeps the gateway alive across the await even if the controller is destroyed
    // meanwhile.
    auto gateway = gateway_;
    std::optional<RecoverySnapshot> snapshot;
    std::exception_ptr error;
    try {
        auto load = gateway->getSnapshot(authority_);
        snapshot = co_await load;
    } catch (...) {
        // Only stored here, because the controller may already be gone; it is handled after the
        // check below.
        error = std::current_exception();
    }
    if (!self || !isCurrent(generation)) {
        co_return;
    }
    if (error) {
        fail(generation, recoveryFailureCodeOf(error));
        co_return;
    }
    if (accept(*snapshot, generation, false)) {
        startWatch(generation);
    }
}

void RecoveryController::startWatch(quint64 generation)
{
    if (!isCurrent(generation)) {
        return;
    }
    // The watch continues after the revision just accepted, or from 0 when nothing is held.
    const qint64 after = state().snapshot ? state().snapshot->revision : 0;
    QPointer<RecoveryController> self(this);
    RecoverySnapshotHandlers handlers;
    // The handlers hold a guarded pointer and their generation, so a late callback neither reaches
    // a destroyed controller nor changes the state of a newer load.
    handlers.onSnapshot = [self, generation](const RecoverySnapshot& snapshot) {
        if (self && self->isCurrent(generation)) {
            self->accept(snapshot, generation, false);
        }
    };
    handlers.onError = [self, generation](std::exception_ptr error) {
        if (self) {
            self->fail(generation, recoveryFailureCodeOf(error));
        }
    };
    // A stream that ends counts as a transport failure even without an error; otherwise the state
    // would stay ready with nothing following it.
    handlers.onDone = [self, generation] {
        if (self) {
            self->fail(generation, RecoveryFailureReasonCode::transport);
        }
    };
    // Opening the watch can throw at once, before any handler runs, and must end in the same
    // failed state.
    try {
        subscription_ = gateway_->watchSnapshots(authority_, after, std::move(handlers));
    } catch (...) {
        fail(generation, recoveryFailureCodeOf(std::current_exception()));
    }
}

// With revision 7 held, 6 fails and 8 passes if its domains are monotonic. A second 7 passes only
// when allowEqualRevision is set and the content is the same, which is how a read recovery may
// answer that nothing changed.
bool RecoveryController::accept(const RecoverySnapshot& snapshot, quint64 generation, bool allowEqualRevision)
{
    if (!isCurrent(generation)) {
        return false;
    }
    if (!(snapshot.authority == authority_) || snapshot.revision <= 0) {
        fail(generation, RecoveryFailureReasonCode::protocolViolation);
        return false;
    }
    RecoveryState next;
    next.phase = RecoveryPhase::ready;
    next.snapshot = snapshot;
    if (const auto& held = state().snapshot) {
        if (snapshot.revision < held->revision) {
            fail(generation, RecoveryFailureReasonCode::protocolViolation);
            return false;
        }
        if (snapshot.revision == held->revision) {
            if (!allowEqualRevision || !sameRecoverySnapshot(snapshot, *held)) {
                fail(generation, RecoveryFailureReasonCode::protocolViolation);
                return false;
            }
            next.snapshot = held;
        } else if (!recoveryDomainsMonotonic(*held, snapshot)) {
            fail(generation, RecoveryFailureReasonCode::protocolViolation);
            return false;
        }
    }
    setState(std::move(next));
    return true;
}

void RecoveryController::fail(quint64 generation, RecoveryFailureReasonCode code)
{
    if (!isCurrent(generation)) {
        return;
    }
    // Advanced before the new state is published, so an onDone that follows an onError finds its
    // generation stale and the first failure code stands.
    ++generation_;
    cancelWatch();
    RecoveryState next;
    next.phase = RecoveryPhase::failed;
    // The last accepted snapshot is kept beside the failure, so readers still have it and a read
    // recovery can still be requested.
    next.snapshot = state().snapshot;
    next.failure = RecoveryFailure(code);
    setState(std::move(next));
}

QCoro::Task<bool> RecoveryController::requestReadRecovery(RecoveryFaultDomain domain)
{
    QPointer<RecoveryController> self(this);
    if (!isCurrent() || readRecoveryInFlight_ || domain == RecoveryFaultDomain::dht || !state().snapshot) {
        co_return false;
    }
    const auto& held = *state().snapshot;
    const auto entry = held.domains.find(domain);
    if (entry == held.domains.end() || !entry->second.supportsReadRecovery()
        || entry->second.state == RecoveryConnectivityState::online
        || entry->second.failureReason == RecoveryFailureReason::sideEffectReplayForbidden) {
        co_return false;
    }

    readRecoveryInFlight_ = true;
    // Read without advancing it, so the running watch stays valid while the request is pending.
    const quint64 generation = generation_;
    RecoveryState retrying;
    retrying.phase = RecoveryPhase::retrying;
    // held refers into the present state, so it is copied here and must not be used once setState
    // has replaced that state.
    retrying.snapshot = held;
    retrying.retryingDomain = domain;
    setState(std::move(retrying));

    auto gateway = gateway_;
    std::optional<RecoverySnapshot> answer;
    std::exception_ptr error;
    try {
        auto request = gateway->requestReadRecovery(authority_, domain, newRequestId_());
        answer = co_await request;
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) {
        co_return false;
    }
    // Cleared before the generation is checked; a request abandoned by a reload would otherwise
    // block each later one.
    readRecoveryInFlight_ = false;
    if (error) {
        fail(generation, recoveryFailureCodeOf(error));
        co_return false;
    }
    if (!isCurrent(generation)) {
        co_return false;
    }
    co_return accept(*answer, generation, true);
}

}  // namespace tolvane
