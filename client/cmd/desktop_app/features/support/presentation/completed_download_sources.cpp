/*
 * Supplies the two listings of received files as plain functions that each return a task, so the
 * downloads tab depends on neither service directly.
 */
#include "features/support/presentation/completed_download_sources.h"

#include "features/conversation_tools/reference_files/service/p2p_file_download_service.h"
#include "features/conversation_tools/reference_files/service/p2p_file_download_service_provider.h"
#include "features/lan_share/data/lan_transfer_grpc_service.h"

#include "core/state/ref.h"

namespace tolvane {

namespace lan = brivanta::facade::lan_share;

namespace {

// The service is borrowed through a raw pointer and must stay alive while the listing runs.
QCoro::Task<QList<lan::P2PFileCompletedDownload>> peerDownloads(const P2PFileDownloadService* service)
{
    auto listing = service->listCompletedDownloads();
    co_return co_await std::move(listing);
}

QCoro::Task<QList<lan::LANDeliveryReceipt>> lanDeliveries()
{
    co_return co_await LanTransferGrpcService::instance().listCompletedDeliveries();
}

} // namespace

const Provider<CompletedDownloadSources> completedDownloadSourcesProvider{"completedDownloadSourcesProvider",
    [](Ref& ref) {
        // The service is looked up once, and p2pDownloads keeps the pointer; each call of it
        // starts a new listing.
        const P2PFileDownloadService* p2p = ref.read(p2pFileDownloadServiceProvider);
        return CompletedDownloadSources{[p2p] { return peerDownloads(p2p); }, lanDeliveries};
    },
    {&p2pFileDownloadServiceProvider}};

} // namespace tolvane
