#pragma once

// Knowledge search as the app holds it: immutable values made from the node agent's replies only
// after every identity rule held (search_conversions.h). The enumerations bear the wire names but
// are the app's own; their order is part of the mapping.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tolvane {

enum class SearchScope { local, lan, knowledgeNetwork };
enum class SearchMode { fullText, hybrid, semantic };
enum class SearchResultSource { local, lan, dht, unknown };
enum class SearchHitReasonKind { keyword, entity, alias, kgEntity, kgRelation, chapter, rerank, unknown };
enum class SearchDegradationCode {
    queryEmbeddingUnavailable,
    searchGroupFailed,
    kgSchemaUnavailable,
    kgRecallUnavailable,
    rerankUnavailable,
    unknown,
};

// One knowledge base a LAN peer shares; equal when both ids and every digest byte are equal.
struct LanSearchTarget {
    QString peerNodeId;
    QString knowledgeBaseId;
    QByteArray executionIdentitySha256;   // 32 bytes, not all zero

    bool operator==(const LanSearchTarget&) const = default;
    auto operator<=>(const LanSearchTarget& other) const
    {
        if (auto c = peerNodeId.compare(other.peerNodeId); c != 0)
            return c <=> 0;
        if (auto c = knowledgeBaseId.compare(other.knowledgeBaseId); c != 0)
            return c <=> 0;
        return executionIdentitySha256.compare(other.executionIdentitySha256) <=> 0;
    }
};

size_t qHash(const LanSearchTarget& target, size_t seed = 0);

struct LanSearchEntry {
    LanSearchTarget target;
    QString name;
    bool operator==(const LanSearchEntry&) const = default;
};

struct LanSearchCatalog {
    std::vector<LanSearchEntry> entries;
    bool truncated = false;
    bool operator==(const LanSearchCatalog&) const = default;
};

struct LanSearchDetail {
    QString title;
    QString content;
    bool operator==(const LanSearchDetail&) const = default;
};

struct SearchHitReason {
    SearchHitReasonKind kind = SearchHitReasonKind::unknown;
    QString value;
    QString evidence;
    double score = 0;
    bool operator==(const SearchHitReason&) const = default;
};

struct SearchDegradation {
    SearchDegradationCode code = SearchDegradationCode::unknown;
    QString providerId;
    bool operator==(const SearchDegradation&) const = default;
};

struct SearchExecutionInfo {
    SearchScope requestedScope = SearchScope::local;
    SearchScope effectiveScope = SearchScope::local;
    std::vector<SearchDegradation> degradations;

    bool degraded() const { return !degradations.empty(); }
    bool operator==(const SearchExecutionInfo&) const = default;
};

struct SearchResult {
    std::optional<LanSearchTarget> lanTarget;
    QString impressionId;
    QString spaceId;
    QString knowledgeBaseId;
    QString fileRecordId;
    QString chunkId;
    QString title;
    QString content;
    double score = 0;
    QString sourcePath;
    SearchResultSource source = SearchResultSource::unknown;
    QString fileName;
    qint64 fileSizeBytes = 0;
    QStringList highlights;
    std::vector<SearchHitReason> reasons;
    // For display: the received time, else the time of mapping.
    QDateTime createdAt;
    // As received; pages are merged on this, so an identical repeat without a time stays identical.
    std::optional<QDateTime> receivedCreatedAt;

    bool operator==(const SearchResult&) const = default;
};

struct SearchParams {
    std::optional<LanSearchTarget> lanTarget;
    QString query;
    SearchScope scope = SearchScope::local;
    SearchMode mode = SearchMode::hybrid;
    QStringList knowledgeBaseIds;
    int topK = 20;
    int pageSize = 50;
    std::optional<QString> pageToken;

    static constexpr int kTopK = 20;
    static constexpr int kPageSize = 50;

    // The same search for `token`, or the old token when none is given.
    SearchParams copyWith(std::optional<QString> token = std::nullopt) const
    {
        SearchParams next = *this;
        if (token)
            next.pageToken = std::move(token);
        next.topK = kTopK;
        next.pageSize = kPageSize;
        return next;
    }
    bool operator==(const SearchParams&) const = default;
};

struct SearchPageResult {
    bool truncated = false;
    std::vector<SearchResult> hits;
    std::optional<QString> nextPageToken;
    int totalCount = 0;
    SearchExecutionInfo execution;

    bool hasMore() const { return nextPageToken && !nextPageToken->isEmpty(); }
};

} // namespace tolvane
