#pragma once

// The sub-agent controls over the engine's workspace operations (the run service, 15 s each).
// Holds no state of its own.
//
//   GrpcRunSubAgentControlGateway gateway(LLMGrpcService::instance().workspace());

#include "features/run_workspace/agents/run_sub_agent_control_gateway.h"

namespace tolvane {

class LlmWorkspaceService;

class GrpcRunSubAgentControlGateway : public RunSubAgentControlGateway {
public:
    explicit GrpcRunSubAgentControlGateway(LlmWorkspaceService& workspace) : workspace_(workspace) {}

    QCoro::Task<RunSubAgent> interruptRunSubAgent(QString requestId, QString runId, QString subAgentId) override;
    QCoro::Task<void> guideRunSubAgent(QString content, std::int64_t expectedRunVersion, QString requestId,
        QString runId, QString subAgentId) override;

private:
    LlmWorkspaceService& workspace_;
};

} // namespace tolvane
