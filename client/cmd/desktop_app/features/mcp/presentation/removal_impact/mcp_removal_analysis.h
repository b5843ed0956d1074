#pragma once

// What removing an MCP server would break, as the node agent's skill service analyses it. The
// MCP page reads the analysis through the provider; tests point it at a fake skill service.
//
//   const auto plan = co_await scope.read(mcpRemovalAnalysisProvider)(serverId);

#include "brivanta/facade/llm/skills.pb.h"

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace tolvane {

class SkillGrpcService;

// Throws what the skill service throws (GrpcPublicFailure, CommonPublicFailure, LlmRequestError).
using MCPRemovalAnalysis = std::function<QCoro::Task<brivanta::facade::llm::MCPServerRemovalImpactPlan>(QString serverId)>;

// The service must outlive the analysis.
MCPRemovalAnalysis mcpRemovalAnalysisOver(const SkillGrpcService& service);

// Over SkillGrpcService::instance().
extern const Provider<MCPRemovalAnalysis> mcpRemovalAnalysisProvider;

} // namespace tolvane
