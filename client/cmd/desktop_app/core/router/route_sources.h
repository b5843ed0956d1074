#pragma once

// What the router and the root view read of the sign-in and storage set-up subsystems. Those
// subsystems replace the providers in the production scope (the account feature's
// authStatusProviderOverride, the storage set-up's readiness); a scope without them (the frame's
// own tests) sees the data root set up and nobody signed in.

#include "core/router/async_value_source.h"
#include "core/router/auth_status.h"
#include "core/state/provider.h"

namespace tolvane {

class AuthStatusNotifier : public AsyncValueSource<AuthStatus> {
    Q_OBJECT
public:
    // Loads the status again, keeping the last one visible meanwhile. The account feature's
    // loader asks the node agent; a status set by hand stays as it is.
    virtual void reload() {}
};

class StorageSetupReadyNotifier : public AsyncValueSource<bool> {
    Q_OBJECT
};

extern const NotifierProvider<AuthStatusNotifier> authStatusProvider;
// The signed-in flag of the latest known status: kept while the status reloads or after a failed
// reload, false while none is known.
extern const Provider<bool> isLoggedInProvider;
extern const NotifierProvider<StorageSetupReadyNotifier> storageSetupReadyProvider;

}  // namespace tolvane
