#pragma once

// The one client object of the agent facade for the chat run engine. It carries what the
// operation families share (the pending run starts, the approval request ids) and hands the
// families out; each family reaches the node agent through the per-service classes of
// features/llm/data, which take the connection's current channel on every call.
//
//   auto session = co_await LLMGrpcService::instance().control().startRunStream(std::move(start));
//   auto subscription = session.events.listen({...});
//   co_await LLMGrpcService::instance().approvals().resolveRunApproval(id, decision, project, run);
//   ThreadGateway& threads = LLMGrpcService::instance().threads();

#include "features/chat/engine/run_start_recovery.h"
#include "features/chat/operations/llm_connector_gateway.h"
#include "features/chat/operations/llm_goal_service.h"
#include "features/chat/operations/llm_metrics_service.h"
#include "features/chat/operations/llm_permission_profile_operations.h"
#include "features/chat/operations/llm_project_inbox_operations.h"
#include "features/chat/operations/llm_project_operations.h"
#include "features/chat/operations/llm_remote_control_gateway.h"
#include "features/chat/operations/llm_thread_operations.h"
#include "features/chat/operations/llm_workspace_service.h"
#include "features/chat/operations/project_memory_service.h"
#include "features/chat/operations/thread_collaboration_gateway.h"

#include "features/llm/data/common/agent_facade_service.h"
#include "features/llm/data/common/request_id_memo.h"
#include "features/llm/data/runs/run_grpc_service.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

namespace tolvane {

class LLMControlService;
class LLMWatchService;
class LLMApprovalService;

class LLMGrpcService : public AgentFacadeService {
public:
    static constexpr std::size_t kApprovalRequestIds = 1024;

    // The process's one object, over the node-agent connector.
    static LLMGrpcService& instance();

    explicit LLMGrpcService(const ChannelProvider& channels);
    ~LLMGrpcService() override;

    // Every operation calls it first, before it checks its arguments: throws
    // ChannelNotInitializedError while the connection has no channel.
    void initialize() const;

    // The request id of an approval answer: the same canonical text gives the same id while it
    // is one of the last 1024 remembered. Only a digest of the text is kept.
    const std::string& approvalResolutionRequestId(const QString& canonicalText);

    // A unary call whose transport failure is logged as "<operation> 失败: code=<status>" and
    // thrown as its public failure.
    template <class Request, class Response>
    QCoro::Task<Response> callLogged(QString operation, std::string method, Request request,
        std::chrono::milliseconds timeout) const
    {
        std::optional<grpc::Status> failed;
        try {
            auto call = callPassingStatus<Request, Response>(std::move(method), std::move(request),
                createCallOptions(timeout));
            co_return co_await call;
        } catch (const GrpcError& error) {
            failed = error.status;
        }
        logTransportFailure(operation, *failed);
        throw handleGrpcError(*failed);
    }

    // Logs "<operation> 失败: code=<status>" at error level.
    void logTransportFailure(const QString& operation, const grpc::Status& status) const;
    GrpcPublicFailure publicFailureOf(const grpc::Status& status) const { return handleGrpcError(status); }
    template <class Response>
    [[noreturn]] void throwFailureOf(const Response& response) const { throwReplyFailure(response); }

    RunGrpcService& runs() { return runs_; }
    RunStartRecovery& runStartRecovery() { return runStartRecovery_; }

    // Run start, regeneration, resume, cancel, uploads and skill-secret requirements.
    LLMControlService& control() { return *control_; }
    // The run event streams of run sessions and the light run watcher of the workspace.
    LLMWatchService& watch() { return *watch_; }
    // Pending approvals and their answers.
    LLMApprovalService& approvals() { return *approvals_; }

    ThreadGateway& threads() { return threads_; }
    ProjectGateway& projects() { return projects_; }
    ProjectInboxGateway& projectInbox() { return projectInbox_; }
    PermissionProfileGateway& permissionProfiles() { return permissionProfiles_; }
    ApprovalReviewerCompatibilityGateway& approvalReviewer() { return projects_; }
    // Made on the first read and kept: its watches outlive the screen that opened them.
    ThreadCollaborationGateway& threadCollaborationGateway();
    ProjectMemoryService& memory() { return memory_; }
    LlmWorkspaceService& workspace() { return workspace_; }
    LlmGoalService& goals() { return goals_; }
    LlmMetricsService& metrics() { return metrics_; }
    ConnectorGateway& connectors() { return connectors_; }
    RemoteControlGateway& remoteControl() { return remoteControl_; }

    // Called on the object itself rather than through a gateway.
    QCoro::Task<llm::GetProjectResponse> getProject(std::string projectId);
    QCoro::Task<llm::ListThreadMessagesResponse> listMessages(std::optional<std::string> pageToken,
        std::string threadId);
    QCoro::Task<void> rateMessage(std::string messageId, std::int32_t rating, std::string threadId);

protected:
    QString serviceName() const override { return QStringLiteral("LLMGrpcService"); }

private:
    RunGrpcService runs_;
    RunStartRecovery runStartRecovery_;
    RequestIdMemo<QByteArray> approvalRequestIds_{kApprovalRequestIds};
    std::unique_ptr<LLMControlService> control_;
    std::unique_ptr<LLMWatchService> watch_;
    std::unique_ptr<LLMApprovalService> approvals_;
    LlmThreadOperations threads_;
    LlmProjectOperations projects_;
    LlmProjectInboxOperations projectInbox_;
    LlmPermissionProfileOperations permissionProfiles_;
    std::unique_ptr<ThreadCollaborationGateway> threadCollaboration_;
    ProjectMemoryService memory_;
    LlmWorkspaceService workspace_;
    LlmGoalService goals_;
    LlmMetricsService metrics_;
    LlmConnectorGateway connectors_;
    LlmRemoteControlGateway remoteControl_;
    const ChannelProvider& channels_;
};

} // namespace tolvane
