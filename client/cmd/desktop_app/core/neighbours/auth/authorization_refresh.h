#pragma once

// The certificate refresh of the signed-in profile: one at a time, reported through feedback.
//
//   launchGuarded(refreshAuthorization(scope, menuButton));

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace tolvane {

class ProviderContainer;

enum class AuthorizationRefreshPhase { idle, running };

using AuthorizationRefreshNotifier = StateHolder<AuthorizationRefreshPhase>;
extern const NotifierProvider<AuthorizationRefreshNotifier> authorizationRefreshProvider;

// Does nothing while a refresh runs or without a signed-in profile identity. Otherwise
// synchronises the certificates and, if `context` is still alive and the identity unchanged,
// reports a success, a partial success or a failure; a success re-reads the auth status.
QCoro::Task<void> refreshAuthorization(ProviderContainer& scope, QPointer<QObject> context);

}  // namespace tolvane
