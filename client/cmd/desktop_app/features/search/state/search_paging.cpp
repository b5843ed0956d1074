/*
 * Checks what a page of a search brings before it joins the held results. The token check
 * remembers tokens in a set owned by the caller, while the merge works on a copy, so a throw
 * leaves the caller's results as they were.
 */
#include "features/search/state/search_paging.h"

#include "features/search/data/search_state_error.h"
#include "features/search/data/search_texts.h"

#include <algorithm>

namespace tolvane {

namespace {

bool sameIdentity(const SearchResult& a, const SearchResult& b)
{
    return a.spaceId == b.spaceId && a.knowledgeBaseId == b.knowledgeBaseId && a.fileRecordId == b.fileRecordId
        && a.lanTarget == b.lanTarget && a.source == b.source;
}

// The creation time compared is the received one: the time of mapping differs on every page.
bool sameContent(const SearchResult& a, const SearchResult& b)
{
    return a.impressionId == b.impressionId && a.chunkId == b.chunkId && a.title == b.title && a.content == b.content
        && a.score == b.score && a.sourcePath == b.sourcePath && a.fileName == b.fileName
        && a.fileSizeBytes == b.fileSizeBytes && a.receivedCreatedAt == b.receivedCreatedAt
        && a.highlights == b.highlights && a.reasons == b.reasons;
}

} // namespace

void acceptSearchToken(const std::optional<QString>& token, QSet<QString>& seen)
{
    if (!token || token->isEmpty())
        return;
    // A token seen before would send paging round in circles: after t1 and t2, a second t1 throws.
    if (*token != token->trimmed() || seen.contains(*token))
        throw SearchStateError(search_text::kCursorStuck);
    seen.insert(*token);
}

std::vector<SearchResult> mergeSearchHits(const std::vector<SearchResult>& results, const std::vector<SearchResult>& page)
{
    std::vector<SearchResult> merged = results;
    for (const SearchResult& hit : page) {
        // Looks through the merged list, not just the earlier results, so a repeat within one page
        // is found too: [A, B] with page [B, C, C] gives [A, B, C].
        const auto found = std::find_if(merged.begin(), merged.end(),
            [&hit](const SearchResult& held) { return sameIdentity(held, hit); });
        if (found == merged.end()) {
            merged.push_back(hit);
            continue;
        }
        if (!sameContent(*found, hit))
            throw SearchStateError(search_text::kIdentityContentConflict);
    }
    return merged;
}

} // namespace tolvane
