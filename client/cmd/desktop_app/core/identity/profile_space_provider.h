#pragma once

// The active space of the signed-in profile, one state holder per profile identity scope:
//
//   const auto& scope = ref.watch(profileIdentityScopeProvider);
//   if (scope) {
//       const ProfileSpaceState& space = ref.watch(profileSpaceProvider(*scope));
//       ...
//   }
//   auto task = container.read(profileSpaceProvider(*scope)).setSpace(spaceId);
//   ActiveSpaceSnapshot now = co_await task;   // throws IdentityFailure, or the public failure
//
// A holder belongs to the scope it was made for. It is disposed as soon as the scope changes
// (sign-out, another profile or generation), and a disposed or stale holder never writes its
// state again: a switch answered after that fails with profileGenerationMismatch.

#include "core/identity/identity_failure.h"
#include "core/identity/profile_identity_gateway.h"
#include "core/identity/profile_space_state.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace tolvane {

class ProfileSpaceController : public Notifier<ProfileSpaceState> {
    Q_OBJECT
public:
    // `isCurrent` answers whether the holder is still alive and its scope the app's present one.
    ProfileSpaceController(ProfileIdentityScope scope, std::shared_ptr<ProfileIdentityGateway> gateway,
        std::function<bool()> isCurrent);
    ~ProfileSpaceController() override;

    const ProfileIdentityScope& scope() const { return scope_; }

    // Fetches the active space again; a result overtaken by a newer reload is dropped.
    void reload();
    // Makes `spaceId` the active space. Fails at once with profileUnavailable while nothing is
    // loaded or a switch is in flight; on failure the previous snapshot stays, with the error.
    QCoro::Task<ActiveSpaceSnapshot> setSpace(QString spaceId);

    // Called when the holder is disposed: outstanding loads are dropped from then on.
    void dispose();

private:
    bool current() const;
    QCoro::Task<void> runReload(quint64 token);

    ProfileIdentityScope scope_;
    std::shared_ptr<ProfileIdentityGateway> gateway_;
    std::function<bool()> isCurrent_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    quint64 loadToken_ = 0;
};

// The gateway in use; tests override it with a scripted one.
extern const Provider<std::shared_ptr<ProfileIdentityGateway>> profileIdentityGatewayProvider;

extern const NotifierProviderFamily<ProfileSpaceController, ProfileIdentityScope> profileSpaceProvider;

} // namespace tolvane
