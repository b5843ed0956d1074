/*
 * Turns snapshots of the P2P node and its DHT space into what a panel shows: texts, badges, tones
 * and diagnostic lines. The functions keep no state and read only their arguments, apart from
 * translations and the local time zone. Most of them are chains of early returns in which the
 * first match wins, so the order of the tests is the order of importance. `dhtSummary` picks one
 * sentence for the whole space, while `dhtDiagnosticLines` lists the details and builds on the
 * time and refresh texts made here.
 */
#include "features/lan_share/presentation/p2p/p2p_panel_format.h"

#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"

#include <QDateTime>

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

namespace {
QString n(qint64 value)
{
    return QString::number(value);
}
} // namespace

// Steps of 1024, with one decimal for KB and MB and two for GB: 1536 gives "1.5 KB" and 1610612736
// gives "1.50 GB". GB is the largest unit, so 1099511627776 reads "1024.00 GB". Zero and negative
// counts read "0 B".
QString p2pFormatBytes(qint64 bytes)
{
    if (bytes <= 0)
        return QStringLiteral("0 B");
    if (bytes < 1024)
        return n(bytes) + QStringLiteral(" B");
    if (bytes < 1048576)
        return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    if (bytes < 1073741824)
        return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / 1073741824.0, 'f', 2) + QStringLiteral(" GB");
}

// Takes seconds since the epoch in UTC and shows local time to the minute. Zero or less stands for
// no time and gives the word for unknown; 86400 gives "1970-01-02 00:00" where local time is UTC.
QString p2pFormatUnix(qint64 seconds)
{
    if (seconds <= 0)
        return t("lan.unknown", "未知");
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::UTC).toLocalTime();
    return QString::number(local.date().year()) + local.toString(QStringLiteral("-MM-dd HH:mm"));
}

P2PBadge p2pStatusBadge(const P2PStatus& status)
{
    // Peers count only while the node runs: a stopped node is offline whatever `connectedPeers`
    // says. Running without peers has its own text but is not marked as connected.
    if (status.isRunning && status.connectedPeers > 0)
        return {t("lan.connected", "已连接"), true};
    if (status.isRunning)
        return {t("lan.p2p_waiting_peers", "已启动，未连接"), false};
    return {t("common.offline", "离线"), false};
}

StatusTone p2pRelayTone(const P2PStatus& status)
{
    // Tested first, so an error status does not colour a relay that is switched off or whose node
    // is stopped. Any status other than active or error is neutral too.
    if (!status.isRunning || !status.relayEnabled)
        return StatusTone::neutral;
    if (status.relayStatus == ls::P2P_RELAY_STATUS_ACTIVE)
        return StatusTone::success;
    if (status.relayStatus == ls::P2P_RELAY_STATUS_ERROR)
        return StatusTone::error;
    return StatusTone::neutral;
}

bool dhtSpaceHealthy(const DHTSpaceOperationalStatus& space)
{
    // A network that the policy switches off counts as healthy, as it is meant to be down. One
    // that the policy allows but that is not effective does not, and a failure outweighs both.
    return !space.hasFailure() && (space.networkEffective || !space.policyNetworkEnabled);
}

QString dhtSummary(const DHTSpaceOperationalStatus& s)
{
    // Comes before the errors: writing or the network has been switched off while operations are
    // still running. Two first publishes and one republish in flight are reported as 3.
    if ((!s.policyPublishEnabled || !s.policyNetworkEnabled) && (s.publishInFlight > 0 || s.republishInFlight > 0))
        return t("lan.dht.summary_draining", "停写收敛中：仍有 {count} 个在途操作",
            {{QStringLiteral("count"), n(s.publishInFlight + s.republishInFlight)}});
    if (!s.policyError.isEmpty())
        return t("lan.dht.summary_policy_invalid", "策略校验失败，共享网络已关闭");
    if (!s.refreshLastError.isEmpty())
        return t("lan.dht.summary_refresh_failed", "策略刷新失败 {count} 次",
            {{QStringLiteral("count"), n(s.refreshFailureCount)}});
    if (!s.providerBacklogQueryError.isEmpty())
        return t("lan.dht.summary_backlog_unreadable", "共享资源状态读取失败");
    // Problems come before the plain state of the node, so a stopped node with 4 quarantined
    // entries reports the 4 entries.
    if (s.providerQuarantined > 0)
        return t("lan.dht.summary_quarantined", "有 {count} 条共享资源已隔离",
            {{QStringLiteral("count"), n(s.providerQuarantined)}});
    if (!s.policyConfigured)
        return t("lan.dht.summary_no_policy", "未收到有效服务端策略");
    if (!s.policyNetworkEnabled)
        return t("lan.dht.summary_server_disabled", "服务端已关闭Quelta共享网络");
    if (!s.nodeRunning)
        return t("lan.dht.summary_node_stopped", "策略允许，但节点尚未运行");
    // Reached only with a configured policy, the network allowed and the node running. A stale
    // write lease matters just when publishing is allowed; without publishing the node counts as
    // effective.
    if (!s.writePolicyCurrent && s.policyPublishEnabled)
        return t("lan.dht.summary_lease_invalid", "节点运行中，写租约无效");
    return t("lan.dht.summary_effective", "节点运行中，策略已实际生效");
}

QString dhtRefreshDescription(const DHTSpaceOperationalStatus& s)
{
    // A running refresh hides both the last state and the time of the next check.
    if (s.refreshInProgress)
        return t("lan.dht.refreshing", "正在刷新");
    QString word;
    // The switch has no default, so a value without a case would leave `word` empty. A new state
    // needs a case here.
    switch (s.refreshState) {
    case DHTPolicyRefreshState::unspecified:
        word = t("lan.dht.refresh_unregistered", "未注册");
        break;
    case DHTPolicyRefreshState::normal:
        word = t("lan.dht.refresh_normal", "正常");
        break;
    case DHTPolicyRefreshState::retrying:
        word = t("lan.dht.refresh_retrying", "重试中");
        break;
    case DHTPolicyRefreshState::grace:
        word = t("lan.dht.refresh_grace", "离线宽限期");
        break;
    case DHTPolicyRefreshState::expired:
        word = t("lan.dht.refresh_expired", "宽限期已过期");
        break;
    }
    if (s.refreshNextCheckAt > 0)
        word = t("lan.dht.refresh_next", "{state}，下次 {time}",
            {{QStringLiteral("state"), word}, {QStringLiteral("time"), p2pFormatUnix(s.refreshNextCheckAt)}});
    return word;
}

DhtCapabilityState dhtCapabilityState(bool allowed, bool effective)
{
    // `effective` decides first, whatever `allowed` says. Allowed but not effective is the error
    // case, and neither of the two means simply switched off.
    if (effective)
        return {t("lan.dht.capability_effective", "生效"), StatusTone::success};
    if (allowed)
        return {t("lan.dht.capability_ineffective", "未生效"), StatusTone::error};
    return {t("lan.dht.capability_off", "关闭"), StatusTone::neutral};
}

// The first eight lines are there for every status, in a fixed order; the later ones appear only
// when they have something to tell.
QList<DhtDiagnosticLine> dhtDiagnosticLines(const DHTSpaceOperationalStatus& s)
{
    QList<DhtDiagnosticLine> lines;
    // The two helpers differ only in the last field, which marks a line as an error.
    auto line = [&lines](const QString& label, const QString& value) { lines.append({label, value, false}); };
    auto error = [&lines](const QString& label, const QString& value) { lines.append({label, value, true}); };
    // Numbers go into the texts as ready strings of plain digits.
    const auto arg = [](const char* name, qint64 value) { return QPair<QString, QVariant>(QString::fromLatin1(name), n(value)); };
    line(t("lan.dht.line_revision", "策略修订"),
        t("lan.dht.revision_value", "{revision}（全局 {global}） · {layers} 层",
            {arg("revision", s.policyRevision), arg("global", s.globalRevision), arg("layers", s.appliedLayers.size())}));
    line(t("lan.dht.line_node", "节点"), s.nodeRunning
            ? t("lan.dht.node_running", "运行中")
            : t("lan.dht.node_stopped", "未运行"));
    line(t("lan.dht.line_write_lease", "写租约"), s.writePolicyCurrent
            ? t("lan.dht.lease_valid_until", "有效至 {time}",
                  {{QStringLiteral("time"), p2pFormatUnix(s.writeExpiresAt)}})
            : t("lan.dht.lease_invalid", "无效或已过期"));
    line(t("lan.dht.line_refresh", "刷新"), dhtRefreshDescription(s));
    line(t("lan.dht.line_backlog", "Provider 积压"),
        t("lan.dht.backlog_value", "有效 {active} · 到期 {due} · 重试 {retrying} · 隔离 {quarantined}",
            {arg("active", s.providerTotalActive), arg("due", s.providerDueNow), arg("retrying", s.providerRetryWaiting),
                arg("quarantined", s.providerQuarantined)}));
    line(t("lan.dht.line_publish_stages", "发布阶段"),
        t("lan.dht.publish_stages_value",
            "仅落库 {local} · Provider {provider} · metadata {metadata} · 完成 {complete}",
            {arg("local", s.providerLocalOnly), arg("provider", s.providerBroadcastOnly),
                arg("metadata", s.providerMetadataOnly), arg("complete", s.providerBroadcastComplete)}));
    line(t("lan.dht.line_in_flight", "在途写入"),
        t("lan.dht.in_flight_value", "首次发布 {publish} · 重发布 {republish}",
            {arg("publish", s.publishInFlight), arg("republish", s.republishInFlight)}));
    // Keeps the hit rate from dividing by zero. The casts matter as well: 45 hits of 60 queries
    // give 0.75, where integer division would give 0.
    if (s.queryTotal != 0) {
        line(t("lan.dht.line_query_quality", "查询质量"),
            t("lan.dht.query_quality_value", "缓存命中 {rate} · P95 {p95}ms · 网络 {network}",
                {{QStringLiteral("rate"), formatPercent(double(s.queryCacheHits) / double(s.queryTotal), 1)},
                    arg("p95", s.queryP95LatencyMillis), arg("network", s.queryNetworkRequests)}));
    } else {
        line(t("lan.dht.line_query_quality", "查询质量"),
            t("lan.dht.no_query_samples", "暂无查询样本"));
    }
    // Cache errors alone also bring up this line, with its three counts at 0; their own counts
    // follow in the route cache line.
    if (s.queryErrors > 0 || s.queryEmptyResults > 0 || s.queryValidationRejections > 0 || s.queryCacheReadErrors > 0
        || s.queryCacheWriteErrors > 0)
        line(t("lan.dht.line_query_errors", "查询异常"),
            t("lan.dht.query_errors_value", "错误 {errors} · 空结果 {empty} · 校验拒绝 {rejected}",
                {arg("errors", s.queryErrors), arg("empty", s.queryEmptyResults),
                    arg("rejected", s.queryValidationRejections)}));
    if (s.queryCacheReadErrors > 0 || s.queryCacheWriteErrors > 0)
        error(t("lan.dht.line_route_cache", "路由缓存"),
            t("lan.dht.route_cache_value", "读取失败 {read} · 写入失败 {write}",
                {arg("read", s.queryCacheReadErrors), arg("write", s.queryCacheWriteErrors)}));
    // This time and those below are shown only above zero, so `p2pFormatUnix` does not answer
    // "unknown" for them.
    if (s.queryLastAt > 0)
        line(t("lan.dht.line_last_query", "最近查询"), p2pFormatUnix(s.queryLastAt));
    if (s.providerNeverPublished > 0)
        line(t("lan.dht.line_never_published", "从未广播"),
            t("lan.dht.entry_count", "{count} 条", {arg("count", s.providerNeverPublished)}));
    if (s.providerOldestDueAt > 0)
        line(t("lan.dht.line_oldest_due", "最老积压"), p2pFormatUnix(s.providerOldestDueAt));
    if (s.providerNextRetryAt > 0)
        line(t("lan.dht.line_next_retry", "下次重试"), p2pFormatUnix(s.providerNextRetryAt));
    if (s.providerBacklogSampledAt > 0)
        line(t("lan.dht.line_backlog_sampled", "积压采样"), p2pFormatUnix(s.providerBacklogSampledAt));
    // Each error gets its own line with its original text, so several can stand together, where
    // `dhtSummary` would name only the first. The server's reason at the end is information and is
    // not marked as an error.
    if (!s.policyError.isEmpty())
        error(t("lan.dht.line_policy_error", "策略错误"), s.policyError);
    if (!s.refreshLastError.isEmpty())
        error(t("lan.dht.line_refresh_error", "刷新错误"), s.refreshLastError);
    if (!s.providerLatestPublishError.isEmpty())
        error(t("lan.dht.line_publish_error", "发布错误"), s.providerLatestPublishError);
    if (!s.providerBacklogQueryError.isEmpty())
        error(t("lan.dht.line_backlog_query_error", "积压查询错误"), s.providerBacklogQueryError);
    if (!s.policyReason.isEmpty())
        line(t("lan.dht.line_server_reason", "服务端原因"), s.policyReason);
    return lines;
}

} // namespace tolvane
