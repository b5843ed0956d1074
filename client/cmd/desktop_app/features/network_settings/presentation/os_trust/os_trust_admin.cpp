/*
 * Defines the provider of the trust store admin, which shares ownership of the auth service it
 * forwards to and declares that service as its dependency.
 */
#include "features/network_settings/presentation/os_trust/os_trust_admin.h"

#include "features/auth/data/auth_service_provider.h"

#include "core/state/ref.h"

namespace tolvane {

const Provider<std::shared_ptr<OsTrustAdmin>> osTrustAdminProvider{"osTrustAdminProvider",
    [](Ref& ref) -> std::shared_ptr<OsTrustAdmin> { return std::make_shared<GrpcOsTrustAdmin>(ref.read(authServiceProvider)); },
    {&authServiceProvider}};

} // namespace tolvane
