/*
 * Asks the node agent for its network status in one unary call and converts the reply to
 * NetworkStatusInfo.
 */
#include "features/lan_share/data/network_status_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

NetworkStatusGrpcService& NetworkStatusGrpcService::instance()
{
    static NetworkStatusGrpcService service(NodeAgentConnector::instance());
    return service;
}

const TaggedLogger& NetworkStatusGrpcService::logger() const
{
    static const TaggedLogger log(QStringLiteral("NetStatusGrpc"));
    return log;
}

QCoro::Task<NetworkStatusInfo> NetworkStatusGrpcService::getStatus() const
{
    auto pending = call<ls::GetNetworkStatusRequest, ls::NetworkStatusResponse>(
        "/brivanta.facade.lan_share.NetworkStatusService/GetNetworkStatus", ls::GetNetworkStatusRequest(), kTimeout,
        QStringLiteral("getNetworkStatus"));
    const ls::NetworkStatusResponse response = co_await std::move(pending);
    // The reply message is itself the status record, so it is converted whole. No success flag or
    // error record is read here; a transport failure has already thrown from the await.
    co_return NetworkStatusInfo::fromPb(response);
}

} // namespace tolvane
