/*
 * Defines the default sign-in and storage readiness sources, and derives a plain logged-in flag
 * from the first of them.
 */
#include "core/router/route_sources.h"

#include "core/state/ref.h"

namespace tolvane {

const NotifierProvider<AuthStatusNotifier> authStatusProvider{"authStatusProvider", [](Ref&) {
    auto notifier = std::make_unique<AuthStatusNotifier>();
    // Sets a value at once, so that a reader finds a known status instead of one still loading.
    notifier->set(AuthStatus{});
    return notifier;
}};

const Provider<bool> isLoggedInProvider{
    "isLoggedInProvider",
    [](Ref& ref) {
        const AsyncValue<AuthStatus>& status = ref.watch(authStatusProvider);
        // `hasValue` is tested first, so `value` is read only when a status is known.
        return status.hasValue() && status.value().isLoggedIn;
    },
    {&authStatusProvider}};

const NotifierProvider<StorageSetupReadyNotifier> storageSetupReadyProvider{
    "storageSetupReadyProvider", [](Ref&) {
        auto notifier = std::make_unique<StorageSetupReadyNotifier>();
        notifier->set(true);
        return notifier;
    }};

}  // namespace tolvane
