#include "features/network_settings/presentation/transfer_audit/transfer_audit_labels.h"

#include "core/i18n/tr.h"

#include <QByteArray>
#include <QDateTime>

namespace tolvane {

namespace common = brivanta::common;

namespace {

QString text(const char* key, const QString& fallback)
{
    return tolvane::tr(QString::fromUtf8(key), fallback);
}

QString unknown()
{
    return text("common.unknown", QStringLiteral("未知"));
}

} // namespace

QString auditRoleLabel(lan::P2PFileTransferAuditRole role)
{
    switch (role) {
    case lan::P2P_FILE_TRANSFER_AUDIT_ROLE_SENDER:
        return text("settings.network.transfer_audit.role_sender", QStringLiteral("发送方"));
    case lan::P2P_FILE_TRANSFER_AUDIT_ROLE_RECEIVER:
        return text("settings.network.transfer_audit.role_receiver", QStringLiteral("接收方"));
    default:
        return unknown();
    }
}

QString auditResultLabel(lan::P2PFileTransferResult result)
{
    switch (result) {
    case lan::P2P_FILE_TRANSFER_RESULT_COMPLETED:
        return text("settings.network.transfer_audit.result_completed", QStringLiteral("已完成"));
    case lan::P2P_FILE_TRANSFER_RESULT_FAILED:
        return text("settings.network.transfer_audit.result_failed", QStringLiteral("失败"));
    case lan::P2P_FILE_TRANSFER_RESULT_CANCELLED:
        return text("settings.network.transfer_audit.result_cancelled", QStringLiteral("已取消"));
    case lan::P2P_FILE_TRANSFER_RESULT_EXPIRED:
        return text("settings.network.transfer_audit.result_expired", QStringLiteral("已过期"));
    case lan::P2P_FILE_TRANSFER_RESULT_BLOCKED:
        return text("settings.network.transfer_audit.result_blocked", QStringLiteral("已阻止"));
    case lan::P2P_FILE_TRANSFER_RESULT_IN_PROGRESS:
        return text("settings.network.transfer_audit.result_running", QStringLiteral("进行中"));
    default:
        return unknown();
    }
}

QString auditRouteLabel(lan::TransferRouteKind route)
{
    switch (route) {
    case lan::TRANSFER_ROUTE_KIND_LAN_DIRECT:
        return text("settings.network.transfer_audit.route_lan", QStringLiteral("本地网络直连"));
    case lan::TRANSFER_ROUTE_KIND_DHT_P2P_DIRECT:
        return text("settings.network.transfer_audit.route_quelta_direct", QStringLiteral("Quelta共享网络直连"));
    case lan::TRANSFER_ROUTE_KIND_DHT_P2P_RELAY:
        return text("settings.network.transfer_audit.route_quelta_relay", QStringLiteral("Quelta共享网络中继"));
    case lan::TRANSFER_ROUTE_KIND_CLOUD_PROVIDER:
        return text("settings.network.transfer_audit.route_cloud", QStringLiteral("云端服务"));
    case lan::TRANSFER_ROUTE_KIND_THIRD_PARTY_STORAGE:
        return text("settings.network.transfer_audit.route_storage", QStringLiteral("第三方存储"));
    default:
        return unknown();
    }
}

QString auditReconciliationLabel(lan::P2PFileTransferReconciliationState state)
{
    switch (state) {
    case lan::P2P_FILE_TRANSFER_RECONCILIATION_STATE_PENDING:
        return text("settings.network.transfer_audit.reconciliation_pending", QStringLiteral("等待对账"));
    case lan::P2P_FILE_TRANSFER_RECONCILIATION_STATE_SUBMITTED:
        return text("settings.network.transfer_audit.reconciliation_submitted", QStringLiteral("已提交"));
    case lan::P2P_FILE_TRANSFER_RECONCILIATION_STATE_MATCHED:
        return text("settings.network.transfer_audit.reconciliation_matched", QStringLiteral("双端一致"));
    case lan::P2P_FILE_TRANSFER_RECONCILIATION_STATE_MISMATCHED:
        return text("settings.network.transfer_audit.reconciliation_mismatched", QStringLiteral("双端不一致"));
    case lan::P2P_FILE_TRANSFER_RECONCILIATION_STATE_RETRY_WAIT:
        return text("settings.network.transfer_audit.reconciliation_retry", QStringLiteral("等待重试"));
    case lan::P2P_FILE_TRANSFER_RECONCILIATION_STATE_RETAINED:
        return text("settings.network.transfer_audit.reconciliation_retained", QStringLiteral("已保留证据"));
    default:
        return unknown();
    }
}

QString auditComplianceDecisionLabel(common::P2PFileTransferCrossBorderDecision decision)
{
    switch (decision) {
    case common::P2P_FILE_TRANSFER_CROSS_BORDER_DECISION_NOT_REQUIRED:
        return text("settings.network.transfer_audit.compliance_not_required", QStringLiteral("无需跨境审批"));
    case common::P2P_FILE_TRANSFER_CROSS_BORDER_DECISION_ALLOW:
        return text("settings.network.transfer_audit.compliance_allow", QStringLiteral("策略允许"));
    case common::P2P_FILE_TRANSFER_CROSS_BORDER_DECISION_REQUIRE_MANUAL_APPROVAL:
        return text("settings.network.transfer_audit.compliance_manual", QStringLiteral("要求人工确认"));
    case common::P2P_FILE_TRANSFER_CROSS_BORDER_DECISION_DENY:
        return text("settings.network.transfer_audit.compliance_deny", QStringLiteral("策略禁止"));
    default:
        return unknown();
    }
}

QString auditContentGovernanceLabel(common::P2PFileContentGovernanceState state)
{
    switch (state) {
    case common::P2P_FILE_CONTENT_GOVERNANCE_STATE_ACTIVE:
        return text("settings.network.transfer_audit.content_active", QStringLiteral("可正常分享"));
    case common::P2P_FILE_CONTENT_GOVERNANCE_STATE_REVIEW_PENDING:
        return text("settings.network.transfer_audit.content_review_pending", QStringLiteral("审核中（暂不可分享）"));
    case common::P2P_FILE_CONTENT_GOVERNANCE_STATE_TEMPORARILY_BLOCKED:
        return text("settings.network.transfer_audit.content_temporarily_blocked", QStringLiteral("已临时限制"));
    case common::P2P_FILE_CONTENT_GOVERNANCE_STATE_TAKEDOWN_REQUIRED:
        return text("settings.network.transfer_audit.content_takedown_required", QStringLiteral("已要求停止分享"));
    case common::P2P_FILE_CONTENT_GOVERNANCE_STATE_COUNTER_NOTICE_PENDING:
        return text("settings.network.transfer_audit.content_counter_pending", QStringLiteral("复核申请处理中"));
    case common::P2P_FILE_CONTENT_GOVERNANCE_STATE_RESTORED:
        return text("settings.network.transfer_audit.content_restored", QStringLiteral("已恢复分享"));
    case common::P2P_FILE_CONTENT_GOVERNANCE_STATE_PERMANENTLY_BLOCKED:
        return text("settings.network.transfer_audit.content_permanently_blocked", QStringLiteral("已永久限制"));
    default:
        return text("settings.network.transfer_audit.content_unknown", QStringLiteral("状态无法确认（已停止分享）"));
    }
}

QString auditCountryLabel(const QString& code)
{
    if (!code.isEmpty())
        return code;
    return text("settings.network.transfer_audit.country_unknown", QStringLiteral("未知（未作推断）"));
}

QString auditFormatTime(qint64 unixMs)
{
    if (unixMs < 1)
        return QStringLiteral("—");
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(unixMs).toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'));
}

QString auditHex(const std::string& bytes)
{
    if (bytes.empty())
        return QStringLiteral("—");
    return QString::fromLatin1(QByteArray(bytes.data(), qsizetype(bytes.size())).toHex());
}

QString auditExportFileName(const QString& auditId)
{
    QString safe = auditId.left(64);
    for (QChar& c : safe) {
        const bool kept = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!kept)
            c = QLatin1Char('_');
    }
    return QStringLiteral("p2p-transfer-audit-") + safe + QStringLiteral(".pb");
}

} // namespace tolvane
