#pragma once

// The peers page's texts, looked up once per build, and the texts made from a peer.
//
//   const LanPeerTexts texts = LanPeerTexts::lookUp();
//   texts.peerTileSemantics(detail, peer.displayNameWithAddress(), peer.online);

#include "features/lan_share/domain/lan_peer_info.h"

#include <QString>

namespace tolvane {

struct LanPeerTexts {
    QString searchNode, clearLabel, notFound, retryLabel, browseFiles, nodeInfo, moreActions, setNickname,
        accessControl, onlineLabel, offlineLabel, currentSpace, otherSpace, unknownSpace, noOpenCapabilities,
        loadNodesFailed, loading, peerTileTemplate;

    static LanPeerTexts lookUp();
    QString peerTileSemantics(const QString& detail, const QString& name, bool online) const;
};

QString lanCapabilityLabel(LanServiceCapabilityType type);
QString lanPeerViewLabel(LanPeerView view);
// The labels of the peer's available services, each once, joined by " · ".
QString lanServiceCapabilitiesText(const LanPeerInfo& peer);

} // namespace tolvane
