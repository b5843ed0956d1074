#include "features/mcp/presentation/removal_impact/mcp_removal_analysis.h"

#include "features/llm/data/mcp/mcp_server_removal.h"
#include "features/llm/data/skills/skill_grpc_service.h"

#include "core/state/ref.h"

namespace tolvane {

namespace {

// A free coroutine, so that nothing it needs lives in a closure that may go first.
QCoro::Task<brivanta::facade::llm::MCPServerRemovalImpactPlan> analyse(const SkillGrpcService* service, QString serverId)
{
    const auto response = co_await service->analyzeMCPServerRemoval(McpServerRemoval::analyze(serverId.toStdString()));
    co_return response.plan();
}

} // namespace

MCPRemovalAnalysis mcpRemovalAnalysisOver(const SkillGrpcService& service)
{
    return [&service](QString serverId) { return analyse(&service, std::move(serverId)); };
}

const Provider<MCPRemovalAnalysis> mcpRemovalAnalysisProvider{"mcpRemovalAnalysisProvider",
    [](Ref&) { return mcpRemovalAnalysisOver(SkillGrpcService::instance()); }};

} // namespace tolvane
