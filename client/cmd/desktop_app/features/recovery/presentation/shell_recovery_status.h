#pragma once

// The status bar's left end: the connection pill while the node-agent connection is not up or
// nobody is signed in, otherwise the recovery pill of the current authority with its action
// (a read recovery of the retry domain, or a reload after a failure).

#include "core/connection/recovery/node_agent_connection_state.h"
#include "core/state/provider_container.h"
#include "core/state/subscription.h"
#include "features/recovery/presentation/retrying_indicator.h"

#include <QWidget>

namespace tolvane {

class ConnectionStatusIndicator;
class RecoveryStatusIndicator;

class ShellRecoveryStatus : public QWidget {
    Q_OBJECT
public:
    explicit ShellRecoveryStatus(ProviderContainer& scope, QWidget* parent = nullptr);

    void setExtended(bool extended);
    void setConnectionState(const NodeAgentConnectionState& state);
    // The reconnect the connection pill offers.
    void setOnRetry(StatusRetryAction action);

    ConnectionStatusIndicator* connectionIndicator() const { return connection_; }
    RecoveryStatusIndicator* recoveryIndicator() const { return recovery_; }

private:
    void sync();

    ProviderContainer& scope_;
    // Before the indicators: the connection indicator is built from it.
    NodeAgentConnectionState connectionState_;
    ConnectionStatusIndicator* connection_;
    RecoveryStatusIndicator* recovery_;
    StatusRetryAction onRetry_;
    bool extended_ = true;
    std::vector<Subscription> subscriptions_;
};

}  // namespace tolvane
