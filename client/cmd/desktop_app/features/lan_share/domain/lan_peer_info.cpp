/*
 * Turns protobuf messages about peers into the console's value records and answers questions about
 * those records: what to call a peer, whether a search finds it, whether it offers a service.
 * Conversion nests: list items and events convert their peers through LanPeerInfo::fromPb, which
 * in turn converts services and knowledge bases. The naming methods build on one another and the
 * search reads their results, so a change to how a peer is named also changes what finds it.
 */
#include "features/lan_share/domain/lan_peer_info.h"

#include "core/services/wire_record_list.h"
#include "core/services/wire_text_list.h"
#include "core/services/wire_timestamp.h"

#include "features/lan_share/domain/lan_address.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

namespace {

constexpr int kPeerShortIdLength = 8;

// Protobuf hands out the elements of a repeated enum field as plain ints, hence the parameter
// type. PeerSharingCapability has no member for an unknown value, so an empty result tells the
// caller to leave it out.
std::optional<PeerSharingCapability> sharingCapabilityOf(int value)
{
    switch (value) {
    case ls::PEER_CAPABILITY_EMBEDDING:
        return PeerSharingCapability::embedding;
    case ls::PEER_CAPABILITY_LLM_CHAT:
        return PeerSharingCapability::llmChat;
    case ls::PEER_CAPABILITY_KB_SEARCH:
        return PeerSharingCapability::kbSearch;
    case ls::PEER_CAPABILITY_ANALYSIS_ASSET_SYNC:
        return PeerSharingCapability::analysisAssetSync;
    default:
        return std::nullopt;
    }
}

QDateTime utcOf(const google::protobuf::Timestamp& stamp)
{
    return wireTimestampUtc(stamp);
}

} // namespace

QString lanPeerViewName(LanPeerView view)
{
    switch (view) {
    case LanPeerView::all:
        return QStringLiteral("all");
    case LanPeerView::fileSharing:
        return QStringLiteral("fileSharing");
    case LanPeerView::compute:
        return QStringLiteral("compute");
    case LanPeerView::kbSearch:
        return QStringLiteral("kbSearch");
    case LanPeerView::analysisAssetSync:
        return QStringLiteral("analysisAssetSync");
    case LanPeerView::topology:
        return QStringLiteral("topology");
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a new view lacks a case.
    return QString();
}

LanServiceCapability LanServiceCapability::fromPb(const ls::LANCapabilityInfo& message)
{
    LanServiceCapability capability;
    switch (message.type()) {
    case ls::LAN_CAPABILITY_TYPE_FILE_SHARING:
        capability.type = LanServiceCapabilityType::fileSharing;
        break;
    case ls::LAN_CAPABILITY_TYPE_COMPUTE:
        capability.type = LanServiceCapabilityType::compute;
        break;
    case ls::LAN_CAPABILITY_TYPE_KB_SEARCH:
        capability.type = LanServiceCapabilityType::kbSearch;
        break;
    case ls::LAN_CAPABILITY_TYPE_ANALYSIS_ASSET_SYNC:
        capability.type = LanServiceCapabilityType::analysisAssetSync;
        break;
    default:
        capability.type = LanServiceCapabilityType::channel;
    }
    switch (message.status()) {
    case ls::LAN_CAPABILITY_STATUS_DISABLED:
        capability.status = LanServiceCapabilityStatus::disabled;
        break;
    case ls::LAN_CAPABILITY_STATUS_DEGRADED:
        capability.status = LanServiceCapabilityStatus::degraded;
        break;
    // Any status other than the two above reads as available, so hasServiceCapability counts it.
    default:
        capability.status = LanServiceCapabilityStatus::available;
    }
    return capability;
}

LanKBInfo LanKBInfo::fromPb(const ls::PeerKBMeta& message)
{
    LanKBInfo kb;
    kb.name = QString::fromStdString(message.name());
    kb.description = QString::fromStdString(message.description());
    kb.labels = wireTextList(message.labels());
    return kb;
}

LanPeerInfo LanPeerInfo::fromPb(const ls::PeerInfo& message)
{
    LanPeerInfo peer;
    peer.peerId = QString::fromStdString(message.peer_id());
    peer.displayName = QString::fromStdString(message.display_name());
    peer.nickname = QString::fromStdString(message.nickname());
    peer.address = QString::fromStdString(message.address());
    peer.online = message.online();
    // An unset submessage reads as a zero Timestamp, which would look like a real time in 1970.
    // The presence check keeps lastSeenAt empty instead.
    if (message.has_last_seen_at())
        peer.lastSeenAt = utcOf(message.last_seen_at());
    peer.brivantaEnabled = message.brivanta_enabled();
    // Order and duplicates are kept and unknown values dropped: known, unknown, known gives two
    // entries.
    for (int value : message.capabilities()) {
        if (auto capability = sharingCapabilityOf(value))
            peer.capabilities.append(*capability);
    }
    peer.serviceCapabilities = wireRecordList<QList>(message.service_capabilities(), LanServiceCapability::fromPb);
    peer.knowledgeBases = wireRecordList<QList>(message.knowledge_bases(), LanKBInfo::fromPb);
    return peer;
}

// The tests are for empty, not blank, so a nickname made of spaces still wins. An id shorter than
// the cut is returned whole, and a peer with no names and no id gets an empty name.
QString LanPeerInfo::effectiveName() const
{
    if (!nickname.isEmpty())
        return nickname;
    if (!displayName.isEmpty())
        return displayName;
    return peerId.left(kPeerShortIdLength);
}

QString LanPeerInfo::hostLabel() const
{
    return hostFromAddress(address);
}

// The name "Lab" with host label "node7" gives "Lab (node7)"; without a host the brackets are left
// out.
QString LanPeerInfo::displayNameWithAddress() const
{
    const QString host = hostLabel();
    if (host.isEmpty())
        return effectiveName();
    return effectiveName() + QStringLiteral(" (") + host + QStringLiteral(")");
}

// Finds the query as a case-insensitive substring of any candidate; a blank query matches every
// peer. The combined name is a candidate so that text copied from the screen matches too: "lab
// (node7" is found in "Lab (node7)" but in neither part alone.
bool LanPeerInfo::matchesSearch(const QString& text) const
{
    const QString query = text.trimmed().toLower();
    if (query.isEmpty())
        return true;
    for (const QString& candidate :
        {peerId, displayName, nickname, address, hostLabel(), effectiveName(), displayNameWithAddress()}) {
        if (candidate.toLower().contains(query))
            return true;
    }
    return false;
}

// A degraded or disabled entry does not count, but the loop goes on, so a later available entry of
// the same type still does. The online flag is not consulted: a markedOffline copy keeps its
// service capabilities and answers as before.
bool LanPeerInfo::hasServiceCapability(LanServiceCapabilityType type) const
{
    for (const auto& capability : serviceCapabilities) {
        if (capability.type == type && capability.status == LanServiceCapabilityStatus::available)
            return true;
    }
    return false;
}

LanPeerInfo LanPeerInfo::markedOffline() const
{
    LanPeerInfo peer = *this;
    peer.online = false;
    peer.knowledgeBases.clear();
    return peer;
}

LanPeerEvent LanPeerEvent::fromPb(const ls::PeerEvent& message)
{
    LanPeerEvent event;
    switch (message.type()) {
    case ls::PEER_EVENT_ONLINE:
        event.type = LanPeerEventType::online;
        break;
    case ls::PEER_EVENT_OFFLINE:
        event.type = LanPeerEventType::offline;
        break;
    case ls::PEER_EVENT_UPDATED:
        event.type = LanPeerEventType::updated;
        break;
    default:
        event.type = LanPeerEventType::snapshot;
    }
    event.peers = wireRecordList<QList>(message.peers(), LanPeerInfo::fromPb);
    return event;
}

LanPeerListItem LanPeerListItem::fromPb(const ls::LANPeerListItem& message)
{
    LanPeerListItem item;
    // If the peer is unset, protobuf supplies a default instance rather than null, and the item
    // holds a peer with an empty peerId.
    item.peer = LanPeerInfo::fromPb(message.peer());
    item.currentSpaceAvailable = message.current_space_available();
    item.activeInOtherSpace = message.active_in_other_space();
    return item;
}

} // namespace tolvane
