/*
 * Drives a recognition through adopting a file, starting the operation and following its event
 * stream, and winds it down after a failure or a cancel. Records from start, get, cancel and
 * snapshot events all pass through acceptOperation, which merges them into the published state.
 * Steps resumed after a wait compare a shared guard with what they captured before they touch the
 * controller, so work from an ended attempt falls silent. Problems met under way converge on fail,
 * which ends the generation, then launches the cancelling of the operation and the release of the
 * asset.
 */
#include "features/speech/state/recognition/managed_recognition_controller.h"

#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/utils/app_errors.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;
namespace md = brivanta::facade::media;

namespace {

const TaggedLogger logger(QStringLiteral("ManagedRecognition"));

using Phase = ManagedRecognitionPhase;

// Rethrowing is how an exception_ptr is told apart by type. The pointer must not be null: fail
// gets it either from inside a catch block or from a stream end already tested for one.
QString failureText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppError& failure) {
        return failure.message();   // our own fixed texts
    } catch (...) {
        // A transport failure or a missing channel: its public text, with the diagnostic id.
        return publicErrorMessage(error);
    }
}

} // namespace

// The ledger is built from the members, since the parameters have been moved from by then. This
// relies on gateway_ and requestIds_ being declared before ledger_ in the class.
ManagedRecognitionController::ManagedRecognitionController(std::shared_ptr<ManagedRecognitionGateway> gateway,
    std::function<std::string()> requestIds)
    : gateway_(std::move(gateway)),
      requestIds_(std::move(requestIds)),
      ledger_(std::make_shared<ManagedRecognitionResourceLedger>(gateway_, requestIds_)),
      guard_(std::make_shared<Guard>())
{
}

ManagedRecognitionController::~ManagedRecognitionController()
{
    dispose();
}

// False also when no operation is held, so callers that need "held and still running" test the
// operation separately.
bool ManagedRecognitionController::heldTerminal() const
{
    return state().operation && isTerminalRecognitionState(state().operation->state());
}

sp::ManagedMediaRecognitionOperation ManagedRecognitionController::operationOf(
    const sp::ManagedMediaRecognitionOperationResponse& answer)
{
    if (answer.has_error() || !answer.has_operation()) {
        throw StateError(QStringLiteral("Node 批量识别服务不可用"));
    }
    return answer.operation();
}

QCoro::Task<void> ManagedRecognitionController::start(QString absolutePath)
{
    // A path such as " /a.mp3" is refused, not trimmed. Both refusals stand outside the try, so
    // they reach whoever awaits the task and leave the published state as it was.
    if (absolutePath.trimmed().isEmpty() || absolutePath != absolutePath.trimmed()) {
        throw ArgumentError(QStringLiteral("Invalid absolutePath: ") + absolutePath);
    }
    const auto& held = state();
    if (isBusy(held.phase) || held.failureCleanupPending || (held.operation && !heldTerminal())) {
        throw StateError(QStringLiteral("已有批量识别 operation，必须先取消或等待完成"));
    }
    watch_.reset();
    // Local shared copies keep guard, ledger and gateway usable after a co_await even if the
    // controller is gone by then; members may be touched again only once current() has agreed.
    auto guard = guard_;
    auto ledger = ledger_;
    auto gateway = gateway_;
    // Ends the previous attempt: if it ran as generation 3, this one is 4, and a late continuation
    // or stream handler holding 3 no longer passes current().
    const int generation = ++guard->generation;
    setState(ManagedRecognitionState{.phase = Phase::adopting});
    try {
        md::AdoptLocalMediaSourceRequest adopt;
        adopt.set_request_id(requestIds_());
        adopt.mutable_local_file()->set_absolute_path(absolutePath.toStdString());
        adopt.set_expected_kind(md::MANAGED_MEDIA_KIND_AUDIO);   // video files too: only their sound is read
        const auto adopted = co_await gateway->adopt(std::move(adopt));
        // Retained before any check, so that an asset arriving for an ended attempt, or together
        // with an error, is known to the ledger and can be released.
        if (adopted.has_asset()) {
            ledger->retain(adopted.asset());
        }
        // Whatever ended this attempt launched its own release before this asset was retained, so
        // the ledger has to be emptied once more here.
        if (!current(guard, generation)) {
            co_await ledger->releaseAll();
            co_return;
        }
        if (adopted.has_error() || !adopted.has_asset()) {
            throw StateError(QStringLiteral("Node 无法采用所选媒体文件"));
        }
        sp::StartManagedMediaRecognitionRequest request;
        request.set_request_id(requestIds_());
        *request.add_assets() = adopted.asset();
        request.set_language_code("");
        const auto started = co_await gateway->start(std::move(request));
        if (!current(guard, generation)) {
            co_return;
        }
        // Has to precede startWatch, which reads the operation id from the state. An operation
        // already terminal in this first answer is released at once and gets no watch.
        acceptOperation(operationOf(started));
        if (heldTerminal()) {
            co_await ledger->releaseAll();
            co_return;
        }
        startWatch(generation);
    } catch (...) {
        if (current(guard, generation)) {
            fail(std::current_exception());
        }
    }
}

void ManagedRecognitionController::startWatch(int generation)
{
    sp::WatchManagedMediaRecognitionRequest request;
    request.set_operation_id(state().operation->operation_id());
    // Asks for events after the last accepted one. Following a fresh start this is 0, because
    // start replaced the whole state.
    request.set_after_sequence(state().lastSequence);
    auto guard = guard_;
    SpeechStreamHandlers<sp::ManagedMediaRecognitionEvent> handlers;
    // The handler holds a bare this, so the shared guard is asked first; after disposal it returns
    // without touching the controller. What acceptEvent throws becomes a failure of the
    // recognition and does not escape into the stream.
    handlers.onEvent = [this, guard, generation](const sp::ManagedMediaRecognitionEvent& event) {
        if (!current(guard, generation)) {
            return;
        }
        try {
            acceptEvent(event);
        } catch (...) {
            if (current(guard, generation)) {
                fail(std::current_exception());
            }
        }
    };
    handlers.onEnd = [this, guard, generation](std::exception_ptr failure) {
        if (!current(guard, generation)) {
            return;
        }
        // An end without an error is normal once the operation is terminal. Before that the
        // outcome is unknown, so the operation is read once from the node.
        if (failure) {
            fail(failure);
        } else if (state().operation && !heldTerminal()) {
            launchGuarded(recoverAfterWatchDone(generation));
        }
    };
    watch_ = gateway_->watch(std::move(request), std::move(handlers));
}

void ManagedRecognitionController::acceptOperation(const sp::ManagedMediaRecognitionOperation& record,
    bool preserveFailure, bool confirmTerminal)
{
    // Points into the current state, so it is good only until setState replaces that state.
    const auto* held = state().operation ? &*state().operation : nullptr;
    const auto accepted = acceptManagedRecognitionRecord(record, held, state().terminalResults);
    auto next = state();
    // Clean-up after a failure passes preserveFailure: the record moves on while the phase stays
    // failed and the original error remains visible.
    next.phase = preserveFailure ? Phase::failed : managedRecognitionPhaseFromPb(record.state());
    if (!preserveFailure) {
        next.error = nullptr;
    }
    if (isTerminalRecognitionState(record.state())) {
        // Nothing is left to cancel on the node: a failure's clean-up is over, whichever call saw it
        // (a cancel after the failure included, which otherwise would leave start refused for good).
        next.failureCleanupPending = false;
    }
    // For an unchanged revision the held record and results stay, yet the phase is still
    // refreshed: a cancel answered with the same running record takes the phase from cancelling
    // back to the record's own. emplace keeps a result already stored under an index.
    if (!accepted.sameRevision) {
        next.operation = record;
        for (const auto& [index, result] : accepted.collected) {
            next.terminalResults.emplace(index, result);
        }
    }
    setState(std::move(next));
    if (confirmTerminal && isTerminalRecognitionState(record.state())) {
        ledger_->confirmOperation(record.operation_id());
    }
}

void ManagedRecognitionController::acceptEvent(const sp::ManagedMediaRecognitionEvent& event)
{
    checkRecognitionEventEnvelope(event, state().operation ? &*state().operation : nullptr, state().lastSequence);
    // The sequence is published before the payload is examined, so it counts as seen even when the
    // payload is then refused.
    auto sequenced = state();
    sequenced.lastSequence = event.sequence();
    setState(std::move(sequenced));
    switch (event.payload_case()) {
    case sp::ManagedMediaRecognitionEvent::kSnapshot:
        if (event.revision() != event.snapshot().revision()) {
            throw StateError(QStringLiteral("批量识别 snapshot envelope revision 不一致"));
        }
        acceptOperation(event.snapshot());
        // Launched, not awaited, because this runs inside a plain stream callback.
        if (isTerminalRecognitionState(event.snapshot().state())) {
            launchGuarded(ledger_->releaseAll());
        }
        break;
    case sp::ManagedMediaRecognitionEvent::kProgress: {
        checkRecognitionProgress(event, *state().operation);
        auto next = state();
        // Totals so far, not increments: 2000 of 10000 followed by 4500 of 10000 leaves 4500.
        next.processedMilliseconds = event.progress().processed_milliseconds();
        next.totalMilliseconds = event.progress().total_milliseconds();
        setState(std::move(next));
        break;
    }
    case sp::ManagedMediaRecognitionEvent::kItemTerminal: {
        auto [index, result] = checkRecognitionItemTerminal(event.item_terminal(), *state().operation, state().terminalResults);
        // Adds the finished item only. Phase and operation record stay as they are, since the
        // recognition as a whole ends with a terminal record.
        auto next = state();
        next.terminalResults.emplace(index, std::move(result));
        setState(std::move(next));
        break;
    }
    default:
        break;   // refused by the envelope check
    }
}

void ManagedRecognitionController::fail(std::exception_ptr error)
{
    if (state().phase == Phase::failed) {
        return;   // the first failure stays
    }
    logger.w(QStringLiteral("managed recognition failed: ") + failureText(error));
    // Silences the watch handlers and pending steps of the failed attempt. The new number belongs
    // to the clean-up, which a later start or dispose voids in the same way.
    const int generation = ++guard_->generation;
    auto next = state();
    next.phase = Phase::failed;
    next.error = error;
    // A failure during adoption has no operation, so nothing is pending and start is open again at
    // once. With a running operation, start stays refused until a terminal record arrives.
    next.failureCleanupPending = next.operation && !isTerminalRecognitionState(next.operation->state());
    setState(std::move(next));
    watch_.reset();
    launchGuarded(settleFailedOperation(generation));
    launchGuarded(ledger_->releaseAll());
}

QCoro::Task<void> ManagedRecognitionController::settleFailedOperation(int generation)
{
    if (!state().operation || heldTerminal()) {
        co_return;
    }
    auto guard = guard_;
    auto ledger = ledger_;
    const auto held = *state().operation;
    try {
        const auto answer = co_await ledger->cancel(held);
        // The phase is tested as well because cancel() moves it to cancelling without changing the
        // generation; its own answer then settles the operation.
        if (!current(guard, generation) || state().phase != Phase::failed) {
            co_return;
        }
        const bool terminal = isTerminalRecognitionState(answer.state());
        acceptOperation(answer, true, terminal);
        if (terminal) {
            auto next = state();
            next.failureCleanupPending = false;
            setState(std::move(next));
            co_await ledger->releaseAll();
        }
    } catch (...) {
        // The clean-up stays pending for retryFailureCleanup.
        logger.w(QStringLiteral("cancelling the failed recognition operation did not succeed"));
    }
}

// Reads before cancelling, since the operation may have ended by itself after the failure. A
// terminal record only needs the release; otherwise the cancel is sent again.
QCoro::Task<void> ManagedRecognitionController::reconcileFailedOperation(int generation)
{
    if (!state().operation) {
        co_return;
    }
    auto guard = guard_;
    auto ledger = ledger_;
    auto gateway = gateway_;
    try {
        sp::GetManagedMediaRecognitionRequest request;
        request.set_operation_id(state().operation->operation_id());
        const auto answer = co_await gateway->get(std::move(request));
        if (!current(guard, generation) || state().phase != Phase::failed) {
            co_return;
        }
        const auto record = operationOf(answer);
        acceptOperation(record, true);
        if (isTerminalRecognitionState(record.state())) {
            auto next = state();
            next.failureCleanupPending = false;
            setState(std::move(next));
            co_await ledger->releaseAll();
        } else {
            co_await settleFailedOperation(generation);
        }
    } catch (...) {
        logger.w(QStringLiteral("reading the failed recognition operation again did not succeed"));
    }
}

QCoro::Task<void> ManagedRecognitionController::recoverAfterWatchDone(int generation)
{
    auto guard = guard_;
    auto ledger = ledger_;
    auto gateway = gateway_;
    try {
        sp::GetManagedMediaRecognitionRequest request;
        request.set_operation_id(state().operation->operation_id());
        const auto answer = co_await gateway->get(std::move(request));
        if (!current(guard, generation)) {
            co_return;
        }
        acceptOperation(operationOf(answer));
        if (heldTerminal()) {
            co_await ledger->releaseAll();
            co_return;
        }
        // Caught just below and handed to fail: the node still runs the operation but its events
        // have stopped, so it gets cancelled.
        throw StateError(QStringLiteral("批量识别事件流提前结束，请重试恢复"));
    } catch (...) {
        if (current(guard, generation)) {
            fail(std::current_exception());
        }
    }
}

QCoro::Task<void> ManagedRecognitionController::cancel()
{
    if (!state().operation || heldTerminal()) {
        co_return;
    }
    auto guard = guard_;
    auto ledger = ledger_;
    auto next = state();
    // The watch stays open meanwhile, so events are still accepted while the answer is awaited.
    next.phase = Phase::cancelling;
    setState(std::move(next));
    try {
        const auto answer = co_await ledger->cancel(*state().operation);
        if (guard->disposed) {
            co_return;
        }
        acceptOperation(answer);
        if (isTerminalRecognitionState(answer.state())) {
            co_await ledger->releaseAll();
        }
    } catch (...) {
        if (!guard->disposed) {
            fail(std::current_exception());
        }
    }
}

QCoro::Task<void> ManagedRecognitionController::retryFailureCleanup()
{
    if (state().phase != Phase::failed) {
        co_return;
    }
    auto guard = guard_;
    auto ledger = ledger_;
    if (state().failureCleanupPending) {
        co_await reconcileFailedOperation(guard->generation);
    }
    // Runs even if the reconciliation did not succeed, as that logs its errors and does not throw
    // them.
    co_await ledger->releaseAll();
}

void ManagedRecognitionController::dispose()
{
    // A second call does nothing, which lets both the owner and the destructor call it.
    if (guard_->disposed) {
        return;
    }
    guard_->disposed = true;
    ++guard_->generation;
    watch_.reset();
    launchGuarded(ledger_->releaseAll());
}

} // namespace tolvane
