#pragma once

// The paged peer query: the key of one page, the merge of all loaded pages and the page-token
// list the peers page keeps.
//
//   LanPeerQuery key{spaceId, LanPeerView::compute, filter, true, 50, token};
//   PeerPagedResult merged = mergePeerPages(pages);   // pages in order, as AsyncValues
//   appendPeerPageToken(paging, merged.nextPageToken);

#include "features/lan_share/domain/lan_peer_info.h"

#include "core/state/async_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <tuple>

namespace tolvane {

struct LanPeerQuery {
    QString spaceId;
    LanPeerView view = LanPeerView::all;
    QString query;  // as typed, not trimmed
    bool includeOffline = true;
    int pageSize = 50;
    QString pageToken;
    LanPeerSort sort = LanPeerSort::defaultSort;

    friend bool operator==(const LanPeerQuery&, const LanPeerQuery&) = default;
    friend bool operator<(const LanPeerQuery& a, const LanPeerQuery& b)
    {
        return std::tie(a.spaceId, a.view, a.query, a.includeOffline, a.pageSize, a.pageToken, a.sort)
            < std::tie(b.spaceId, b.view, b.query, b.includeOffline, b.pageSize, b.pageToken, b.sort);
    }
};

size_t qHash(const LanPeerQuery& key, size_t seed = 0) noexcept;

struct PeerPagedResult {
    QList<LanPeerListItem> items;
    QString nextPageToken;
    std::optional<int> totalCount;
    bool isInitialLoading = false;
    bool isLoadingMore = false;
    std::exception_ptr initialError;
    std::exception_ptr loadMoreError;
};

// Pages in order. A repeated peer keeps its first place and takes the later record; the last page
// with a value names the next token and the total.
PeerPagedResult mergePeerPages(const QList<AsyncValue<LanPeerQueryResult>>& pages);

// What the peers page keeps between page loads.
struct PeerPaging {
    QStringList pageTokens{QString()};
    QString lastScopeKey;
};

QString buildPeerQueryScopeKey(const QString& spaceId, LanPeerView view, const QString& filterText);
void resetPeerPagination(PeerPaging& paging);
// An empty or already listed token changes nothing.
void appendPeerPageToken(PeerPaging& paging, const QString& token);

} // namespace tolvane
