#pragma once

// The self profile of the signed-in profile, one state holder per profile identity scope:
//
//   UserSelfProfileController& self = container.read(userSelfProfileProvider(*scope));
//   auto saving = self.save(draft);
//   bool saved = co_await saving;   // never throws; failures land in the state
//
// There is no watch: changes made elsewhere show after reload() or with a new holder.

#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/identity/data/self/user_self_profile_gateway.h"
#include "features/identity/state/self_profile_state.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace tolvane {

class UserSelfProfileController : public Notifier<SelfProfileState> {
    Q_OBJECT
public:
    // `isCurrent` answers whether the app's present scope is still the holder's.
    UserSelfProfileController(ProfileIdentityScope scope, std::shared_ptr<UserSelfProfileGateway> gateway,
        std::function<bool()> isCurrent);
    ~UserSelfProfileController() override;

    const ProfileIdentityScope& scope() const { return scope_; }

    void reload();
    // True when saved while the holder is still current. A rejected save keeps the old snapshot,
    // so the next save sends the same expected revision until a reload.
    QCoro::Task<bool> save(UserSelfProfileDraft draft);

    void dispose();

private:
    bool current() const;
    QCoro::Task<void> runReload(quint64 token);

    ProfileIdentityScope scope_;
    std::shared_ptr<UserSelfProfileGateway> gateway_;
    std::function<bool()> isCurrent_;
    bool alive_ = true;
    quint64 loadToken_ = 0;
};

extern const Provider<std::shared_ptr<UserSelfProfileGateway>> userSelfProfileGatewayProvider;
extern const NotifierProviderFamily<UserSelfProfileController, ProfileIdentityScope> userSelfProfileProvider;

} // namespace tolvane
