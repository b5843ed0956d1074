#pragma once

// Runs the conversation's recovery each time the node-agent connection comes back: on every
// change from any other status to connected (connected to connected does nothing). A failure is
// logged as a warning under "LLM-Recovery"; nothing is shown.
//
//   new ReconnectRecovery(scope, page);   // lives as long as the page

#include "core/connection/recovery/node_agent_connection_state.h"
#include "core/state/subscription.h"

#include <QObject>

#include <functional>

namespace tolvane {

class ProviderContainer;

// Whether a status change is the connection coming back.
class ReconnectEdge {
public:
    explicit ReconnectEdge(NodeAgentConnectionStatus initial) : last_(initial) {}
    bool cameBack(NodeAgentConnectionStatus status);

private:
    NodeAgentConnectionStatus last_;
};

class ReconnectRecovery : public QObject {
    Q_OBJECT
public:
    ReconnectRecovery(ProviderContainer& scope, QObject* parent);

private:
    ProviderContainer& scope_;
    ReconnectEdge edge_;
    Subscription connection_;
};

} // namespace tolvane
