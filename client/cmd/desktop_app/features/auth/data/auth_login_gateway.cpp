#include "features/auth/data/auth_login_gateway.h"

#include "core/state/ref.h"
#include "features/auth/data/auth_service_provider.h"

namespace tolvane {

const Provider<AuthLoginGateway> authLoginGatewayProvider{
    "authLoginGatewayProvider",
    [](Ref& ref) -> AuthLoginGateway {
        std::shared_ptr<AuthOperations> service = ref.read(authServiceProvider);
        return [service](LoginCredentials credentials, LoginCallbacks callbacks) {
            return service->login(std::move(credentials), std::move(callbacks));
        };
    },
    {&authServiceProvider}};

}  // namespace tolvane
