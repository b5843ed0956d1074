/*
 * Drives translation requests through a gateway as one flight: prepare a plan per request, await
 * consent if a plan needs it, then execute the plans in order. begin makes the flight current, and
 * run or prepareOwned carry it on as coroutines whose waits race against its stop signal. After a
 * wait they test alive_ and then the flight, since the controller may be destroyed, disposed or
 * stopped meanwhile. accept releases the consent wait, while cancel and dispose end in stop. A
 * lost outcome leads to the unknown phase, where refreshStatus can query the operations.
 */
#include "features/translation/state/operation/translation_operation_controller.h"

#include "features/translation/domain/models/translation_failure.h"
#include "features/translation/domain/models/translation_scope.h"
#include "features/translation/domain/operation/translation_collector.h"
#include "features/translation/domain/operation/translation_plan_check.h"

#include "core/async/clock.h"
#include "core/log/tagged_logger.h"
#include "core/services/grpc_public_failure.h"

namespace tolvane {

namespace tl = brivanta::facade::translation;

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("TranslationOperation"));
    return log;
}

std::exception_ptr cancelledFailure()
{
    return std::make_exception_ptr(TranslationFailure(TranslationFailureKind::cancelled));
}

// Asks the node agent to drop a plan; nothing of the answer matters.
void cancelQuietly(const std::shared_ptr<TranslationGateway>& gateway, const CapabilityRoutingScope& scope,
    const tl::TranslationPlanReference& reference)
{
    // Without an operation id there is nothing the gateway could look up.
    if (reference.operation_id().empty()) {
        return;
    }
    try {
        auto call = gateway->cancel(scope, reference);
        call.result->onSettled([] {});
    } catch (...) {
        // Swallowed because stop calls this in a loop and has to reach the remaining plans.
        logger().w(QStringLiteral("翻译计划取消未能发送"));
    }
}

// Tells a lost outcome from a definite failure: the work may have been done although no answer
// arrived. An exception_ptr can only be inspected by rethrowing it; types not listed here count as
// definite.
bool completionUnknown(const std::exception_ptr& error)
{
    if (isTranslationFailure(error, TranslationFailureKind::unknown)) {
        return true;
    }
    try {
        std::rethrow_exception(error);
    } catch (const GrpcPublicFailure& failure) {
        return failure.completionUnknown;
    } catch (...) {
        return false;
    }
}

} // namespace

// What one run needs, shared by its coroutines and callbacks. It has its own scope and gateway, so
// clean-up works without the controller.
struct TranslationOperationController::Flight {
    CapabilityRoutingScope scope;
    std::shared_ptr<TranslationGateway> gateway;
    QList<Frozen<tl::PrepareTranslationRequest>> requests;
    QList<Frozen<tl::PreparedTranslation>> plans;
    std::shared_ptr<OneShot<bool>> stopSignal = std::make_shared<OneShot<bool>>();
    std::shared_ptr<OneShot<tl::TranslationApproval>> approvalSignal = std::make_shared<OneShot<tl::TranslationApproval>>();
    // Identity matters: a stale step clears only its own cancel.
    std::shared_ptr<std::function<void()>> cancelActive;
    bool stopped = false;

    // Waits for the shot or the stop signal, whichever settles first; a stop surfaces as a
    // cancelled failure.
    template <class T>
    auto wait(const std::shared_ptr<OneShot<T>>& shot)
    {
        return firstOf(shot, stopSignal, cancelledFailure())->wait();
    }
};

TranslationOperationController::TranslationOperationController(std::optional<CapabilityRoutingScope> scope,
    std::shared_ptr<TranslationGateway> gateway, bool revoked)
    : Notifier<TranslationOperationState>(TranslationOperationState{revoked ? TranslationPhase::revoked : TranslationPhase::idle}),
      scope_(std::move(scope)), gateway_(std::move(gateway))
{
}

// Coroutines and callbacks hold copies of this flag and can outlive the controller, so they must
// read it before touching a member.
TranslationOperationController::~TranslationOperationController()
{
    *alive_ = false;
}

// A stopped flight stays in current_ but no longer counts as current, which is how late answers
// after a cancel are dropped.
bool TranslationOperationController::current(const FlightPtr& flight) const
{
    return !disposed_ && flight && flight == current_ && !flight->stopped && scope_ && *scope_ == flight->scope;
}

void TranslationOperationController::check(const FlightPtr& flight) const
{
    if (!current(flight)) {
        throw TranslationFailure(TranslationFailureKind::cancelled);
    }
}

// Starts from a fresh state, so failure, observed and querying of an earlier phase do not carry
// over.
void TranslationOperationController::publish(TranslationPhase phase, const FlightPtr& flight, int completed, int total)
{
    TranslationOperationState next;
    next.phase = phase;
    next.plans = flight ? flight->plans : QList<Frozen<tl::PreparedTranslation>>{};
    next.completed = completed;
    next.total = total;
    setState(std::move(next));
}

TranslationOperationController::FlightPtr TranslationOperationController::begin(
    const QList<tl::PrepareTranslationRequest>& requests)
{
    if (state().busy()) {
        throw TranslationFailure(TranslationFailureKind::protocol);
    }
    if (!scope_ || requests.isEmpty()) {
        throw TranslationFailure(TranslationFailureKind::scope);
    }
    const auto routing = translationScope(*scope_);
    for (const auto& request : requests) {
        // Checked for the whole batch before anything is published, so one request with a foreign
        // scope leaves the state untouched.
        if (!sameRoutingScope(request.scope(), routing)) {
            throw TranslationFailure(TranslationFailureKind::scope);
        }
    }
    auto flight = std::make_shared<Flight>();
    flight->scope = *scope_;
    flight->gateway = gateway_;
    for (const auto& request : requests) {
        // Frozen copies keep the request that a plan is later checked against the same as the one
        // sent.
        flight->requests.append(frozenTranslation(request));
    }
    current_ = flight;
    publish(TranslationPhase::preparing, flight, 0, 0);
    return flight;
}

// Plans are appended in request order, so plans[i] belongs to requests[i]; execute relies on that.
// Returns the approval that applies to the whole batch.
QCoro::Task<tl::TranslationApproval> TranslationOperationController::prepare(FlightPtr flight)
{
    const int total = flight->requests.size();
    for (const auto& request : flight->requests) {
        check(flight);
        auto call = flight->gateway->prepare(*request);
        // Lets stop abort the call that is under way.
        flight->cancelActive = std::make_shared<std::function<void()>>(call.cancel);
        // A plan that arrives after the stop was made for nobody: drop it at the node agent.
        call.result->onSettled([weak = std::weak_ptr<Flight>(flight), result = call.result] {
            auto stale = weak.lock();
            if (stale && stale->stopped && result->value()) {
                cancelQuietly(stale->gateway, stale->scope, (*result->value())->reference());
            }
        });
        // Copied before suspending, because afterwards the member itself may be gone. check reads
        // members and therefore comes second.
        auto alive = alive_;
        Frozen<tl::PreparedTranslation> plan = co_await flight->wait(call.result);
        if (!*alive) {
            throw TranslationFailure(TranslationFailureKind::cancelled);
        }
        check(flight);
        // A plan joins the flight only after it passed the check against its request and the
        // current time.
        checkTranslationPlan(*request, *plan, clock().nowUtc());
        flight->plans.append(plan);
        publish(TranslationPhase::preparing, flight, flight->plans.size(), total);
    }
    flight->cancelActive.reset();
    // One plan that needs consent is enough to ask, and the question is put once: no, yes, no
    // gives a single dialog for three plans.
    bool consent = false;
    for (const auto& plan : flight->plans) {
        consent = consent || translationPlanNeedsConsent(*plan);
    }
    tl::TranslationApproval approval;
    // When no plan needs consent, this goes out as it is, with neither of the two consent flags
    // set.
    approval.set_decision(tl::TRANSLATION_APPROVAL_DECISION_ACCEPT);
    if (!consent) {
        co_return approval;
    }
    publish(TranslationPhase::awaitingConsent, flight, 0, 0);
    auto alive = alive_;
    approval = co_await flight->wait(flight->approvalSignal);
    if (!*alive) {
        throw TranslationFailure(TranslationFailureKind::cancelled);
    }
    co_return approval;
}

QCoro::Task<TranslationResult> TranslationOperationController::execute(FlightPtr flight, int index,
    tl::TranslationApproval approval)
{
    const Frozen<tl::PreparedTranslation> plan = flight->plans.at(index);
    // Waiting for consent and running earlier plans take time, so the third plan of a batch can
    // expire before its turn.
    if (!translationPlanLive(*plan, clock().nowUtc())) {
        throw TranslationFailure(TranslationFailureKind::expired);
    }
    tl::ExecuteTranslationRequest request;
    *request.mutable_scope() = translationScope(flight->scope);
    *request.mutable_reference() = plan->reference();
    *request.mutable_approval() = approval;

    auto collector = std::make_shared<TranslationCollector>(flight->requests.at(index), plan);
    auto done = std::make_shared<OneShot<bool>>();
    // The handlers hold the flight weakly: the flight keeps the cancel token, which keeps the
    // stream, so a strong reference could close a ring.
    std::weak_ptr<Flight> weak = flight;
    auto alive = alive_;
    TranslationStreamHandlers handlers;
    handlers.onEvent = [this, alive, weak, collector, done](Frozen<tl::TranslationEvent> event) {
        auto owner = weak.lock();
        // The flag comes first because current reads members. Once done is settled, further events
        // are ignored.
        if (!*alive || !owner || !current(owner) || done->isDone()) {
            return;
        }
        try {
            collector->add(*event);
        } catch (...) {
            // An event the collector rejects ends the wait at once instead of at the end of the
            // stream.
            done->fail(std::current_exception());
        }
    };
    // A clean end only releases the wait; the result itself comes from finish, which can still
    // fail.
    handlers.onEnd = [done](std::exception_ptr error) {
        if (error) {
            done->fail(error);
        } else {
            done->complete(true);
        }
    };
    auto stream = flight->gateway->execute(request, std::move(handlers));
    auto token = std::make_shared<std::function<void()>>([stream] { stream->cancel(); });
    // Kept as a token of its own so that the clean-up below can tell whether it is still the
    // active cancel.
    flight->cancelActive = token;

    // The failure is parked here so that the stream is cancelled on both paths before it is thrown
    // on.
    std::exception_ptr error;
    std::optional<TranslationResult> result;
    try {
        co_await flight->wait(done);
        if (!*alive) {
            throw TranslationFailure(TranslationFailureKind::cancelled);
        }
        check(flight);
        result = collector->finish();
    } catch (...) {
        error = std::current_exception();
    }
    stream->cancel();
    // No match means that stop has taken the token or another step has set its own. Only the
    // flight and locals are used, as the controller may be gone.
    if (flight->cancelActive == token) {
        flight->cancelActive.reset();
        (*token)();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    co_return std::move(*result);
}

QCoro::Task<QList<TranslationResult>> TranslationOperationController::run(QList<tl::PrepareTranslationRequest> requests,
    ResultCallback onResult)
{
    // Stays outside the try: a refused start goes to the caller without marking the running flight
    // as failed.
    FlightPtr flight = begin(requests);
    auto alive = alive_;
    try {
        const tl::TranslationApproval approval = co_await prepare(flight);
        QList<TranslationResult> results;
        const int total = flight->plans.size();
        for (int i = 0; i < total; ++i) {
            check(flight);
            // i counts the finished plans, so three plans show 0/3, 1/3 and 2/3 before completion
            // reports 3/3.
            publish(TranslationPhase::executing, flight, i, total);
            TranslationResult result = co_await execute(flight, i, approval);
            if (!*alive) {
                throw TranslationFailure(TranslationFailureKind::cancelled);
            }
            check(flight);
            results.append(result);
            // Each result is handed out as soon as it is there, so results already delivered stay
            // with the caller when a later plan fails.
            if (onResult) {
                onResult(i, result);
            }
        }
        check(flight);
        publish(TranslationPhase::completed, flight, results.size(), results.size());
        clearCancelActive(flight);
        co_return results;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // A destroyed controller has no state to update, but the caller still gets the exception.
        if (*alive) {
            failed(flight, error);
            clearCancelActive(flight);
        }
        std::rethrow_exception(error);
    }
}

// Stops short of executing: the caller receives scope, reference and approval in one message, and
// the phase returns to idle.
QCoro::Task<Frozen<tl::TranslationOwnedPlan>> TranslationOperationController::prepareOwned(tl::PrepareTranslationRequest request)
{
    FlightPtr flight = begin({request});
    auto alive = alive_;
    try {
        const tl::TranslationApproval approval = co_await prepare(flight);
        if (!*alive) {
            throw TranslationFailure(TranslationFailureKind::cancelled);
        }
        check(flight);
        publish(TranslationPhase::idle, flight, 0, 0);
        tl::TranslationOwnedPlan owned;
        *owned.mutable_scope() = request.scope();
        *owned.mutable_reference() = flight->plans.front()->reference();
        *owned.mutable_approval() = approval;
        co_return frozenTranslation(owned);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (*alive) {
            failed(flight, error);
        }
        std::rethrow_exception(error);
    }
}

void TranslationOperationController::accept(bool textProcessing, bool supplierBilling)
{
    // Ignores answers that come too late and a second click after the approval was given.
    if (!current(current_) || state().phase != TranslationPhase::awaitingConsent || current_->approvalSignal->isDone()) {
        return;
    }
    // The answer covers the whole batch, so each plan's demands must be met. If one plan requires
    // billing consent, accept(true, false) changes nothing and consent is still awaited.
    for (const auto& plan : current_->plans) {
        if ((plan->billing().requires_text_processing_consent() && !textProcessing)
            || (plan->billing().requires_supplier_billing_consent() && !supplierBilling)) {
            return;
        }
    }
    tl::TranslationApproval approval;
    approval.set_decision(tl::TRANSLATION_APPROVAL_DECISION_ACCEPT);
    approval.set_text_processing(textProcessing);
    approval.set_supplier_billing(supplierBilling);
    // Releases the wait in prepare, which returns this approval.
    current_->approvalSignal->complete(approval);
}

void TranslationOperationController::failed(const FlightPtr& flight, std::exception_ptr error)
{
    // A stopped flight raises a cancelled failure on its way out; returning here keeps that from
    // replacing the cancelled phase.
    if (!current(flight)) {
        return;
    }
    const bool unknown = completionUnknown(error);
    TranslationOperationState next;
    next.phase = unknown ? TranslationPhase::unknown : TranslationPhase::failed;
    // refreshStatus looks the operations up by these plans.
    next.plans = flight->plans;
    next.failure = error;
    setState(std::move(next));
    if (unknown) {
        logger().w(QStringLiteral("翻译结果未确认，等待查询原任务状态"));
    }
}

void TranslationOperationController::stop(const FlightPtr& flight)
{
    if (!flight || flight->stopped) {
        return;
    }
    // Taken before the stop resumes the waiting step, which would clear it on its way out.
    auto active = std::exchange(flight->cancelActive, nullptr);
    // Must precede the signal: completing it may resume a waiting step at once, and that step has
    // to find the flight no longer current.
    flight->stopped = true;
    flight->stopSignal->complete(true);
    if (active) {
        // An exception from the active call must not keep the plans below from being cancelled.
        try {
            (*active)();
        } catch (...) {
        }
    }
    // Covers the plans received so far; one still on its way is cancelled by the handler set in
    // prepare.
    for (const auto& plan : flight->plans) {
        cancelQuietly(flight->gateway, flight->scope, plan->reference());
    }
}

void TranslationOperationController::clearCancelActive(const FlightPtr& flight)
{
    // Leaves the cancel of a flight that has been replaced alone.
    if (flight == current_) {
        flight->cancelActive.reset();
    }
}

std::function<void()> TranslationOperationController::captureCancel()
{
    // Tied to the flight current at capture and holding it weakly, so the callback does nothing
    // once that run is over or replaced.
    return [this, alive = alive_, weak = std::weak_ptr<Flight>(current_)] {
        auto flight = weak.lock();
        if (!*alive || !flight || !current(flight) || !state().busy()) {
            return;
        }
        stop(flight);
        // Stopping can resume coroutines whose callers destroy or dispose the controller, so both
        // are tested again before publishing.
        if (*alive && !disposed_) {
            publish(TranslationPhase::cancelled, flight, 0, 0);
        }
    };
}

void TranslationOperationController::cancel()
{
    captureCancel()();
}

QCoro::Task<void> TranslationOperationController::refreshStatus()
{
    FlightPtr flight = current_;
    // Queries run one at a time and only for an unknown outcome; a call in another state returns
    // without effect.
    if (!current(flight) || state().querying || state().phase != TranslationPhase::unknown) {
        co_return;
    }
    auto alive = alive_;
    // Keeps the unknown phase while querying and drops the earlier observations and failure.
    TranslationOperationState querying;
    querying.phase = TranslationPhase::unknown;
    querying.plans = flight->plans;
    querying.querying = true;
    setState(querying);
    try {
        QList<Frozen<tl::TranslationOperation>> observed;
        for (const auto& plan : flight->plans) {
            check(flight);
            auto call = flight->gateway->get(flight->scope, plan->reference());
            flight->cancelActive = std::make_shared<std::function<void()>>(call.cancel);
            Frozen<tl::TranslationOperation> operation = co_await flight->wait(call.result);
            if (!*alive) {
                co_return;
            }
            check(flight);
            // The answer must name the same plan and carry a real state; otherwise it counts as a
            // protocol failure.
            if (!sameMessage(operation->reference(), plan->reference())
                || operation->state() == tl::TRANSLATION_OPERATION_STATE_UNSPECIFIED) {
                throw TranslationFailure(TranslationFailureKind::protocol);
            }
            observed.append(operation);
        }
        // Published only once every plan has answered: if the second of three fails, the first
        // observation is discarded as well.
        check(flight);
        TranslationOperationState next = querying;
        next.querying = false;
        next.observed = observed;
        setState(next);
    } catch (...) {
        // A failed query keeps the unknown phase and clears querying, so the user can ask again.
        if (*alive && current(flight)) {
            TranslationOperationState next = querying;
            next.querying = false;
            next.failure = std::current_exception();
            setState(next);
        }
    }
    if (*alive) {
        clearCancelActive(flight);
    }
}

void TranslationOperationController::dispose()
{
    if (disposed_) {
        return;
    }
    // Set before stopping, so that steps resumed by the stop find no current flight and publish
    // nothing.
    disposed_ = true;
    stop(current_);
}

} // namespace tolvane
