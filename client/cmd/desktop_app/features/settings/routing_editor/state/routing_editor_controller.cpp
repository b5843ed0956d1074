/*
 * Runs the load, edit, save and review cycle of the routing editor. A load or save takes a new
 * generation number, stores the cancel function of its call and, after each wait, checks that the
 * controller still exists and that generation and scope still match before it touches the state.
 * Edits work on a copy of the state and are accepted only in the ready phase. A save that fails is
 * followed by a fresh read that puts the server's values beside the user's edits, and the user has
 * to accept those values before editing again.
 */
#include "features/settings/routing_editor/state/routing_editor_controller.h"

#include "core/async/guarded_launch.h"
#include "core/async/owner_gone.h"
#include "core/log/tagged_logger.h"

#include <QPointer>
#include <QTimer>

#include <exception>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger instance(QStringLiteral("RoutingEditor"));
    return instance;
}

} // namespace

RoutingEditorController::RoutingEditorController(std::shared_ptr<const RoutingService> service,
    std::optional<CapabilityRoutingScope> builtScope, ScopeReader scopeNow)
    : service_(std::move(service)), scopeNow_(std::move(scopeNow))
{
    // The first load belongs to this number. If reload() is called before the timer fires, the
    // count goes from 1 to 2 and the timer's load is skipped.
    const int generation = ++generation_;
    if (!builtScope) {
        return;
    }
    setState(RoutingEditorState{RoutingPhase::loading});
    const CapabilityRoutingScope scope = *builtScope;
    // Waits for the event loop, so neither the scope reader nor the service is called during
    // construction. Passing this as context drops the timer if the controller is destroyed first.
    QTimer::singleShot(0, this, [this, generation, scope] {
        if (current(generation, scope)) {
            launchGuarded(reload());
        }
    });
}

bool RoutingEditorController::current(int generation, const CapabilityRoutingScope& scope) const
{
    // The order matters: after disposal the scope reader is not called, because what it reads from
    // may be gone. An empty current scope equals no scope, so it makes the answer stale too.
    return !disposed_ && generation == generation_ && scopeNow_() == scope;
}

void RoutingEditorController::stop()
{
    // Emptied before the call, so a cancel function that leads back into stop() finds nothing and
    // is not run twice.
    std::function<void()> cancel = std::exchange(pendingCancel_, nullptr);
    if (!cancel) {
        return;
    }
    try {
        cancel();
    } catch (...) {
        // A call that cannot be cancelled answers into a newer generation and is dropped.
    }
}

void RoutingEditorController::dispose()
{
    // Raised before cancelling, so an answer set off by the cancel itself is already out of date.
    ++generation_;
    stop();
    disposed_ = true;
}

QCoro::Task<void> RoutingEditorController::reload()
{
    if (disposed_) {
        co_return;
    }
    const std::optional<CapabilityRoutingScope> read = scopeNow_();
    if (!read) {
        co_return;
    }
    const CapabilityRoutingScope scope = *read;
    // The new number comes before stop() for the same reason as in dispose(): the load or save
    // being cancelled must find itself outdated.
    const int generation = ++generation_;
    stop();
    publish(RoutingEditorState{RoutingPhase::loading});
    // The controller may be destroyed during a wait. After each one self is tested before any
    // member is used, and the local service pointer keeps the service alive without the
    // controller.
    QPointer<RoutingEditorController> self(this);
    std::shared_ptr<const RoutingService> service = service_;
    try {
        RoutingRequest<RoutingConfiguration> policyRequest = service->get(scope);
        // Stored before the wait, so stop() can reach the call in flight. The catalogue request
        // below replaces it once the policy has arrived.
        pendingCancel_ = policyRequest.cancel;
        RoutingConfiguration configuration = co_await std::move(policyRequest.future);
        if (!self || !current(generation, scope)) {
            co_return;
        }
        RoutingRequest<QList<RoutingCandidate>> catalogRequest = service->candidates(scope);
        pendingCancel_ = catalogRequest.cancel;
        QList<RoutingCandidate> candidates = co_await std::move(catalogRequest.future);
        if (!self || !current(generation, scope)) {
            co_return;
        }
        pendingCancel_ = nullptr;
        // The draft starts as a copy of the confirmed mode and targets, so dirty() is false until
        // the first edit.
        RoutingEditorState ready{RoutingPhase::ready, configuration, configuration.mode, configuration.targets,
            std::move(candidates)};
        publish(std::move(ready));
    } catch (...) {
        // A cancelled or overtaken load also ends up here; it must neither log nor replace the
        // state of its successor.
        if (!self || !current(generation, scope)) {
            co_return;
        }
        logger().w(QStringLiteral("routing policy load failed"), {.error = LogError(std::current_exception())});
        stop();
        publish(RoutingEditorState{RoutingPhase::failed});
    }
}

void RoutingEditorController::selectMode(RoutingMode mode)
{
    if (state().phase != RoutingPhase::ready || !isKnownRoutingMode(mode)) {
        return;
    }
    RoutingEditorState next = state();
    next.mode = mode;
    publish(std::move(next));
}

// Replaces the target of one capability, or removes it when target is empty. With targets A:x and
// B:y, choosing A:z gives B:y, A:z; the changed order does not matter to dirty().
void RoutingEditorController::selectTarget(WorkerType capability, const std::optional<RoutingTarget>& target)
{
    const RoutingEditorState& now = state();
    if (now.phase != RoutingPhase::ready || !isRoutableCapability(capability)) {
        return;
    }
    if (target) {
        if (target->capability != capability) {
            return;
        }
        // One and the same candidate has to match the target and support the capability; a target
        // outside the loaded catalogue is ignored.
        const bool offered = std::any_of(now.candidates.begin(), now.candidates.end(),
            [&](const RoutingCandidate& c) { return c.matches(*target) && c.supports(capability); });
        if (!offered) {
            return;
        }
    }
    RoutingEditorState next = now;
    next.targets.clear();
    for (const RoutingTarget& edited : now.targets) {
        if (edited.capability != capability) {
            next.targets.append(edited);
        }
    }
    if (target) {
        next.targets.append(*target);
    }
    next.phase = RoutingPhase::ready;
    publish(std::move(next));
}

void RoutingEditorController::acceptCurrent()
{
    const RoutingEditorState& now = state();
    if (now.phase != RoutingPhase::review || !now.configuration) {
        return;
    }
    // Drops the kept edits: the draft becomes the freshly read policy, and the catalogue read with
    // it stays.
    publish(RoutingEditorState{RoutingPhase::ready, now.configuration, now.configuration->mode,
        now.configuration->targets, now.candidates});
}

QCoro::Task<bool> RoutingEditorController::save()
{
    const std::optional<CapabilityRoutingScope> read = disposed_ ? std::nullopt : scopeNow_();
    // A copy, since publishing replaces the live state; the request, the confirmed state and the
    // review all use the edits as they were at this point.
    const RoutingEditorState began = state();
    if (!read || began.phase != RoutingPhase::ready || !began.dirty() || !began.configuration || !began.mode) {
        co_return false;
    }
    const CapabilityRoutingScope scope = *read;
    const int generation = ++generation_;
    RoutingEditorState saving = began;
    saving.phase = RoutingPhase::saving;
    publish(std::move(saving));
    QPointer<RoutingEditorController> self(this);
    std::shared_ptr<const RoutingService> service = service_;
    bool saveFailed = false;
    try {
        RoutingRequest<RoutingConfiguration> request =
            service->save(scope, began.configuration->revision, *began.mode, began.targets);
        pendingCancel_ = request.cancel;
        RoutingConfiguration confirmed = co_await std::move(request.future);
        if (!self || !current(generation, scope)) {
            co_return false;
        }
        pendingCancel_ = nullptr;
        // The server's answer, with its new values, becomes both the confirmed policy and the
        // draft. The catalogue is not read again.
        publish(RoutingEditorState{RoutingPhase::ready, confirmed, confirmed.mode, confirmed.targets, began.candidates});
        co_return true;
    } catch (const OwnerGone&) {
        // Stopped by a newer load or by disposal: not a failed save.
        co_return false;
    } catch (...) {
        // C++ does not allow co_await inside a catch handler, so the flag carries the failure out
        // to the re-read below.
        saveFailed = true;
        logger().w(QStringLiteral("routing policy save was not confirmed"), {.error = LogError(std::current_exception())});
    }
    if (!saveFailed || !self || !current(generation, scope)) {
        co_return false;
    }
    stop();
    try {
        RoutingRequest<RoutingConfiguration> policyRequest = service->get(scope);
        pendingCancel_ = policyRequest.cancel;
        RoutingConfiguration fresh = co_await std::move(policyRequest.future);
        if (!self || !current(generation, scope)) {
            co_return false;
        }
        RoutingRequest<QList<RoutingCandidate>> catalogRequest = service->candidates(scope);
        pendingCancel_ = catalogRequest.cancel;
        QList<RoutingCandidate> candidates = co_await std::move(catalogRequest.future);
        if (!self || !current(generation, scope)) {
            co_return false;
        }
        pendingCancel_ = nullptr;
        // The fresh policy stands beside the user's unsaved mode and targets. The save is not
        // repeated, and the result stays false even though this read succeeded.
        publish(RoutingEditorState{RoutingPhase::review, fresh, began.mode, began.targets, std::move(candidates)});
    } catch (...) {
        if (!self || !current(generation, scope)) {
            co_return false;
        }
        logger().w(QStringLiteral("routing policy re-read after a refused save failed"),
            {.error = LogError(std::current_exception())});
        stop();
        // Without a fresh policy there is nothing to compare with, so the edits are dropped and a
        // reload is needed.
        publish(RoutingEditorState{RoutingPhase::failed});
    }
    co_return false;
}

} // namespace tolvane
