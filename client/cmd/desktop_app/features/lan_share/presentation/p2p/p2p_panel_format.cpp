#include "features/lan_share/presentation/p2p/p2p_panel_format.h"

#include "features/lan_share/presentation/common/lan_text.h"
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

QString p2pFormatUnix(qint64 seconds)
{
    if (seconds <= 0)
        return lanTr("lan.unknown", QStringLiteral("未知"));
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::UTC).toLocalTime();
    return QString::number(local.date().year()) + local.toString(QStringLiteral("-MM-dd HH:mm"));
}

P2PBadge p2pStatusBadge(const P2PStatus& status)
{
    if (status.isRunning && status.connectedPeers > 0)
        return {lanTr("lan.connected", QStringLiteral("已连接")), true};
    if (status.isRunning)
        return {lanTr("lan.p2p_waiting_peers", QStringLiteral("已启动，未连接")), false};
    return {lanTr("common.offline", QStringLiteral("离线")), false};
}

StatusTone p2pRelayTone(const P2PStatus& status)
{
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
    return !space.hasFailure() && (space.networkEffective || !space.policyNetworkEnabled);
}

QString dhtSummary(const DHTSpaceOperationalStatus& s)
{
    if ((!s.policyPublishEnabled || !s.policyNetworkEnabled) && (s.publishInFlight > 0 || s.republishInFlight > 0))
        return lanTr("lan.dht.summary_draining", QStringLiteral("停写收敛中：仍有 {count} 个在途操作"),
            {{QStringLiteral("count"), n(s.publishInFlight + s.republishInFlight)}});
    if (!s.policyError.isEmpty())
        return lanTr("lan.dht.summary_policy_invalid", QStringLiteral("策略校验失败，共享网络已关闭"));
    if (!s.refreshLastError.isEmpty())
        return lanTr("lan.dht.summary_refresh_failed", QStringLiteral("策略刷新失败 {count} 次"),
            {{QStringLiteral("count"), n(s.refreshFailureCount)}});
    if (!s.providerBacklogQueryError.isEmpty())
        return lanTr("lan.dht.summary_backlog_unreadable", QStringLiteral("共享资源状态读取失败"));
    if (s.providerQuarantined > 0)
        return lanTr("lan.dht.summary_quarantined", QStringLiteral("有 {count} 条共享资源已隔离"),
            {{QStringLiteral("count"), n(s.providerQuarantined)}});
    if (!s.policyConfigured)
        return lanTr("lan.dht.summary_no_policy", QStringLiteral("未收到有效服务端策略"));
    if (!s.policyNetworkEnabled)
        return lanTr("lan.dht.summary_server_disabled", QStringLiteral("服务端已关闭Quelta共享网络"));
    if (!s.nodeRunning)
        return lanTr("lan.dht.summary_node_stopped", QStringLiteral("策略允许，但节点尚未运行"));
    if (!s.writePolicyCurrent && s.policyPublishEnabled)
        return lanTr("lan.dht.summary_lease_invalid", QStringLiteral("节点运行中，写租约无效"));
    return lanTr("lan.dht.summary_effective", QStringLiteral("节点运行中，策略已实际生效"));
}

QString dhtRefreshDescription(const DHTSpaceOperationalStatus& s)
{
    if (s.refreshInProgress)
        return lanTr("lan.dht.refreshing", QStringLiteral("正在刷新"));
    QString word;
    switch (s.refreshState) {
    case DHTPolicyRefreshState::unspecified:
        word = lanTr("lan.dht.refresh_unregistered", QStringLiteral("未注册"));
        break;
    case DHTPolicyRefreshState::normal:
        word = lanTr("lan.dht.refresh_normal", QStringLiteral("正常"));
        break;
    case DHTPolicyRefreshState::retrying:
        word = lanTr("lan.dht.refresh_retrying", QStringLiteral("重试中"));
        break;
    case DHTPolicyRefreshState::grace:
        word = lanTr("lan.dht.refresh_grace", QStringLiteral("离线宽限期"));
        break;
    case DHTPolicyRefreshState::expired:
        word = lanTr("lan.dht.refresh_expired", QStringLiteral("宽限期已过期"));
        break;
    }
    if (s.refreshNextCheckAt > 0)
        word = lanTr("lan.dht.refresh_next", QStringLiteral("{state}，下次 {time}"),
            {{QStringLiteral("state"), word}, {QStringLiteral("time"), p2pFormatUnix(s.refreshNextCheckAt)}});
    return word;
}

DhtCapabilityState dhtCapabilityState(bool allowed, bool effective)
{
    if (effective)
        return {lanTr("lan.dht.capability_effective", QStringLiteral("生效")), StatusTone::success};
    if (allowed)
        return {lanTr("lan.dht.capability_ineffective", QStringLiteral("未生效")), StatusTone::error};
    return {lanTr("lan.dht.capability_off", QStringLiteral("关闭")), StatusTone::neutral};
}

QList<DhtDiagnosticLine> dhtDiagnosticLines(const DHTSpaceOperationalStatus& s)
{
    QList<DhtDiagnosticLine> lines;
    auto line = [&lines](const QString& label, const QString& value) { lines.append({label, value, false}); };
    auto error = [&lines](const QString& label, const QString& value) { lines.append({label, value, true}); };
    const auto arg = [](const char* name, qint64 value) { return QPair<QString, QVariant>(QString::fromLatin1(name), n(value)); };
    line(lanTr("lan.dht.line_revision", QStringLiteral("策略修订")),
        lanTr("lan.dht.revision_value", QStringLiteral("{revision}（全局 {global}） · {layers} 层"),
            {arg("revision", s.policyRevision), arg("global", s.globalRevision), arg("layers", s.appliedLayers.size())}));
    line(lanTr("lan.dht.line_node", QStringLiteral("节点")), s.nodeRunning
            ? lanTr("lan.dht.node_running", QStringLiteral("运行中"))
            : lanTr("lan.dht.node_stopped", QStringLiteral("未运行")));
    line(lanTr("lan.dht.line_write_lease", QStringLiteral("写租约")), s.writePolicyCurrent
            ? lanTr("lan.dht.lease_valid_until", QStringLiteral("有效至 {time}"),
                  {{QStringLiteral("time"), p2pFormatUnix(s.writeExpiresAt)}})
            : lanTr("lan.dht.lease_invalid", QStringLiteral("无效或已过期")));
    line(lanTr("lan.dht.line_refresh", QStringLiteral("刷新")), dhtRefreshDescription(s));
    line(lanTr("lan.dht.line_backlog", QStringLiteral("Provider 积压")),
        lanTr("lan.dht.backlog_value", QStringLiteral("有效 {active} · 到期 {due} · 重试 {retrying} · 隔离 {quarantined}"),
            {arg("active", s.providerTotalActive), arg("due", s.providerDueNow), arg("retrying", s.providerRetryWaiting),
                arg("quarantined", s.providerQuarantined)}));
    line(lanTr("lan.dht.line_publish_stages", QStringLiteral("发布阶段")),
        lanTr("lan.dht.publish_stages_value",
            QStringLiteral("仅落库 {local} · Provider {provider} · metadata {metadata} · 完成 {complete}"),
            {arg("local", s.providerLocalOnly), arg("provider", s.providerBroadcastOnly),
                arg("metadata", s.providerMetadataOnly), arg("complete", s.providerBroadcastComplete)}));
    line(lanTr("lan.dht.line_in_flight", QStringLiteral("在途写入")),
        lanTr("lan.dht.in_flight_value", QStringLiteral("首次发布 {publish} · 重发布 {republish}"),
            {arg("publish", s.publishInFlight), arg("republish", s.republishInFlight)}));
    if (s.queryTotal != 0) {
        line(lanTr("lan.dht.line_query_quality", QStringLiteral("查询质量")),
            lanTr("lan.dht.query_quality_value", QStringLiteral("缓存命中 {rate} · P95 {p95}ms · 网络 {network}"),
                {{QStringLiteral("rate"), formatPercent(double(s.queryCacheHits) / double(s.queryTotal), 1)},
                    arg("p95", s.queryP95LatencyMillis), arg("network", s.queryNetworkRequests)}));
    } else {
        line(lanTr("lan.dht.line_query_quality", QStringLiteral("查询质量")),
            lanTr("lan.dht.no_query_samples", QStringLiteral("暂无查询样本")));
    }
    if (s.queryErrors > 0 || s.queryEmptyResults > 0 || s.queryValidationRejections > 0 || s.queryCacheReadErrors > 0
        || s.queryCacheWriteErrors > 0)
        line(lanTr("lan.dht.line_query_errors", QStringLiteral("查询异常")),
            lanTr("lan.dht.query_errors_value", QStringLiteral("错误 {errors} · 空结果 {empty} · 校验拒绝 {rejected}"),
                {arg("errors", s.queryErrors), arg("empty", s.queryEmptyResults),
                    arg("rejected", s.queryValidationRejections)}));
    if (s.queryCacheReadErrors > 0 || s.queryCacheWriteErrors > 0)
        error(lanTr("lan.dht.line_route_cache", QStringLiteral("路由缓存")),
            lanTr("lan.dht.route_cache_value", QStringLiteral("读取失败 {read} · 写入失败 {write}"),
                {arg("read", s.queryCacheReadErrors), arg("write", s.queryCacheWriteErrors)}));
    if (s.queryLastAt > 0)
        line(lanTr("lan.dht.line_last_query", QStringLiteral("最近查询")), p2pFormatUnix(s.queryLastAt));
    if (s.providerNeverPublished > 0)
        line(lanTr("lan.dht.line_never_published", QStringLiteral("从未广播")),
            lanTr("lan.dht.entry_count", QStringLiteral("{count} 条"), {arg("count", s.providerNeverPublished)}));
    if (s.providerOldestDueAt > 0)
        line(lanTr("lan.dht.line_oldest_due", QStringLiteral("最老积压")), p2pFormatUnix(s.providerOldestDueAt));
    if (s.providerNextRetryAt > 0)
        line(lanTr("lan.dht.line_next_retry", QStringLiteral("下次重试")), p2pFormatUnix(s.providerNextRetryAt));
    if (s.providerBacklogSampledAt > 0)
        line(lanTr("lan.dht.line_backlog_sampled", QStringLiteral("积压采样")), p2pFormatUnix(s.providerBacklogSampledAt));
    if (!s.policyError.isEmpty())
        error(lanTr("lan.dht.line_policy_error", QStringLiteral("策略错误")), s.policyError);
    if (!s.refreshLastError.isEmpty())
        error(lanTr("lan.dht.line_refresh_error", QStringLiteral("刷新错误")), s.refreshLastError);
    if (!s.providerLatestPublishError.isEmpty())
        error(lanTr("lan.dht.line_publish_error", QStringLiteral("发布错误")), s.providerLatestPublishError);
    if (!s.providerBacklogQueryError.isEmpty())
        error(lanTr("lan.dht.line_backlog_query_error", QStringLiteral("积压查询错误")), s.providerBacklogQueryError);
    if (!s.policyReason.isEmpty())
        line(lanTr("lan.dht.line_server_reason", QStringLiteral("服务端原因")), s.policyReason);
    return lines;
}

} // namespace tolvane
