/*
 * Fetches LAN peers from the node agent as a list, a filtered page, a search result or a live
 * stream, and maps the wire messages to domain records. The three coroutine methods build a
 * request, start the call, await the stored task and convert the reply; queryPeers and searchPeers
 * first put the reply through requireSuccess, while listPeers converts it directly. The list, page
 * and stream requests explicitly include offline peers.
 */
#include "features/lan_share/data/lan_nodes_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/services/wire_record_list.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

namespace {

// Takes the bare method name: "ListPeers" becomes
// "/brivanta.facade.lan_share.LANNodesService/ListPeers".
std::string method(const char* name)
{
    return std::string("/brivanta.facade.lan_share.LANNodesService/") + name;
}

// Shared by listPeers and searchPeers, whose replies hold the same peer message; queryPeers maps a
// different item type itself.
QList<LanPeerInfo> peersOf(const google::protobuf::RepeatedPtrField<ls::PeerInfo>& peers)
{
    return wireRecordList<QList>(peers, LanPeerInfo::fromPb);
}

} // namespace

LanNodesGrpcService& LanNodesGrpcService::instance()
{
    static LanNodesGrpcService service(NodeAgentConnector::instance());
    return service;
}

const TaggedLogger& LanNodesGrpcService::logger() const
{
    static const TaggedLogger log(QStringLiteral("LanNodesGrpc"));
    return log;
}

ls::QueryPeersRequest LanNodesGrpcService::queryRequest(const QString& pageToken, const QString& query,
    const QString& spaceId, LanPeerView view)
{
    ls::QueryPeersRequest request;
    request.set_space_id(spaceId.toStdString());
    // The cast carries the number across unchanged, so the values of LanPeerView have to match
    // those of the wire enum; renumbering one side alone would silently request another view.
    request.set_view(static_cast<ls::LANPeerView>(static_cast<int>(view)));
    request.set_query(query.toStdString());
    request.set_include_offline(true);
    // Page size and sort are fixed here, so requests that differ just in their page token ask for
    // the same size and order.
    request.set_page_size(kQueryPageSize);
    request.set_page_token(pageToken.toStdString());
    request.set_sort(ls::LAN_PEER_SORT_DEFAULT);
    return request;
}

QCoro::Task<QList<LanPeerInfo>> LanNodesGrpcService::listPeers() const
{
    ls::ListPeersRequest request;
    request.set_include_offline(true);
    auto pending = call<ls::ListPeersRequest, ls::ListPeersResponse>(method("ListPeers"), std::move(request),
        kListTimeout, QStringLiteral("listPeers"));
    const ls::ListPeersResponse response = co_await std::move(pending);
    co_return peersOf(response.peers());
}

QCoro::Task<LanPeerQueryResult> LanNodesGrpcService::queryPeers(QString pageToken, QString query, QString spaceId,
    LanPeerView view) const
{
    auto pending = call<ls::QueryPeersRequest, ls::QueryPeersResponse>(method("QueryPeers"),
        queryRequest(pageToken, query, spaceId, view), kQueryTimeout, QStringLiteral("queryPeers"));
    const ls::QueryPeersResponse response = co_await std::move(pending);
    // Runs before the fields are read, so a reply that fails this check is not passed on as an
    // ordinary page.
    requireSuccess(response);
    LanPeerQueryResult result;
    result.items = wireRecordList<QList>(response.items(), LanPeerListItem::fromPb);
    // The caller hands this token back as pageToken to get the following page, repeating the same
    // query, space and view.
    result.nextPageToken = QString::fromStdString(response.next_page_token());
    // Taken from the reply and not counted from the items, which are just this page's share.
    result.totalCount = response.total_count();
    co_return result;
}

QCoro::Task<PeerSearchResult> LanNodesGrpcService::searchPeers(PeerSearchMode mode, QString nodeId,
    QString address) const
{
    ls::SearchPeersRequest request;
    // Any mode other than network is sent as local, and that would include an enumerator added
    // later.
    request.set_mode(mode == PeerSearchMode::network ? ls::PEER_SEARCH_MODE_NETWORK : ls::PEER_SEARCH_MODE_LOCAL);
    request.set_node_id(nodeId.toStdString());
    request.set_address(address.toStdString());
    auto pending = call<ls::SearchPeersRequest, ls::SearchPeersResponse>(method("SearchPeers"), std::move(request),
        kSearchTimeout, QStringLiteral("searchPeers"));
    const ls::SearchPeersResponse response = co_await std::move(pending);
    requireSuccess(response);
    co_return PeerSearchResult{peersOf(response.peers())};
}

LanStreamHandle LanNodesGrpcService::watchPeers(LanStreamHandlers<LanPeerEvent> handlers) const
{
    // This is no coroutine: the handle is returned directly, and events reach the caller through
    // the handlers after conversion to LanPeerEvent.
    ls::WatchPeersRequest request;
    request.set_include_offline(true);
    return openStream<ls::WatchPeersRequest, ls::PeerEvent>(method("WatchPeers"), std::move(request),
        std::move(handlers), [](const ls::PeerEvent& event) { return LanPeerEvent::fromPb(event); });
}

} // namespace tolvane
