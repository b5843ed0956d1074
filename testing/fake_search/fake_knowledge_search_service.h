/*
 * Puts a scripted call behind each knowledge search rpc, so a test or a sample agent decides the
 * answer without subclassing the service. An incoming call passes through the matching override
 * straight into the serve method of its ScriptedCall, and the status returned there goes back to
 * the client unchanged.
 */
#pragma once

// The node agent's knowledge search service, scripted per test: each method answers from its
// queue in order (or from a handler) and keeps the requests it received.

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/knowledge/kb_search.grpc.pb.h"

namespace tolvane::test {

namespace kbs = brivanta::facade::knowledge;

class FakeKnowledgeSearchService final : public kbs::KnowledgeSearchService::Service {
public:
    // Public because callers set up the answers on these members directly, for example with
    // search.answerWith and a handler that fills the response.
    ScriptedCall<kbs::SearchRequest, kbs::SearchResponse> search;
    ScriptedCall<kbs::ListLANSearchTargetsRequest, kbs::ListLANSearchTargetsResponse> listLanTargets;
    ScriptedCall<kbs::GetChunkRequest, kbs::GetChunkResponse> getChunk;
    ScriptedCall<kbs::GetDocumentRequest, kbs::GetDocumentResponse> getDocument;

    // Without an override the generated base class answers UNIMPLEMENTED, so a new rpc needs both
    // a ScriptedCall and a forwarding method.
    grpc::Status Search(grpc::ServerContext* context, const kbs::SearchRequest* request,
        kbs::SearchResponse* response) override
    {
        return search.serve(context, request, response);
    }
    grpc::Status ListLANSearchTargets(grpc::ServerContext* context, const kbs::ListLANSearchTargetsRequest* request,
        kbs::ListLANSearchTargetsResponse* response) override
    {
        return listLanTargets.serve(context, request, response);
    }
    grpc::Status GetChunk(grpc::ServerContext* context, const kbs::GetChunkRequest* request,
        kbs::GetChunkResponse* response) override
    {
        return getChunk.serve(context, request, response);
    }
    grpc::Status GetDocument(grpc::ServerContext* context, const kbs::GetDocumentRequest* request,
        kbs::GetDocumentResponse* response) override
    {
        return getDocument.serve(context, request, response);
    }
};

} // namespace tolvane::test
