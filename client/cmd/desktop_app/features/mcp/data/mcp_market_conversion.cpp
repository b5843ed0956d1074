/*
 * Copies the market's protobuf messages field by field into plain records that hold no reference
 * to the message. Strings pass through text, digests through digestOf, and enumerations through
 * fromWireEnum with the last known member as the upper bound. Larger converters build on smaller
 * ones: an upgrade plan contains a converted install plan, and the list replies convert record by
 * record. The manifest's isActionable is defined here too and judges the record, not the message.
 */
#include "features/mcp/data/mcp_market_conversion.h"

#include "features/llm/data/common/wire_time.h"

#include "core/services/wire_record_list.h"
#include "core/services/wire_text_list.h"

namespace tolvane {

namespace {

// Decodes UTF-8, replacing invalid sequences, so it must not be used for binary fields; digestOf
// handles those.
QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// Presence comes in as a separate argument because the protobuf getter returns a default message
// when the field is unset, which looks the same as a present message with an empty template.
std::optional<MCPMarketPlatformInstallTemplate> platformTemplate(bool present,
    const llm::MCPMarketPlatformInstallTemplate& message)
{
    if (!present)
        return std::nullopt;
    return MCPMarketPlatformInstallTemplate{text(message.endpoint_template())};
}

MCPMarketInstallManifest installManifest(const llm::MCPMarketInstallManifest& message)
{
    MCPMarketInstallManifest manifest;
    manifest.transportType = transportTypeFromWire(message.transport_type());
    manifest.endpointTemplate = text(message.endpoint_template());
    manifest.darwinTemplate = platformTemplate(message.has_darwin_template(), message.darwin_template());
    manifest.linuxTemplate = platformTemplate(message.has_linux_template(), message.linux_template());
    manifest.windowsTemplate = platformTemplate(message.has_windows_template(), message.windows_template());
    return manifest;
}

// The explicit length keeps zero bytes inside the digest, where a C string would end. This
// QByteArray constructor makes a deep copy, so the digest outlives the message.
PlanDigest digestOf(const std::string& bytes)
{
    return PlanDigest(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace

// With `streamableHttp` (3) as the bound, 3 maps to it, while 0, 4 or a negative number gives
// `unspecified`.
MCPMarketTransportType transportTypeFromWire(int value)
{
    return fromWireEnum(value, MCPMarketTransportType::streamableHttp);
}

// An `unspecified` transport rules the manifest out whatever its templates hold. Otherwise one
// non-empty template suffices: a `stdio` manifest with only a Linux template passes.
bool MCPMarketInstallManifest::isActionable() const
{
    if (transportType == MCPMarketTransportType::unspecified)
        return false;
    if (!endpointTemplate.isEmpty())
        return true;
    // Loops over addresses so that the optionals are not copied; `*platform` is the optional
    // itself and has to be tested before its template is read.
    for (const auto* platform : {&darwinTemplate, &linuxTemplate, &windowsTemplate}) {
        if (*platform && !(*platform)->endpointTemplate.isEmpty())
            return true;
    }
    return false;
}

MCPMarketEntry marketEntryFromProto(const llm::MCPMarketEntry& message)
{
    MCPMarketEntry entry;
    entry.marketId = text(message.market_id());
    entry.targetOs = text(message.target_os());
    entry.sourceName = text(message.source_name());
    entry.displayName = text(message.display_name());
    entry.description = text(message.description());
    entry.tags = wireTextList(message.tags());
    entry.iconUrl = text(message.icon_url());
    entry.official = message.official();
    entry.hosted = message.hosted();
    // An unlisted transport is kept as `unspecified` rather than dropped, so the list stays as
    // long as the one in the reply.
    for (const int type : message.transport_types())
        entry.transportTypes.push_back(transportTypeFromWire(type));
    // Without this test an unset manifest would become a present but empty one, and the record
    // could no longer tell the two apart.
    if (message.has_install_manifest())
        entry.installManifest = installManifest(message.install_manifest());
    return entry;
}

MCPMarketEntriesResult marketEntriesFromProto(const llm::ListMCPMarketEntriesResponse& message)
{
    MCPMarketEntriesResult result;
    result.entries = wireRecordList<std::vector>(message.entries(), marketEntryFromProto);
    // Taken from the reply, not counted from the entries, which may be just one page of the
    // matches.
    result.total = message.total();
    result.targetOs = text(message.target_os());
    result.lastSyncedAt = localTimeOf(message.has_last_synced_at(), message.last_synced_at());
    result.lastError = text(message.last_error());
    return result;
}

MCPServerInstallPlan installPlanFromProto(const llm::MCPServerInstallPlan& message)
{
    MCPServerInstallPlan plan;
    plan.marketId = text(message.market_id());
    plan.targetOs = text(message.target_os());
    plan.targetArch = text(message.target_arch());
    plan.displayName = text(message.display_name());
    plan.sourceName = text(message.source_name());
    plan.planDigest = digestOf(message.plan_digest());
    // The second argument has to be the enumeration's highest member. When a member is added
    // behind it, this bound must move too, or the new value reads as `unspecified`.
    plan.trustLevel = fromWireEnum(message.trust_level(), MCPMarketTrustLevel::official);
    // A flag with an unlisted number, such as 6, stays in the list as `unspecified`, so the dialog
    // still shows a risk for it.
    for (const int flag : message.risk_flags())
        plan.riskFlags.push_back(fromWireEnum(flag, MCPMarketRiskFlag::unknown));

    // No presence test is needed for this and the next two sub-messages: an unset one yields
    // protobuf's default instance, whose fields read as empty, false or zero.
    const auto& dependency = message.dependency();
    plan.dependency.runtime = fromWireEnum(dependency.runtime(), MCPMarketRuntimeType::custom);
    plan.dependency.packageManager = fromWireEnum(dependency.package_manager(), MCPMarketPackageManagerType::pip);
    plan.dependency.packageName = text(dependency.package_name());
    plan.dependency.packageVersion = text(dependency.package_version());
    plan.dependency.mayDownloadPackages = dependency.may_download_packages();

    const auto& permissions = message.permissions();
    plan.permissions.startsLocalProcess = permissions.starts_local_process();
    plan.permissions.executableNames = wireTextList(permissions.executable_names());
    plan.permissions.networkHosts = wireTextList(permissions.network_hosts());
    plan.permissions.secretKeys = wireTextList(permissions.secret_keys());
    plan.permissions.filesystemAccess =
        fromWireEnum(permissions.filesystem_access(), MCPInstallFilesystemAccess::hostUser);
    plan.permissions.networkAccess = fromWireEnum(permissions.network_access(), MCPInstallNetworkAccess::unrestricted);

    const auto& configuration = message.configuration();
    plan.configuration.transportType = transportTypeFromWire(configuration.transport_type());
    plan.configuration.endpoint = text(configuration.endpoint());
    plan.configuration.args = wireTextList(configuration.args());
    plan.configuration.envKeys = wireTextList(configuration.env_keys());
    plan.configuration.headerKeys = wireTextList(configuration.header_keys());

    // The initialiser follows the declaration order of MCPMarketRequiredSecret. Its first three
    // members are all strings, so swapping two of them would still compile.
    for (const auto& secret : message.required_secrets()) {
        plan.requiredSecrets.push_back(MCPMarketRequiredSecret{
            text(secret.key()), text(secret.label()), text(secret.description()), secret.required()});
    }
    for (const auto& tool : message.tool_preview())
        plan.toolPreview.push_back(MCPMarketToolPreview{text(tool.name())});
    plan.expiresAt = localTimeOf(message.has_expires_at(), message.expires_at());
    return plan;
}

// The result carries two digests: `upgradeDigest` for the upgrade and `planDigest` inside the
// target plan. Each comes from its own field.
MCPServerUpgradePlan upgradePlanFromProto(const llm::MCPServerUpgradePlan& message)
{
    MCPServerUpgradePlan plan;
    plan.sessionId = text(message.session_id());
    plan.serverId = text(message.server_id());
    plan.upgradeDigest = digestOf(message.upgrade_digest());
    plan.targetPlan = installPlanFromProto(message.target_plan());
    return plan;
}

// An unset server id becomes an empty string, which installedServerId takes as a record without a
// server.
MCPInstallAuditRecord installAuditFromProto(const llm::MCPInstallAuditRecord& message)
{
    MCPInstallAuditRecord record;
    record.auditId = text(message.audit_id());
    record.marketId = text(message.market_id());
    record.outcome = fromWireEnum(message.outcome(), MCPInstallAuditOutcome::cancelled);
    record.reason = fromWireEnum(message.reason(), MCPInstallAuditReason::operationCancelled);
    record.serverId = text(message.server_id());
    record.toolsDiscovered = message.tools_discovered();
    record.createdAt = localTimeOf(message.has_created_at(), message.created_at());
    record.operation = fromWireEnum(message.operation(), MCPInstallAuditOperation::upgrade);
    return record;
}

// The order of the records matters to installedServerId, which settles on the first one that fits.
MCPInstallAuditsResult installAuditsFromProto(const llm::ListMCPInstallAuditsResponse& message)
{
    MCPInstallAuditsResult result;
    result.records = wireRecordList<std::vector>(message.records(), installAuditFromProto);
    result.total = message.total();
    return result;
}

} // namespace tolvane
