/*
 * Turns each gateway call into a record that the test settles by hand. A call appends its
 * arguments to a deque and starts a coroutine that shares the record's state and waits there;
 * succeed or fail stores the outcome and resumes it on the spot. Watches work the other way round:
 * the caller's handlers are stored, wrapped in a cancel check, for the test to fire. Nothing is
 * locked, so the test and the callers have to share a thread.
 */
#include "testing/fake_identity/scripted_identity_gateway.h"

#include <stdexcept>

#include <coroutine>
#include <utility>

namespace tolvane::test {

namespace {

// Resumes the awaiting coroutine when the call is settled (at once when it already is).
struct Settled {
    // Both pointers reach into a State that the awaiting coroutine keeps alive through its
    // shared_ptr parameter.
    bool* settled;
    std::function<void()>* wake;

    bool await_ready() const noexcept { return *settled; }
    // There is one wake slot per state, so a state supports a single waiting coroutine; a second
    // one would overwrite the first, which would then never resume.
    void await_suspend(std::coroutine_handle<> awaiting) const
    {
        *wake = [awaiting] { awaiting.resume(); };
    }
    void await_resume() const noexcept {}
};

// Ties the watch to the handle's lifetime: destroying the handle cancels it, and cancelling twice
// is harmless because it just sets the same flag again.
class ScriptedWatchHandle final : public PersonaWatch {
public:
    explicit ScriptedWatchHandle(std::shared_ptr<bool> cancelled) : cancelled_(std::move(cancelled)) {}
    ~ScriptedWatchHandle() override { cancel(); }
    void cancel() override { *cancelled_ = true; }

private:
    // Shared with the ScriptedPersonaWatch record, where a test can read whether the caller has
    // cancelled.
    std::shared_ptr<bool> cancelled_;
};

} // namespace

// The outcome is stored before waking because the caller runs inside wake(). Taking the function
// out of the state first means that a second settle finds no wake and cannot resume a finished
// coroutine.
void PendingPersonaCall::succeed(PersonaSnapshot snapshot)
{
    state_->settled = true;
    state_->snapshot = std::move(snapshot);
    if (auto wake = std::exchange(state_->wake, {})) {
        wake();
    }
}

// The error must not be null: answerPersona tells failure from success by testing it, and without
// one it would read a snapshot that was not set.
void PendingPersonaCall::fail(std::exception_ptr error)
{
    state_->settled = true;
    state_->error = std::move(error);
    if (auto wake = std::exchange(state_->wake, {})) {
        wake();
    }
}

// The state is taken by value so that the coroutine frame owns a share of it and can finish even
// if the record in the deque is gone.
QCoro::Task<PersonaSnapshot> ScriptedIdentityGateway::answerPersona(std::shared_ptr<PendingPersonaCall::State> state)
{
    Settled settled{&state->settled, &state->wake};
    co_await settled;
    if (state->error) {
        std::rethrow_exception(state->error);
    }
    co_return *state->snapshot;
}

QCoro::Task<PersonaSnapshot> ScriptedIdentityGateway::getPersona(ProfileIdentityScope scope)
{
    // Growing a deque at its end leaves references to its elements valid, so a test can hold on to
    // a record while further calls arrive.
    PendingPersonaCall& call = personaGets.emplace_back();
    call.scope = scope;
    return answerPersona(call.state_);
}

QCoro::Task<PersonaSnapshot> ScriptedIdentityGateway::updatePersona(ProfileIdentityScope scope, PersonaDraft draft,
    qint64 expectedRevision, QString requestId)
{
    // The arguments are recorded for the test to inspect; the expected revision is not checked
    // here, so a conflict has to be played with fail.
    PendingPersonaCall& call = personaUpdates.emplace_back();
    call.scope = scope;
    call.draft = draft;
    call.expectedRevision = expectedRevision;
    call.requestId = requestId;
    return answerPersona(call.state_);
}

std::unique_ptr<PersonaWatch> ScriptedIdentityGateway::watchPersona(ProfileIdentityScope scope,
    qint64 afterRevision, PersonaWatchHandlers handlers)
{
    ScriptedPersonaWatch& watch = watches.emplace_back();
    watch.scope = scope;
    watch.afterRevision = afterRevision;
    // Once cancelled, the server side falls silent as a real stream does.
    auto cancelled = watch.cancelled;
    // The flag is read at each event, not when wrapping, so a cancel made inside a handler already
    // silences the next event. A handler the caller left empty becomes a no-op.
    auto guard = [cancelled](auto inner) {
        return [cancelled, inner = std::move(inner)](auto... args) {
            if (!*cancelled && inner) {
                inner(std::move(args)...);
            }
        };
    };
    watch.handlers.onSnapshot = guard(std::move(handlers.onSnapshot));
    watch.handlers.onFailure = guard(std::move(handlers.onFailure));
    watch.handlers.onEnd = guard(std::move(handlers.onEnd));
    // The caller must keep this handle; dropping it at once would silence the watch before its
    // first event.
    return std::make_unique<ScriptedWatchHandle>(cancelled);
}

void PendingIdentityCall::succeed(ActiveSpaceSnapshot snapshot)
{
    state_->settled = true;
    state_->snapshot = std::move(snapshot);
    if (auto wake = std::exchange(state_->wake, {})) {
        wake();
    }
}

void PendingIdentityCall::fail(std::exception_ptr error)
{
    state_->settled = true;
    state_->error = std::move(error);
    if (auto wake = std::exchange(state_->wake, {})) {
        wake();
    }
}

// Same waiting scheme as answerPersona, with the active space as the result.
QCoro::Task<ActiveSpaceSnapshot> ScriptedIdentityGateway::answer(std::shared_ptr<PendingIdentityCall::State> state)
{
    Settled settled{&state->settled, &state->wake};
    co_await settled;
    if (state->error) {
        std::rethrow_exception(state->error);
    }
    co_return *state->snapshot;
}

QCoro::Task<ActiveSpaceSnapshot> ScriptedIdentityGateway::getActiveSpace(ProfileIdentityScope scope)
{
    PendingIdentityCall& call = gets.emplace_back();
    call.scope = scope;
    return answer(call.state_);
}

QCoro::Task<ActiveSpaceSnapshot> ScriptedIdentityGateway::setActiveSpace(ProfileIdentityScope scope,
    QString spaceId, qint64 expectedSpaceRevision, QString requestId)
{
    PendingIdentityCall& call = sets.emplace_back();
    call.scope = scope;
    call.spaceId = spaceId;
    call.expectedRevision = expectedSpaceRevision;
    call.requestId = requestId;
    return answer(call.state_);
}

void ScriptedIdentityGateway::failUnanswered()
{
    const auto ended = std::make_exception_ptr(std::runtime_error("the test ended before an answer"));
    const auto failAll = [&ended](auto& calls) {
        for (auto& call : calls) {
            // Answered calls are skipped so that their stored outcome stays as the test set it.
            if (!call.settled()) {
                call.fail(ended);
            }
        }
    };
    failAll(gets);
    failAll(sets);
    failAll(personaGets);
    failAll(personaUpdates);
}

} // namespace tolvane::test
