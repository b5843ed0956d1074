/*
 * Builds the shared client object and the operation families it hands out. The families for
 * control, watching and approvals refer back to this object for its run service, recovery and
 * request ids, while the others work from the channel provider alone. That provider is held by
 * reference and must outlive the service.
 */
#include "features/chat/engine/llm_grpc_service.h"

#include "features/chat/engine/llm_approval_service.h"
#include "features/chat/engine/llm_control_service.h"
#include "features/chat/operations/llm_grpc_log.h"
#include "features/chat/engine/llm_watch_service.h"
#include "features/chat/operations/llm_thread_collaboration_gateway.h"

#include "core/connection/recovery/node_agent_connector.h"

#include <QCryptographicHash>

namespace tolvane {

LLMGrpcService& LLMGrpcService::instance()
{
    static LLMGrpcService service(NodeAgentConnector::instance());
    return service;
}

// Members are built in the order of their declaration, so control_ and approvals_ receive *this
// before threads_ and later members exist. Their constructors only store the reference and must
// not call through it.
LLMGrpcService::LLMGrpcService(const ChannelProvider& channels)
    : AgentFacadeService(channels), runs_(channels), control_(std::make_unique<LLMControlService>(*this)),
      watch_(std::make_unique<LLMWatchService>(*this)), approvals_(std::make_unique<LLMApprovalService>(*this)),
      threads_(channels), projects_(channels), projectInbox_(channels), permissionProfiles_(channels),
      memory_(channels), workspace_(channels), goals_(channels), metrics_(channels), connectors_(channels),
      remoteControl_(channels), channels_(channels)
{
}

// Defined here because the unique_ptr members need the complete family types, which the header
// only forward-declares.
LLMGrpcService::~LLMGrpcService() = default;

ThreadCollaborationGateway& LLMGrpcService::threadCollaborationGateway()
{
    // The pointer stays null until the first call; channels_ is kept for this late construction.
    if (!threadCollaboration_)
        threadCollaboration_ = std::make_unique<LlmThreadCollaborationGateway>(channels_);
    return *threadCollaboration_;
}

QCoro::Task<llm::GetProjectResponse> LLMGrpcService::getProject(std::string projectId)
{
    return projects_.getProject(std::move(projectId));
}

QCoro::Task<llm::ListThreadMessagesResponse> LLMGrpcService::listMessages(std::optional<std::string> pageToken,
    std::string threadId)
{
    return threads_.listMessages(std::move(pageToken), std::move(threadId));
}

QCoro::Task<void> LLMGrpcService::rateMessage(std::string messageId, std::int32_t rating, std::string threadId)
{
    return threads_.rateMessage(std::move(messageId), rating, std::move(threadId));
}

void LLMGrpcService::initialize() const
{
    // Called for its exception alone; the channel itself is not kept.
    channel();
}

const std::string& LLMGrpcService::approvalResolutionRequestId(const QString& canonicalText)
{
    // A legacy answer may be a secret: its text must not stay in memory for the process's life.
    return approvalRequestIds_.idFor(
        QCryptographicHash::hash(canonicalText.toUtf8(), QCryptographicHash::Sha256));
}

void LLMGrpcService::logTransportFailure(const QString& operation, const grpc::Status& status) const
{
    // The qualified name is needed: this class's own two-argument function hides the base one.
    BaseGrpcService::logTransportFailure(llmGrpcLogger(), operation, status);
}

} // namespace tolvane
