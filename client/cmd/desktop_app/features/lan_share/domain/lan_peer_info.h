#pragma once

// The console's records of peers, made from the LAN-nodes protocol. Immutable once made; peers
// are keyed by peerId everywhere.
//
//   LanPeerInfo peer = LanPeerInfo::fromPb(message);
//   peer.effectiveName();                 // nickname, else display name, else the id's first 8 characters
//   peer.matchesSearch(QStringLiteral("192.168"));

#include "brivanta/facade/lan_share/lan_nodes.pb.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

// In this order; every type the console does not know reads as `channel`.
enum class LanServiceCapabilityType { channel, fileSharing, compute, kbSearch, analysisAssetSync };
enum class LanServiceCapabilityStatus { available, degraded, disabled };
enum class PeerSharingCapability { embedding, llmChat, kbSearch, analysisAssetSync };
enum class LanPeerEventType { snapshot, online, offline, updated };
// In this order; sent by position as LANPeerView.
enum class LanPeerView { all, fileSharing, compute, kbSearch, analysisAssetSync, topology };
enum class LanPeerSort { defaultSort };
enum class PeerSearchMode { local, network };

QString lanPeerViewName(LanPeerView view);

struct LanServiceCapability {
    LanServiceCapabilityType type = LanServiceCapabilityType::channel;
    LanServiceCapabilityStatus status = LanServiceCapabilityStatus::available;

    static LanServiceCapability fromPb(const brivanta::facade::lan_share::LANCapabilityInfo& message);
    friend bool operator==(const LanServiceCapability&, const LanServiceCapability&) = default;
};

struct LanKBInfo {
    QString name;
    QString description;
    QStringList labels;

    static LanKBInfo fromPb(const brivanta::facade::lan_share::PeerKBMeta& message);
    friend bool operator==(const LanKBInfo&, const LanKBInfo&) = default;
};

struct LanPeerInfo {
    QString peerId;
    QString displayName;
    QString nickname;
    QString address;
    bool online = false;
    std::optional<QDateTime> lastSeenAt;
    bool brivantaEnabled = false;
    QList<PeerSharingCapability> capabilities;
    QList<LanServiceCapability> serviceCapabilities;
    QList<LanKBInfo> knowledgeBases;

    static LanPeerInfo fromPb(const brivanta::facade::lan_share::PeerInfo& message);

    QString effectiveName() const;
    QString hostLabel() const;
    QString displayNameWithAddress() const;
    bool matchesSearch(const QString& text) const;
    bool hasServiceCapability(LanServiceCapabilityType type) const;

    // The same peer gone offline: no longer online and sharing no knowledge bases.
    LanPeerInfo markedOffline() const;

    friend bool operator==(const LanPeerInfo&, const LanPeerInfo&) = default;
};

struct LanPeerEvent {
    LanPeerEventType type = LanPeerEventType::snapshot;
    QList<LanPeerInfo> peers;

    static LanPeerEvent fromPb(const brivanta::facade::lan_share::PeerEvent& message);
};

struct LanPeerListItem {
    LanPeerInfo peer;
    bool currentSpaceAvailable = false;
    bool activeInOtherSpace = false;

    static LanPeerListItem fromPb(const brivanta::facade::lan_share::LANPeerListItem& message);
    friend bool operator==(const LanPeerListItem&, const LanPeerListItem&) = default;
};

struct LanPeerQueryResult {
    QList<LanPeerListItem> items;
    QString nextPageToken;
    int totalCount = 0;

    friend bool operator==(const LanPeerQueryResult&, const LanPeerQueryResult&) = default;
};

struct PeerSearchResult {
    QList<LanPeerInfo> peers;
};

} // namespace tolvane
