/*
 * Loads and saves one scope's self profile through the gateway and publishes the steps as
 * SelfProfileState values. A reload or save first sets its phase, then awaits the gateway, and
 * writes the outcome only if the holder still exists and is current. A reload also checks its
 * token, so the reply to an older load is dropped. The provider at the end creates the holders and
 * disposes them with their scope.
 */
#include "features/identity/state/user_self_profile_provider.h"

#include "core/async/guarded_launch.h"
#include "core/connection/recovery/node_agent_connector.h"
#include "core/identity/identity_failure.h"
#include "core/state/ref.h"
#include "features/identity/data/self/user_self_profile_grpc_gateway.h"

#include <QPointer>
#include <QTimer>
#include <QUuid>

namespace tolvane {

// The timer uses this object as its context, so Qt drops the queued reload if the holder is
// destroyed first. If it was only disposed, reload() stops at current().
UserSelfProfileController::UserSelfProfileController(ProfileIdentityScope scope,
    std::shared_ptr<UserSelfProfileGateway> gateway, std::function<bool()> isCurrent)
    : Notifier<SelfProfileState>(SelfProfileState{}), scope_(std::move(scope)), gateway_(std::move(gateway)),
      isCurrent_(std::move(isCurrent))
{
    // After the build step that created the holder, so that step never sees a state change.
    QTimer::singleShot(0, this, [this] { reload(); });
}

UserSelfProfileController::~UserSelfProfileController()
{
    dispose();
}

bool UserSelfProfileController::current() const
{
    // With an empty isCurrent_, alive_ alone decides.
    return alive_ && (!isCurrent_ || isCurrent_());
}

// May run twice, from the provider's onDispose and from the destructor; the second run changes
// nothing but the token.
void UserSelfProfileController::dispose()
{
    ++loadToken_;
    alive_ = false;
}

void UserSelfProfileController::reload()
{
    // Taken before the check, so a load in flight is outdated at once: with the token at 1, this
    // call makes it 2 and the reply for 1 is ignored.
    const quint64 token = ++loadToken_;
    if (!current()) {
        return;
    }
    // This also drops the snapshot, so save() returns false until the load has succeeded.
    setState(SelfProfileState{});
    launchGuarded(runReload(token));
}

QCoro::Task<void> UserSelfProfileController::runReload(quint64 token)
{
    // The holder can be destroyed while the call is pending, so after the co_await members are
    // reached only through this pointer.
    QPointer<UserSelfProfileController> self(this);
    auto gateway = gateway_;
    try {
        auto call = gateway->get(scope_);
        UserSelfProfileSnapshot snapshot = co_await call;
        if (self && self->current() && self->loadToken_ == token) {
            self->setState({SelfProfilePhase::ready, std::move(snapshot), nullptr});
        }
    } catch (...) {
        if (self && self->current() && self->loadToken_ == token) {
            self->setState({SelfProfilePhase::failed, std::nullopt, std::current_exception()});
        }
    }
}

QCoro::Task<bool> UserSelfProfileController::save(UserSelfProfileDraft draft)
{
    // A refused save returns false without touching the state or the gateway.
    if (!current() || !state().snapshot || !draft.validate().isEmpty()) {
        co_return false;
    }
    QPointer<UserSelfProfileController> self(this);
    // A copy, because setState() below replaces the state it comes from. It supplies the expected
    // revision and is put back if the save fails.
    const UserSelfProfileSnapshot held = *state().snapshot;
    auto gateway = gateway_;
    setState({SelfProfilePhase::saving, held, nullptr});
    try {
        auto call = gateway->update(scope_, draft, held.revision, QUuid::createUuid().toString(QUuid::WithoutBraces));
        UserSelfProfileSnapshot saved = co_await call;
        // False here says nothing about the update itself, which may have gone through; only the
        // holder is gone.
        if (!self || !self->current()) {
            co_return false;
        }
        self->setState({SelfProfilePhase::ready, std::move(saved), nullptr});
        co_return true;
    } catch (const IdentityFailure& refused) {
        if (self && self->current()) {
            const bool conflict = refused.reason() == IdentityFailureReason::revisionConflict;
            self->setState({conflict ? SelfProfilePhase::conflict : SelfProfilePhase::failed, held,
                std::current_exception()});
        }
    } catch (...) {
        if (self && self->current()) {
            self->setState({SelfProfilePhase::failed, held, std::current_exception()});
        }
    }
    co_return false;
}

const Provider<std::shared_ptr<UserSelfProfileGateway>> userSelfProfileGatewayProvider{
    "userSelfProfileGatewayProvider", [](Ref&) -> std::shared_ptr<UserSelfProfileGateway> {
        return std::make_shared<UserSelfProfileGrpcGateway>(NodeAgentConnector::instance());
    }};

const NotifierProviderFamily<UserSelfProfileController, ProfileIdentityScope> userSelfProfileProvider{
    "userSelfProfileProvider",
    [](Ref& ref, const ProfileIdentityScope& scope) {
        auto gateway = ref.read(userSelfProfileGatewayProvider);
        // Reading the scope makes this holder go with it: any change of scope disposes it.
        const bool madeForPresentScope = ref.read(profileIdentityScopeProvider) == std::optional(scope);
        // The answer is fixed at creation. A holder made for a scope other than the present one
        // gets false, so its reload() returns before any call and its phase stays loading.
        auto controller = std::make_unique<UserSelfProfileController>(scope, std::move(gateway),
            [madeForPresentScope] { return madeForPresentScope; });
        ref.onDispose([raw = controller.get()] { raw->dispose(); });
        return controller;
    },
    {&userSelfProfileGatewayProvider, &profileIdentityScopeProvider}};

} // namespace tolvane
