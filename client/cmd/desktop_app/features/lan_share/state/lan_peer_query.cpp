/*
 * Helpers for paged peer lists: hashing a page's key, merging page states into one result and
 * keeping the token list. The merged next token is meant to go through appendPeerPageToken(),
 * which lengthens the list by one page.
 */
#include "features/lan_share/state/lan_peer_query.h"

#include <QHash>

#include <algorithm>

namespace tolvane {

size_t qHash(const LanPeerQuery& key, size_t seed) noexcept
{
    // Covers the same fields as operator==, so equal keys hash alike.
    return qHashMulti(seed, key.spaceId, static_cast<int>(key.view), key.query, key.includeOffline, key.pageSize,
        key.pageToken, static_cast<int>(key.sort));
}

PeerPagedResult mergePeerPages(const QList<AsyncValue<LanPeerQueryResult>>& pages)
{
    PeerPagedResult result;
    QList<LanPeerListItem> items;
    for (int i = 0; i < pages.size(); ++i) {
        const AsyncValue<LanPeerQueryResult>& page = pages.at(i);
        if (const LanPeerQueryResult* value = page.valueOrNull()) {
            for (const LanPeerListItem& item : value->items) {
                // Pages can overlap when peers move between fetches; matching by id keeps a peer
                // from being listed twice.
                auto existing = std::find_if(items.begin(), items.end(),
                    [&](const LanPeerListItem& held) { return held.peer.peerId == item.peer.peerId; });
                if (existing != items.end())
                    *existing = item;
                else
                    items.append(item);
            }
            result.totalCount = value->totalCount;
            // Overwritten by later pages with a value, even with an empty token, which then ends
            // the paging.
            result.nextPageToken = value->nextPageToken;
        } else if (page.isLoading()) {
            (i == 0 ? result.isInitialLoading : result.isLoadingMore) = true;
        } else if (page.hasError()) {
            (i == 0 ? result.initialError : result.loadMoreError) = page.error();
        }
    }
    result.items = std::move(items);
    return result;
}

QString buildPeerQueryScopeKey(const QString& spaceId, LanPeerView view, const QString& filterText)
{
    // Trimmed, so outer spaces in the filter do not make a new scope.
    return spaceId + QLatin1Char('|') + lanPeerViewName(view) + QLatin1Char('|') + filterText.trimmed();
}

void resetPeerPagination(PeerPaging& paging)
{
    // The single empty token stands for the first page.
    paging.pageTokens = QStringList{QString()};
}

void appendPeerPageToken(PeerPaging& paging, const QString& token)
{
    if (token.isEmpty() || paging.pageTokens.contains(token))
        return;
    paging.pageTokens.append(token);
}

} // namespace tolvane
