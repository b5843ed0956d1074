#pragma once

// The profiles stored on this machine, loaded on first use and again by reload() after an
// account change. A failed listing is the holder's error state.
//
//   ListProfilesResult profiles = co_await awaitAsyncValue<ListProfilesResult>(&scope.read(localProfilesProvider));

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"
#include "features/auth/data/auth_operations.h"

#include <memory>

namespace tolvane {

class LocalProfilesNotifier : public AsyncValueNotifier<ListProfilesResult> {
    Q_OBJECT
public:
    explicit LocalProfilesNotifier(std::shared_ptr<AuthOperations> service);
    void reload();

private:
    std::shared_ptr<AuthOperations> service_;
};

extern const NotifierProvider<LocalProfilesNotifier> localProfilesProvider;

}  // namespace tolvane
