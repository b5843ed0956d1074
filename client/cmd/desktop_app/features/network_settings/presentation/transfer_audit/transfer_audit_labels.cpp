/*
 * Turns the enumerations, times, hashes and ids of transfer audit records into display text, and
 * an audit id into an export file name. The functions hold no state and don't call one another,
 * apart from the shared fallback for unknown values. Texts are looked up again at each call, so a
 * caller that has to follow a change of language must call again.
 */
#include "features/network_settings/presentation/transfer_audit/transfer_audit_labels.h"

#include "core/i18n/tr_literal.h"

#include <QByteArray>
#include <QDateTime>

namespace tolvane {

namespace common = brivanta::common;

namespace {

// The one fallback of the label tables below, except for content governance, which has a text of
// its own.
QString unknown()
{
    return t("common.unknown", "未知");
}

} // namespace

// The default branch catches the unspecified value and numbers without a case. It also quiets the
// compiler's usual switch warning, so a role added to the protocol shows as unknown until a case
// is written for it.
QString auditRoleLabel(lan::P2PFileTransferAuditRole role)
{
    switch (role) {
    case lan::P2P_FILE_TRANSFER_AUDIT_ROLE_SENDER:
        return t("settings.network.transfer_audit.role_sender", "发送方");
    case lan::P2P_FILE_TRANSFER_AUDIT_ROLE_RECEIVER:
        return t("settings.network.transfer_audit.role_receiver", "接收方");
    default:
        return unknown();
    }
}

// Covers more results than the list's filter offers: expired and in-progress records have a text
// here but no filter entry there.
QString auditResultLabel(lan::P2PFileTransferResult result)
{
    switch (result) {
    case lan::P2P_FILE_TRANSFER_RESULT_COMPLETED:
        return t("settings.network.transfer_audit.result_completed", "已完成");
    case lan::P2P_FILE_TRANSFER_RESULT_FAILED:
        return t("settings.network.transfer_audit.result_failed", "失败");
    case lan::P2P_FILE_TRANSFER_RESULT_CANCELLED:
        return t("settings.network.transfer_audit.result_cancelled", "已取消");
    case lan::P2P_FILE_TRANSFER_RESULT_EXPIRED:
        return t("settings.network.transfer_audit.result_expired", "已过期");
    case lan::P2P_FILE_TRANSFER_RESULT_BLOCKED:
        return t("settings.network.transfer_audit.result_blocked", "已阻止");
    case lan::P2P_FILE_TRANSFER_RESULT_IN_PROGRESS:
        // The translation keys don't always follow the enumerator's name, as here with "running"
        // for IN_PROGRESS, so they can't be derived from it.
        return t("settings.network.transfer_audit.result_running", "进行中");
    default:
        return unknown();
    }
}

// Both DHT routes name the same network and differ only in the last word, direct or relay; keep
// the two texts distinguishable when changing them.
QString auditRouteLabel(lan::TransferRouteKind route)
{
    switch (route) {
    case lan::TRANSFER_ROUTE_KIND_LAN_DIRECT:
        return t("settings.network.transfer_audit.route_lan", "本地网络直连");
    case lan::TRANSFER_ROUTE_KIND_DHT_P2P_DIRECT:
        return t("settings.network.transfer_audit.route_quelta_direct", "Quelta共享网络直连");
    case lan::TRANSFER_ROUTE_KIND_DHT_P2P_RELAY:
        return t("settings.network.transfer_audit.route_quelta_relay", "Quelta共享网络中继");
    case lan::TRANSFER_ROUTE_KIND_CLOUD_PROVIDER:
        return t("settings.network.transfer_audit.route_cloud", "云端服务");
    case lan::TRANSFER_ROUTE_KIND_THIRD_PARTY_STORAGE:
        return t("settings.network.transfer_audit.route_storage", "第三方存储");
    default:
        return unknown();
    }
}

// Matched and mismatched speak of the two ends of a transfer, while the other states tell how far
// the comparison has come.
QString auditReconciliationLabel(lan::P2PFileTransferReconciliationState state)
{
    switch (state) {
    case lan::P2P_FILE_TRANSFER_RECONCILIATION_STATE_PENDING:
        return t("settings.network.transfer_audit.reconciliation_pending", "等待对账");
    case lan::P2P_FILE_TRANSFER_RECONCILIATION_STATE_SUBMITTED:
        return t("settings.network.transfer_audit.reconciliation_submitted", "已提交");
    case lan::P2P_FILE_TRANSFER_RECONCILIATION_STATE_MATCHED:
        return t("settings.network.transfer_audit.reconciliation_matched", "双端一致");
    case lan::P2P_FILE_TRANSFER_RECONCILIATION_STATE_MISMATCHED:
        return t("settings.network.transfer_audit.reconciliation_mismatched", "双端不一致");
    case lan::P2P_FILE_TRANSFER_RECONCILIATION_STATE_RETRY_WAIT:
        return t("settings.network.transfer_audit.reconciliation_retry", "等待重试");
    case lan::P2P_FILE_TRANSFER_RECONCILIATION_STATE_RETAINED:
        return t("settings.network.transfer_audit.reconciliation_retained", "已保留证据");
    default:
        return unknown();
    }
}

// Takes its enum from the common package, not from the lan_share one that the labels above use.
QString auditComplianceDecisionLabel(common::P2PFileTransferCrossBorderDecision decision)
{
    switch (decision) {
    case common::P2P_FILE_TRANSFER_CROSS_BORDER_DECISION_NOT_REQUIRED:
        return t("settings.network.transfer_audit.compliance_not_required", "无需跨境审批");
    case common::P2P_FILE_TRANSFER_CROSS_BORDER_DECISION_ALLOW:
        return t("settings.network.transfer_audit.compliance_allow", "策略允许");
    case common::P2P_FILE_TRANSFER_CROSS_BORDER_DECISION_REQUIRE_MANUAL_APPROVAL:
        return t("settings.network.transfer_audit.compliance_manual", "要求人工确认");
    case common::P2P_FILE_TRANSFER_CROSS_BORDER_DECISION_DENY:
        return t("settings.network.transfer_audit.compliance_deny", "策略禁止");
    default:
        return unknown();
    }
}

QString auditContentGovernanceLabel(common::P2PFileContentGovernanceState state)
{
    switch (state) {
    case common::P2P_FILE_CONTENT_GOVERNANCE_STATE_ACTIVE:
        return t("settings.network.transfer_audit.content_active", "可正常分享");
    case common::P2P_FILE_CONTENT_GOVERNANCE_STATE_REVIEW_PENDING:
        return t("settings.network.transfer_audit.content_review_pending", "审核中（暂不可分享）");
    case common::P2P_FILE_CONTENT_GOVERNANCE_STATE_TEMPORARILY_BLOCKED:
        return t("settings.network.transfer_audit.content_temporarily_blocked", "已临时限制");
    case common::P2P_FILE_CONTENT_GOVERNANCE_STATE_TAKEDOWN_REQUIRED:
        return t("settings.network.transfer_audit.content_takedown_required", "已要求停止分享");
    case common::P2P_FILE_CONTENT_GOVERNANCE_STATE_COUNTER_NOTICE_PENDING:
        return t("settings.network.transfer_audit.content_counter_pending", "复核申请处理中");
    case common::P2P_FILE_CONTENT_GOVERNANCE_STATE_RESTORED:
        return t("settings.network.transfer_audit.content_restored", "已恢复分享");
    case common::P2P_FILE_CONTENT_GOVERNANCE_STATE_PERMANENTLY_BLOCKED:
        return t("settings.network.transfer_audit.content_permanently_blocked", "已永久限制");
    default:
        // Tells the user that sharing has stopped, where a plain "unknown" would leave that open.
        // It is only a text: nothing is blocked here.
        return t("settings.network.transfer_audit.content_unknown", "状态无法确认（已停止分享）");
    }
}

// Only emptiness is tested; any other code is shown unchanged, without a check that it names a
// country.
QString auditCountryLabel(const QString& code)
{
    if (!code.isEmpty())
        return code;
    return t("settings.network.transfer_audit.country_unknown", "未知（未作推断）");
}

QString auditFormatTime(qint64 unixMs)
{
    // Zero, the value of an unset protobuf number, and negative times count as no time, so they
    // don't show as a date around 1970.
    if (unixMs < 1)
        return QStringLiteral("—");
    // Uses the time zone of this device, so the same record can read differently elsewhere.
    // 1700000000000 gives "2023-11-14 22:13" in UTC and "2023-11-15 06:13" at UTC+8; the 20
    // seconds are dropped, not rounded.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(unixMs).toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    // Each arg() fills the lowest marker left, so the order of the calls matters. Width 2, base 10
    // and the fill "0" turn month 3 into "03".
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
    // The size is passed along because the bytes may contain zeros, at which a plain C string
    // would end. The bytes 0a ff give "0aff", so 32 bytes become 64 characters.
    return QString::fromLatin1(QByteArray(bytes.data(), qsizetype(bytes.size())).toHex());
}

QString auditExportFileName(const QString& auditId)
{
    // Cutting first is enough for the limit, as the loop replaces characters one for one. With the
    // prefix of 19 characters and the extension of 3, the name has at most 86.
    QString safe = auditId.left(64);
    for (QChar& c : safe) {
        // Compares ranges instead of asking QChar for letters and digits, which would also accept
        // those outside ASCII. "a/b.c" becomes "a_b_c"; since "a/b" and "a_b" both give "a_b", the
        // name doesn't identify a record uniquely.
        const bool kept = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!kept)
            c = QLatin1Char('_');
    }
    return QStringLiteral("p2p-transfer-audit-") + safe + QStringLiteral(".pb");
}

} // namespace tolvane
