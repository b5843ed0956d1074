#pragma once

// Where the downloads tab takes what the user received: the peer-to-peer downloads and the LAN
// deliveries. The LAN side asks the node agent's LAN transfer service; the peer-to-peer side is an
// adapter that the network settings' download service fills in, and lists nothing until then.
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
