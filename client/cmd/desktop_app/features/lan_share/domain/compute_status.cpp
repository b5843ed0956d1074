/*
 * Turns the node agent's compute messages into console records, working from the outside in: a
 * status converts its nodes, a node its hardware and plugins, and those their GPU and running
 * state. Optional submessages are tested for presence before conversion, so an absent one leaves
 * the record's own defaults standing. The node methods then derive labels, search matches and
 * counts from the converted fields on each call and cache nothing.
 */
#include "features/lan_share/domain/compute_status.h"

#include "core/services/wire_record_list.h"
#include "core/services/wire_text_list.h"

#include "features/lan_share/domain/lan_address.h"

namespace tolvane {

namespace lc = brivanta::facade::lan_share::comput;

namespace {

constexpr int kShortIdLength = 8;

QString statusText(const std::string& value)
{
    return QString::fromStdString(value);
}

} // namespace

ComputeGpuInfo ComputeGpuInfo::fromPb(const lc::ComputeGPUInfo& message)
{
    ComputeGpuInfo gpu;
    gpu.name = statusText(message.gpu_name());
    gpu.memoryTotalMb = message.memory_total_mb();
    gpu.memoryFreeMb = message.memory_free_mb();
    gpu.usagePercent = message.usage_percent();
    gpu.available = message.available();
    gpu.backend = statusText(message.backend());
    return gpu;
}

ComputeHardwareStatus ComputeHardwareStatus::fromPb(const lc::ComputeHardwareInfo& message)
{
    ComputeHardwareStatus hardware;
    // Total and free memory count only as a pair: with just one of them sent, both stay 0 and
    // hasMemory stays false.
    hardware.hasMemory = message.has_memory_total_mb() && message.has_memory_free_mb();
    hardware.hasUsage = message.has_cpu_usage_percent() || hardware.hasMemory;
    if (hardware.hasMemory) {
        hardware.memoryTotalMb = message.memory_total_mb();
        hardware.memoryFreeMb = message.memory_free_mb();
    }
    if (hardware.hasUsage)
        hardware.cpuUsagePercent = message.cpu_usage_percent();
    // Skipping an absent GPU keeps the default backend "none"; converting an empty message would
    // overwrite it with an empty text.
    if (message.has_gpu())
        hardware.gpu = ComputeGpuInfo::fromPb(message.gpu());
    return hardware;
}

ComputeModelState ComputeModelState::fromPb(const lc::ComputeModelRunningState& message)
{
    ComputeModelState state;
    state.modelId = statusText(message.model_id());
    // The generated name function returns an empty string for a value outside the enum, so an
    // unlisted status is kept as its number, for example "99".
    const std::string& name = lc::ModelStatus_Name(message.status());
    state.status = name.empty() ? QString::number(message.status()) : statusText(name);
    return state;
}

ComputePluginInfo ComputePluginInfo::fromPb(const lc::ComputePluginInfo& message)
{
    ComputePluginInfo plugin;
    plugin.pluginId = statusText(message.plugin_id());
    plugin.pluginType = statusText(message.plugin_type());
    // Without a running state the status text stays empty, so the plugin doesn't count as running.
    if (message.has_running_state())
        plugin.runningState = ComputeModelState::fromPb(message.running_state());
    return plugin;
}

ComputeNodeInfo ComputeNodeInfo::fromPb(const lc::ComputeNodeInfo& message)
{
    ComputeNodeInfo node;
    node.nodeId = statusText(message.node_id());
    // Reads node.nodeId, so the id has to be assigned before this line.
    node.displayName = message.display_name().empty() ? node.nodeId : statusText(message.display_name());
    node.address = statusText(message.address());
    node.online = message.online();
    if (message.has_hardware())
        node.hardware = ComputeHardwareStatus::fromPb(message.hardware());
    // A node that sends no policy counts as refusing remote inference.
    node.allowRemoteInfer = message.has_policy() && message.policy().allow_remote_infer();
    node.plugins = wireRecordList<QList>(message.plugins(), ComputePluginInfo::fromPb);
    return node;
}

QString ComputeNodeInfo::hostLabel() const
{
    return hostFromAddress(address);
}

QString ComputeNodeInfo::displayNameWithAddress() const
{
    const QString host = hostLabel();
    return host.isEmpty() ? displayName : displayName + QStringLiteral(" (") + host + QStringLiteral(")");
}

// An id shorter than the limit comes back whole, since left() neither pads nor fails.
QString ComputeNodeInfo::shortId() const
{
    return nodeId.left(kShortIdLength);
}

// A blank query matches every node. Otherwise the trimmed, lower-cased query must occur inside a
// single candidate, so words spread over two fields, such as GPU name and plugin id, don't match
// together.
bool ComputeNodeInfo::matchesSearch(const QString& query) const
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return true;
    // The composed label is a candidate of its own, so that a query running across name and host,
    // such as "studio (192", still matches.
    QStringList candidates{nodeId, shortId(), displayName, address, hostLabel(), displayNameWithAddress(),
        hardware.gpu.name, hardware.gpu.backend};
    for (const auto& plugin : plugins)
        candidates.append(plugin.pluginId);
    for (const auto& plugin : plugins)
        candidates.append(plugin.pluginType);
    for (const auto& plugin : plugins)
        candidates.append(plugin.runningState.modelId);
    for (const QString& candidate : candidates) {
        if (candidate.toLower().contains(q))
            return true;
    }
    return false;
}

int ComputeNodeInfo::runningPluginCount() const
{
    int count = 0;
    for (const auto& plugin : plugins)
        count += plugin.runningState.isRunning() ? 1 : 0;
    return count;
}

ComputeModelPoolInfo ComputeModelPoolInfo::fromPb(const lc::ModelPoolInfo& message)
{
    ComputeModelPoolInfo pool;
    pool.modelId = statusText(message.model_id());
    pool.workerType = message.worker_type();
    pool.costDomain = message.cost_domain();
    pool.totalReplicas = message.total_replicas();
    pool.runningReplicas = message.running_replicas();
    for (const auto& entry : message.replicas()) {
        ComputeModelReplicaInfo replica;
        replica.nodeId = statusText(entry.node_id());
        replica.deviceIds = wireTextList(entry.device_ids());
        pool.replicas.append(replica);
    }
    return pool;
}

ComputeStatus ComputeStatus::fromPb(const lc::GetComputeStatusResponse& message)
{
    ComputeStatus status;
    status.enabled = message.enabled();
    if (message.has_local_node())
        status.localNode = ComputeNodeInfo::fromPb(message.local_node());
    status.remoteNodes = wireRecordList<QList>(message.remote_nodes(), ComputeNodeInfo::fromPb);
    status.modelPool = wireRecordList<QList>(message.model_pool(), ComputeModelPoolInfo::fromPb);
    return status;
}

ComputeStatusEvent ComputeStatusEvent::fromPb(const lc::ComputeStatusEvent& message)
{
    ComputeStatusEvent event;
    if (message.has_full_state())
        event.status = ComputeStatus::fromPb(message.full_state());
    return event;
}

ComputeScheduleExplanation ComputeScheduleExplanation::fromPb(const lc::ExplainComputeScheduleResponse& message)
{
    ComputeScheduleExplanation explanation;
    for (const auto& decision : message.decisions())
        explanation.decisions.append({statusText(decision.display_name())});
    for (const auto& candidate : message.candidates())
        explanation.candidates.append({statusText(candidate.display_name())});
    // The braces fill the struct by position, so this order must follow the member order of
    // ComputeScheduleReasonCount.
    for (const auto& count : message.reason_counts())
        explanation.reasonCounts.append({count.reason(), count.count()});
    return explanation;
}

// Returns the first ACCEPTED entry even when its count is 0; the candidate list is used only when
// no such entry exists. With 3 candidates and an ACCEPTED count of 2 the result is 2.
qint64 ComputeScheduleExplanation::acceptedCount() const
{
    for (const auto& count : reasonCounts) {
        if (count.reason == lc::COMPUTE_SCHEDULE_REASON_ACCEPTED)
            return count.count;
    }
    return candidates.size();
}

} // namespace tolvane
