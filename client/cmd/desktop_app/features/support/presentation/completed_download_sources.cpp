#include "features/support/presentation/completed_download_sources.h"

#include "features/lan_share/data/lan_transfer_grpc_service.h"

namespace tolvane {

namespace lan = brivanta::facade::lan_share;

namespace {

QCoro::Task<QList<lan::P2PFileCompletedDownload>> noPeerDownloads()
{
    co_return QList<lan::P2PFileCompletedDownload>{};
}

QCoro::Task<QList<lan::LANDeliveryReceipt>> lanDeliveries()
{
    co_return co_await LanTransferGrpcService::instance().listCompletedDeliveries();
}

} // namespace

const Provider<CompletedDownloadSources> completedDownloadSourcesProvider{"completedDownloadSourcesProvider",
    [](Ref&) { return CompletedDownloadSources{noPeerDownloads, lanDeliveries}; }};

} // namespace tolvane
