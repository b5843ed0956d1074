/*
 * Turns the agent's search messages into the app's records, and the app's parameters into a
 * request. A page goes through toSearchPageResult, which maps its hits with toSearchResult, which
 * in turn has fromLanTarget check a LAN hit's target; a throw at any depth abandons the page.
 * Nothing is kept between calls, so the caller supplies the mapping time. Unrecognized reasons,
 * degradations and sources become the app's unknown values, while missing identities are refused.
 */
#include "features/search/data/search_conversions.h"

#include "core/services/wire_text_list.h"
#include "core/services/wire_timestamp.h"

#include "features/search/data/search_state_error.h"
#include "features/search/data/search_texts.h"

#include <algorithm>

namespace tolvane {

namespace {

// Length of a raw SHA-256 digest. The field holds bytes, not hex text, which would be 64
// characters long.
constexpr int kSearchDigestBytes = 32;

// Decodes UTF-8, so it suits string fields only; raw bytes such as the digest would not survive
// it.
QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// An unspecified kind and one not listed here both become unknown, so a new kind of reason does
// not cost the user the page.
SearchHitReasonKind toReasonKind(kbs::SearchHitReasonKind kind)
{
    switch (kind) {
    case kbs::SEARCH_HIT_REASON_KIND_KEYWORD: return SearchHitReasonKind::keyword;
    case kbs::SEARCH_HIT_REASON_KIND_ENTITY: return SearchHitReasonKind::entity;
    case kbs::SEARCH_HIT_REASON_KIND_ALIAS: return SearchHitReasonKind::alias;
    case kbs::SEARCH_HIT_REASON_KIND_KG_ENTITY: return SearchHitReasonKind::kgEntity;
    case kbs::SEARCH_HIT_REASON_KIND_KG_RELATION: return SearchHitReasonKind::kgRelation;
    case kbs::SEARCH_HIT_REASON_KIND_CHAPTER: return SearchHitReasonKind::chapter;
    case kbs::SEARCH_HIT_REASON_KIND_RERANK: return SearchHitReasonKind::rerank;
    default: return SearchHitReasonKind::unknown;
    }
}

SearchDegradationCode toDegradationCode(kbs::SearchDegradationCode code)
{
    switch (code) {
    case kbs::SEARCH_DEGRADATION_CODE_QUERY_EMBEDDING_UNAVAILABLE: return SearchDegradationCode::queryEmbeddingUnavailable;
    case kbs::SEARCH_DEGRADATION_CODE_SEARCH_GROUP_FAILED: return SearchDegradationCode::searchGroupFailed;
    case kbs::SEARCH_DEGRADATION_CODE_KG_SCHEMA_UNAVAILABLE: return SearchDegradationCode::kgSchemaUnavailable;
    case kbs::SEARCH_DEGRADATION_CODE_KG_RECALL_UNAVAILABLE: return SearchDegradationCode::kgRecallUnavailable;
    case kbs::SEARCH_DEGRADATION_CODE_RERANK_UNAVAILABLE: return SearchDegradationCode::rerankUnavailable;
    default: return SearchDegradationCode::unknown;
    }
}

// toSearchResult refuses an unspecified source before calling this, so unknown here means a value
// outside the three listed.
SearchResultSource toSource(kbs::SearchHitSource source)
{
    switch (source) {
    case kbs::SEARCH_HIT_SOURCE_LOCAL: return SearchResultSource::local;
    case kbs::SEARCH_HIT_SOURCE_LAN: return SearchResultSource::lan;
    case kbs::SEARCH_HIT_SOURCE_DHT: return SearchResultSource::dht;
    default: return SearchResultSource::unknown;
    }
}

} // namespace

LanSearchTarget fromLanTarget(const kbs::LANSearchTarget& message)
{
    const std::string& digest = message.execution_identity_sha256();
    // all_of is also true for an empty digest, but the length test refuses that one anyway. This
    // matters for 32 zero bytes, which have the right length.
    const bool allZero = std::all_of(digest.begin(), digest.end(), [](char c) { return c == 0; });
    if (message.peer_node_id().empty() || message.knowledge_base_id().empty()
        || digest.size() != kSearchDigestBytes || allZero)
        throw SearchStateError(search_text::kBadLanReference);
    // The digest is built with its explicit length, because a zero byte inside it would end a copy
    // made from a bare char pointer.
    return {text(message.peer_node_id()), text(message.knowledge_base_id()),
        QByteArray(digest.data(), static_cast<qsizetype>(digest.size()))};
}

// The way back from fromLanTarget, without its checks: ids and digest go out as the record holds
// them. QByteArray::toStdString keeps zero bytes, so the digest does not shrink.
kbs::LANSearchTarget toLanTarget(const LanSearchTarget& target)
{
    kbs::LANSearchTarget message;
    message.set_peer_node_id(target.peerNodeId.toStdString());
    message.set_knowledge_base_id(target.knowledgeBaseId.toStdString());
    message.set_execution_identity_sha256(target.executionIdentitySha256.toStdString());
    return message;
}

kbs::SearchRequest buildRequest(const SearchParams& params)
{
    // Refused are the knowledge network in any form, a LAN search that lacks a target or also
    // names knowledge bases, and a local search with a target. A LAN search with a target and an
    // empty id list passes.
    const bool mismatch = params.scope == SearchScope::knowledgeNetwork
        || (params.scope == SearchScope::lan && (!params.lanTarget || !params.knowledgeBaseIds.isEmpty()))
        || (params.scope == SearchScope::local && params.lanTarget);
    if (mismatch)
        throw SearchStateError(search_text::kScopeTargetMismatch);
    // Indexed by the app enum's number, so the entries must follow the order in search_records.h:
    // semantic is 2 and gives SEARCH_MODE_VECTOR. kScopes has no entry for knowledgeNetwork, also
    // 2, which would read past the end if the check above did not stop it.
    static constexpr kbs::SearchMode kModes[] = {kbs::SEARCH_MODE_KEYWORD, kbs::SEARCH_MODE_HYBRID, kbs::SEARCH_MODE_VECTOR};
    static constexpr kbs::SearchScope kScopes[] = {kbs::SEARCH_SCOPE_LOCAL, kbs::SEARCH_SCOPE_LAN};
    kbs::SearchRequest request;
    request.set_query(params.query.toStdString());
    request.set_mode(kModes[static_cast<int>(params.mode)]);
    request.set_scope(kScopes[static_cast<int>(params.scope)]);
    // The fixed limits go out, not the topK and pageSize members, so changing those members has no
    // effect on the request.
    request.set_top_k(SearchParams::kTopK);
    request.set_page_size(SearchParams::kPageSize);
    if (params.lanTarget)
        *request.add_lan_targets() = toLanTarget(*params.lanTarget);
    // An empty token counts as none: the field stays unset, just as when the params hold no token.
    if (params.pageToken && !params.pageToken->isEmpty())
        request.set_page_token(params.pageToken->toStdString());
    for (const QString& id : params.knowledgeBaseIds)
        request.add_knowledge_base_ids(id.toStdString());
    return request;
}

// Serves both scopes of the execution record, which SearchGrpcService::search compares with the
// scope it asked for; a changed case here changes which answers pass.
SearchScope toSearchScope(kbs::SearchScope scope)
{
    switch (scope) {
    case kbs::SEARCH_SCOPE_LAN: return SearchScope::lan;
    case kbs::SEARCH_SCOPE_DHT: return SearchScope::knowledgeNetwork;
    default: return SearchScope::local;
    }
}

SearchExecutionInfo toSearchExecution(const kbs::SearchExecutionInfo& execution)
{
    SearchExecutionInfo info;
    info.requestedScope = toSearchScope(execution.requested_scope());
    info.effectiveScope = toSearchScope(execution.effective_scope());
    for (const kbs::SearchDegradation& degradation : execution.degradations())
        info.degradations.push_back({toDegradationCode(degradation.code()), text(degradation.provider_id())});
    return info;
}

SearchResult toSearchResult(const kbs::SearchHit& hit, const QDateTime& mappedAt)
{
    // Protobuf hands out a default message for an unset field, so this reference is valid even
    // before has_identity() is asked.
    const kbs::SearchHitIdentity& identity = hit.identity();
    if (!hit.has_identity() || identity.space_id().empty() || identity.knowledge_base_id().empty()
        || identity.file_record_id().empty() || identity.chunk_id().empty())
        throw SearchStateError(search_text::kIncompleteIdentity);
    if (hit.source() == kbs::SEARCH_HIT_SOURCE_UNSPECIFIED)
        throw SearchStateError(search_text::kMissingSource);
    SearchResult result;
    result.source = toSource(hit.source());
    // A LAN hit must carry a target but no file path, and the target must name the hit's own
    // knowledge base. A hit in base kb-1 whose target names kb-2 is refused before its digest is
    // looked at.
    if (hit.source() == kbs::SEARCH_HIT_SOURCE_LAN) {
        if (!identity.has_lan_target() || !hit.source_path().empty()
            || identity.lan_target().knowledge_base_id() != identity.knowledge_base_id())
            throw SearchStateError(search_text::kBadLanHit);
        result.lanTarget = fromLanTarget(identity.lan_target());
    }
    result.impressionId = text(hit.impression_id());
    result.spaceId = text(identity.space_id());
    result.knowledgeBaseId = text(identity.knowledge_base_id());
    result.fileRecordId = text(identity.file_record_id());
    result.chunkId = text(identity.chunk_id());
    result.title = text(hit.title());
    result.content = text(hit.content());
    result.score = hit.score();
    result.sourcePath = text(hit.source_path());
    result.fileName = text(hit.file_name());
    result.fileSizeBytes = hit.file_size_bytes();
    result.highlights = wireTextList(hit.highlights());
    for (const kbs::SearchHitReason& reason : hit.reasons())
        result.reasons.push_back({toReasonKind(reason.kind()), text(reason.value()), text(reason.evidence()), reason.score()});
    // Only createdAt falls back to the mapping time. The same hit without a time, mapped at 10:00
    // and again at 10:05, differs in createdAt while receivedCreatedAt stays empty both times.
    if (hit.has_created_at()) {
        result.receivedCreatedAt = wireTimestampUtc(hit.created_at());
        result.createdAt = *result.receivedCreatedAt;
    } else {
        result.createdAt = mappedAt;
    }
    return result;
}

SearchPageResult toSearchPageResult(const kbs::SearchResponse& response, const QDateTime& mappedAt)
{
    // Both scopes of SearchExecutionInfo start out as local, so a missing record left at those
    // defaults would pass for the answer to a local search.
    if (!response.has_execution())
        throw SearchStateError(search_text::kMissingExecution);
    SearchPageResult page;
    page.truncated = response.truncated();
    for (const kbs::SearchHit& hit : response.hits())
        page.hits.push_back(toSearchResult(hit, mappedAt));
    // Left unset for an empty token, which makes hasMore() false.
    if (!response.next_page_token().empty())
        page.nextPageToken = text(response.next_page_token());
    page.totalCount = response.total_count();
    page.execution = toSearchExecution(response.execution());
    return page;
}

} // namespace tolvane
