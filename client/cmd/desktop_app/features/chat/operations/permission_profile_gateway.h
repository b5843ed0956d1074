#pragma once

// The permission profiles the user configured, for the pickers of threads and goals.

#include "brivanta/facade/llm/permissions.pb.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class PermissionProfileGateway {
public:
    virtual ~PermissionProfileGateway() = default;

    // Every page to the end; a repeated page token fails the listing (LlmReplyError).
    virtual QCoro::Task<std::vector<llm::AgentConfiguredPermissionProfile>> listConfiguredPermissionProfiles() = 0;
};

} // namespace tolvane
