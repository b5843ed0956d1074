// Gives the client update service the process-wide node-agent supervisor, installed when the
// application library loads so the update module itself needs no link to the connection stack.

#include "core/client_update/client_update_service.h"
#include "core/update/process/node_agent_supervisor.h"

namespace tolvane {

namespace {

class SupervisorControl : public NodeAgentControl {
public:
    QCoro::Task<void> stop() override { co_await NodeAgentSupervisor::instance().stop(); }
    QCoro::Task<void> startIfNeeded() override { co_await NodeAgentSupervisor::instance().startIfNeeded(); }
};

[[maybe_unused]] const bool kInstalled = [] {
    ClientUpdateService::setNodeAgentControlFactory([] { return std::make_shared<SupervisorControl>(); });
    return true;
}();

}  // namespace

}  // namespace tolvane
