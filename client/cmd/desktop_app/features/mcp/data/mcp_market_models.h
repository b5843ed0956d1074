#pragma once

// The MCP market as the market page and the plan dialog see it: entries, reviewed install and
// upgrade plans, and the audit trail. Strings are never absent; lists keep the reply's order.

#include "features/mcp/data/mcp_market_enums.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tolvane {

struct MCPMarketPlatformInstallTemplate {
    QString endpointTemplate;
    bool operator==(const MCPMarketPlatformInstallTemplate&) const = default;
};

struct MCPMarketInstallManifest {
    MCPMarketTransportType transportType = MCPMarketTransportType::unspecified;
    QString endpointTemplate;
    std::optional<MCPMarketPlatformInstallTemplate> darwinTemplate;
    std::optional<MCPMarketPlatformInstallTemplate> linuxTemplate;
    std::optional<MCPMarketPlatformInstallTemplate> windowsTemplate;

    // A known transport and a start command or URL for at least one system.
    bool isActionable() const;
    bool operator==(const MCPMarketInstallManifest&) const = default;
};

struct MCPMarketEntry {
    QString marketId;
    QString targetOs;
    QString sourceName;
    QString displayName;
    QString description;
    QStringList tags;
    QString iconUrl;
    bool official = false;
    bool hosted = false;
    std::vector<MCPMarketTransportType> transportTypes;
    std::optional<MCPMarketInstallManifest> installManifest;

    // Only such entries offer installation.
    bool hasInstallManifest() const { return installManifest && installManifest->isActionable(); }
    bool operator==(const MCPMarketEntry&) const = default;
};

struct MCPMarketEntriesResult {
    std::vector<MCPMarketEntry> entries;
    // Entries matching on the node agent; may exceed the list.
    int total = 0;
    QString targetOs;
    std::optional<QDateTime> lastSyncedAt;
    // The last synchronisation's error; empty when it worked.
    QString lastError;
    bool operator==(const MCPMarketEntriesResult&) const = default;
};

// The digest the node agent prepared, sent back byte for byte: it offers no way to change it.
class PlanDigest {
public:
    PlanDigest() = default;
    explicit PlanDigest(QByteArray bytes) : bytes_(std::move(bytes)) {}
    const QByteArray& bytes() const { return bytes_; }
    bool operator==(const PlanDigest&) const = default;

private:
    QByteArray bytes_;
};

struct MCPInstallDependencyPreview {
    MCPMarketRuntimeType runtime = MCPMarketRuntimeType::unspecified;
    MCPMarketPackageManagerType packageManager = MCPMarketPackageManagerType::unspecified;
    QString packageName;
    QString packageVersion;
    bool mayDownloadPackages = false;
    bool operator==(const MCPInstallDependencyPreview&) const = default;
};

struct MCPInstallPermissionPreview {
    bool startsLocalProcess = false;
    QStringList executableNames;
    QStringList networkHosts;
    MCPInstallFilesystemAccess filesystemAccess = MCPInstallFilesystemAccess::unspecified;
    QStringList secretKeys;
    MCPInstallNetworkAccess networkAccess = MCPInstallNetworkAccess::unspecified;
    bool operator==(const MCPInstallPermissionPreview&) const = default;
};

// The server entry the install will write; names only, never values.
struct MCPInstallConfigurationPreview {
    MCPMarketTransportType transportType = MCPMarketTransportType::unspecified;
    QString endpoint;
    QStringList args;
    QStringList envKeys;
    QStringList headerKeys;
    bool operator==(const MCPInstallConfigurationPreview&) const = default;
};

struct MCPMarketRequiredSecret {
    QString key;
    QString label;
    QString description;
    bool required = false;
    bool operator==(const MCPMarketRequiredSecret&) const = default;
};

struct MCPMarketToolPreview {
    QString name;
    bool operator==(const MCPMarketToolPreview&) const = default;
};

struct MCPServerInstallPlan {
    QString marketId;
    QString targetOs;
    QString targetArch;
    PlanDigest planDigest;
    QString displayName;
    QString sourceName;
    MCPMarketTrustLevel trustLevel = MCPMarketTrustLevel::unspecified;
    std::vector<MCPMarketRiskFlag> riskFlags;
    MCPInstallDependencyPreview dependency;
    MCPInstallPermissionPreview permissions;
    MCPInstallConfigurationPreview configuration;
    std::vector<MCPMarketRequiredSecret> requiredSecrets;
    std::vector<MCPMarketToolPreview> toolPreview;
    // Shown, not enforced: the node agent decides whether the plan still holds.
    std::optional<QDateTime> expiresAt;
    bool operator==(const MCPServerInstallPlan&) const = default;
};

struct MCPServerUpgradePlan {
    QString sessionId;
    QString serverId;
    PlanDigest upgradeDigest;
    MCPServerInstallPlan targetPlan;
    bool operator==(const MCPServerUpgradePlan&) const = default;
};

// One secret the user typed for a plan; lives only in the dialog's result and the request.
struct MCPInstallSecretInput {
    QString key;
    QString value;
    bool operator==(const MCPInstallSecretInput&) const = default;
};

struct MCPInstallResult {
    int toolsDiscovered = 0;
};

struct MCPInstallAuditRecord {
    QString auditId;
    QString marketId;
    MCPInstallAuditOutcome outcome = MCPInstallAuditOutcome::unspecified;
    MCPInstallAuditReason reason = MCPInstallAuditReason::unspecified;
    QString serverId;
    int toolsDiscovered = 0;
    std::optional<QDateTime> createdAt;
    MCPInstallAuditOperation operation = MCPInstallAuditOperation::unspecified;
    bool operator==(const MCPInstallAuditRecord&) const = default;
};

struct MCPInstallAuditsResult {
    std::vector<MCPInstallAuditRecord> records;
    int total = 0;
    bool operator==(const MCPInstallAuditsResult&) const = default;
};

} // namespace tolvane
