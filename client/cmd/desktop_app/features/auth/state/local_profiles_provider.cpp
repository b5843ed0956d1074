/*
 * Loads the stored profiles as soon as the holder is built and again on each reload, handing the
 * service's listing task to the base class, which holds the outcome.
 */
#include "features/auth/state/local_profiles_provider.h"

#include "core/state/ref.h"
#include "features/auth/data/auth_service_provider.h"

namespace tolvane {

LocalProfilesNotifier::LocalProfilesNotifier(std::shared_ptr<AuthOperations> service) : service_(std::move(service))
{
    reload();
}

void LocalProfilesNotifier::reload()
{
    load(service_->listProfiles());
}

const NotifierProvider<LocalProfilesNotifier> localProfilesProvider{
    "localProfilesProvider",
    [](Ref& ref) { return std::make_unique<LocalProfilesNotifier>(ref.read(authServiceProvider)); },
    {&authServiceProvider}};

}  // namespace tolvane
