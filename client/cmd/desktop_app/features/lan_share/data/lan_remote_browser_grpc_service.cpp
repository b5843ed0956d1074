/*
 * Lists one remote folder by sending the peer, share and path to LANRemoteBrowserService and
 * mapping the reply's entries to RemoteEntry. The inherited call() throws on a transport failure
 * and requireSuccess on a refusal, so a returned result always comes from a successful reply, and
 * an empty one means that the reply held no entries.
 */
#include "features/lan_share/data/lan_remote_browser_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/services/wire_record_list.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

LanRemoteBrowserGrpcService& LanRemoteBrowserGrpcService::instance()
{
    static LanRemoteBrowserGrpcService service(NodeAgentConnector::instance());
    return service;
}

const TaggedLogger& LanRemoteBrowserGrpcService::logger() const
{
    static const TaggedLogger log(QStringLiteral("LanBrowserGrpc"));
    return log;
}

QCoro::Task<RemoteDirectoryResult> LanRemoteBrowserGrpcService::listDirectory(QString peerId, QString displayName,
    QString path, QString shareId) const
{
    ls::ListRemoteDirectoryRequest request;
    auto* directory = request.mutable_directory();
    directory->mutable_peer()->set_peer_id(peerId.toStdString());
    directory->mutable_peer()->set_display_name(displayName.toStdString());
    directory->set_share_id(shareId.toStdString());
    directory->set_remote_path(path.toStdString());
    // No page token is set, so this asks for the first page: of 350 entries, at most 200 reach the
    // result.
    request.set_page_size(kPageSize);
    auto pending = call<ls::ListRemoteDirectoryRequest, ls::ListRemoteDirectoryResponse>(
        "/brivanta.facade.lan_share.LANRemoteBrowserService/ListRemoteDirectory", std::move(request), kTimeout,
        QStringLiteral("listDirectory"));
    const ls::ListRemoteDirectoryResponse response = co_await std::move(pending);
    requireSuccess(response);
    RemoteDirectoryResult result;
    result.entries = wireRecordList<QList>(response.entries(), RemoteEntry::fromPb);
    co_return result;
}

} // namespace tolvane
