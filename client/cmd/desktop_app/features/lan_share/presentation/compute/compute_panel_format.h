#pragma once

// What the compute status panel writes and decides, apart from its widgets: the load strips, the
// header's status text, how a node is named and searched against the LAN peers, the pool badges
// and the scheduler's explanation lines.
//
//   MetricReading cpu = cpuReading(node.hardware);     // {0.235, "24%"}
//   metricBand(cpu.fraction);                          // MetricBand::success
//   formatReasonCounts(explanation.reasonCounts);      // "节点离线 3 / 无空闲槽 1"

#include "features/lan_share/domain/compute_status.h"
#include "features/lan_share/domain/lan_peer_info.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

enum class MetricBand { muted, success, warning, error };

struct MetricReading {
    std::optional<double> fraction;  // none when unknown
    QString text;
    QString tooltip;
};

// Above 0.85 error, above 0.6 warning, else success; no fraction is muted.
MetricBand metricBand(std::optional<double> fraction);

MetricReading cpuReading(const ComputeHardwareStatus& hardware);
MetricReading memoryReading(const ComputeHardwareStatus& hardware);
MetricReading gpuReading(const ComputeGpuInfo& gpu);

QString computeStatusText(bool enabled, int onlineRemoteNodes);

const LanPeerInfo* findPeerForNode(const ComputeNodeInfo& node, const QList<LanPeerInfo>& peers);
QString nodeDisplayLabel(const ComputeNodeInfo& node, const QList<LanPeerInfo>& peers);
bool matchesNodeSearch(const ComputeNodeInfo& node, const QString& query, const QList<LanPeerInfo>& peers);

QString reasonLabel(brivanta::facade::lan_share::comput::ComputeScheduleReason reason);
// The first two rejection reasons with a count, "节点离线 3 / 无空闲槽 1".
QString formatReasonCounts(const QList<ComputeScheduleReasonCount>& counts);
QString scheduleSummaryText(const ComputeScheduleExplanation& explanation);

// Begins with a line break when there are replicas; empty without.
QString replicaDevicesTooltip(const QList<ComputeModelReplicaInfo>& replicas);
QString replicaDevicesLine(const QList<ComputeModelReplicaInfo>& replicas);

QString costDomainLabel(brivanta::facade::lan_share::comput::ComputeCostDomain domain);
QString poolBadgeText(const ComputeModelPoolInfo& pool);
QString poolTooltip(const ComputeModelPoolInfo& pool);
bool samePool(const ComputeModelPoolInfo& a, const ComputeModelPoolInfo& b);
double poolBadgeMaxWidth(double availableWidth, bool compact);

} // namespace tolvane
