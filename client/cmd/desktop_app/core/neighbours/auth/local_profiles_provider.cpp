/*
 * Fetches the profile list from the gateway at construction and again at each reload, handing the
 * pending task to the base class's load().
 */
#include "core/neighbours/auth/local_profiles_provider.h"

#include "core/state/ref.h"

namespace tolvane {

LocalProfilesNotifier::LocalProfilesNotifier(std::shared_ptr<AuthGateway> gateway)
    : gateway_(std::move(gateway))
{
    // gateway_ is already set by the initialiser list, and reload() depends on it.
    reload();
}

void LocalProfilesNotifier::reload()
{
    load(gateway_->listLocalProfiles());
}

const NotifierProvider<LocalProfilesNotifier> localProfilesProvider{
    "localProfilesProvider",
    [](Ref& ref) { return std::make_unique<LocalProfilesNotifier>(ref.read(authGatewayProvider)); },
    {&authGatewayProvider}};

}  // namespace tolvane
