#pragma once

// The certificate refresh of the signed-in profile: one at a time, bound to the profile identity
// scope (a change of scope rebuilds the controller, and a result that arrives after it is
// dropped), reported through feedback.
//
//   launchGuarded(refreshAuthorization(scope, QPointer<QObject>(menuButton)));
//   bool busy = scope.read(authorizationRefreshProvider).state() == AuthorizationRefreshPhase::running;

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "features/auth/data/auth_records.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
#include <optional>

namespace tolvane {

class ProviderContainer;

enum class AuthorizationRefreshPhase { idle, running };

using AuthorizationRefreshCall = std::function<QCoro::Task<SyncCertsResult>()>;

class AuthorizationRefreshController : public Notifier<AuthorizationRefreshPhase> {
    Q_OBJECT
public:
    AuthorizationRefreshController(std::optional<ProfileIdentityScope> scope, AuthorizationRefreshCall call);

    // None while a refresh runs, without a scope, or when the controller is gone before the
    // answer; a failed call is a result with `success` false.
    QCoro::Task<std::optional<SyncCertsResult>> refresh();

private:
    std::optional<ProfileIdentityScope> scope_;
    AuthorizationRefreshCall call_;
};

// By default the auth service's certificate synchronisation.
extern const Provider<AuthorizationRefreshCall> authorizationRefreshCallProvider;
extern const NotifierProvider<AuthorizationRefreshController> authorizationRefreshProvider;

// Runs a refresh and reports it, unless `context` is gone, nothing came back or the scope moved
// on meanwhile. A success reloads the account status.
QCoro::Task<void> refreshAuthorization(ProviderContainer& scope, QPointer<QObject> context);

}  // namespace tolvane
