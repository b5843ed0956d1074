#pragma once

// The connection pill while the node-agent connection is not up (or nobody is signed in): the
// connection phase, and a reconnect ("connection_retry") when an action is given and the phase
// is not online. Narrow bars get a bare icon with the label as tooltip, or an icon button.

#include "core/connection/recovery/node_agent_connection_state.h"
#include "features/recovery/presentation/recovery_phase_look.h"
#include "features/recovery/presentation/retrying_indicator.h"

class QToolButton;

namespace tolvane {

class StatusPill;

class ConnectionStatusIndicator : public RetryingIndicator {
    Q_OBJECT
public:
    explicit ConnectionStatusIndicator(NodeAgentConnectionState state, QWidget* parent = nullptr);

    void setExtended(bool extended);
    void setConnectionState(const NodeAgentConnectionState& state);

    ConnectionPresentationPhase presentedPhase() const { return presentedPhase_; }
    bool isAnnouncing() const { return announce_; }
    bool offersRetry() const { return hasRetry() && presentedPhase_ != ConnectionPresentationPhase::online; }
    StatusPill* pill() const { return pill_; }
    QToolButton* compactButton() const { return compact_; }

protected:
    void rebuild() override;

private:
    StatusPill* pill_;
    QToolButton* compact_;
    ConnectionPresentationPhase presentedPhase_;
    bool extended_ = true;
    bool announce_ = false;
};

}  // namespace tolvane
