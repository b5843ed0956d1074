#pragma once

// The account operations the state holders call: AuthGrpcService::instance() unless a scope
// puts another in its place (tests, a host without the node agent).
//
//   std::shared_ptr<AuthOperations> auth = ref.read(authServiceProvider);

#include "core/state/provider.h"
#include "features/auth/data/auth_operations.h"

#include <memory>

namespace tolvane {

extern const Provider<std::shared_ptr<AuthOperations>> authServiceProvider;

}  // namespace tolvane
