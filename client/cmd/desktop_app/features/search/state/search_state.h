#pragma once

// The knowledge search page's results: the merged hits of the current search and how paging stands.

#include "features/search/data/search_records.h"
#include "features/search/state/search_authority.h"

#include <optional>
#include <vector>

namespace tolvane {

struct SearchState {
    static constexpr int kDepthLimit = 1000;

    std::optional<SearchAuthority> authority;
    bool truncated = false;
    std::optional<ProfileIdentityScope> profile;
    std::vector<SearchResult> results;
    bool isLoadingMore = false;
    bool hasMore = false;
    bool reachedDepthLimit = false;
    int totalCount = 0;
    std::optional<QString> nextPageToken;
    std::optional<QString> error;   // public message of the last failed next page
    std::optional<SearchExecutionInfo> execution;

    static SearchState empty() { return {}; }

    // The paging fields; the token and the error become none unless given.
    struct Changes {
        std::optional<std::vector<SearchResult>> results;
        std::optional<bool> hasMore;
        std::optional<bool> reachedDepthLimit;
        std::optional<int> totalCount;
        std::optional<QString> nextPageToken;
        std::optional<QString> error;
    };
    SearchState copyWith(bool loadingMore, Changes changes = {}) const
    {
        SearchState next = *this;
        next.isLoadingMore = loadingMore;
        if (changes.results)
            next.results = std::move(*changes.results);
        if (changes.hasMore)
            next.hasMore = *changes.hasMore;
        if (changes.reachedDepthLimit)
            next.reachedDepthLimit = *changes.reachedDepthLimit;
        if (changes.totalCount)
            next.totalCount = *changes.totalCount;
        next.nextPageToken = std::move(changes.nextPageToken);
        next.error = std::move(changes.error);
        return next;
    }

    bool operator==(const SearchState&) const = default;
};

} // namespace tolvane
