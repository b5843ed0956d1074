#pragma once

// The profiles stored on this machine, loaded on first use and re-read by reload() after an
// account change.

#include "core/neighbours/auth/auth_gateway.h"
#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

#include <memory>

namespace tolvane {

class LocalProfilesNotifier : public AsyncValueNotifier<QList<LocalProfileSummary>> {
    Q_OBJECT
public:
    explicit LocalProfilesNotifier(std::shared_ptr<AuthGateway> gateway);
    void reload();

private:
    std::shared_ptr<AuthGateway> gateway_;
};

extern const NotifierProvider<LocalProfilesNotifier> localProfilesProvider;

}  // namespace tolvane
