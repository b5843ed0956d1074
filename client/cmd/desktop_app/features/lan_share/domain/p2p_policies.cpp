/*
 * Converts space policies and peer-to-peer endpoints between protobuf messages and the console's
 * records. P2PSpacePolicy is only read here, while SpaceCapabilityPolicy and P2PEndpoint can also
 * be written back, the latter as an upsert request. The capability policy can be read and changed
 * by enumerator through flag and withFlag, which must agree on the field behind each one.
 */
#include "features/lan_share/domain/p2p_policies.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

namespace {
// The replacement is not undone on the way back: a policy read with an empty space id is written
// by toPb with "public".
QString spaceOrPublic(const std::string& id)
{
    return id.empty() ? QStringLiteral("public") : QString::fromStdString(id);
}
} // namespace

P2PSpacePolicy P2PSpacePolicy::fromPb(const ls::P2PSpacePolicy& message)
{
    // The values are matched to members by position, so this order must follow the declaration.
    // Swapping the two flags would still compile.
    return {spaceOrPublic(message.space_id()), message.publish_enabled(), message.remote_access_enabled()};
}

SpaceCapabilityPolicy SpaceCapabilityPolicy::fromPb(const ls::SpacePolicy& message)
{
    // Also positional, with six flags of the same type in a row; reordering the struct's members
    // means reordering this list.
    return {spaceOrPublic(message.space_id()), message.lan_enabled(), message.p2p_enabled(), message.file_share_enabled(),
        message.compute_share_enabled(), message.kb_search_enabled(), message.analysis_asset_sync_enabled()};
}

// Writes all six flags, not just a changed one, so the message carries the whole policy as this
// record holds it.
ls::SpacePolicy SpaceCapabilityPolicy::toPb() const
{
    ls::SpacePolicy message;
    message.set_space_id(spaceId.toStdString());
    message.set_lan_enabled(lanEnabled);
    message.set_p2p_enabled(p2pEnabled);
    message.set_file_share_enabled(fileShareEnabled);
    message.set_compute_share_enabled(computeShareEnabled);
    message.set_kb_search_enabled(kbSearchEnabled);
    message.set_analysis_asset_sync_enabled(analysisAssetSyncEnabled);
    return message;
}

bool SpaceCapabilityPolicy::flag(SpaceCapability capability) const
{
    switch (capability) {
    case SpaceCapability::lan:
        return lanEnabled;
    case SpaceCapability::p2p:
        return p2pEnabled;
    case SpaceCapability::fileShare:
        return fileShareEnabled;
    case SpaceCapability::computeShare:
        return computeShareEnabled;
    case SpaceCapability::kbSearch:
        return kbSearchEnabled;
    case SpaceCapability::analysisAssetSync:
        return analysisAssetSyncEnabled;
    }
    // Only a value outside the enumerators gets here, and it reads as switched off.
    return false;
}

// Changes a copy, so the caller still has the earlier policy. After
// withFlag(SpaceCapability::kbSearch, true), flag(SpaceCapability::kbSearch) on the result is true
// and the other five flags are as before.
SpaceCapabilityPolicy SpaceCapabilityPolicy::withFlag(SpaceCapability capability, bool value) const
{
    SpaceCapabilityPolicy copy = *this;
    switch (capability) {
    case SpaceCapability::lan:
        copy.lanEnabled = value;
        break;
    case SpaceCapability::p2p:
        copy.p2pEnabled = value;
        break;
    case SpaceCapability::fileShare:
        copy.fileShareEnabled = value;
        break;
    case SpaceCapability::computeShare:
        copy.computeShareEnabled = value;
        break;
    case SpaceCapability::kbSearch:
        copy.kbSearchEnabled = value;
        break;
    case SpaceCapability::analysisAssetSync:
        copy.analysisAssetSyncEnabled = value;
        break;
    }
    return copy;
}

P2PEndpoint P2PEndpoint::fromPb(const ls::P2PEndpoint& message)
{
    P2PEndpoint endpoint;
    endpoint.id = QString::fromStdString(message.id());
    switch (message.type()) {
    case ls::P2P_ENDPOINT_TYPE_RELAY:
        endpoint.type = P2PEndpointType::relay;
        break;
    case ls::P2P_ENDPOINT_TYPE_ANNOUNCE:
        endpoint.type = P2PEndpointType::announce;
        break;
    // A type with no case becomes bootstrap, and toUpsertRequest would then send it as bootstrap;
    // the original number is not kept.
    default:
        endpoint.type = P2PEndpointType::bootstrap;
    }
    // Only the server code reads as server; every other value, known or not, becomes local.
    endpoint.source = message.source() == ls::P2P_ENDPOINT_SOURCE_SERVER ? P2PEndpointSource::server : P2PEndpointSource::local;
    endpoint.label = QString::fromStdString(message.label());
    endpoint.multiaddr = QString::fromStdString(message.multiaddr());
    endpoint.enabled = message.enabled();
    endpoint.priority = message.priority();
    endpoint.weight = message.weight();
    return endpoint;
}

// Sends every field of the record, so an edit should start from a complete endpoint: a field left
// at its default goes out as that default. The id is passed on as held, even when empty.
ls::UpsertP2PEndpointRequest P2PEndpoint::toUpsertRequest() const
{
    ls::UpsertP2PEndpointRequest request;
    request.set_id(id.toStdString());
    switch (type) {
    case P2PEndpointType::bootstrap:
        request.set_type(ls::P2P_ENDPOINT_TYPE_BOOTSTRAP);
        break;
    case P2PEndpointType::relay:
        request.set_type(ls::P2P_ENDPOINT_TYPE_RELAY);
        break;
    case P2PEndpointType::announce:
        request.set_type(ls::P2P_ENDPOINT_TYPE_ANNOUNCE);
        break;
    }
    request.set_source(source == P2PEndpointSource::server ? ls::P2P_ENDPOINT_SOURCE_SERVER : ls::P2P_ENDPOINT_SOURCE_LOCAL);
    request.set_label(label.toStdString());
    request.set_multiaddr(multiaddr.toStdString());
    request.set_enabled(enabled);
    request.set_priority(priority);
    request.set_weight(weight);
    return request;
}

} // namespace tolvane
