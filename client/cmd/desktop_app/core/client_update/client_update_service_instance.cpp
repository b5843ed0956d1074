#include "core/client_update/client_update_providers.h"
#include "core/client_update/client_update_service.h"

#include "core/utils/app_errors.h"

namespace tolvane {

namespace {

// Stands in until the production wiring has installed the supervisor's control: an installation
// then fails at its stop step instead of touching a node agent nobody supervises.
class MissingNodeAgentControl : public NodeAgentControl {
public:
    QCoro::Task<void> stop() override { throw StateError(QStringLiteral("本地服务控制不可用")); co_return; }
    QCoro::Task<void> startIfNeeded() override { throw StateError(QStringLiteral("本地服务控制不可用")); co_return; }
};

std::function<std::shared_ptr<NodeAgentControl>()>& nodeAgentControlFactory()
{
    static std::function<std::shared_ptr<NodeAgentControl>()> factory;
    return factory;
}

}  // namespace

void ClientUpdateService::setNodeAgentControlFactory(std::function<std::shared_ptr<NodeAgentControl>()> factory)
{
    nodeAgentControlFactory() = std::move(factory);
}

ClientUpdateService& ClientUpdateService::instance()
{
    static ClientUpdateService service(ComponentPaths::current(),
                                       nodeAgentControlFactory() ? nodeAgentControlFactory()()
                                                                 : std::make_shared<MissingNodeAgentControl>());
    return service;
}

std::shared_ptr<ClientUpdateOperations> sharedClientUpdateService()
{
    return std::shared_ptr<ClientUpdateOperations>(&ClientUpdateService::instance(), [](ClientUpdateOperations*) {});
}

}  // namespace tolvane
