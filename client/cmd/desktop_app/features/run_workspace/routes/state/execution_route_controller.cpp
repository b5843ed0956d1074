/*
 * Reads the routing receipts of one run through the gateway and publishes them as view state, with
 * one current read at a time. The start, a reload, the poll timer, run signals and a restored
 * connection all lead to read(), which launches runRead(); an accepted listing may then schedule
 * the next poll. Requests made during a read collapse into one pending follow-up. generation_
 * marks the read whose answer still counts: a dropped connection or dispose() raises it, and a
 * late answer is thrown away.
 */
#include "features/run_workspace/routes/state/execution_route_controller.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"

#include <QHash>
#include <QSet>

namespace tolvane {

namespace {

const TaggedLogger logger(QStringLiteral("ExecutionRoutes"));

void refuse()
{
    throw ExecutionRouteFailure(ExecutionRouteFailureCode::protocolViolation);
}

}  // namespace

// Checks the whole listing before any of it is shown; one bad receipt throws and the state keeps
// its receipts. For a receipt shown at revision 4, revision 3 is refused, as is 4 with another
// digest, while 5 passes.
QList<ExecutionRouteReceiptView> acceptExecutionRoutes(const ExecutionRouteAuthority& authority,
    const QList<ExecutionRouteReceiptView>& shown, const QList<ExecutionRouteReceiptView>& incoming)
{
    QHash<QString, const ExecutionRouteReceiptView*> shownById;
    for (const auto& receipt : shown) {
        shownById.insert(receipt.operationId, &receipt);
    }
    QSet<QString> seen;
    for (const auto& receipt : incoming) {
        if (receipt.runId != authority.runId || seen.contains(receipt.operationId)) {
            refuse();
        }
        seen.insert(receipt.operationId);
        if (const auto* before = shownById.value(receipt.operationId)) {
            if (receipt.revision < before->revision
                || (receipt.revision == before->revision && receipt.wireSha256Hex != before->wireSha256Hex)) {
                refuse();
            }
        }
    }
    // A receipt once shown may not vanish, so an accepted list only gains operations.
    for (const auto& receipt : shown) {
        if (!seen.contains(receipt.operationId)) {
            refuse();
        }
    }
    return incoming;
}

ExecutionRouteController::ExecutionRouteController(ExecutionRouteAuthority authority,
    std::shared_ptr<ExecutionRouteGateway> gateway, ExecutionRoutePollPolicy policy, bool current)
    : authority_(std::move(authority)), gateway_(std::move(gateway)), policy_(policy), current_(current)
{
}

ExecutionRouteController::~ExecutionRouteController()
{
    dispose();
}

void ExecutionRouteController::followTransport(Notifier<NodeAgentConnectionStatus>& status)
{
    // Takes the present status without reading; onTransport() needs it to tell a reconnect from a
    // repeated status.
    transport_ = status.state();
    connect(&status, &NotifierBase::changed, this, [this, source = &status] { onTransport(source->state()); });
}

void ExecutionRouteController::followRunActivity(Notifier<bool>& isActive)
{
    // Only asked in scheduleIfNeeded(); a change of activity starts no read by itself.
    runIsActive_ = &isActive;
}

void ExecutionRouteController::followRunSignals(ExecutionRouteRunSignalFeed& feed)
{
    connect(&feed, &NotifierBase::changed, this, [this, source = &feed] {
        if (source->state().signal) {
            onSignal(*source->state().signal);
        }
    });
}

void ExecutionRouteController::start()
{
    queueRead(true);
}

void ExecutionRouteController::dispose()
{
    if (disposed_) {
        return;
    }
    disposed_ = true;
    // An answer still on its way no longer matches and is dropped.
    ++generation_;
    pollTimer_.cancel();
}

void ExecutionRouteController::reload()
{
    read(true);
}

void ExecutionRouteController::queueRead(bool resetPolls)
{
    QMetaObject::invokeMethod(this, [this, resetPolls] { read(resetPolls); }, Qt::QueuedConnection);
}

void ExecutionRouteController::showFailure(ExecutionRouteFailureCode code)
{
    ExecutionRouteViewState next;
    next.phase = ExecutionRoutePhase::failed;
    // The receipts last shown stay in the state beside the failure.
    next.receipts = state().receipts;
    next.failure = ExecutionRouteFailure(code);
    setState(std::move(next));
}

void ExecutionRouteController::read(bool resetPolls)
{
    if (!isCurrent()) {
        return;
    }
    if (inFlight_) {
        reconcilePending_ = true;
        return;
    }
    pollTimer_.cancel();
    if (resetPolls) {
        pollCount_ = 0;
    }
    if (!connected()) {
        showFailure(ExecutionRouteFailureCode::transport);
        return;
    }
    const quint64 generation = ++generation_;
    inFlight_ = true;
    reconcilePending_ = false;
    // A re-read while the section says the run has no managed route leaves that in place until
    // it is answered: a loading card for the length of each round trip, every 2 s, would flicker.
    const bool rereadOfNothing =
        !resetPolls && state().receipts.isEmpty() && state().phase == ExecutionRoutePhase::ready;
    if (!rereadOfNothing) {
        ExecutionRouteViewState next;
        next.phase = state().receipts.isEmpty() ? ExecutionRoutePhase::loading : ExecutionRoutePhase::reconciling;
        next.receipts = state().receipts;
        setState(std::move(next));
    }
    launchGuarded(runRead(generation));
}

QCoro::Task<void> ExecutionRouteController::runRead(quint64 generation)
{
    // The controller may be destroyed during the await, so its survival is tested before
    // generation_ is touched. The local gateway pointer keeps the gateway alive meanwhile.
    QPointer<ExecutionRouteController> self(this);
    auto gateway = gateway_;
    std::optional<QList<ExecutionRouteReceiptView>> listed;
    ExecutionRouteFailureCode failure = ExecutionRouteFailureCode::internal;
    try {
        QCoro::Task<QList<ExecutionRouteReceiptView>> reading = gateway->listForRun(authority_);
        listed = co_await reading;
    } catch (const ExecutionRouteFailure& error) {
        failure = error.code();
    } catch (...) {
        logger.w(QStringLiteral("route read failed unexpectedly"), {.error = LogError(std::current_exception())});
    }
    // A stale read must leave inFlight_ alone, as it may belong to a newer one: read 5 is cut off
    // by a disconnect (6), the reconnect starts 7, and then the answer to 5 arrives.
    if (!self || generation != generation_) {
        co_return;
    }
    if (isCurrent()) {
        if (listed) {
            try {
                ExecutionRouteViewState next;
                next.phase = ExecutionRoutePhase::ready;
                next.receipts = acceptExecutionRoutes(authority_, state().receipts, *listed);
                setState(std::move(next));
                scheduleIfNeeded();
            } catch (const ExecutionRouteFailure& error) {
                logger.w(QStringLiteral("route listing refused: it contradicts the receipts shown"));
                showFailure(error.code());
            }
        } else {
            showFailure(failure);
        }
    }
    // Cleared only after the state is published, so a read asked for during setState() becomes
    // pending and does not start beside this one.
    inFlight_ = false;
    if (reconcilePending_ && isCurrent() && connected()) {
        queueRead(false);
    }
}

// Runs only after an accepted listing; a failed read schedules no poll. With maxPolls 3 and
// receipts that stay open, the first read is followed by three timed ones, and the answer to the
// last sets pollingExhausted.
void ExecutionRouteController::scheduleIfNeeded()
{
    const bool waitingForFirstReceipt = state().receipts.isEmpty() && runIsActive_ && runIsActive_->state();
    if (!isCurrent() || !connected()) {
        return;
    }
    if (!state().hasNonTerminal() && !waitingForFirstReceipt) {
        return;
    }
    if (pollCount_ < policy_.maxPolls) {
        ++pollCount_;
        pollTimer_ = clock().singleShot(policy_.intervalMs, this, [this] {
            if (isCurrent() && connected()) {
                read(false);
            }
        });
        return;
    }
    ExecutionRouteViewState next;
    next.phase = ExecutionRoutePhase::ready;
    next.receipts = state().receipts;
    next.pollingExhausted = true;
    setState(std::move(next));
}

void ExecutionRouteController::requestReconciliation()
{
    // Set even when no read can start: runRead() picks it up after the current read, and after a
    // disconnect the reload covers it.
    reconcilePending_ = true;
    if (connected() && !inFlight_) {
        read(false);
    }
}

void ExecutionRouteController::onSignal(const ExecutionRouteWatchSignal& signal)
{
    // A resynchronisation asks for a read even with an old sequence, but never lowers
    // lastRunSequence_.
    if (signal.resynchronized) {
        if (signal.sequence > lastRunSequence_) {
            lastRunSequence_ = signal.sequence;
        }
        requestReconciliation();
        return;
    }
    if (signal.sequence <= lastRunSequence_) {
        return;
    }
    lastRunSequence_ = signal.sequence;
    if (!signal.route) {
        return;
    }
    const auto& route = *signal.route;
    const auto known = routeRevisions_.find(route.operationId);
    // An unknown operation counts as revision 0, so revision 1 is news; after that 1 again is
    // ignored and 2 asks for a read.
    const qint64 announced = known == routeRevisions_.end() ? 0 : known->second;
    if (route.revision <= announced) {
        return;
    }
    routeRevisions_[route.operationId] = route.revision;
    requestReconciliation();
}

void ExecutionRouteController::onTransport(NodeAgentConnectionStatus next)
{
    const NodeAgentConnectionStatus previous = transport_;
    transport_ = next;
    if (next != NodeAgentConnectionStatus::connected) {
        // Cuts off the read in flight. inFlight_ has to be cleared here, since the stale coroutine
        // returns without doing it; otherwise the read after reconnecting would only be marked
        // pending.
        ++generation_;
        inFlight_ = false;
        pollTimer_.cancel();
        if (isCurrent()) {
            showFailure(ExecutionRouteFailureCode::transport);
        }
        return;
    }
    // Only the change to connected reloads, with the poll count reset.
    if (previous != NodeAgentConnectionStatus::connected && isCurrent()) {
        reload();
    }
}

}  // namespace tolvane
