#pragma once

// The market's enumerations. Each starts with `unspecified`, then follows the wire enumeration of
// the same meaning in its numeric order; a value a newer node agent may send that is not listed
// reads as `unspecified`.

namespace tolvane {

enum class MCPMarketTransportType { unspecified, stdio, sse, streamableHttp };
enum class MCPMarketRuntimeType { unspecified, node, python, uvx, remoteHttp, custom };
enum class MCPMarketPackageManagerType { unspecified, none, npm, pip };
enum class MCPMarketTrustLevel { unspecified, community, verified, official };
// `unknown` is the market's flag for a source of unknown risk, not the same as `unspecified`.
enum class MCPMarketRiskFlag { unspecified, executesLocalProcess, requiresApiKey, requiresFilesystem,
    requiresNetwork, unknown };
enum class MCPInstallFilesystemAccess { unspecified, none, workspaceReadWrite, hostUser };
enum class MCPInstallNetworkAccess { unspecified, none, declaredHosts, unrestricted };
enum class MCPInstallAuditOutcome { unspecified, succeeded, rejected, rolledBack, idempotent, cancelled };
enum class MCPInstallAuditReason { unspecified, none, userNotApproved, marketEntryUnavailable, invalidPlan,
    planChanged, secretInputInvalid, configurationConflict, persistenceFailed, toolDiscoveryFailed,
    requiredToolMissing, operationCancelled };
enum class MCPInstallAuditOperation { unspecified, install, upgrade };

// Maps a wire value 1..`last` to the member of that number, anything else to `unspecified` (0).
template <class Enum>
constexpr Enum fromWireEnum(int value, Enum last)
{
    return value >= 1 && value <= static_cast<int>(last) ? static_cast<Enum>(value) : Enum::unspecified;
}

} // namespace tolvane
