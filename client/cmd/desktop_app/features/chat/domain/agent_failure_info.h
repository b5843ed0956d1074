/*
 * Plain values that join an error code with the area a failure came from, the step offered to the
 * user and whether the same run may simply be tried again.
 */
#pragma once

// Why a run failed, as the conversation shows it and offers a way out.

#include "brivanta/client/common/common.pb.h"

namespace tolvane {

enum class AgentFailureOrigin {
    orchestration,
    modelProvider,
    network,
    hostStorage,
    toolSource,
    configuration,
};

enum class AgentRecoveryAction {
    retryRun,
    checkProviderSettings,
    updateCredentials,
    checkPermissions,
    checkNetwork,
    freeStorage,
    checkToolSettings,
    restartNodeAgent,
    contactSupport,
};

struct AgentFailureInfo {
    // The defaults agree with each other: an internal error points to support and promises no
    // retry until a caller fills in something better.
    brivanta::client::common::ErrorCode code = brivanta::client::common::ERROR_CODE_INTERNAL_ERROR;
    AgentFailureOrigin origin = AgentFailureOrigin::orchestration;
    AgentRecoveryAction recoveryAction = AgentRecoveryAction::contactSupport;
    bool retryableWithoutChanges = false;

    friend bool operator==(const AgentFailureInfo&, const AgentFailureInfo&) = default;
};

} // namespace tolvane
