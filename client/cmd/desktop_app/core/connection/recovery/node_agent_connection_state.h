#pragma once

#include "brivanta/client/common/common.pb.h"

#include <QMetaType>

namespace tolvane {

enum class NodeAgentConnectionStatus {
    disconnected,  // only before the first connection attempt
    connecting,    // being made or retried, also after a failed check
    connected,     // the last check passed
    error,         // the retry schedule is exhausted; only a user reconnect leaves it
};

struct NodeAgentConnectionState {
    NodeAgentConnectionStatus status = NodeAgentConnectionStatus::disconnected;
    brivanta::client::common::ErrorCode errorCode = brivanta::client::common::ERROR_CODE_UNSPECIFIED;
    int attempt = 0;

    // The state after a failed check: connecting with `code`, same attempt.
    NodeAgentConnectionState copyWith(brivanta::client::common::ErrorCode code) const
    {
        return {NodeAgentConnectionStatus::connecting, code, attempt};
    }

    bool operator==(const NodeAgentConnectionState&) const = default;
};

} // namespace tolvane

Q_DECLARE_METATYPE(tolvane::NodeAgentConnectionState)
