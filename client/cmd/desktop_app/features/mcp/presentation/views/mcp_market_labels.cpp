/*
 * Maps market and audit values to short display texts, a colour tone and a glyph name, without
 * keeping any state. An audit row combines several of these for one record, so a new outcome needs
 * an entry in the label, the tone and the glyph function alike. The switches have no default case:
 * unspecified breaks out to the fallback after the switch, and a value outside the enum ends there
 * too.
 */
#include "features/mcp/presentation/views/mcp_market_labels.h"

#include "features/mcp/data/mcp_install_plan_review.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"

#include <QStringList>

namespace tolvane {

namespace {

} // namespace

QString marketTransportsLabel(const MCPMarketEntry& entry)
{
    // An empty list would join to no text at all, so the label for an unspecified transport stands
    // in for it.
    if (entry.transportTypes.empty())
        return transportLabel(MCPMarketTransportType::unspecified, InstallPlanVariant::market);
    QStringList labels;
    // Keeps the entry's order and does not remove repeats, so a type listed twice is shown twice.
    for (MCPMarketTransportType type : entry.transportTypes)
        labels << transportLabel(type, InstallPlanVariant::market);
    return joinedParts(labels, QStringLiteral(" / "));
}

QString auditOutcomeLabel(const MCPInstallAuditRecord& record)
{
    // Only the two outcomes worded differently for an upgrade are handled here; the rest fall
    // through to the shared switch. A succeeded upgrade gives "升级成功", while a rejected one gives
    // "已拒绝", just as a rejected install does.
    if (record.operation == MCPInstallAuditOperation::upgrade) {
        if (record.outcome == MCPInstallAuditOutcome::succeeded)
            return t("settings.mcp.audit.upgrade_succeeded", "升级成功");
        if (record.outcome == MCPInstallAuditOutcome::idempotent)
            return t("settings.mcp.audit.upgrade_idempotent", "已是最新配置");
    }
    switch (record.outcome) {
    case MCPInstallAuditOutcome::succeeded: return t("settings.mcp.audit.succeeded", "安装成功");
    case MCPInstallAuditOutcome::rejected: return t("settings.mcp.audit.rejected", "已拒绝");
    case MCPInstallAuditOutcome::rolledBack: return t("settings.mcp.audit.rolled_back", "已回滚");
    case MCPInstallAuditOutcome::idempotent: return t("settings.mcp.audit.idempotent", "配置已存在");
    case MCPInstallAuditOutcome::cancelled: return t("settings.mcp.audit.cancelled", "升级已取消");
    case MCPInstallAuditOutcome::unspecified: break;
    }
    return t("settings.mcp.audit.unknown", "状态未知");
}

QString auditReasonLabel(MCPInstallAuditReason reason)
{
    switch (reason) {
    // None is a real value, meaning that nothing went wrong, and reads as a passed check. It must
    // stay apart from unspecified, which ends at the unknown reason below.
    case MCPInstallAuditReason::none: return t("settings.mcp.audit.reason.none", "校验通过");
    case MCPInstallAuditReason::userNotApproved: return t("settings.mcp.audit.reason.user_not_approved", "用户未确认");
    case MCPInstallAuditReason::marketEntryUnavailable:
        return t("settings.mcp.audit.reason.market_entry_unavailable", "市场条目不可用");
    case MCPInstallAuditReason::invalidPlan: return t("settings.mcp.audit.reason.invalid_plan", "安装计划无效");
    case MCPInstallAuditReason::planChanged: return t("settings.mcp.audit.reason.plan_changed", "安装计划已变化");
    case MCPInstallAuditReason::secretInputInvalid: return t("settings.mcp.audit.reason.secret_input_invalid", "凭据输入无效");
    case MCPInstallAuditReason::configurationConflict:
        return t("settings.mcp.audit.reason.configuration_conflict", "配置冲突");
    case MCPInstallAuditReason::persistenceFailed: return t("settings.mcp.audit.reason.persistence_failed", "本地保存失败");
    case MCPInstallAuditReason::toolDiscoveryFailed:
        return t("settings.mcp.audit.reason.tool_discovery_failed", "工具发现失败");
    case MCPInstallAuditReason::requiredToolMissing:
        return t("settings.mcp.audit.reason.required_tool_missing", "技能声明的工具未发现");
    case MCPInstallAuditReason::operationCancelled:
        return t("settings.mcp.audit.reason.operation_cancelled", "用户取消操作");
    case MCPInstallAuditReason::unspecified: break;
    }
    return t("settings.mcp.audit.reason.unknown", "原因未知");
}

// Takes the outcome alone, so installs and upgrades share their colours. Idempotent counts as
// success because the wanted configuration was already there. Rejected and cancelled are warnings,
// and only a rollback is an error.
AuditTone auditOutcomeTone(MCPInstallAuditOutcome outcome)
{
    switch (outcome) {
    case MCPInstallAuditOutcome::succeeded:
    case MCPInstallAuditOutcome::idempotent: return AuditTone::success;
    case MCPInstallAuditOutcome::rejected:
    case MCPInstallAuditOutcome::cancelled: return AuditTone::warning;
    case MCPInstallAuditOutcome::rolledBack: return AuditTone::error;
    case MCPInstallAuditOutcome::unspecified: break;
    }
    return AuditTone::neutral;
}

// Follows the tone's grouping except that rejected and cancelled, which share the warning colour,
// get different glyphs, so the two can be told apart without reading the text.
QString auditOutcomeGlyph(MCPInstallAuditOutcome outcome)
{
    switch (outcome) {
    case MCPInstallAuditOutcome::succeeded:
    case MCPInstallAuditOutcome::idempotent: return QStringLiteral("check_circle");
    case MCPInstallAuditOutcome::rejected: return QStringLiteral("block");
    case MCPInstallAuditOutcome::rolledBack: return QStringLiteral("settings_backup_restore");
    case MCPInstallAuditOutcome::cancelled: return QStringLiteral("cancel");
    case MCPInstallAuditOutcome::unspecified: break;
    }
    return QStringLiteral("help");
}

QString auditTimeLabel(const QDateTime& time)
{
    // Converting to local time can move the day as well as the hour: 16:30 UTC reads 00:30 on the
    // next day at UTC+8. The year is not shown, so records a year apart can look the same. An
    // invalid time gives an empty string.
    return time.toLocalTime().toString(QStringLiteral("MM-dd HH:mm"));
}

} // namespace tolvane
