#pragma once

// What a node-agent installation needs of the node agent's supervisor: stop it before the files
// are replaced and start it again afterwards. The production implementation forwards to
// NodeAgentSupervisor::instance() (wiring/); tests script it.

#include <QCoro/QCoroTask>

namespace tolvane {

class NodeAgentControl {
public:
    virtual ~NodeAgentControl() = default;

    virtual QCoro::Task<void> stop() = 0;
    virtual QCoro::Task<void> startIfNeeded() = 0;
};

}  // namespace tolvane
