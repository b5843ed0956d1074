#include "features/lan_share/presentation/p2p/p2p_panel_format.h"

#include "features/lan_share/presentation/common/lan_text.h"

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
        return QStringLiteral("未知");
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
        return QStringLiteral("停写收敛中：仍有 ") + n(s.publishInFlight + s.republishInFlight) + QStringLiteral(" 个在途操作");
    if (!s.policyError.isEmpty())
        return QStringLiteral("策略校验失败，共享网络已关闭");
    if (!s.refreshLastError.isEmpty())
        return QStringLiteral("策略刷新失败 ") + n(s.refreshFailureCount) + QStringLiteral(" 次");
    if (!s.providerBacklogQueryError.isEmpty())
        return QStringLiteral("共享资源状态读取失败");
    if (s.providerQuarantined > 0)
        return QStringLiteral("有 ") + n(s.providerQuarantined) + QStringLiteral(" 条共享资源已隔离");
    if (!s.policyConfigured)
        return QStringLiteral("未收到有效服务端策略");
    if (!s.policyNetworkEnabled)
        return QStringLiteral("服务端已关闭Quelta共享网络");
    if (!s.nodeRunning)
        return QStringLiteral("策略允许，但节点尚未运行");
    if (!s.writePolicyCurrent && s.policyPublishEnabled)
        return QStringLiteral("节点运行中，写租约无效");
    return QStringLiteral("节点运行中，策略已实际生效");
}

QString dhtRefreshDescription(const DHTSpaceOperationalStatus& s)
{
    if (s.refreshInProgress)
        return QStringLiteral("正在刷新");
    QString word;
    switch (s.refreshState) {
    case DHTPolicyRefreshState::unspecified:
        word = QStringLiteral("未注册");
        break;
    case DHTPolicyRefreshState::normal:
        word = QStringLiteral("正常");
        break;
    case DHTPolicyRefreshState::retrying:
        word = QStringLiteral("重试中");
        break;
    case DHTPolicyRefreshState::grace:
        word = QStringLiteral("离线宽限期");
        break;
    case DHTPolicyRefreshState::expired:
        word = QStringLiteral("宽限期已过期");
        break;
    }
    if (s.refreshNextCheckAt > 0)
        word += QStringLiteral("，下次 ") + p2pFormatUnix(s.refreshNextCheckAt);
    return word;
}

DhtCapabilityState dhtCapabilityState(bool allowed, bool effective)
{
    if (effective)
        return {QStringLiteral("生效"), StatusTone::success};
    if (allowed)
        return {QStringLiteral("未生效"), StatusTone::error};
    return {QStringLiteral("关闭"), StatusTone::neutral};
}

QList<DhtDiagnosticLine> dhtDiagnosticLines(const DHTSpaceOperationalStatus& s)
{
    QList<DhtDiagnosticLine> lines;
    auto line = [&lines](const QString& label, const QString& value) { lines.append({label, value, false}); };
    auto error = [&lines](const QString& label, const QString& value) { lines.append({label, value, true}); };
    line(QStringLiteral("策略修订"), QString::number(s.policyRevision) + QStringLiteral("（全局 ")
            + QString::number(s.globalRevision) + QStringLiteral("） · ") + n(s.appliedLayers.size()) + QStringLiteral(" 层"));
    line(QStringLiteral("节点"), s.nodeRunning ? QStringLiteral("运行中") : QStringLiteral("未运行"));
    line(QStringLiteral("写租约"), s.writePolicyCurrent ? QStringLiteral("有效至 ") + p2pFormatUnix(s.writeExpiresAt)
                                                        : QStringLiteral("无效或已过期"));
    line(QStringLiteral("刷新"), dhtRefreshDescription(s));
    line(QStringLiteral("Provider 积压"), QStringLiteral("有效 ") + n(s.providerTotalActive) + QStringLiteral(" · 到期 ")
            + n(s.providerDueNow) + QStringLiteral(" · 重试 ") + n(s.providerRetryWaiting) + QStringLiteral(" · 隔离 ")
            + n(s.providerQuarantined));
    line(QStringLiteral("发布阶段"), QStringLiteral("仅落库 ") + n(s.providerLocalOnly) + QStringLiteral(" · Provider ")
            + n(s.providerBroadcastOnly) + QStringLiteral(" · metadata ") + n(s.providerMetadataOnly)
            + QStringLiteral(" · 完成 ") + n(s.providerBroadcastComplete));
    line(QStringLiteral("在途写入"), QStringLiteral("首次发布 ") + n(s.publishInFlight) + QStringLiteral(" · 重发布 ")
            + n(s.republishInFlight));
    if (s.queryTotal != 0) {
        line(QStringLiteral("查询质量"), QStringLiteral("缓存命中 ")
                + QString::number(double(s.queryCacheHits) / double(s.queryTotal) * 100.0, 'f', 1) + QStringLiteral("% · P95 ")
                + n(s.queryP95LatencyMillis) + QStringLiteral("ms · 网络 ") + n(s.queryNetworkRequests));
    } else {
        line(QStringLiteral("查询质量"), QStringLiteral("暂无查询样本"));
    }
    if (s.queryErrors > 0 || s.queryEmptyResults > 0 || s.queryValidationRejections > 0 || s.queryCacheReadErrors > 0
        || s.queryCacheWriteErrors > 0)
        line(QStringLiteral("查询异常"), QStringLiteral("错误 ") + n(s.queryErrors) + QStringLiteral(" · 空结果 ")
                + n(s.queryEmptyResults) + QStringLiteral(" · 校验拒绝 ") + n(s.queryValidationRejections));
    if (s.queryCacheReadErrors > 0 || s.queryCacheWriteErrors > 0)
        error(QStringLiteral("路由缓存"), QStringLiteral("读取失败 ") + n(s.queryCacheReadErrors) + QStringLiteral(" · 写入失败 ")
                + n(s.queryCacheWriteErrors));
    if (s.queryLastAt > 0)
        line(QStringLiteral("最近查询"), p2pFormatUnix(s.queryLastAt));
    if (s.providerNeverPublished > 0)
        line(QStringLiteral("从未广播"), n(s.providerNeverPublished) + QStringLiteral(" 条"));
    if (s.providerOldestDueAt > 0)
        line(QStringLiteral("最老积压"), p2pFormatUnix(s.providerOldestDueAt));
    if (s.providerNextRetryAt > 0)
        line(QStringLiteral("下次重试"), p2pFormatUnix(s.providerNextRetryAt));
    if (s.providerBacklogSampledAt > 0)
        line(QStringLiteral("积压采样"), p2pFormatUnix(s.providerBacklogSampledAt));
    if (!s.policyError.isEmpty())
        error(QStringLiteral("策略错误"), s.policyError);
    if (!s.refreshLastError.isEmpty())
        error(QStringLiteral("刷新错误"), s.refreshLastError);
    if (!s.providerLatestPublishError.isEmpty())
        error(QStringLiteral("发布错误"), s.providerLatestPublishError);
    if (!s.providerBacklogQueryError.isEmpty())
        error(QStringLiteral("积压查询错误"), s.providerBacklogQueryError);
    if (!s.policyReason.isEmpty())
        line(QStringLiteral("服务端原因"), s.policyReason);
    return lines;
}

} // namespace tolvane
