#pragma once

// Where the downloads tab takes what the user received: the peer-to-peer downloads and the LAN
// deliveries: the node agent's P2P file service (paged to the end) and its LAN transfer service.
//
//   const CompletedDownloadSources& sources = scope.read(completedDownloadSourcesProvider);
//   QList<LANDeliveryReceipt> lan = co_await sources.lanDeliveries();

#include "brivanta/facade/lan_share/lan_peer.pb.h"
#include "brivanta/facade/lan_share/p2p_file_download.pb.h"

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>

namespace tolvane {

struct CompletedDownloadSources {
    std::function<QCoro::Task<QList<brivanta::facade::lan_share::P2PFileCompletedDownload>>()> p2pDownloads;
    std::function<QCoro::Task<QList<brivanta::facade::lan_share::LANDeliveryReceipt>>()> lanDeliveries;
};

extern const Provider<CompletedDownloadSources> completedDownloadSourcesProvider;

} // namespace tolvane
