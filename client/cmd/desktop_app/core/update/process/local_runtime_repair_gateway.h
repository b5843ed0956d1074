#pragma once

// What the runtime repair screen may do with the node agent: ask whether it runs (or a start is
// under way), start it, wait for it and reconnect. The connection is injected as two functions
// (the connector's state and its reconnect).
//
//   LocalRuntimeRepairGateway gateway(NodeAgentSupervisor::instance(), connection);
//   if (co_await gateway.inspect() == RuntimePresence::stopped) co_await gateway.start();

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

class NodeAgentSupervisor;

enum class RuntimePresence { stopped, starting, running };

class LocalRuntimeRepairGateway {
public:
    struct Connection {
        std::function<bool()> isConnected;
        std::function<QCoro::Task<bool>()> reconnect;
    };

    LocalRuntimeRepairGateway(NodeAgentSupervisor& supervisor, Connection connection);

    // `starting` while a start is in flight (no command is run then); errors of the running check
    // propagate.
    QCoro::Task<RuntimePresence> inspect();
    QCoro::Task<void> start();
    QCoro::Task<void> wait();
    // True at once while connected, else the reconnect's answer.
    QCoro::Task<bool> connect();

private:
    NodeAgentSupervisor& m_supervisor;
    Connection m_connection;
};

}  // namespace tolvane
