/*
 * Connects the generated gRPC service to a set of public scripted members: an RPC arrives at its
 * override, which hands context, request and response to the member of the same name with a small
 * first letter and returns that member's status. A test sets answers on the member, while gRPC
 * calls the overrides on its own server threads. The overrides look at no field and keep no shared
 * state, so the answers agree with one another only as far as the test makes them. One helper
 * swaps the scripted listing for a generated one that has no last page.
 */
#pragma once

// The node agent's knowledge-base admin service (knowledge bases, files, detail, chunks, conflicts), scripted per test.
// Each method answers from its queue in order and keeps the requests it received (ScriptedCall).

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/knowledge/kb_admin.grpc.pb.h"

#include <atomic>
#include <memory>
#include <string>

namespace tolvane::test {

namespace kb = brivanta::facade::knowledge;

// A new RPC needs both a member and an override here. Without the override the generated base
// class answers UNIMPLEMENTED, and a scripted member would never be reached.
class FakeKnowledgeAdminService final : public kb::KnowledgeBaseAdminService::Service {
public:
    ScriptedCall<kb::CreateKnowledgeBaseRequest, kb::CreateKnowledgeBaseResponse> createKnowledgeBase;
    ScriptedCall<kb::ListKnowledgeBasesRequest, kb::ListKnowledgeBasesResponse> listKnowledgeBases;
    ScriptedCall<kb::UpdateKnowledgeBaseRequest, kb::UpdateKnowledgeBaseResponse> updateKnowledgeBase;
    // Scripting a delete changes no other member: a base deleted through this one is still listed
    // if listKnowledgeBases is told to answer with it.
    ScriptedCall<kb::DeleteKnowledgeBaseRequest, kb::DeleteKnowledgeBaseResponse> deleteKnowledgeBase;
    ScriptedCall<kb::ListKnowledgeBaseFilesRequest, kb::ListKnowledgeBaseFilesResponse> listKnowledgeBaseFiles;
    ScriptedCall<kb::ListKBFileRecordsRequest, kb::ListKBFileRecordsResponse> listKBFileRecords;
    // Separate from deleteKBFileRecords below, with its own request type. An answer set on one
    // does not serve calls to the other.
    ScriptedCall<kb::DeleteKnowledgeBaseFilesRequest, kb::DeleteKnowledgeBaseFilesResponse> deleteKnowledgeBaseFiles;
    ScriptedCall<kb::DeleteKBFileRecordsRequest, kb::DeleteKBFileRecordsResponse> deleteKBFileRecords;
    ScriptedCall<kb::GetFileProcessingDetailRequest, kb::GetFileProcessingDetailResponse> getFileProcessingDetail;
    ScriptedCall<kb::SubmitKGQualityFeedbackRequest, kb::SubmitKGQualityFeedbackResponse> submitKGQualityFeedback;
    ScriptedCall<kb::ListFileChunksRequest, kb::ListFileChunksResponse> listFileChunks;
    ScriptedCall<kb::ListAnalysisResultConflictsRequest, kb::ListAnalysisResultConflictsResponse> listAnalysisResultConflicts;
    ScriptedCall<kb::UpdateAnalysisResultConflictCandidateRequest, kb::UpdateAnalysisResultConflictCandidateResponse> updateAnalysisResultConflictCandidate;

    // From now on every listing of knowledge bases hands out one more base ("kb-0" named "base 0",
    // then "kb-1", …) and a token never seen before: a node agent with more bases than any reader takes.
    void listEndlessKnowledgeBases()
    {
        // Shared and atomic, because listing calls may run at once on several server threads and
        // each must get its own number. The lambda holds it by shared pointer, so the counter
        // outlives this method and copies of the lambda go on counting together. Another call to
        // this method makes a new counter that begins at 0.
        auto served = std::make_shared<std::atomic<int>>(0);
        // The request is ignored, page token and page size included. A reader that starts again
        // from the first page therefore gets the next new base, not "kb-0" again.
        listKnowledgeBases.answerWith([served](const kb::ListKnowledgeBasesRequest&, kb::ListKnowledgeBasesResponse* reply) {
            // Takes the old value and advances in one atomic step. The first call has n = 0 and
            // returns "kb-0" with token "endless-1"; the third has n = 2 and returns "kb-2" with
            // "endless-3".
            const int n = (*served)++;
            reply->set_success(true);
            auto* base = reply->add_knowledge_bases();
            base->set_knowledge_base_id("kb-" + std::to_string(n));
            base->set_name("base " + std::to_string(n));
            // Never empty, so a reader that pages until the token runs out must stop by a limit of
            // its own.
            reply->set_next_page_token("endless-" + std::to_string(n + 1));
            return grpc::Status::OK;
        });
    }

    grpc::Status CreateKnowledgeBase(grpc::ServerContext* context, const kb::CreateKnowledgeBaseRequest* request,
        kb::CreateKnowledgeBaseResponse* response) override
    {
        return createKnowledgeBase.serve(context, request, response);
    }
    grpc::Status ListKnowledgeBases(grpc::ServerContext* context, const kb::ListKnowledgeBasesRequest* request,
        kb::ListKnowledgeBasesResponse* response) override
    {
        // Once listEndlessKnowledgeBases has been called, its generated pages come out through
        // here too, by the same path as scripted replies.
        return listKnowledgeBases.serve(context, request, response);
    }
    grpc::Status UpdateKnowledgeBase(grpc::ServerContext* context, const kb::UpdateKnowledgeBaseRequest* request,
        kb::UpdateKnowledgeBaseResponse* response) override
    {
        return updateKnowledgeBase.serve(context, request, response);
    }
    grpc::Status DeleteKnowledgeBase(grpc::ServerContext* context, const kb::DeleteKnowledgeBaseRequest* request,
        kb::DeleteKnowledgeBaseResponse* response) override
    {
        return deleteKnowledgeBase.serve(context, request, response);
    }
    grpc::Status ListKnowledgeBaseFiles(grpc::ServerContext* context, const kb::ListKnowledgeBaseFilesRequest* request,
        kb::ListKnowledgeBaseFilesResponse* response) override
    {
        return listKnowledgeBaseFiles.serve(context, request, response);
    }
    grpc::Status ListKBFileRecords(grpc::ServerContext* context, const kb::ListKBFileRecordsRequest* request,
        kb::ListKBFileRecordsResponse* response) override
    {
        return listKBFileRecords.serve(context, request, response);
    }
    grpc::Status DeleteKnowledgeBaseFiles(grpc::ServerContext* context, const kb::DeleteKnowledgeBaseFilesRequest* request,
        kb::DeleteKnowledgeBaseFilesResponse* response) override
    {
        return deleteKnowledgeBaseFiles.serve(context, request, response);
    }
    grpc::Status DeleteKBFileRecords(grpc::ServerContext* context, const kb::DeleteKBFileRecordsRequest* request,
        kb::DeleteKBFileRecordsResponse* response) override
    {
        return deleteKBFileRecords.serve(context, request, response);
    }
    grpc::Status GetFileProcessingDetail(grpc::ServerContext* context, const kb::GetFileProcessingDetailRequest* request,
        kb::GetFileProcessingDetailResponse* response) override
    {
        return getFileProcessingDetail.serve(context, request, response);
    }
    grpc::Status SubmitKGQualityFeedback(grpc::ServerContext* context, const kb::SubmitKGQualityFeedbackRequest* request,
        kb::SubmitKGQualityFeedbackResponse* response) override
    {
        return submitKGQualityFeedback.serve(context, request, response);
    }
    grpc::Status ListFileChunks(grpc::ServerContext* context, const kb::ListFileChunksRequest* request,
        kb::ListFileChunksResponse* response) override
    {
        return listFileChunks.serve(context, request, response);
    }
    grpc::Status ListAnalysisResultConflicts(grpc::ServerContext* context, const kb::ListAnalysisResultConflictsRequest* request,
        kb::ListAnalysisResultConflictsResponse* response) override
    {
        return listAnalysisResultConflicts.serve(context, request, response);
    }
    grpc::Status UpdateAnalysisResultConflictCandidate(grpc::ServerContext* context, const kb::UpdateAnalysisResultConflictCandidateRequest* request,
        kb::UpdateAnalysisResultConflictCandidateResponse* response) override
    {
        return updateAnalysisResultConflictCandidate.serve(context, request, response);
    }
};

} // namespace tolvane::test
