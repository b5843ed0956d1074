#include "features/auth/data/auth_service_provider.h"

#include "features/auth/data/auth_grpc_service.h"

namespace tolvane {

const Provider<std::shared_ptr<AuthOperations>> authServiceProvider{
    "authServiceProvider", [](Ref&) -> std::shared_ptr<AuthOperations> {
        // The process-wide instance is never released; the pointer only borrows it.
        return std::shared_ptr<AuthOperations>(&AuthGrpcService::instance(), [](AuthOperations*) {});
    }};

}  // namespace tolvane
