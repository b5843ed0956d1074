/*
 * Reads the LAN settings from the wire and expresses a change to them as a set of optional fields.
 * toPb builds the request for that change and appliedTo plays the same change onto a config in
 * memory, so both must cover the same fields, or the local result would differ from the request.
 * The password, peer count and notice fields aren't part of an update.
 */
#include "features/lan_share/domain/lan_global_config.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

LanGlobalConfig LanGlobalConfig::fromPb(const ls::LANGlobalConfig& message)
{
    LanGlobalConfig config;
    config.enabled = message.enabled();
    config.displayName = QString::fromStdString(message.display_name());
    config.shareCompute = message.share_compute();
    config.shareKnowledge = message.share_knowledge();
    config.shareAnalysisAssetSync = message.share_analysis_asset_sync();
    config.grpcPort = message.grpc_port();
    config.hasPassword = message.has_password();
    config.peerCount = message.peer_count();
    config.passwordHint = QString::fromStdString(message.password_hint());
    config.securityNotice = QString::fromStdString(message.security_notice());
    config.allowApiKeySharing = message.allow_api_key_sharing();
    return config;
}

ls::UpdateLANConfigRequest LanConfigUpdate::toPb() const
{
    ls::UpdateLANConfigRequest request;
    // These tests ask whether a field is present, not what it holds, so an explicit false is still
    // written, while an unset field stays out of the request.
    if (enabled)
        request.set_enabled(*enabled);
    if (displayName)
        request.set_display_name(displayName->toStdString());
    if (shareCompute)
        request.set_share_compute(*shareCompute);
    if (shareKnowledge)
        request.set_share_knowledge(*shareKnowledge);
    if (shareAnalysisAssetSync)
        request.set_share_analysis_asset_sync(*shareAnalysisAssetSync);
    if (grpcPort)
        request.set_grpc_port(*grpcPort);
    if (allowApiKeySharing)
        request.set_allow_api_key_sharing(*allowApiKeySharing);
    return request;
}

// Changes its own by-value copy and returns it. With only grpcPort set to 6000, the result has
// that port and keeps the old value everywhere else.
LanGlobalConfig LanConfigUpdate::appliedTo(LanGlobalConfig config) const
{
    config.enabled = enabled.value_or(config.enabled);
    config.displayName = displayName.value_or(config.displayName);
    config.shareCompute = shareCompute.value_or(config.shareCompute);
    config.shareKnowledge = shareKnowledge.value_or(config.shareKnowledge);
    config.shareAnalysisAssetSync = shareAnalysisAssetSync.value_or(config.shareAnalysisAssetSync);
    config.grpcPort = grpcPort.value_or(config.grpcPort);
    config.allowApiKeySharing = allowApiKeySharing.value_or(config.allowApiKeySharing);
    return config;
}

} // namespace tolvane
