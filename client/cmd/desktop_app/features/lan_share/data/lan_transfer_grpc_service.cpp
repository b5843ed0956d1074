/*
 * Starts download jobs on the node agent and collects the receipts of completed deliveries.
 * Starting a job is one call whose reply must report success, while the receipts are read page by
 * page, each reply's token going into the next request. The paging state is local to the
 * coroutine, so every listing starts again from the first page.
 */
#include "features/lan_share/data/lan_transfer_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

#include <set>

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

namespace {

std::string lanTransferMethod(const char* name)
{
    return std::string("/brivanta.facade.lan_share.LANTransferService/") + name;
}

} // namespace

LanTransferGrpcService& LanTransferGrpcService::instance()
{
    static LanTransferGrpcService service(NodeAgentConnector::instance());
    return service;
}

const TaggedLogger& LanTransferGrpcService::logger() const
{
    static const TaggedLogger log(QStringLiteral("LanTransferGrpc"));
    return log;
}

QCoro::Task<DownloadJobResult> LanTransferGrpcService::createDownloadJob(QString outputDir, QString peerId,
    QString displayName, bool isDirectory, QString path, QString shareId) const
{
    ls::CreateDownloadJobRequest request;
    auto* spec = request.mutable_spec();
    auto* source = spec->mutable_source();
    source->mutable_peer()->set_peer_id(peerId.toStdString());
    source->mutable_peer()->set_display_name(displayName.toStdString());
    source->set_share_id(shareId.toStdString());
    source->set_remote_path(path.toStdString());
    spec->set_output_dir(outputDir.toStdString());
    spec->set_output_name("");
    spec->set_overwrite(false);
    // Follows the kind of entry: a folder is fetched with its structure, a single file has none to
    // keep.
    spec->set_preserve_structure(isDirectory);
    auto pending = call<ls::CreateDownloadJobRequest, ls::CreateDownloadJobResponse>(lanTransferMethod("CreateDownloadJob"),
        std::move(request), kCreateTimeout, QStringLiteral("createDownloadJob"));
    const ls::CreateDownloadJobResponse response = co_await std::move(pending);
    requireSuccess(response);
    DownloadJobResult result;
    result.jobId = QString::fromStdString(response.job_id());
    // The job record is optional in a successful reply. Without it result.job keeps its default,
    // so callers must cope with a job id alone.
    if (response.has_job())
        result.job = TransferJobInfo::fromPb(response.job());
    co_return result;
}

QCoro::Task<QList<ls::LANDeliveryReceipt>> LanTransferGrpcService::listCompletedDeliveries() const
{
    QList<ls::LANDeliveryReceipt> receipts;
    // Holds every token received so far, since a cycle can be longer than one step. If the replies
    // carry the tokens a, b, a, the third fails to insert and the listing stops with three pages
    // read; comparing with the previous token alone would miss it.
    std::set<std::string> seenTokens;
    std::string token;
    for (int page = 0; page < kMaxDeliveryPages; ++page) {
        ls::ListCompletedLANDeliveriesRequest request;
        request.set_page_size(kDeliveriesPageSize);
        request.set_page_token(token);
        auto pending = call<ls::ListCompletedLANDeliveriesRequest, ls::ListCompletedLANDeliveriesResponse>(
            lanTransferMethod("ListCompletedDeliveries"), std::move(request), kDeliveriesTimeout,
            QStringLiteral("listCompletedDeliveries"));
        const ls::ListCompletedLANDeliveriesResponse response = co_await std::move(pending);
        // Appended before the token is looked at, so the receipts of a page with an unusable token
        // still count.
        for (const auto& receipt : response.deliveries())
            receipts.append(receipt);
        token = response.next_page_token();
        if (token.empty())
            co_return receipts;
        const QString text = QString::fromStdString(token);
        // The padding test comes first, so a padded token is never inserted. A token of blanks
        // only is not empty and ends the listing here, with a warning.
        if (text.trimmed() != text || !seenTokens.insert(token).second) {
            logger().w(QStringLiteral("listCompletedDeliveries: 分页标记无效，停止翻页"));
            co_return receipts;
        }
    }
    // Reached when the reply to request 1000 still names another page; at 100 receipts per page
    // that is about 100,000 receipts, which are returned rather than dropped.
    logger().w(QStringLiteral("listCompletedDeliveries: 超过分页上限，停止翻页"));
    co_return receipts;
}

} // namespace tolvane
