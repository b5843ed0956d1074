#pragma once

// The node agent's service for the project inbox: what needs the user across a project's threads.
// Each method makes one call with the caller's deadline (15 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure.

#include "features/llm/data/inbox/inbox_requests.h"
#include "features/llm/data/common/agent_facade_service.h"

#include "brivanta/facade/llm/inbox.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ProjectInboxGrpcService : public AgentFacadeService {
public:
    static ProjectInboxGrpcService& instance();
    using AgentFacadeService::AgentFacadeService;

    static constexpr std::chrono::seconds kCallTimeout{15};

    using Timeout = std::optional<std::chrono::milliseconds>;

    QCoro::Task<llm::ListProjectInboxResponse> listProjectInbox(
        llm::ListProjectInboxRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::MarkProjectInboxItemsReadResponse> markProjectInboxItemsRead(
        llm::MarkProjectInboxItemsReadRequest request, Timeout timeout = std::nullopt) const;

    // The same calls from the app's own values, checked first: an invalid query or read mutation
    // throws LlmRequestError and sends nothing.
    QCoro::Task<llm::ListProjectInboxResponse> listInboxPage(ProjectInboxQuery query,
        std::string pageToken = {}) const;
    // The reply's `unreadCount` is the project's new unread count.
    QCoro::Task<llm::MarkProjectInboxItemsReadResponse> markItemsRead(QString projectId,
        QStringList itemIds) const;

protected:
    QString serviceName() const override { return QStringLiteral("ProjectInboxGrpcService"); }
};

} // namespace tolvane
