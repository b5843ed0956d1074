#pragma once

// The only bridge between the knowledge search wire records and the app's search records. Every
// conversion checks the typed identities first and throws SearchStateError with the rule's text;
// one bad hit refuses the whole page.

#include "features/search/data/search_records.h"

#include "brivanta/facade/knowledge/kb_search.pb.h"

namespace tolvane {

namespace kbs = brivanta::facade::knowledge;

// Throws "LAN 目录引用非法" unless both ids are set and the digest is 32 bytes, not all zero.
LanSearchTarget fromLanTarget(const kbs::LANSearchTarget& message);
kbs::LANSearchTarget toLanTarget(const LanSearchTarget& target);

// Throws "搜索范围与目标不一致" for a scope and target that do not fit together.
kbs::SearchRequest buildRequest(const SearchParams& params);

SearchScope toSearchScope(kbs::SearchScope scope);
SearchExecutionInfo toSearchExecution(const kbs::SearchExecutionInfo& execution);
// `mappedAt` fills createdAt for a hit that carries none.
SearchResult toSearchResult(const kbs::SearchHit& hit, const QDateTime& mappedAt);
// A reply that the caller found successful (replyFailed false); throws "搜索响应缺少强类型执行信息"
// without execution information, or the first bad hit's rule.
SearchPageResult toSearchPageResult(const kbs::SearchResponse& response, const QDateTime& mappedAt);

// True when the reply reports failure: `success` false, or an error record whose code is neither
// unspecified nor success.
template <class Reply>
bool replyFailed(const Reply& reply)
{
    if (!reply.success())
        return true;
    return reply.has_error() && reply.error().code() != brivanta::client::common::ERROR_CODE_UNSPECIFIED
        && reply.error().code() != brivanta::client::common::ERROR_CODE_SUCCESS;
}

} // namespace tolvane
