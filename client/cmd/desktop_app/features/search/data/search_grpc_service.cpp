/*
 * Runs the search calls through call(), which ties each to a SearchRpcScope and turns a bad status
 * into GrpcError, then checks the reply before handing it on. search() converts GrpcError into a
 * public failure, while listLanTargets() and getLanDetail() let it pass. The checks go from the
 * reply's own success to the identities it carries. The coroutines hold the caller's scope by
 * reference or pointer, so it must outlive the task.
 */
#include "features/search/data/search_grpc_service.h"

#include "features/search/data/search_conversions.h"
#include "features/search/data/search_state_error.h"
#include "features/search/data/search_texts.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/services/grpc_error.h"

#include <set>
#include <utility>

namespace tolvane {

namespace {

std::string searchMethod(const char* name)
{
    return std::string("/brivanta.facade.knowledge.KnowledgeSearchService/") + name;
}

} // namespace

// Built on first use; the language guarantees a single construction even when several threads
// arrive at once.
SearchGrpcService& SearchGrpcService::instance()
{
    static SearchGrpcService service(NodeAgentConnector::instance());
    return service;
}

// The request is taken by value, so the coroutine owns it whatever the caller does with its own.
// `method` is the bare name, such as Search, which searchMethod puts behind the service path.
template <class Request, class Response>
QCoro::Task<Response> SearchGrpcService::call(SearchRpcScope& scope, const char* method, Request request) const
{
    // The 15 s become 15000 ms and serve twice, as the deadline in the call options and as the
    // scope's own limit.
    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(kCallLimit);
    // Not callUnary: the call belongs to the search's scope, which a newer search or the time limit cancels.
    auto running = scope.unary<Request, Response>(channel(), searchMethod(method), std::move(request),
        withClientInterceptors(createCallOptions(limit)), limit);
    auto result = co_await std::move(running);
    if (!result.ok())
        throw GrpcError(result.status);
    co_return std::move(result.response);
}

QCoro::Task<SearchPageResult> SearchGrpcService::search(SearchRpcScope* scope, SearchParams params) const
{
    try {
        // Called only for its throw: without a channel the search ends here, before the params are
        // checked or a scope is made.
        channel();
    } catch (const ChannelNotInitializedError&) {
        throw SearchStateError(search_text::kServiceUnavailable);
    }
    kbs::SearchRequest request = buildRequest(params);
    // Lives in the coroutine frame, so a private scope lasts beyond the await that uses it.
    std::unique_ptr<SearchRpcScope> privateScope;
    if (!scope) {
        privateScope = std::make_unique<SearchRpcScope>();
        scope = privateScope.get();
    }
    kbs::SearchResponse response;
    try {
        auto calling = call<kbs::SearchRequest, kbs::SearchResponse>(*scope, "Search", std::move(request));
        response = co_await std::move(calling);
    } catch (const GrpcError& error) {
        throw handleGrpcError(error.status);
    }
    // A refusal with an error record becomes the common failure for that record. Success false
    // without a record leaves nothing to convert and gets the fixed text.
    if (replyFailed(response)) {
        if (response.has_error())
            throw handleCommonError(&response.error());
        throw SearchStateError(search_text::kResponseNotSuccessful);
    }
    SearchPageResult page = toSearchPageResult(response, QDateTime::currentDateTime());
    // Both scopes must be the one asked for. If a LAN search were run locally, effectiveScope
    // would come back as local and the page would be refused.
    if (page.execution.effectiveScope != params.scope || page.execution.requestedScope != params.scope)
        throw SearchStateError(search_text::kScopeOrIdentityConflict);
    if (params.scope == SearchScope::lan) {
        for (const SearchResult& hit : page.hits) {
            // Targets are compared whole, so a hit from the right peer and knowledge base but with
            // another digest ends the search.
            if (hit.source != SearchResultSource::lan || hit.lanTarget != params.lanTarget)
                throw SearchStateError(search_text::kScopeOrIdentityConflict);
        }
    }
    co_return page;
}

QCoro::Task<LanSearchCatalog> SearchGrpcService::listLanTargets(SearchRpcScope& scope) const
{
    auto calling = call<kbs::ListLANSearchTargetsRequest, kbs::ListLANSearchTargetsResponse>(
        scope, "ListLANSearchTargets", kbs::ListLANSearchTargetsRequest());
    const kbs::ListLANSearchTargetsResponse response = co_await std::move(calling);
    if (replyFailed(response))
        throw SearchStateError(search_text::kLanCatalogUnavailable);
    LanSearchCatalog catalog;
    std::set<std::pair<QString, QString>> seen;
    for (const kbs::LANSearchTargetInfo& info : response.targets()) {
        LanSearchTarget target = fromLanTarget(info.target());
        // The key leaves the digest out: two entries with the same peer and base are duplicates
        // even when their digests differ. The set takes copies of the ids, so target can still be
        // moved from below.
        if (!seen.insert({target.peerNodeId, target.knowledgeBaseId}).second)
            throw SearchStateError(search_text::kDuplicateLanEntry);
        catalog.entries.push_back({std::move(target), QString::fromStdString(info.name())});
    }
    catalog.truncated = response.truncated();
    co_return catalog;
}

QCoro::Task<LanSearchDetail> SearchGrpcService::getLanDetail(SearchResult hit, SearchRpcScope& scope,
    std::function<bool()> isCurrent) const
{
    // A SearchResult is a plain struct that can be filled without toSearchResult, so its LAN rule
    // is asked again. It also makes the dereferences of lanTarget below valid.
    if (hit.source != SearchResultSource::lan || !hit.lanTarget || hit.lanTarget->knowledgeBaseId != hit.knowledgeBaseId)
        throw SearchStateError(search_text::kLanDetailWithoutReference);
    const std::string knowledgeBaseId = hit.knowledgeBaseId.toStdString();
    const std::string documentId = hit.fileRecordId.toStdString();

    kbs::GetDocumentRequest documentRequest;
    documentRequest.set_knowledge_base_id(knowledgeBaseId);
    documentRequest.set_document_id(documentId);
    *documentRequest.mutable_lan_target() = toLanTarget(*hit.lanTarget);
    auto documentCall = call<kbs::GetDocumentRequest, kbs::GetDocumentResponse>(scope, "GetDocument", documentRequest);
    const kbs::GetDocumentResponse document = co_await std::move(documentCall);
    // The document must be the one asked for and, like a LAN hit, must not carry a source path.
    if (replyFailed(document) || !document.has_document() || document.document().document_id() != documentId
        || !document.document().source_path().empty())
        throw SearchStateError(search_text::kLanDocumentUnavailable);
    // The caller's choice may have changed during the wait for the document; stopping here saves
    // the chunk call. An empty function skips the question.
    if (isCurrent && !isCurrent())
        throw SearchStateError(search_text::kLanIdentityChanged);

    kbs::GetChunkRequest chunkRequest;
    chunkRequest.set_knowledge_base_id(knowledgeBaseId);
    chunkRequest.set_chunk_id(hit.chunkId.toStdString());
    *chunkRequest.mutable_lan_target() = toLanTarget(*hit.lanTarget);
    chunkRequest.set_document_id(documentId);
    auto chunkCall = call<kbs::GetChunkRequest, kbs::GetChunkResponse>(scope, "GetChunk", chunkRequest);
    const kbs::GetChunkResponse chunk = co_await std::move(chunkCall);
    // Checked against both ids, so the document's title is not paired with text from another
    // document or chunk.
    if (replyFailed(chunk) || !chunk.has_chunk() || chunk.chunk().document_id() != documentId
        || chunk.chunk().chunk_id() != hit.chunkId.toStdString())
        throw SearchStateError(search_text::kLanChunkUnavailable);
    co_return LanSearchDetail{QString::fromStdString(document.document().title()),
        QString::fromStdString(chunk.chunk().content())};
}

} // namespace tolvane
