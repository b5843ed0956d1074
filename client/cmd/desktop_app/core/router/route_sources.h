#pragma once

// What the router and the root view read of the sign-in and storage set-up subsystems. These are
// the providers those subsystems own; until they are built, the defaults here answer (storage set
// up, nobody signed in) and start-up or tests override them.

#include "core/router/async_value_source.h"
#include "core/state/provider.h"

namespace tolvane {

// The sign-in status as the frame reads it: whether a user is signed in and, once the profile's
// runtime state is ready, which profile (id and generation).
struct AuthStatus {
    bool isLoggedIn = false;
    bool profileRuntimeReady = false;
    QString profileId;
    qint64 profileGeneration = 0;
    // Shown by the user menu.
    QString displayName;
    QString email;
    bool operator==(const AuthStatus&) const = default;
};

class AuthStatusNotifier : public AsyncValueSource<AuthStatus> {
    Q_OBJECT
};

class StorageSetupReadyNotifier : public AsyncValueSource<bool> {
    Q_OBJECT
};

extern const NotifierProvider<AuthStatusNotifier> authStatusProvider;
// True while a user is signed in.
extern const Provider<bool> isLoggedInProvider;
extern const NotifierProvider<StorageSetupReadyNotifier> storageSetupReadyProvider;

}  // namespace tolvane
