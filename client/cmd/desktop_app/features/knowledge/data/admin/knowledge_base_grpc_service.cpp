/*
 * Wraps the knowledge base administration calls of the node agent as coroutines. Each method fills
 * a protobuf request and sends it through the inherited callChecked(), whose exceptions pass
 * through to whoever awaits the task. Create and update share one helper because both replies
 * carry the saved knowledge base. Listing is the only call that loops over pages.
 */
#include "features/knowledge/data/admin/knowledge_base_grpc_service.h"

#include "core/services/page_cursor.h"

#include "core/connection/recovery/node_agent_connector.h"

#include <stdexcept>

namespace tolvane {

KnowledgeBaseGrpcService& KnowledgeBaseGrpcService::instance()
{
    static KnowledgeBaseGrpcService service(NodeAgentConnector::instance());
    return service;
}

// Defined here rather than in the header, which works because both instantiations, create and
// update, are in this file.
template <class Request, class Response>
QCoro::Task<kb::KnowledgeBaseInfo> KnowledgeBaseGrpcService::saveKnowledgeBase(const char* rpc, Request request) const
{
    auto call = callChecked<Request, Response>(adminMethod(rpc), std::move(request));
    auto reply = co_await call;
    // If the reply leaves the field unset, protobuf returns a default instance, so the caller gets
    // an empty knowledge base and no error.
    co_return reply.knowledge_base();
}

QCoro::Task<kb::KnowledgeBaseInfo> KnowledgeBaseGrpcService::createKnowledgeBase(
    kb::CreateKnowledgeBaseRequest request) const
{
    return saveKnowledgeBase<kb::CreateKnowledgeBaseRequest, kb::CreateKnowledgeBaseResponse>("CreateKnowledgeBase",
        std::move(request));
}

QCoro::Task<KnowledgeBaseListing> KnowledgeBaseGrpcService::listKnowledgeBases() const
{
    KnowledgeBaseListing listing;
    PageCursor cursor(kMaxListPages);
    // Declared outside the loop because the while condition reads its page token, and names from
    // the loop body are out of scope there.
    kb::ListKnowledgeBasesResponse reply;
    do {
        kb::ListKnowledgeBasesRequest request;
        request.set_page_size(kListPageSize);
        request.set_page_token(cursor.token());
        auto page = callChecked<kb::ListKnowledgeBasesRequest, kb::ListKnowledgeBasesResponse>(
            adminMethod("ListKnowledgeBases"), std::move(request));
        // A failure on a later page throws out of the coroutine, and the pages already collected
        // are lost with it.
        reply = co_await std::move(page);
        // Moves only the entries out; the page token stays in the reply for the loop condition.
        for (auto& base : *reply.mutable_knowledge_bases())
            listing.bases.push_back(std::move(base));
    } while (cursor.advance(reply.next_page_token()));
    listing.cutShort = cursor.cutShort();
    co_return listing;
}

QCoro::Task<kb::KnowledgeBaseInfo> KnowledgeBaseGrpcService::updateKnowledgeBase(
    kb::UpdateKnowledgeBaseRequest request) const
{
    return saveKnowledgeBase<kb::UpdateKnowledgeBaseRequest, kb::UpdateKnowledgeBaseResponse>("UpdateKnowledgeBase",
        std::move(request));
}

QCoro::Task<void> KnowledgeBaseGrpcService::deleteKnowledgeBase(std::string knowledgeBaseId) const
{
    kb::DeleteKnowledgeBaseRequest request;
    request.set_knowledge_base_id(std::move(knowledgeBaseId));
    // The reply's content is ignored; finishing without an exception is the success signal.
    co_await callChecked<kb::DeleteKnowledgeBaseRequest, kb::DeleteKnowledgeBaseResponse>(
        adminMethod("DeleteKnowledgeBase"), std::move(request));
}

QCoro::Task<kb::ListAnalysisResultConflictsResponse> KnowledgeBaseGrpcService::listAnalysisResultConflicts(
    std::string knowledgeBaseId) const
{
    kb::ListAnalysisResultConflictsRequest request;
    request.set_knowledge_base_id(std::move(knowledgeBaseId));
    // Requests a single page and returns the whole reply, without following further pages as
    // listKnowledgeBases() does.
    request.set_page_size(kConflictPageSize);
    co_return co_await callChecked<kb::ListAnalysisResultConflictsRequest,
        kb::ListAnalysisResultConflictsResponse>(adminMethod("ListAnalysisResultConflicts"), std::move(request));
}

QCoro::Task<void> KnowledgeBaseGrpcService::updateAnalysisResultConflictCandidate(
    kb::AnalysisResultConflictCandidateAction action, const kb::AnalysisResultConflictCandidate& candidate,
    std::string resultKey, std::string userFeedback) const
{
    // Thrown inside the coroutine, so it reaches the caller when the task is awaited, not at the
    // call itself. No request has been sent by then.
    if (action == kb::ANALYSIS_RESULT_CONFLICT_CANDIDATE_ACTION_UNSPECIFIED)
        throw std::invalid_argument("conflict action is unspecified");
    kb::UpdateAnalysisResultConflictCandidateRequest request;
    request.set_result_key(std::move(resultKey));
    // The candidate is a reference, and a QCoro task runs at once up to its first suspension.
    // Copying its fields here means the caller's object need not outlive the call; reading it
    // after the co_await would break that.
    request.set_result_sha(candidate.result_sha());
    request.set_source_channel(candidate.source_channel());
    request.set_producer_node_id(candidate.producer_node_id());
    request.set_producer_peer_id(candidate.producer_peer_id());
    request.set_action(action);
    request.set_user_feedback(std::move(userFeedback));
    co_await callChecked<kb::UpdateAnalysisResultConflictCandidateRequest,
        kb::UpdateAnalysisResultConflictCandidateResponse>(
        adminMethod("UpdateAnalysisResultConflictCandidate"), std::move(request));
}

} // namespace tolvane
