/*
 * Holds the active space of one profile scope and switches it through the gateway. Loads and
 * switches both suspend while the node agent answers, and the holder may be disposed or destroyed
 * meanwhile, so each checks a QPointer and current() before writing state. Loads also carry a
 * token that tells the newest from older ones. The providers at the end build the gateway and one
 * holder per scope.
 */
#include "core/identity/profile_space_provider.h"

#include "core/async/guarded_launch.h"
#include "core/connection/recovery/node_agent_connector.h"
#include "core/identity/profile_identity_grpc_gateway.h"
#include "core/state/ref.h"

#include <QPointer>
#include <QUuid>

namespace tolvane {

namespace {

QString newRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

ProfileSpaceState loaded(ActiveSpaceSnapshot snapshot)
{
    // The values follow the field order of ProfileSpaceState: loading, switching, snapshot, error.
    // A success thus also clears an earlier error.
    return {false, false, std::move(snapshot), nullptr};
}

} // namespace

ProfileSpaceController::ProfileSpaceController(ProfileIdentityScope scope,
    std::shared_ptr<ProfileIdentityGateway> gateway, std::function<bool()> isCurrent)
    : Notifier<ProfileSpaceState>(ProfileSpaceState::initial()), scope_(std::move(scope)),
      gateway_(std::move(gateway)), isCurrent_(std::move(isCurrent))
{
    reload();
}

ProfileSpaceController::~ProfileSpaceController()
{
    dispose();
}

bool ProfileSpaceController::current() const
{
    // Without an isCurrent_ function, being alive is enough.
    return *alive_ && (!isCurrent_ || isCurrent_());
}

void ProfileSpaceController::dispose()
{
    // Runs from the provider's dispose hook and again from the destructor; a second run only
    // raises the token once more.
    ++loadToken_;
    *alive_ = false;
}

void ProfileSpaceController::reload()
{
    // Raised before the check, so older loads are dropped even if no new one starts. With two
    // quick reloads holding tokens 1 and 2, the answer to token 1 no longer matches and is
    // ignored.
    const quint64 token = ++loadToken_;
    if (!current()) {
        return;
    }
    setState(ProfileSpaceState::initial());
    launchGuarded(runReload(token));
}

QCoro::Task<void> ProfileSpaceController::runReload(quint64 token)
{
    // Only `self` is used after the call: the holder may be gone by then.
    QPointer<ProfileSpaceController> self(this);
    // The coroutine's own reference keeps the gateway alive even if the holder is destroyed during
    // the call.
    auto gateway = gateway_;
    auto call = gateway->getActiveSpace(scope_);
    try {
        ActiveSpaceSnapshot snapshot = co_await call;
        if (self && self->current() && self->loadToken_ == token) {
            self->setState(loaded(std::move(snapshot)));
        }
    } catch (...) {
        if (self && self->current() && self->loadToken_ == token) {
            self->setState({false, false, std::nullopt, std::current_exception()});
        }
    }
}

QCoro::Task<ActiveSpaceSnapshot> ProfileSpaceController::setSpace(QString spaceId)
{
    if (!current() || !state().snapshot || state().switching) {
        throw IdentityFailure(IdentityFailureReason::profileUnavailable);
    }
    QPointer<ProfileSpaceController> self(this);
    // A copy, since setState replaces the state it is read from. It supplies the scope and
    // expected revision, and is put back if the switch fails.
    const ActiveSpaceSnapshot previous = *state().snapshot;
    auto gateway = gateway_;
    setState({false, true, previous, nullptr});

    std::optional<ActiveSpaceSnapshot> next;
    std::exception_ptr failure;
    try {
        auto call = gateway->setActiveSpace(previous.scope, spaceId, previous.revision, newRequestId());
        next = co_await call;
    } catch (...) {
        failure = std::current_exception();
    }
    // Tested once after the wait, for both outcomes. A failed call rethrows its own failure even
    // when the holder is stale; only the state write is skipped.
    const bool stillCurrent = self && self->current();
    if (failure) {
        if (stillCurrent) {
            self->setState({false, false, previous, failure});
        }
        std::rethrow_exception(failure);
    }
    if (!stillCurrent) {
        throw IdentityFailure(IdentityFailureReason::profileGenerationMismatch);
    }
    self->setState(loaded(*next));
    co_return *next;
}

const Provider<std::shared_ptr<ProfileIdentityGateway>> profileIdentityGatewayProvider{
    "profileIdentityGatewayProvider", [](Ref&) -> std::shared_ptr<ProfileIdentityGateway> {
        return std::make_shared<ProfileIdentityGrpcGateway>(NodeAgentConnector::instance());
    }};

const NotifierProviderFamily<ProfileSpaceController, ProfileIdentityScope> profileSpaceProvider{
    "profileSpaceProvider",
    [](Ref& ref, const ProfileIdentityScope& scope) {
        auto gateway = ref.read(profileIdentityGatewayProvider);
        // Reading the scope makes this holder go with it: any change of scope disposes it, so a
        // holder that was made for the present scope stays current for as long as it lives.
        const bool madeForPresentScope = ref.read(profileIdentityScopeProvider) == std::optional(scope);
        // The answer is fixed at creation. A holder made for any other scope is never current: its
        // first reload returns before calling the gateway, its state stays at loading, and
        // setSpace throws profileUnavailable.
        auto controller = std::make_unique<ProfileSpaceController>(scope, std::move(gateway),
            [madeForPresentScope] { return madeForPresentScope; });
        ref.onDispose([raw = controller.get()] { raw->dispose(); });
        return controller;
    },
    {&profileIdentityGatewayProvider, &profileIdentityScopeProvider}};

} // namespace tolvane
