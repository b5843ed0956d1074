#include "core/update/process/local_runtime_repair_gateway.h"

#include "core/update/process/node_agent_supervisor.h"

namespace tolvane {

LocalRuntimeRepairGateway::LocalRuntimeRepairGateway(NodeAgentSupervisor& supervisor, Connection connection)
    : m_supervisor(supervisor), m_connection(std::move(connection))
{
}

QCoro::Task<RuntimePresence> LocalRuntimeRepairGateway::inspect()
{
    if (m_supervisor.hasStartInFlight()) {
        co_return RuntimePresence::starting;
    }
    co_return co_await m_supervisor.isRunning() ? RuntimePresence::running : RuntimePresence::stopped;
}

QCoro::Task<void> LocalRuntimeRepairGateway::start()
{
    return m_supervisor.ensureStarted();
}

QCoro::Task<void> LocalRuntimeRepairGateway::wait()
{
    return m_supervisor.waitForStartupOrReady();
}

QCoro::Task<bool> LocalRuntimeRepairGateway::connect()
{
    if (m_connection.isConnected()) {
        co_return true;
    }
    co_return co_await m_connection.reconnect();
}

}  // namespace tolvane
