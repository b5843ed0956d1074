/*
 * Stands in for the project service by pairing each overridden RPC with a public ScriptedCall of
 * the same request and response types. A handler does nothing but hand its context, request and
 * response to that call's serve(), whose status goes back to the client. The test reaches the same
 * ScriptedCall objects directly to set up replies and look at requests. The calls share no state
 * here, so a reply reflects what the test queued for that method and not what earlier calls did.
 */
#pragma once

// The node agent's project service: projects, the approval reviewer check and project memory,
// scripted per test: each method answers from its queue in order and keeps the requests it received
// (ScriptedCall).

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/llm/projects.grpc.pb.h"

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// Inherits from the generated synchronous service, whose methods answer UNIMPLEMENTED unless
// overridden. A new RPC therefore needs both a ScriptedCall member and an override that forwards
// to it. The object must outlive the server it is registered with, because gRPC keeps only a
// pointer to it.
class FakeProjectService final : public llm::ProjectService::Service {
public:
    // Member names are the RPC names with a lower-case first letter, which keeps the call object
    // and the handler apart in one class.
    ScriptedCall<llm::ListProjectsRequest, llm::ListProjectsResponse> listProjects;
    // Creating a project does not make it appear in listProjects or getProject; a test that
    // follows a create with a read queues a reply for each.
    ScriptedCall<llm::CreateProjectRequest, llm::CreateProjectResponse> createProject;
    ScriptedCall<llm::ResolveVoiceInteractionProjectRequest, llm::ResolveVoiceInteractionProjectResponse> resolveVoiceInteractionProject;
    ScriptedCall<llm::GetProjectRequest, llm::GetProjectResponse> getProject;
    ScriptedCall<llm::UpdateProjectRequest, llm::UpdateProjectResponse> updateProject;
    // Deletion is likewise only a scripted answer, and later reads of the same project still
    // answer from their own queues.
    ScriptedCall<llm::DeleteProjectRequest, llm::DeleteProjectResponse> deleteProject;
    ScriptedCall<llm::ValidateApprovalReviewerRequest, llm::ValidateApprovalReviewerResponse> validateApprovalReviewer;
    ScriptedCall<llm::GetProjectConceptGraphRequest, llm::GetProjectConceptGraphResponse> getProjectConceptGraph;
    // The memory methods from here on each have a queue of their own. A reply meant for a revoke
    // cannot be used up by a forget or a correction, whatever order the client calls them in.
    ScriptedCall<llm::ListProjectMemoriesRequest, llm::ListProjectMemoriesResponse> listProjectMemories;
    ScriptedCall<llm::RebuildProjectMemoryIndexRequest, llm::RebuildProjectMemoryIndexResponse> rebuildProjectMemoryIndex;
    ScriptedCall<llm::SetProjectMemoryTrustRequest, llm::SetProjectMemoryTrustResponse> setProjectMemoryTrust;
    ScriptedCall<llm::RevokeProjectMemoryRequest, llm::RevokeProjectMemoryResponse> revokeProjectMemory;
    ScriptedCall<llm::CorrectProjectMemoryRequest, llm::CorrectProjectMemoryResponse> correctProjectMemory;
    ScriptedCall<llm::ForgetProjectMemoryRequest, llm::ForgetProjectMemoryResponse> forgetProjectMemory;
    // Preview and import are scripted apart. The import result is not worked out from the preview,
    // so a test of the two-step flow must make the two replies agree itself.
    ScriptedCall<llm::PreviewProjectMemoryImportRequest, llm::PreviewProjectMemoryImportResponse> previewProjectMemoryImport;
    ScriptedCall<llm::ImportProjectMemoriesRequest, llm::ImportProjectMemoriesResponse> importProjectMemories;

    // The override keyword ties each signature to the generated service: if the request or
    // response type changes in the proto, compilation fails here instead of leaving the base
    // method to answer.
    grpc::Status ListProjects(grpc::ServerContext* context, const llm::ListProjectsRequest* request,
        llm::ListProjectsResponse* response) override
    {
        return listProjects.serve(context, request, response);
    }
    grpc::Status CreateProject(grpc::ServerContext* context, const llm::CreateProjectRequest* request,
        llm::CreateProjectResponse* response) override
    {
        return createProject.serve(context, request, response);
    }
    grpc::Status ResolveVoiceInteractionProject(grpc::ServerContext* context, const llm::ResolveVoiceInteractionProjectRequest* request,
        llm::ResolveVoiceInteractionProjectResponse* response) override
    {
        return resolveVoiceInteractionProject.serve(context, request, response);
    }
    grpc::Status GetProject(grpc::ServerContext* context, const llm::GetProjectRequest* request,
        llm::GetProjectResponse* response) override
    {
        return getProject.serve(context, request, response);
    }
    grpc::Status UpdateProject(grpc::ServerContext* context, const llm::UpdateProjectRequest* request,
        llm::UpdateProjectResponse* response) override
    {
        return updateProject.serve(context, request, response);
    }
    grpc::Status DeleteProject(grpc::ServerContext* context, const llm::DeleteProjectRequest* request,
        llm::DeleteProjectResponse* response) override
    {
        return deleteProject.serve(context, request, response);
    }
    // The verdict on a reviewer comes from the queued response; the request's content is not
    // examined in this handler.
    grpc::Status ValidateApprovalReviewer(grpc::ServerContext* context, const llm::ValidateApprovalReviewerRequest* request,
        llm::ValidateApprovalReviewerResponse* response) override
    {
        return validateApprovalReviewer.serve(context, request, response);
    }
    grpc::Status GetProjectConceptGraph(grpc::ServerContext* context, const llm::GetProjectConceptGraphRequest* request,
        llm::GetProjectConceptGraphResponse* response) override
    {
        return getProjectConceptGraph.serve(context, request, response);
    }
    grpc::Status ListProjectMemories(grpc::ServerContext* context, const llm::ListProjectMemoriesRequest* request,
        llm::ListProjectMemoriesResponse* response) override
    {
        return listProjectMemories.serve(context, request, response);
    }
    grpc::Status RebuildProjectMemoryIndex(grpc::ServerContext* context, const llm::RebuildProjectMemoryIndexRequest* request,
        llm::RebuildProjectMemoryIndexResponse* response) override
    {
        return rebuildProjectMemoryIndex.serve(context, request, response);
    }
    // Trust changes leave listProjectMemories untouched, so a refreshed list with the new trust
    // has to be queued separately.
    grpc::Status SetProjectMemoryTrust(grpc::ServerContext* context, const llm::SetProjectMemoryTrustRequest* request,
        llm::SetProjectMemoryTrustResponse* response) override
    {
        return setProjectMemoryTrust.serve(context, request, response);
    }
    grpc::Status RevokeProjectMemory(grpc::ServerContext* context, const llm::RevokeProjectMemoryRequest* request,
        llm::RevokeProjectMemoryResponse* response) override
    {
        return revokeProjectMemory.serve(context, request, response);
    }
    grpc::Status CorrectProjectMemory(grpc::ServerContext* context, const llm::CorrectProjectMemoryRequest* request,
        llm::CorrectProjectMemoryResponse* response) override
    {
        return correctProjectMemory.serve(context, request, response);
    }
    grpc::Status ForgetProjectMemory(grpc::ServerContext* context, const llm::ForgetProjectMemoryRequest* request,
        llm::ForgetProjectMemoryResponse* response) override
    {
        return forgetProjectMemory.serve(context, request, response);
    }
    grpc::Status PreviewProjectMemoryImport(grpc::ServerContext* context, const llm::PreviewProjectMemoryImportRequest* request,
        llm::PreviewProjectMemoryImportResponse* response) override
    {
        return previewProjectMemoryImport.serve(context, request, response);
    }
    // Forwards the import as a single request and response like its neighbours; no streaming or
    // progress is involved.
    grpc::Status ImportProjectMemories(grpc::ServerContext* context, const llm::ImportProjectMemoriesRequest* request,
        llm::ImportProjectMemoriesResponse* response) override
    {
        return importProjectMemories.serve(context, request, response);
    }
};

} // namespace tolvane::test
