/*
 * Lists, creates and deletes the local shares through the node agent's LANShareConfigService. Each
 * operation awaits the inherited call() and passes its reply through requireAccepted before using
 * it, so returning normally means that the node agent accepted the request. Create and delete hand
 * back no record; a caller that needs the new state lists again.
 */
#include "features/lan_share/data/lan_share_path_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

#include "brivanta/facade/lan_share/lan_share_config.pb.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

namespace {
constexpr char kLanShareConfigService[] = "/brivanta.facade.lan_share.LANShareConfigService/";
}

LanSharePathGrpcService& LanSharePathGrpcService::instance()
{
    static LanSharePathGrpcService service(NodeAgentConnector::instance());
    return service;
}

const TaggedLogger& LanSharePathGrpcService::logger() const
{
    static const TaggedLogger log(QStringLiteral("LanSharePath"));
    return log;
}

// A reply with an error record is a refusal even when it says success: a refused create or
// delete must not count as done.
template <class Response>
void LanSharePathGrpcService::requireAccepted(const Response& response) const
{
    // This template can be defined here rather than in the header because it is private and its
    // callers are in this file; a caller elsewhere could not instantiate it.
    if (response.has_error())
        throw handleCommonError(&response.error());
    // Reached only without an error record, so a false success throws from here with a null error.
    requireSuccess(response);
}

QCoro::Task<QList<SharePathEntry>> LanSharePathGrpcService::listSharePaths() const
{
    auto pending = call<ls::ListShareConfigsRequest, ls::ListShareConfigsResponse>(
        std::string(kLanShareConfigService) + "ListShareConfigs", ls::ListShareConfigsRequest(), kTimeout,
        QStringLiteral("listSharePaths"));
    auto response = co_await std::move(pending);
    requireAccepted(response);
    QList<SharePathEntry> entries;
    for (const ls::ShareConfig& config : response.configs()) {
        // Of three configs whose second has an empty path, the first and third are returned. Just
        // the empty string is skipped; a path of spaces is kept.
        if (config.local_path().empty())
            continue;
        // The values are matched to the fields of SharePathEntry by position. Several are strings,
        // so swapping two of them would still compile.
        entries.append({QString::fromStdString(config.share_id()), QString::fromStdString(config.name()),
            QString::fromStdString(config.local_path()), config.is_file(), QString::fromStdString(config.suffix())});
    }
    co_return entries;
}

QCoro::Task<void> LanSharePathGrpcService::createSharePath(bool isFile, QString localPath, QString name,
    QString suffix) const
{
    ls::CreateShareConfigRequest request;
    // The values are sent as the caller gave them; nothing on this side checks that localPath
    // exists or agrees with isFile and suffix.
    request.set_name(name.toStdString());
    request.set_local_path(localPath.toStdString());
    request.set_is_file(isFile);
    request.set_suffix(suffix.toStdString());
    auto pending = call<ls::CreateShareConfigRequest, ls::CreateShareConfigResponse>(
        std::string(kLanShareConfigService) + "CreateShareConfig", std::move(request), kTimeout, QStringLiteral("createSharePath"));
    auto response = co_await std::move(pending);
    requireAccepted(response);
}

QCoro::Task<void> LanSharePathGrpcService::deleteSharePath(QString shareId) const
{
    ls::DeleteShareConfigRequest request;
    request.set_share_id(shareId.toStdString());
    auto pending = call<ls::DeleteShareConfigRequest, ls::DeleteShareConfigResponse>(
        std::string(kLanShareConfigService) + "DeleteShareConfig", std::move(request), kTimeout, QStringLiteral("deleteSharePath"));
    auto response = co_await std::move(pending);
    requireAccepted(response);
}

} // namespace tolvane
