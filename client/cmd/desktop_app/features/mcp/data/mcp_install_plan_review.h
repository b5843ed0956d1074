#pragma once

// What the install plan dialog shows of a plan, and when it lets the user confirm. The market
// page's copy reads a few values differently (`market`); everything else is shared. The texts come
// from the translation table in force.
//
//   for (const InstallPlanRow& row : installPlanRows(plan, InstallPlanVariant::standard)) ...
//   confirm->setEnabled(canInstall(plan, consent, [&](const QString& key) { return typed(key); }));

#include "features/mcp/data/mcp_market_models.h"

#include <QString>

#include <functional>
#include <vector>

namespace tolvane {

enum class InstallPlanVariant { standard, market };

// The icon font's glyph name, a label and its value.
struct InstallPlanRow {
    QString glyph;
    QString label;
    QString value;
    bool operator==(const InstallPlanRow&) const = default;
};

QString trustLabel(MCPMarketTrustLevel level, InstallPlanVariant variant);
QString transportLabel(MCPMarketTransportType type, InstallPlanVariant variant);
QString riskFlagLabel(MCPMarketRiskFlag flag, InstallPlanVariant variant);
QString dependencyLabel(const MCPInstallDependencyPreview& dependency, InstallPlanVariant variant);
// Local time, to the minute: 2025-03-07 09:05.
QString formatLocalMinute(const QDateTime& time);

// "官方来源 · source · os/arch".
QString installPlanOrigin(const MCPServerInstallPlan& plan, InstallPlanVariant variant);
// The rows between the origin line and the secrets, in order; rows without content are left out.
std::vector<InstallPlanRow> installPlanRows(const MCPServerInstallPlan& plan, InstallPlanVariant variant);

// The secret field's label ("label *" for a required one) and the text under it.
QString secretFieldLabel(const MCPMarketRequiredSecret& secret);
QString secretFieldHelp(const MCPMarketRequiredSecret& secret);
QString secretFieldKey(const MCPMarketRequiredSecret& secret);

// Consent given and every required secret non-blank; optional ones never block. `typed` answers
// the text of a secret's field by key (empty when it has none).
bool canInstall(const MCPServerInstallPlan& plan, bool consent, const std::function<QString(const QString&)>& typed);

} // namespace tolvane
