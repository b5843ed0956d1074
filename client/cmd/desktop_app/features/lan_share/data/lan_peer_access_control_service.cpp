/*
 * Reads and changes the node agent's per-peer access rules with unary calls on LANNodesService.
 * Each operation builds a fresh request, awaits the inherited call(), and checks the reply before
 * converting it to PeerAccessControlRecord. A transport failure leaves call() as an exception, so
 * the checks here deal only with replies that did arrive. No rule is cached, so a caller learns of
 * a change from the record save returns or by asking again.
 */
#include "features/lan_share/data/lan_peer_access_control_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/services/wire_record_list.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

namespace {
// Ends in a slash because the operations append the bare method name to it.
constexpr char kLanNodesService[] = "/brivanta.facade.lan_share.LANNodesService/";
}

LanPeerAccessControlService& LanPeerAccessControlService::instance()
{
    static LanPeerAccessControlService service(NodeAgentConnector::instance());
    return service;
}

const TaggedLogger& LanPeerAccessControlService::logger() const
{
    static const TaggedLogger log(QStringLiteral("LanPeerAccessControl"));
    return log;
}

QCoro::Task<std::optional<PeerAccessControlRecord>> LanPeerAccessControlService::find(QString nodeId) const
{
    ls::GetPeerAccessControlRequest request;
    request.set_node_id(nodeId.toStdString());
    auto response = co_await call<ls::GetPeerAccessControlRequest, ls::GetPeerAccessControlResponse>(
        std::string(kLanNodesService) + "GetPeerAccessControl", std::move(request), kTimeout,
        QStringLiteral("find access control"));
    requireSuccess(response);
    // Success without a record means that no rule exists for this node. The order matters: a
    // refusal has to throw above first, or it would look like "no rule" here.
    if (!response.has_record())
        co_return std::nullopt;
    co_return PeerAccessControlRecord::fromPb(response.record());
}

QCoro::Task<PeerAccessControlRecord> LanPeerAccessControlService::save(PeerAccessControlRecord record) const
{
    ls::SetPeerAccessControlRequest request;
    request.set_record_id(record.recordId.toStdString());
    request.set_node_id(record.nodeId.toStdString());
    request.set_ip_address(record.ipAddress.toStdString());
    request.set_note(record.note.toStdString());
    // Deny is the one mode tested, so every other value goes out as ALLOW; a mode added to the
    // enum needs its own case here.
    request.set_access_mode(record.mode == PeerAccessMode::deny ? ls::PEER_ACCESS_MODE_DENY : ls::PEER_ACCESS_MODE_ALLOW);
    auto response = co_await call<ls::SetPeerAccessControlRequest, ls::SetPeerAccessControlResponse>(
        std::string(kLanNodesService) + "SetPeerAccessControl", std::move(request), kTimeout,
        QStringLiteral("save access control"));
    // A success without a record fails too, because the caller is promised the stored rule. An
    // unset protobuf error reads as a default message, so null is passed to say that there is
    // none.
    if (!response.success() || !response.has_record())
        throw handleCommonError(response.has_error() ? &response.error() : nullptr);
    co_return PeerAccessControlRecord::fromPb(response.record());
}

QCoro::Task<QList<PeerAccessControlRecord>> LanPeerAccessControlService::list() const
{
    auto response = co_await call<ls::ListPeerAccessControlsRequest, ls::ListPeerAccessControlsResponse>(
        std::string(kLanNodesService) + "ListPeerAccessControls", ls::ListPeerAccessControlsRequest(), kTimeout,
        QStringLiteral("list access controls"));
    requireSuccess(response);
    co_return wireRecordList<QList>(response.records(), PeerAccessControlRecord::fromPb);
}

// Takes the rule's record id, while find takes a node id; a caller that holds just a peer has to
// find its rule first.
QCoro::Task<void> LanPeerAccessControlService::remove(QString recordId) const
{
    ls::RemovePeerAccessControlRequest request;
    request.set_record_id(recordId.toStdString());
    auto response = co_await call<ls::RemovePeerAccessControlRequest, ls::RemovePeerAccessControlResponse>(
        std::string(kLanNodesService) + "RemovePeerAccessControl", std::move(request), kTimeout,
        QStringLiteral("remove access control"));
    requireSuccess(response);
}

} // namespace tolvane
