#include "features/lan_share/domain/peer_access_control_record.h"

#include "core/services/wire_timestamp.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

PeerAccessControlRecord PeerAccessControlRecord::fromPb(const ls::PeerAccessControlRecord& message)
{
    PeerAccessControlRecord record;
    record.recordId = QString::fromStdString(message.record_id());
    record.nodeId = QString::fromStdString(message.node_id());
    record.ipAddress = QString::fromStdString(message.ip_address());
    record.displayName = QString::fromStdString(message.display_name());
    record.mode = message.access_mode() == ls::PEER_ACCESS_MODE_DENY ? PeerAccessMode::deny : PeerAccessMode::allow;
    record.note = QString::fromStdString(message.note());
    if (message.has_updated_at()) {
        const auto& stamp = message.updated_at();
        record.updatedAt = wireTimestampUtc(stamp);
    }
    return record;
}

QString PeerAccessControlRecord::primaryLabel() const
{
    if (!displayName.isEmpty())
        return displayName;
    if (!nodeId.isEmpty())
        return nodeId;
    return ipAddress;
}

} // namespace tolvane
