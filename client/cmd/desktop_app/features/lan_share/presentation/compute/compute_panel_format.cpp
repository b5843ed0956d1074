/*
 * Turns compute readings, peers and scheduling results into the short texts, fractions and colour
 * bands that a panel can show. The functions keep no state of their own. A reading without data
 * carries no fraction, which metricBand maps to the muted band. A node is labelled through its
 * peer when findPeerForNode finds one, and the search uses that same label, so a node can be found
 * by the name shown for it.
 */
#include "features/lan_share/presentation/compute/compute_panel_format.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace lc = brivanta::facade::lan_share::comput;

namespace {

// 6656 MB used of 16384 gives "6.5/16G": one decimal for the used part, none for the total.
QString gigabytes(qint64 usedMb, qint64 totalMb)
{
    return QString::number(double(usedMb) / 1024.0, 'f', 1) + QLatin1Char('/')
        + QString::number(double(totalMb) / 1024.0, 'f', 0) + QLatin1Char('G');
}

} // namespace

MetricBand metricBand(std::optional<double> fraction)
{
    if (!fraction)
        return MetricBand::muted;
    // Both limits are exclusive: exactly 0.85 is still a warning, and exactly 0.6 still a success.
    if (*fraction > 0.85)
        return MetricBand::error;
    if (*fraction > 0.6)
        return MetricBand::warning;
    return MetricBand::success;
}

MetricReading cpuReading(const ComputeHardwareStatus& hardware)
{
    if (!hardware.hasUsage)
        return {std::nullopt, t("lan.unknown", "未知"), {}};
    // Only the text uses the clamped value. A usage of 120 is worded as 100 but returned as the
    // fraction 1.2, so whoever draws it has to limit it, as MetricStrip does.
    const double percent = std::clamp(hardware.cpuUsagePercent, 0.0, 100.0);
    return {hardware.cpuUsagePercent / 100.0, formatPercent(percent / 100), {}};
}

MetricReading memoryReading(const ComputeHardwareStatus& hardware)
{
    // A total of zero would mean a division by zero below, so it is reported as unknown, like a
    // missing reading.
    if (!hardware.hasMemory || hardware.memoryTotalMb < 1)
        return {std::nullopt, t("lan.unknown", "未知"), {}};
    const qint64 used = hardware.memoryTotalMb - hardware.memoryFreeMb;
    // With 16384 MB in total and 4096 free, 12288 are used: the fraction is 0.75, in the warning
    // band, and the text "12.0/16G".
    return {double(used) / double(hardware.memoryTotalMb), gigabytes(used, hardware.memoryTotalMb), {}};
}

MetricReading gpuReading(const ComputeGpuInfo& gpu)
{
    if (!gpu.available)
        return {std::nullopt, t("lan.inactive", "未启用"),
            t("lan.gpu_unavailable", "GPU 未启用或未检测到")};
    const qint64 used = gpu.memoryTotalMb - gpu.memoryFreeMb;
    // A usage above zero wins over memory: 30 % usage with 90 % of the memory taken gives 0.3. At
    // zero usage the fraction falls back to the memory share, and without a total it stays 0,
    // which is a success and not the muted band. The text shows memory in each case.
    double fraction = 0;
    if (gpu.usagePercent > 0)
        fraction = gpu.usagePercent / 100.0;
    else if (gpu.memoryTotalMb >= 1)
        fraction = double(used) / double(gpu.memoryTotalMb);
    return {fraction, gigabytes(used, gpu.memoryTotalMb), gpu.name};
}

QString computeStatusText(bool enabled, int onlineRemoteNodes)
{
    if (!enabled)
        return t("lan.compute_disabled", "已关闭（前往设置开启）");
    if (onlineRemoteNodes == 0)
        return t("lan.waiting_for_neighbors", "已开启，等待邻居节点");
    return t("lan.remote_compute_nodes", "{count} 个邻居节点在线",
        {{QStringLiteral("count"), QString::number(onlineRemoteNodes)}});
}

// Makes a whole pass over the list for each kind of match, so an equal id anywhere beats an equal
// address, and an address beats a name. Empty addresses and names are skipped, or two blanks would
// match. The result points into the given list, so it must not outlive that list or a change to
// it; it is null when nothing matches.
const LanPeerInfo* findPeerForNode(const ComputeNodeInfo& node, const QList<LanPeerInfo>& peers)
{
    for (const LanPeerInfo& peer : peers) {
        if (peer.peerId == node.nodeId)
            return &peer;
    }
    for (const LanPeerInfo& peer : peers) {
        if (!peer.address.isEmpty() && peer.address == node.address)
            return &peer;
    }
    for (const LanPeerInfo& peer : peers) {
        if (!peer.displayName.isEmpty() && peer.displayName == node.displayName)
            return &peer;
    }
    return nullptr;
}

QString nodeDisplayLabel(const ComputeNodeInfo& node, const QList<LanPeerInfo>& peers)
{
    const LanPeerInfo* peer = findPeerForNode(node, peers);
    return peer ? peer->displayNameWithAddress() : node.displayNameWithAddress();
}

// A blank query matches every node. Otherwise the node itself, the label shown for it and then its
// peer are tried in turn; the label is lowered like the query, so letter case makes no difference
// there.
bool matchesNodeSearch(const ComputeNodeInfo& node, const QString& query, const QList<LanPeerInfo>& peers)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return true;
    if (node.matchesSearch(q) || nodeDisplayLabel(node, peers).toLower().contains(q))
        return true;
    const LanPeerInfo* peer = findPeerForNode(node, peers);
    return peer && peer->matchesSearch(q);
}

QString reasonLabel(lc::ComputeScheduleReason reason)
{
    switch (reason) {
    case lc::COMPUTE_SCHEDULE_REASON_SPACE_ID_EMPTY:
        return t("lan.compute_reason.space_id_empty", "缺少空间");
    case lc::COMPUTE_SCHEDULE_REASON_SPACE_MISMATCH:
        return t("lan.compute_reason.space_mismatch", "空间不匹配");
    case lc::COMPUTE_SCHEDULE_REASON_COST_DOMAIN_MISMATCH:
        return t("lan.compute_reason.cost_domain_mismatch", "费用域不匹配");
    case lc::COMPUTE_SCHEDULE_REASON_LOCAL_NODE:
        return t("lan.compute_reason.local_machine", "本机过滤");
    case lc::COMPUTE_SCHEDULE_REASON_NODE_DOWN:
        return t("lan.compute_reason.node_down", "节点离线");
    case lc::COMPUTE_SCHEDULE_REASON_MODEL_NOT_RUNNING:
        return t("lan.compute_reason.model_not_running", "模型未运行");
    case lc::COMPUTE_SCHEDULE_REASON_REMOTE_INFER_DISABLED:
        return t("lan.compute_reason.remote_infer_disabled", "未开放推理");
    case lc::COMPUTE_SCHEDULE_REASON_NO_AVAILABLE_SLOT:
        return t("lan.compute_reason.no_available_slot", "无空闲槽");
    case lc::COMPUTE_SCHEDULE_REASON_API_KEY_SHARING_DISABLED:
        return t("lan.compute_reason.api_key_sharing_disabled", "密钥未授权");
    case lc::COMPUTE_SCHEDULE_REASON_SCHEDULER_NOT_READY:
        return t("lan.compute_reason.scheduler_not_ready", "调度未就绪");
    default:
        break;
    }
    // Reached by values without a text of their own. Protobuf returns an empty name for a number
    // its enum doesn't know, and such a value is shown as the number.
    const std::string& name = lc::ComputeScheduleReason_Name(reason);
    return name.empty() ? QString::number(int(reason)) : QString::fromStdString(name);
}

QString formatReasonCounts(const QList<ComputeScheduleReasonCount>& counts)
{
    QStringList parts;
    for (const ComputeScheduleReasonCount& entry : counts) {
        // Accepted is no reason for filtering, and a count below 1 has nothing to tell.
        if (entry.reason == lc::COMPUTE_SCHEDULE_REASON_ACCEPTED || entry.count < 1)
            continue;
        parts.append(joinedParts({reasonLabel(entry.reason), QString::number(entry.count)}, QStringLiteral(" ")));
        // Takes the first two left in the list's own order, not the two largest: counts of 0, 3, 5
        // and 9 show the 3 and the 5.
        if (parts.size() == 2)
            break;
    }
    return joinedParts(parts, QStringLiteral(" / "));
}

QString scheduleSummaryText(const ComputeScheduleExplanation& explanation)
{
    // The separator is added together with the reasons, so a summary without them ends cleanly
    // after the rejected count.
    const QString reasons = formatReasonCounts(explanation.reasonCounts);
    return t("lan.compute_schedule_summary", "可调度 {accepted}，过滤 {rejected}{reasons}",
        {{QStringLiteral("accepted"), QString::number(explanation.acceptedCount())},
            {QStringLiteral("rejected"), QString::number(explanation.rejectedCount())},
            {QStringLiteral("reasons"), reasons.isEmpty() ? QString() : QStringLiteral(" · ") + reasons}});
}

QString replicaDevicesTooltip(const QList<ComputeModelReplicaInfo>& replicas)
{
    QString text;
    for (const ComputeModelReplicaInfo& replica : replicas) {
        // Each entry begins with a line break, so the result can be appended straight to another
        // text, as poolTooltip does, and an empty list adds nothing.
        text += QLatin1Char('\n') + replica.nodeId + QStringLiteral(": ")
            + (replica.deviceIds.isEmpty() ? QStringLiteral("unknown") : replica.deviceIds.join(QStringLiteral(", ")));
    }
    return text;
}

QString replicaDevicesLine(const QList<ComputeModelReplicaInfo>& replicas)
{
    QStringList parts;
    for (const ComputeModelReplicaInfo& replica : replicas) {
        parts.append(replica.nodeId + QStringLiteral(": ")
            + (replica.deviceIds.isEmpty() ? t("lan.compute_device_unknown", "设备未知")
                                           : replica.deviceIds.join(QStringLiteral(", "))));
    }
    return joinedParts(parts, QStringLiteral(" · "));
}

QString costDomainLabel(lc::ComputeCostDomain domain)
{
    // Every domain but the paid one gets the free label, including an unset or unknown value;
    // poolBadgeText draws the same line.
    if (domain == lc::COMPUTE_COST_DOMAIN_PAID_REMOTE_PROVIDER)
        return t("lan.compute_cost_domain.paid_remote", "付费远端");
    return t("lan.compute_cost_domain.free_lan", "免费 LAN");
}

// One text of the tables, so that a switch of language finds it again on a badge already shown.
QString poolBadgeText(const ComputeModelPoolInfo& pool)
{
    const TrArgs args{{QStringLiteral("model"), pool.modelId}, {QStringLiteral("running"), QString::number(pool.runningReplicas)},
        {QStringLiteral("total"), QString::number(pool.totalReplicas)}};
    if (pool.costDomain == lc::COMPUTE_COST_DOMAIN_PAID_REMOTE_PROVIDER)
        return t("lan.compute_pool_badge.paid_remote", "付费远端 · {model} ({running}/{total})", args);
    return t("lan.compute_pool_badge.free_lan", "免费 LAN · {model} ({running}/{total})", args);
}

QString poolTooltip(const ComputeModelPoolInfo& pool)
{
    return t("lan.compute_model_tooltip", "{model}\n{running}/{total} 个副本运行中\n点击查看调度解释",
               {{QStringLiteral("model"), pool.modelId}, {QStringLiteral("running"), QString::number(pool.runningReplicas)},
                   {QStringLiteral("total"), QString::number(pool.totalReplicas)}})
        + replicaDevicesTooltip(pool.replicas);
}

bool samePool(const ComputeModelPoolInfo& a, const ComputeModelPoolInfo& b)
{
    // Compares identity only. Replica counts are left out, so a pool whose running number has
    // changed still counts as the same one.
    return a.workerType == b.workerType && a.modelId == b.modelId && a.costDomain == b.costDomain;
}

double poolBadgeMaxWidth(double availableWidth, bool compact)
{
    // At a width of 400 the compact share is 232, cut to 220, and the wide one 168. Below about
    // 207 compact or 286 wide the floor of 120 applies, even where less room than that is
    // available.
    return std::clamp(availableWidth * (compact ? 0.58 : 0.42), 120.0, 220.0);
}

} // namespace tolvane
