/*
 * Defines value types nested like the protocol: an event may hold a status, a status holds nodes
 * and pooled models, and a node holds its hardware and plugins. Conversion starts at the event or
 * the status and calls the nested conversions, so callers get a complete tree with no link to the
 * message. Separate flags and optionals mark values that may be missing. The schedule explanation
 * is an independent tree built from its own response.
 */
#pragma once

// The console's records of LAN compute sharing, made from complete status snapshots, and of the
// scheduler's explanation for one pooled model.
//
//   ComputeStatusEvent event = ComputeStatusEvent::fromPb(message);   // status only with fullState
//   for (const ComputeNodeInfo& node : event.status->remoteNodes) node.matchesSearch(text);

#include "brivanta/facade/lan_share/comput/lan_compute.pb.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

struct ComputeGpuInfo {
    QString name;
    qint64 memoryTotalMb = 0;
    qint64 memoryFreeMb = 0;
    double usagePercent = 0;
    bool available = false;
    // Stays "none" until a GPU message is converted, which then replaces it even with an empty
    // text.
    QString backend = QStringLiteral("none");

    static ComputeGpuInfo fromPb(const brivanta::facade::lan_share::comput::ComputeGPUInfo& message);
    friend bool operator==(const ComputeGpuInfo&, const ComputeGpuInfo&) = default;
};

struct ComputeHardwareStatus {
    qint64 memoryTotalMb = 0;
    qint64 memoryFreeMb = 0;
    double cpuUsagePercent = 0;
    ComputeGpuInfo gpu;
    // Set only when total and free memory both arrived, so a reader can tell reported zeros from
    // missing figures.
    bool hasMemory = false;
    bool hasUsage = false;

    static ComputeHardwareStatus fromPb(const brivanta::facade::lan_share::comput::ComputeHardwareInfo& message);
    friend bool operator==(const ComputeHardwareStatus&, const ComputeHardwareStatus&) = default;
};

struct ComputeModelState {
    QString modelId;
    QString status;  // the protocol name, "MODEL_STATUS_RUNNING"

    static ComputeModelState fromPb(const brivanta::facade::lan_share::comput::ComputeModelRunningState& message);
    // Searches for the word inside the status, so an empty status, or the bare number kept for an
    // unlisted value, counts as not running.
    bool isRunning() const { return status.contains(QLatin1String("RUNNING")); }
    friend bool operator==(const ComputeModelState&, const ComputeModelState&) = default;
};

struct ComputePluginInfo {
    QString pluginId;
    QString pluginType;
    ComputeModelState runningState;

    static ComputePluginInfo fromPb(const brivanta::facade::lan_share::comput::ComputePluginInfo& message);
    friend bool operator==(const ComputePluginInfo&, const ComputePluginInfo&) = default;
};

struct ComputeNodeInfo {
    QString nodeId;
    QString displayName;  // the node id when the node announces no name
    QString address;
    bool online = false;
    ComputeHardwareStatus hardware;
    bool allowRemoteInfer = false;
    QList<ComputePluginInfo> plugins;

    static ComputeNodeInfo fromPb(const brivanta::facade::lan_share::comput::ComputeNodeInfo& message);

    QString hostLabel() const;
    QString displayNameWithAddress() const;
    QString shortId() const;
    bool matchesSearch(const QString& query) const;
    int runningPluginCount() const;

    friend bool operator==(const ComputeNodeInfo&, const ComputeNodeInfo&) = default;
};

struct ComputeModelReplicaInfo {
    QString nodeId;
    QStringList deviceIds;

    friend bool operator==(const ComputeModelReplicaInfo&, const ComputeModelReplicaInfo&) = default;
};

// A pooled model is identified by (workerType, modelId, costDomain).
struct ComputeModelPoolInfo {
    QString modelId;
    brivanta::client::common::WorkerType workerType = brivanta::client::common::WorkerType();
    brivanta::facade::lan_share::comput::ComputeCostDomain costDomain =
        brivanta::facade::lan_share::comput::COMPUTE_COST_DOMAIN_UNSPECIFIED;
    qint64 totalReplicas = 0;
    qint64 runningReplicas = 0;
    // Filled from the message's replica entries; the two totals above are copied separately and
    // not counted from this list.
    QList<ComputeModelReplicaInfo> replicas;

    static ComputeModelPoolInfo fromPb(const brivanta::facade::lan_share::comput::ModelPoolInfo& message);
    friend bool operator==(const ComputeModelPoolInfo&, const ComputeModelPoolInfo&) = default;
};

struct ComputeStatus {
    bool enabled = false;
    // Empty when the response carries no local node, so test it before reading.
    std::optional<ComputeNodeInfo> localNode;
    QList<ComputeNodeInfo> remoteNodes;
    QList<ComputeModelPoolInfo> modelPool;

    static ComputeStatus fromPb(const brivanta::facade::lan_share::comput::GetComputeStatusResponse& message);
    // Compares the whole tree, including list order and live figures such as CPU usage, so two
    // snapshots of the same nodes can still be unequal.
    friend bool operator==(const ComputeStatus&, const ComputeStatus&) = default;
};

struct ComputeStatusEvent {
    std::optional<ComputeStatus> status;  // present exactly when the event carries fullState

    // A message without full state gives an event with an empty status, which is different from a
    // status whose enabled is false.
    static ComputeStatusEvent fromPb(const brivanta::facade::lan_share::comput::ComputeStatusEvent& message);
};

struct ComputeScheduleReasonCount {
    brivanta::facade::lan_share::comput::ComputeScheduleReason reason =
        brivanta::facade::lan_share::comput::COMPUTE_SCHEDULE_REASON_UNSPECIFIED;
    qint64 count = 0;
};

struct ComputeScheduleDecision {
    QString displayName;
};

struct ComputeScheduleExplanation {
    QList<ComputeScheduleDecision> decisions;
    QList<ComputeScheduleDecision> candidates;
    QList<ComputeScheduleReasonCount> reasonCounts;

    static ComputeScheduleExplanation fromPb(
        const brivanta::facade::lan_share::comput::ExplainComputeScheduleResponse& message);
    // The ACCEPTED count, else the number of candidates.
    qint64 acceptedCount() const;
    // With 5 decisions and an ACCEPTED count of 2 this gives 3. It's derived from the size of the
    // decision list; the counts of the other reasons aren't summed.
    qint64 rejectedCount() const { return decisions.size() - acceptedCount(); }
};

} // namespace tolvane
