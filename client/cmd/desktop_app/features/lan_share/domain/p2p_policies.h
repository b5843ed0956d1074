#pragma once

// The space's server-side policies (peer-to-peer publishing and remote access; the six sharing
// capabilities) and the peer-to-peer endpoints the node agent keeps, as the console holds them.
//
//   SpaceCapabilityPolicy policy = SpaceCapabilityPolicy::fromPb(message);   // "" → "public"
//   service.setPolicy(policy.withFlag(SpaceCapability::fileShare, false));

#include "brivanta/facade/lan_share/p2p_space_policy.pb.h"

#include <QString>

namespace tolvane {

struct P2PSpacePolicy {
    QString spaceId;
    bool publishEnabled = false;
    bool remoteAccessEnabled = false;

    static P2PSpacePolicy fromPb(const brivanta::facade::lan_share::P2PSpacePolicy& message);
    friend bool operator==(const P2PSpacePolicy&, const P2PSpacePolicy&) = default;
};

enum class SpaceCapability { lan, p2p, fileShare, computeShare, kbSearch, analysisAssetSync };

struct SpaceCapabilityPolicy {
    QString spaceId;
    bool lanEnabled = false;
    bool p2pEnabled = false;
    bool fileShareEnabled = false;
    bool computeShareEnabled = false;
    bool kbSearchEnabled = false;
    bool analysisAssetSyncEnabled = false;

    static SpaceCapabilityPolicy fromPb(const brivanta::facade::lan_share::SpacePolicy& message);
    brivanta::facade::lan_share::SpacePolicy toPb() const;
    bool flag(SpaceCapability capability) const;
    // The same policy with one capability switched; the space never changes.
    SpaceCapabilityPolicy withFlag(SpaceCapability capability, bool value) const;
    friend bool operator==(const SpaceCapabilityPolicy&, const SpaceCapabilityPolicy&) = default;
};

enum class P2PEndpointType { bootstrap, relay, announce };
enum class P2PEndpointSource { local, server };

struct P2PEndpoint {
    QString id;
    P2PEndpointType type = P2PEndpointType::bootstrap;
    P2PEndpointSource source = P2PEndpointSource::local;
    QString label;
    QString multiaddr;
    bool enabled = false;
    int priority = 0;
    int weight = 0;

    static P2PEndpoint fromPb(const brivanta::facade::lan_share::P2PEndpoint& message);
    brivanta::facade::lan_share::UpsertP2PEndpointRequest toUpsertRequest() const;
    friend bool operator==(const P2PEndpoint&, const P2PEndpoint&) = default;
};

} // namespace tolvane
