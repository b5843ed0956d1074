#include "features/lan_share/data/lan_compute_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace lc = brivanta::facade::lan_share::comput;

LanComputeGrpcService& LanComputeGrpcService::instance()
{
    static LanComputeGrpcService service(NodeAgentConnector::instance());
    return service;
}

const TaggedLogger& LanComputeGrpcService::logger() const
{
    static const TaggedLogger log(QStringLiteral("LanComputeGrpc"));
    return log;
}

LanStreamHandle LanComputeGrpcService::watchComputeStatus(LanStreamHandlers<ComputeStatusEvent> handlers) const
{
    return openStream<lc::WatchComputeStatusRequest, lc::ComputeStatusEvent>(
        "/brivanta.facade.lan_share.comput.LANComputeService/WatchComputeStatus", lc::WatchComputeStatusRequest(),
        std::move(handlers), [](const lc::ComputeStatusEvent& event) { return ComputeStatusEvent::fromPb(event); });
}

} // namespace tolvane
