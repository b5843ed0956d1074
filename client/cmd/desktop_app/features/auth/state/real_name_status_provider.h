#pragma once

// The real-name verification of the signed-in user. Signed out, or when the query fails, it is
// "not verified" without a message; it loads again when the signed-in flag changes and on
// reload().

#include "core/router/route_sources.h"
#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"
#include "features/auth/data/auth_operations.h"

#include <QPointer>

#include <memory>

namespace tolvane {

class RealNameStatusNotifier : public AsyncValueNotifier<RealNameStatusResult> {
    Q_OBJECT
public:
    RealNameStatusNotifier(std::shared_ptr<AuthOperations> service, AuthStatusNotifier& auth);
    void reload();
    void authChanged();

    static RealNameStatusResult notVerified();

private:
    bool signedIn() const;
    static QCoro::Task<RealNameStatusResult> fetch(std::shared_ptr<AuthOperations> service, bool signedIn);

    std::shared_ptr<AuthOperations> service_;
    QPointer<AuthStatusNotifier> auth_;
    bool lastSignedIn_ = false;
};

extern const NotifierProvider<RealNameStatusNotifier> realNameStatusProvider;

}  // namespace tolvane
