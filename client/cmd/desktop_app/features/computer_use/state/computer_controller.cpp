/*
 * Runs the session's state machine over an asynchronous gateway. Each operation checks the phase,
 * takes a new generation, publishes a busy phase and awaits the gateway; after each reply it
 * touches the controller only if its generation is still current. enable(), setOwner() and
 * perform() end in refreshWith(), which fetches a new observation and session and derives the
 * phase from the owner. stop() and cleanup() may overlap an opening, so they disable, wait for the
 * opening to end and disable again. What must outlive the controller sits in Shared, of which each
 * operation holds its own reference.
 */
#include "features/computer_use/state/computer_controller.h"

#include "features/computer_use/data/computer_failure.h"
#include "features/computer_use/state/open_completion.h"

#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"

#include <QUuid>

#include <algorithm>
#include <exception>

namespace tolvane {

namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("ComputerUse"));
    return logger;
}

// The best-effort Disables never report their failure, but the log keeps it.
QCoro::Task<void> disableQuietly(std::shared_ptr<ComputerGateway> gateway, QString thread)
{
    // Both arguments are taken by value, so the coroutine still has them after the controller is
    // gone.
    try {
        QCoro::Task<void> call = gateway->disable(thread);
        co_await call;
    } catch (...) {
        log().w(QStringLiteral("停用电脑操作会话失败（已忽略）"), {.error = LogError(std::current_exception())});
    }
}

} // namespace

ComputerController::ComputerController(ComputerScope scope, std::shared_ptr<ComputerGateway> gateway)
    : scope_(std::move(scope))
    , shared_(std::make_shared<Shared>())
{
    shared_->gateway = std::move(gateway);
}

// Raising the generation is what supersedes earlier operations: their next current() check fails.
std::uint64_t ComputerController::startOperation()
{
    return ++shared_->generation;
}

// Static and fed from Shared, so a resumed coroutine can ask before it touches `this`, which may
// no longer exist.
bool ComputerController::current(const Shared& shared, std::uint64_t generation)
{
    return shared.alive && shared.generation == generation;
}

// Carries the targets over, but a session or observation that is not passed is cleared.
// put(stopping) therefore drops the session, and put(working, held) drops the observation.
void ComputerController::put(ComputerPhase phase, std::optional<cu::Session> session,
    std::shared_ptr<const cu::Observation> observation)
{
    ComputerState next;
    next.phase = phase;
    next.targets = state().targets;
    next.session = std::move(session);
    next.observation = std::move(observation);
    setState(std::move(next));
}

ComputerPhase ComputerController::phaseOf(const cu::Session& session)
{
    switch (session.owner()) {
    case cu::OWNER_USER: return ComputerPhase::user;
    case cu::OWNER_AGENT: return ComputerPhase::agent;
    // Any owner other than user or agent counts as paused.
    default: return ComputerPhase::paused;
    }
}

QCoro::Task<void> ComputerController::load()
{
    const ComputerPhase phase = state().phase;
    // With a session open or an operation under way, loading would wipe the session from the
    // state.
    if (phase != ComputerPhase::off && phase != ComputerPhase::ready)
        co_return;
    // Copied before the first await; after it, shared_ itself may be gone with the controller.
    auto shared = shared_;
    const auto generation = startOperation();
    setState(ComputerState{ComputerPhase::loading, {}, std::nullopt, {}});
    std::exception_ptr failure;
    try {
        QCoro::Task<std::vector<cu::Target>> call = shared->gateway->targets(scope_.thread);
        std::vector<cu::Target> targets = co_await call;
        if (current(*shared, generation))
            setState(ComputerState{ComputerPhase::ready, std::move(targets), std::nullopt, {}});
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Back to `off`, from where load() can be tried again. A superseded load leaves the state
        // alone but still throws to its caller.
        if (current(*shared, generation))
            setState(ComputerState{});
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> ComputerController::enable(QString targetId)
{
    const auto& targets = state().targets;
    const bool listed = std::any_of(targets.begin(), targets.end(),
        [&](const cu::Target& target) { return QString::fromStdString(target.target_id()) == targetId; });
    // The id must come from the list currently held, so load() has to succeed first.
    if (state().phase != ComputerPhase::ready || !listed)
        co_return;
    auto shared = shared_;
    const auto generation = startOperation();
    put(ComputerPhase::opening);
    // Set before anything is awaited, so that a dispose() during the opening knows there is
    // something to disable.
    shared->enableRequested = true;
    auto pending = std::make_shared<OpenCompletion>();
    shared->pendingOpen = pending;
    std::exception_ptr failure;
    try {
        QCoro::Task<void> opening = open(targetId, generation);
        co_await opening;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success and failure alike, since the failure is rethrown only at the end; a
    // stop() or cleanup() waiting for this opening is released either way.
    if (shared->pendingOpen == pending)
        shared->pendingOpen.reset();
    pending->finish();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> ComputerController::open(QString targetId, std::uint64_t generation)
{
    auto shared = shared_;
    const QString thread = scope_.thread;
    std::optional<cu::Session> opened;
    std::exception_ptr failure;
    try {
        QCoro::Task<cu::Session> call = shared->gateway->enable(thread, targetId);
        opened = co_await call;
        // Only stop() or dispose() can supersede an opening at this point, and both send another
        // disable once it has ended.
        if (!current(*shared, generation))
            co_return;
        // refreshWith() takes the session from the state, so it has to be published first.
        put(ComputerPhase::opening, opened);
        QCoro::Task<void> observing = refreshWith(generation);
        co_await observing;
    } catch (...) {
        // Kept for later because a catch block may not contain co_await, and the cleanup below
        // needs one.
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    if (current(*shared, generation)) {
        // `opened` is empty if the enable call itself failed, and holds the session if only the
        // first observation did.
        put(ComputerPhase::uncertain, opened);
        // enableRequested stays true, so a later stop() or dispose() disables once more if this
        // attempt fails.
        QCoro::Task<void> cleanupCall = disableQuietly(shared->gateway, thread);
        co_await cleanupCall;
    }
    std::rethrow_exception(failure);
}

// Runs under its caller's generation. Taking a new one here would make the calling operation look
// superseded to itself.
QCoro::Task<void> ComputerController::refreshWith(std::uint64_t generation)
{
    auto shared = shared_;
    if (!state().session || !current(*shared, generation))
        co_return;
    // A copy, because put() replaces the state it comes from.
    const cu::Session held = *state().session;
    const QString thread = scope_.thread;
    const QString sessionId = QString::fromStdString(held.session_id());
    put(ComputerPhase::working, held);
    std::exception_ptr failure;
    try {
        QCoro::Task<cu::Observation> observing = shared->gateway->observe(thread, sessionId);
        cu::Observation observation = co_await observing;
        if (!current(*shared, generation))
            co_return;
        // Asked after the observation, so the owner and the closed flag are read no earlier than
        // the picture.
        QCoro::Task<cu::Session> asking = shared->gateway->info(thread, sessionId);
        cu::Session fresh = co_await asking;
        if (!current(*shared, generation))
            co_return;
        if (fresh.closed())
            put(ComputerPhase::uncertain, fresh);
        else
            put(phaseOf(fresh), fresh, std::make_shared<const cu::Observation>(std::move(observation)));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The session is kept, which lets refresh() try again from `uncertain`.
        if (current(*shared, generation))
            put(ComputerPhase::uncertain, held);
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> ComputerController::refresh()
{
    const ComputerPhase phase = state().phase;
    // `uncertain` is included as the way back: if both calls succeed and the session is open, the
    // phase follows its owner again.
    const bool settled = phase == ComputerPhase::agent || phase == ComputerPhase::user
        || phase == ComputerPhase::paused || phase == ComputerPhase::uncertain;
    if (!state().session || !settled)
        co_return;
    QCoro::Task<void> refreshing = refreshWith(startOperation());
    co_await refreshing;
}

QCoro::Task<void> ComputerController::setOwner(cu::Owner owner)
{
    if (!state().session || state().phase == ComputerPhase::working)
        co_return;
    auto shared = shared_;
    const auto generation = startOperation();
    const cu::Session old = *state().session;
    put(ComputerPhase::working, old);
    std::exception_ptr failure;
    try {
        QCoro::Task<cu::Session> call = shared->gateway->owner(scope_.thread,
            QString::fromStdString(old.session_id()), owner);
        cu::Session changed = co_await call;
        if (!current(*shared, generation))
            co_return;
        // Published before refreshing, so that refreshWith() starts from the changed session and
        // not from the old one.
        put(phaseOf(changed), changed);
        QCoro::Task<void> refreshing = refreshWith(generation);
        co_await refreshing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (current(*shared, generation))
            put(ComputerPhase::uncertain, old);
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> ComputerController::perform(cu::Action action)
{
    const ComputerState& now = state();
    if (now.phase != ComputerPhase::user || !now.observation || !now.session)
        co_return;
    const cu::ActionKind kind = action.kind();
    // Clicks pass without a check of their own: on a shared desktop a click is sent, while text
    // and keys end here.
    if ((kind == cu::ACTION_KIND_TYPE_TEXT || kind == cu::ACTION_KIND_KEY_CHORD) && !now.canType())
        co_return;
    if (kind == cu::ACTION_KIND_NAVIGATE && !now.canNavigate())
        co_return;
    auto shared = shared_;
    const auto generation = startOperation();
    action.set_action_id(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
    // Ties the action to the observation the user was looking at and to the ownership at that
    // time.
    action.set_observation_id(now.observation->observation_id());
    action.set_surface_revision(now.observation->surface_revision());
    action.set_ownership_revision(now.session->ownership_revision());
    // Everything needed from `now` is read before put() replaces the state behind it.
    const cu::Session held = *now.session;
    put(ComputerPhase::working, held);
    std::exception_ptr failure;
    try {
        QCoro::Task<cu::ActionResponse> call = shared->gateway->execute(scope_.thread,
            QString::fromStdString(held.session_id()), std::move(action));
        const cu::ActionResponse reply = co_await call;
        if (!current(*shared, generation))
            co_return;
        // Only a confirmed execution leads to a refresh. Any other reply leaves the phase
        // `uncertain`, since the screen may or may not have changed.
        if (reply.failure() == cu::FAILURE_NONE && reply.has_receipt()
            && reply.receipt().outcome() == cu::OUTCOME_EXECUTED) {
            QCoro::Task<void> refreshing = refreshWith(generation);
            co_await refreshing;
        } else {
            put(ComputerPhase::uncertain, held);
            // A success without a receipt says nothing about what happened: an internal failure.
            checkComputerFailure(reply.failure(), reply.has_receipt());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (current(*shared, generation))
            put(ComputerPhase::uncertain, state().session);
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> ComputerController::stop()
{
    if (state().phase == ComputerPhase::stopping)
        co_return;
    auto shared = shared_;
    // The number is not needed: while stopping there is no session and the phase is not `ready`,
    // so no other operation can start, and checking `alive` is enough.
    startOperation();
    put(ComputerPhase::stopping);
    const QString thread = scope_.thread;
    // A failure here is only logged; the second disable decides how stop() ends.
    QCoro::Task<void> first = disableQuietly(shared->gateway, thread);
    co_await first;
    QCoro::Task<void> opening = OpenCompletion::wait(shared->pendingOpen);
    co_await opening;
    // A session that the pending open created after the first Disable goes with this one.
    std::exception_ptr failure;
    try {
        QCoro::Task<void> second = shared->gateway->disable(thread);
        co_await second;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        // Cleared only after success, so that after a failed stop dispose() still disables the
        // session.
        shared->enableRequested = false;
        if (shared->alive)
            put(ComputerPhase::ready);
        co_return;
    }
    // Without a session in the state, stop() is the only operation that gets past its checks from
    // here.
    if (shared->alive)
        put(ComputerPhase::uncertain);
    std::rethrow_exception(failure);
}

void ComputerController::dispose()
{
    // A second call does nothing, so the cleanup is launched once.
    if (!shared_->alive)
        return;
    shared_->alive = false;
    ++shared_->generation;
    // cleanup() is static and gets its own copies, as it may go on after the controller is
    // destroyed.
    launchGuarded(cleanup(shared_, scope_.thread));
}

QCoro::Task<void> ComputerController::cleanup(std::shared_ptr<Shared> shared, QString thread)
{
    // True when nothing was enabled, or when the last stop() succeeded.
    if (!shared->enableRequested)
        co_return;
    QCoro::Task<void> first = disableQuietly(shared->gateway, thread);
    co_await first;
    QCoro::Task<void> opening = OpenCompletion::wait(shared->pendingOpen);
    co_await opening;
    // Catches a session that the opening created after the first disable.
    QCoro::Task<void> second = disableQuietly(shared->gateway, thread);
    co_await second;
}

} // namespace tolvane
