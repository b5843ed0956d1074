#include "features/llm/data/hooks/lifecycle_hook_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string lifecycleHookMethod(const char* name)
{
    return std::string("/brivanta.facade.llm.LifecycleHookService/") + name;
}

} // namespace

LifecycleHookGrpcService& LifecycleHookGrpcService::instance()
{
    static LifecycleHookGrpcService service(NodeAgentConnector::instance());
    return service;
}

#define TOLVANE_DEFINE_LIFECYCLE_HOOK_CALL(...) TOLVANE_LLM_DEFINE_CALL(LifecycleHookGrpcService, lifecycleHookMethod, __VA_ARGS__)
TOLVANE_LIFECYCLE_HOOK_CALLS(TOLVANE_DEFINE_LIFECYCLE_HOOK_CALL)
#undef TOLVANE_DEFINE_LIFECYCLE_HOOK_CALL

} // namespace tolvane
