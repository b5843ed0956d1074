#include "testing/fake_identity/scripted_identity_gateway.h"

#include <coroutine>
#include <utility>

namespace tolvane::test {

namespace {

// Resumes the awaiting coroutine when the call is settled (at once when it already is).
struct Settled {
    bool* settled;
    std::function<void()>* wake;

    bool await_ready() const noexcept { return *settled; }
    void await_suspend(std::coroutine_handle<> awaiting) const
    {
        *wake = [awaiting] { awaiting.resume(); };
    }
    void await_resume() const noexcept {}
};

} // namespace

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

} // namespace tolvane::test
