#pragma once

// The node agent's service for projects, their lifecycle and purge, and project memory.
// A reply counts only with the record it returns (a correction with both items). Each method
// makes one call with the caller's deadline (30 s when none is given); failed calls
// throw GrpcPublicFailure and failed replies CommonPublicFailure. Streams are handed back open;
// destroying the handle cancels them.

#include "features/llm/data/common/agent_facade_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/projects.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// The calls that send the request and check the reply, nothing more: one row each
// (see TOLVANE_LLM_DECLARE_CALL).
#define TOLVANE_PROJECT_CALLS(CALL)                                                                                                                                                              \
    CALL(listProjects, ListProjects, ListProjectsRequest, ListProjectsResponse, kDefaultTimeout, Checked)                                                                                        \
    CALL(createProject, CreateProject, CreateProjectRequest, CreateProjectResponse, kDefaultTimeout, Requiring, has_project)                                                                     \
    CALL(resolveVoiceInteractionProject, ResolveVoiceInteractionProject, ResolveVoiceInteractionProjectRequest, ResolveVoiceInteractionProjectResponse, kDefaultTimeout, Requiring, has_project) \
    CALL(getProject, GetProject, GetProjectRequest, GetProjectResponse, kDefaultTimeout, Requiring, has_project)                                                                                 \
    CALL(deleteProject, DeleteProject, DeleteProjectRequest, DeleteProjectResponse, kDefaultTimeout, KeepingPayload, has_report)                                                                 \
    CALL(validateApprovalReviewer, ValidateApprovalReviewer, ValidateApprovalReviewerRequest, ValidateApprovalReviewerResponse, kDefaultTimeout, Checked)                                        \
    CALL(getProjectConceptGraph, GetProjectConceptGraph, GetProjectConceptGraphRequest, GetProjectConceptGraphResponse, kDefaultTimeout, Checked)                                                \
    CALL(listProjectMemories, ListProjectMemories, ListProjectMemoriesRequest, ListProjectMemoriesResponse, kDefaultTimeout, Checked)                                                            \
    CALL(rebuildProjectMemoryIndex, RebuildProjectMemoryIndex, RebuildProjectMemoryIndexRequest, RebuildProjectMemoryIndexResponse, kDefaultTimeout, Requiring, has_report)                      \
    CALL(setProjectMemoryTrust, SetProjectMemoryTrust, SetProjectMemoryTrustRequest, SetProjectMemoryTrustResponse, kDefaultTimeout, Requiring, has_memory)                                      \
    CALL(revokeProjectMemory, RevokeProjectMemory, RevokeProjectMemoryRequest, RevokeProjectMemoryResponse, kDefaultTimeout, Requiring, has_memory)                                              \
    CALL(forgetProjectMemory, ForgetProjectMemory, ForgetProjectMemoryRequest, ForgetProjectMemoryResponse, kDefaultTimeout, Checked)                                                            \
    CALL(previewProjectMemoryImport, PreviewProjectMemoryImport, PreviewProjectMemoryImportRequest, PreviewProjectMemoryImportResponse, kDefaultTimeout, Requiring, has_plan)                    \
    CALL(importProjectMemories, ImportProjectMemories, ImportProjectMemoriesRequest, ImportProjectMemoriesResponse, kDefaultTimeout, Requiring, has_applied_plan)

class ProjectGrpcService : public AgentFacadeService {
public:
    static ProjectGrpcService& instance();
    using AgentFacadeService::AgentFacadeService;

    using Timeout = std::optional<std::chrono::milliseconds>;

    TOLVANE_PROJECT_CALLS(TOLVANE_LLM_DECLARE_CALL)
    QCoro::Task<llm::UpdateProjectResponse> updateProject(
        llm::UpdateProjectRequest request, Timeout timeout = std::nullopt) const;
    QCoro::Task<llm::CorrectProjectMemoryResponse> correctProjectMemory(
        llm::CorrectProjectMemoryRequest request, Timeout timeout = std::nullopt) const;

    static constexpr int kProjectPageSize = 50;
    // Every project but the archived ones, 50 a page, read to the end before it is shown. A
    // project repeated with the same bytes is listed once; a differing repeat or a repeated page
    // token fails the listing, and a blank token ends it.
    QCoro::Task<std::vector<llm::Project>> listAllProjects() const;

protected:
    QString serviceName() const override { return QStringLiteral("ProjectGrpcService"); }
};

} // namespace tolvane
