#pragma once

// The node agent's service for lifecycle hooks and their handlers.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure, also a preview or save reply
// without its preview or configuration.

#include "features/llm/data/common/agent_facade_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/hooks.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// What the hook settings show: the handlers, every stored hook and the first page of audits.
struct LifecycleHookOverview {
    std::vector<llm::LifecycleHookHandlerDescriptor> handlers;
    std::vector<llm::LifecycleHookConfig> configs;
    std::vector<llm::LifecycleHookAuditRecord> audits;
    bool earlierAuditsExist = false;
};

// The calls that send the request and check the reply, nothing more: one row each
// (see TOLVANE_LLM_DECLARE_CALL).
#define TOLVANE_LIFECYCLE_HOOK_CALLS(CALL)                                                                                                                                       \
    CALL(listLifecycleHookHandlers, ListLifecycleHookHandlers, ListLifecycleHookHandlersRequest, ListLifecycleHookHandlersResponse, kDefaultTimeout, Checked)                    \
    CALL(previewLifecycleHookConfig, PreviewLifecycleHookConfig, PreviewLifecycleHookConfigRequest, PreviewLifecycleHookConfigResponse, kDefaultTimeout, Requiring, has_preview) \
    CALL(saveLifecycleHookConfig, SaveLifecycleHookConfig, SaveLifecycleHookConfigRequest, SaveLifecycleHookConfigResponse, kDefaultTimeout, Requiring, has_config)              \
    CALL(listLifecycleHookConfigs, ListLifecycleHookConfigs, ListLifecycleHookConfigsRequest, ListLifecycleHookConfigsResponse, kDefaultTimeout, Checked)                        \
    CALL(listLifecycleHookAudits, ListLifecycleHookAudits, ListLifecycleHookAuditsRequest, ListLifecycleHookAuditsResponse, kDefaultTimeout, Checked)

class LifecycleHookGrpcService : public AgentFacadeService {
public:
    static LifecycleHookGrpcService& instance();
    using AgentFacadeService::AgentFacadeService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    TOLVANE_LIFECYCLE_HOOK_CALLS(TOLVANE_LLM_DECLARE_CALL)

    // The settings' calls, with requests from LifecycleHookRequests; a save is followed by a new load.
    QCoro::Task<LifecycleHookOverview> loadLifecycleHooks() const;
    QCoro::Task<llm::LifecycleHookConfigPreview> previewLifecycleHook(
        llm::PreviewLifecycleHookConfigRequest request) const;
    QCoro::Task<llm::LifecycleHookConfig> saveLifecycleHook(llm::SaveLifecycleHookConfigRequest request) const;
    QCoro::Task<LifecycleHookOverview> saveAndReload(llm::SaveLifecycleHookConfigRequest request) const;

protected:
    QString serviceName() const override { return QStringLiteral("LifecycleHookGrpcService"); }
};

} // namespace tolvane
