#pragma once

// How a sign-in reaches the node agent: by default the auth service's streamed login; a test or
// another host puts its own gateway in the scope to sign in without one.
//
//   AuthLoginGateway gateway = ref.read(authLoginGatewayProvider);
//   LoginResult result = co_await gateway(credentials, {.onProgress = show, .bindCancellation = keep});

#include "core/state/provider.h"
#include "features/auth/data/auth_operations.h"

#include <functional>

namespace tolvane {

using AuthLoginGateway = std::function<QCoro::Task<LoginResult>(LoginCredentials, LoginCallbacks)>;

extern const Provider<AuthLoginGateway> authLoginGatewayProvider;

}  // namespace tolvane
