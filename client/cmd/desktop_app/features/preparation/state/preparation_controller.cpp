/*
 * Runs selection and preparation as coroutines whose right to touch the controller is decided by a
 * shared Guard. select starts runSelect and prepare starts runPrepare; both read plans through
 * readPlan, and runPrepare awaits install for each resource that is not ready. A coroutine copies
 * the Guard pointer before its first await and tests it before using a member again, since the
 * controller may be gone by then. cancel, select and dispose raise the generation before they call
 * stop(), so whatever stop() wakes is already stale.
 */
#include "features/preparation/state/preparation_controller.h"

#include "core/async/guarded_launch.h"
#include "core/utils/app_errors.h"

namespace tolvane {

// What outlives the controller for its running coroutines: whether it is still live, its
// generation, and how to tell whether the owner's scope still holds.
struct PreparationController::Guard {
    // Cleared in dispose; a coroutine that finds it false must not touch the controller, which may
    // already be destroyed.
    bool live = true;
    int generation = 0;
    PreparationOwner owner;
    ScopeReader currentScope;
};

namespace {

[[noreturn]] void fail(const char* message)
{
    throw FormatError(QString::fromUtf8(message));
}

bool isProvider(const fm::PreparationResource& resource)
{
    return resource.reference_case() == fm::PreparationResource::kProvider;
}

bool observedReady(const fm::PreparationResource& resource)
{
    return resource.observation().state() == fm::PREPARATION_RESOURCE_STATE_READY;
}

} // namespace

PreparationController::PreparationController(PreparationOwner owner, std::shared_ptr<PreparationService> service,
    ScopeReader currentScope)
    : owner_(std::move(owner)), service_(std::move(service)), guard_(std::make_shared<Guard>())
{
    guard_->owner = owner_;
    guard_->currentScope = std::move(currentScope);
    if (owner_.ownsKnowledgeBase() && guard_->currentScope() != owner_.scope()) {
        setPhase(PreparationPhase::revoked, std::nullopt);
    }
}

PreparationController::~PreparationController()
{
    if (guard_->live) {
        dispose();
    }
}

// Static and fed by the Guard, so a coroutine can ask after the controller is gone. A run started
// at generation 3 is stale once the counter reads 4; the scope reader is asked only for an owner
// with a knowledge base.
bool PreparationController::current(const std::shared_ptr<Guard>& guard, int generation)
{
    if (!guard->live || guard->generation != generation) {
        return false;
    }
    return !guard->owner.ownsKnowledgeBase() || guard->currentScope() == guard->owner.scope();
}

int PreparationController::advance()
{
    return ++guard_->generation;
}

void PreparationController::setPhase(PreparationPhase phase, std::optional<PreparationPlanSnapshot> snapshot,
    std::optional<PreparationProgress> progress, std::optional<QString> failedResourceId)
{
    setState(PreparationState{phase, std::move(snapshot), std::move(progress), std::move(failedResourceId)});
}

// Each handle leaves its member before it is used, so a re-entrant call cannot use it twice. The
// waiting install is completed rather than failed, because its run is stale or finished and has no
// error to report.
void PreparationController::stop()
{
    if (auto token = std::exchange(cancellation_, nullptr)) {
        token->cancel();
    }
    auto planCancel = std::exchange(planCancel_, nullptr);
    auto subscription = std::exchange(installSubscription_, nullptr);
    auto done = std::exchange(installDone_, nullptr);
    if (done && !done->isDone()) {
        done->complete(true);
    }
    // Two try blocks, so a throwing plan cancel still lets the stream be cancelled. The destructor
    // can reach this code, and an exception leaving a destructor ends the program.
    try {
        if (planCancel && *planCancel) {
            (*planCancel)();
        }
    } catch (...) {
        // The call is abandoned either way.
    }
    try {
        if (subscription) {
            subscription->cancel();
        }
    } catch (...) {
    }
}

void PreparationController::dispose()
{
    advance();
    guard_->live = false;
    stop();
}

void PreparationController::select(const fm::PreparationSelection& selection)
{
    if (state().busy()) {
        return;
    }
    const int generation = advance();
    stop();
    if (!current(guard_, generation)) {
        return;
    }
    request_.emplace(owner_, selection);
    setPhase(PreparationPhase::planning, std::nullopt);
    launchGuarded(runSelect(generation, *request_));
}

// A plan that is ready already goes straight to `completed`. A failed read ends in `failed`
// without a snapshot, so prepare does nothing until a later select succeeds.
QCoro::Task<void> PreparationController::runSelect(int generation, PreparationRequest request)
{
    auto guard = guard_;
    std::optional<PreparationPlanSnapshot> snapshot;
    try {
        auto reading = readPlan(request);
        snapshot = co_await reading;
    } catch (...) {
        if (current(guard, generation)) {
            setPhase(PreparationPhase::failed, std::nullopt);
        }
        co_return;
    }
    if (!current(guard, generation)) {
        co_return;
    }
    setPhase(snapshot->ready() ? PreparationPhase::completed : PreparationPhase::ready, snapshot);
}

QCoro::Task<PreparationPlanSnapshot> PreparationController::readPlan(PreparationRequest request)
{
    auto guard = guard_;
    auto call = service_->plan(request);
    auto cancel = std::make_shared<std::function<void()>>(call.cancel);
    planCancel_ = cancel;
    std::exception_ptr failure;
    std::optional<PreparationPlanSnapshot> snapshot;
    try {
        snapshot = co_await call.future;
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer read may have stored its own cancel function by now, so the pointers are compared
    // and only this read's entry is cleared. The exception is held back until here so that a
    // failed read is cleared too.
    if (guard->live && planCancel_ == cancel) {
        planCancel_.reset();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return std::move(*snapshot);
}

void PreparationController::invalidateSelection()
{
    // With the guard's own generation passed in, only the live flag and the scope are really
    // tested.
    if (state().busy() || !current(guard_, guard_->generation)) {
        return;
    }
    advance();
    request_.reset();
    setPhase(PreparationPhase::selecting, std::nullopt);
}

void PreparationController::prepare()
{
    if (state().busy() || !request_ || !state().snapshot || state().snapshot->blocked()) {
        return;
    }
    const int generation = advance();
    cancellation_ = std::make_shared<PreparationCancellation>();
    const PreparationPlanSnapshot initial = *state().snapshot;
    setPhase(PreparationPhase::verifying, initial);
    launchGuarded(runPrepare(generation, initial, *request_, cancellation_));
}

// Reads the plan at the start, after each install and at the end: with A ready and B and C not,
// that makes four reads and two installs. A superseded run leaves through `stale` without an
// error, while a failure is caught and shown as `failed` if the run is still current.
QCoro::Task<void> PreparationController::runPrepare(int generation, PreparationPlanSnapshot initial,
    PreparationRequest request, std::shared_ptr<PreparationCancellation> token)
{
    auto guard = guard_;
    std::optional<QString> resourceId;
    std::exception_ptr failure;
    try {
        auto first = readPlan(request);
        const PreparationPlanSnapshot walked = co_await first;
        bool stale = !current(guard, generation);
        if (!stale) {
            if (!walked.sameIdentity(initial) || walked.blocked()) {
                fail("Preparation plan changed");
            }
            std::optional<PreparationPlanSnapshot> latest = walked;
            // The resources of the plan read first, even after newer snapshots arrive.
            for (const auto& resource : walked.plan().resources()) {
                // cancel raises the generation before it cancels the token, so this exception is
                // dropped by the current() test after the catch and does not show as `failed`.
                if (token->cancelled()) {
                    throw PreparationCancelled();
                }
                if (!current(guard, generation)) {
                    stale = true;
                    break;
                }
                if (observedReady(resource)) {
                    continue;
                }
                if (isProvider(resource)) {
                    fail("Provider prerequisite is not installable");
                }
                const QString id = QString::fromStdString(resource.resource_id());
                // Kept after the install, so a later failed check names the last resource started;
                // a failure before the first install names none.
                resourceId = id;
                setPhase(PreparationPhase::preparing, latest, PreparationProgress{id, false, 0, 0});
                auto installing = install(resource, token, generation);
                co_await installing;
                if (!current(guard, generation)) {
                    stale = true;
                    break;
                }
                setPhase(PreparationPhase::verifying, latest);
                auto rereading = readPlan(request);
                latest = co_await rereading;
                if (!current(guard, generation)) {
                    stale = true;
                    break;
                }
                if (latest->plan().plan_sha256() != initial.plan().plan_sha256() || latest->blocked()) {
                    fail("Preparation plan changed");
                }
                int matches = 0;
                bool ready = false;
                for (const auto& candidate : latest->plan().resources()) {
                    if (candidate.resource_id() == resource.resource_id()) {
                        ++matches;
                        ready = observedReady(candidate);
                    }
                }
                // Exactly one entry may carry the id: a vanished one gives 0 matches and a
                // duplicate gives 2, and both fail even if the entries are ready.
                if (matches != 1 || !ready) {
                    fail("Preparation was not verified");
                }
            }
            if (!stale) {
                auto finalRead = readPlan(request);
                const PreparationPlanSnapshot last = co_await finalRead;
                if (current(guard, generation)) {
                    if (!last.sameIdentity(initial) || !last.ready()) {
                        fail("Final preparation verification failed");
                    }
                    setPhase(PreparationPhase::completed, last);
                }
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer operation may own the state and the handles now; a superseded run that went on to
    // stop() would cancel that operation's work.
    if (!current(guard, generation)) {
        co_return;
    }
    if (failure) {
        setPhase(PreparationPhase::failed, state().snapshot, std::nullopt, resourceId);
    }
    stop();
}

// The completed event only sets a flag; the wait goes on until the stream ends, so one more event
// after it still fails the install. For resource A, progress for A and then a completed A are
// accepted, while an event for B fails.
QCoro::Task<void> PreparationController::install(fm::PreparationResource resource,
    std::shared_ptr<PreparationCancellation> token, int generation)
{
    auto guard = guard_;
    auto done = std::make_shared<AsyncSlot<bool>>();
    struct Flags {
        bool terminal = false;
        bool ended = false;
    };
    auto flags = std::make_shared<Flags>();
    const QString id = QString::fromStdString(resource.resource_id());
    // In place before the service call, so a stop() during the start can already release the wait.
    installDone_ = done;

    StreamListener<PreparationProgress> listener;
    listener.onEvent = [this, guard, generation, done, flags, id](const PreparationProgress& event) {
        if (!current(guard, generation) || done->isDone()) {
            return;
        }
        if (!flags->terminal && event.resourceId == id) {
            flags->terminal = event.completed;
            setPhase(PreparationPhase::preparing, state().snapshot, event);
            return;
        }
        done->fail(std::make_exception_ptr(FormatError(QStringLiteral("Invalid preparation event"))));
    };
    listener.onDone = [done, flags](std::exception_ptr error) {
        flags->ended = true;
        if (error) {
            done->fail(std::move(error));
        } else {
            done->complete(true);
        }
    };

    std::shared_ptr<StreamSubscription> subscription;
    try {
        subscription = service_->install(resource, token, std::move(listener));
    } catch (...) {
        if (installDone_ == done) {
            installDone_.reset();
        }
        throw;
    }
    // The install may already have ended while it was being started.
    if (installDone_ == done && !done->isDone()) {
        // Kept so that stop() can reach the stream. If stop() came during the start, the slot has
        // left its member and the cancel after the wait ends the stream instead.
        installSubscription_ = subscription;
    }

    std::exception_ptr failure;
    try {
        auto waiting = done->wait();
        co_await waiting;
    } catch (...) {
        failure = std::current_exception();
    }
    // The members may be used only while the controller is live, and the comparisons spare entries
    // put there by a newer install.
    if (guard->live) {
        if (installSubscription_ == subscription) {
            installSubscription_.reset();
        }
        if (installDone_ == done) {
            installDone_.reset();
        }
    }
    if (!flags->ended) {
        subscription->cancel();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    // stop() completes the slot without a completed event; that run is stale by then and returns
    // quietly.
    if (current(guard, generation) && !flags->terminal) {
        fail("Missing preparation terminal");
    }
}

void PreparationController::cancel()
{
    if (!state().busy()) {
        return;
    }
    const int generation = advance();
    setPhase(PreparationPhase::cancelling, state().snapshot);
    stop();
    // `cancelled` is shown without waiting for the abandoned coroutines to finish; the test keeps
    // it from overwriting a newer operation begun from a callback.
    if (current(guard_, generation)) {
        setPhase(PreparationPhase::cancelled, state().snapshot);
    }
}

} // namespace tolvane
