#pragma once

// The account status from the node agent, the production authStatusProvider. Nothing is asked
// before the storage set-up is ready (until then nobody is signed in); the status loads again
// when the readiness changes and when reload() is called after an account change, keeping the
// last status visible meanwhile.
//
//   ProviderContainer root({authStatusProviderOverride(), ...});
//   root.read(authStatusProvider).reload();          // after sign-in, sign-out, ...

#include "core/router/route_sources.h"
#include "features/auth/data/auth_operations.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace tolvane {

class AuthStatusLoader : public AuthStatusNotifier {
    Q_OBJECT
public:
    AuthStatusLoader(std::shared_ptr<AuthOperations> service, StorageSetupReadyNotifier& storage);

    void reload() override;
    // Reloads when the storage readiness settles on another value.
    void storageChanged();

private:
    static QCoro::Task<AuthStatus> fetch(std::shared_ptr<AuthOperations> service,
                                         QPointer<StorageSetupReadyNotifier> storage);

    std::shared_ptr<AuthOperations> service_;
    QPointer<StorageSetupReadyNotifier> storage_;
    std::optional<bool> lastReady_;
};

Override authStatusProviderOverride();

}  // namespace tolvane
