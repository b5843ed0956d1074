#pragma once

// The node agent's lifecycle hook calls as the hook state uses them; failures are thrown as the
// public failures of the wire layer.

#include "brivanta/facade/llm/hooks.pb.h"

#include <QCoro/QCoroTask>

#include <string>
#include <vector>

namespace tolvane {

class LifecycleHookGateway {
public:
    virtual ~LifecycleHookGateway() = default;

    virtual QCoro::Task<std::vector<brivanta::facade::llm::LifecycleHookHandlerDescriptor>> listHandlers() = 0;
    // Disabled hooks included.
    virtual QCoro::Task<std::vector<brivanta::facade::llm::LifecycleHookConfig>> listConfigs() = 0;
    // The first 50 records of all hooks.
    virtual QCoro::Task<brivanta::facade::llm::ListLifecycleHookAuditsResponse> listAudits() = 0;
    virtual QCoro::Task<brivanta::facade::llm::LifecycleHookConfig> save(std::string requestId,
        brivanta::facade::llm::LifecycleHookConfig sealedConfig) = 0;
    virtual QCoro::Task<brivanta::facade::llm::LifecycleHookConfigPreview> preview(
        brivanta::facade::llm::LifecycleHookConfigDraft draft) = 0;
};

} // namespace tolvane
