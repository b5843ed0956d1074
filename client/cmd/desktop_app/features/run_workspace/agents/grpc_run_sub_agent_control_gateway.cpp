/*
 * Passes both sub-agent controls on to the workspace service, turning the ids into std::string
 * and, for an interrupt, the protobuf answer into the domain type.
 */
#include "features/run_workspace/agents/grpc_run_sub_agent_control_gateway.h"

#include "features/chat/domain/run_info_mapping.h"
#include "features/chat/operations/llm_workspace_service.h"

namespace llm = brivanta::facade::llm;

namespace tolvane {

QCoro::Task<RunSubAgent> GrpcRunSubAgentControlGateway::interruptRunSubAgent(QString requestId, QString runId,
    QString subAgentId)
{
    QCoro::Task<llm::RunSubAgent> call = workspace_.interruptRunSubAgent(requestId.toStdString(), runId.toStdString(),
        subAgentId.toStdString());
    // A failed call throws here, so nothing is mapped and the exception reaches the caller.
    const llm::RunSubAgent updated = co_await call;
    co_return RunInfoMapping::subAgent(updated);
}

QCoro::Task<void> GrpcRunSubAgentControlGateway::guideRunSubAgent(QString content, std::int64_t expectedRunVersion,
    QString requestId, QString runId, QString subAgentId)
{
    // The expected run version and the content go on unchanged; trimming and length are the
    // caller's concern.
    QCoro::Task<void> call = workspace_.guideRunSubAgent(std::move(content), expectedRunVersion,
        requestId.toStdString(), runId.toStdString(), subAgentId.toStdString());
    co_await call;
}

} // namespace tolvane
