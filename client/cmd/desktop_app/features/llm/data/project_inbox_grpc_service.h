#pragma once

// The node agent's service for the project inbox: what needs the user across a project's threads.
// Each method makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. Streams are handed back open;
// destroying the handle cancels them.

#include "features/llm/data/llm_grpc_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/inbox.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ProjectInboxGrpcService : public LlmGrpcService {
public:
    static ProjectInboxGrpcService& instance();
    using LlmGrpcService::LlmGrpcService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    QCoro::Task<llm::ListProjectInboxResponse> listProjectInbox(
        llm::ListProjectInboxRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::MarkProjectInboxItemsReadResponse> markProjectInboxItemsRead(
        llm::MarkProjectInboxItemsReadRequest request, Timeout timeout = std::nullopt) const;

protected:
    QString serviceName() const override { return QStringLiteral("ProjectInboxGrpcService"); }
};

} // namespace tolvane
