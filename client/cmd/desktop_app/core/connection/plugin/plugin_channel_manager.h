#pragma once

// The gate between plug-in features and their worker processes: it follows every worker's run
// status (one snapshot, then the status stream, re-watched one second after it fails or ends) and
// hands out the node-agent channel for a worker type only while that worker runs.
//
//   auto& plugins = PluginChannelManager::instance();
//   co_await plugins.initialize();
//   auto channel = plugins.channelFor(WORKER_TYPE_TTS);           // null unless running
//   connect(plugins.channelStream(WORKER_TYPE_TTS), &PluginChannelStream::channelChanged, ...);

#include "core/async/timer.h"
#include "core/connection/plugin/plugin_client_status.h"
#include "core/connection/plugin/plugin_grpc_service.h"

#include <QList>
#include <QObject>
#include <QPair>

#include <map>
#include <memory>
#include <vector>

namespace tolvane {

// The channel changes of one worker type; the current value is not replayed.
class PluginChannelStream : public QObject {
    Q_OBJECT
signals:
    void channelChanged(std::shared_ptr<tolvane::GrpcChannel> channel);
};

using PluginStatusMap = QList<QPair<QString, PluginClientStatus>>;

class PluginChannelManager : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kRewatchDelay{1};

    static PluginChannelManager& instance();
    PluginChannelManager(const PluginGrpcService& service, const ChannelProvider& channels, QObject* parent = nullptr);

    QCoro::Task<void> initialize();
    QCoro::Task<void> suspend();

    // The current channel while the worker type is connected, else null.
    std::shared_ptr<GrpcChannel> channelFor(WorkerType workerType) const;
    // Created on first request, kept for the manager's life.
    PluginChannelStream* channelStream(WorkerType workerType);
    // Keyed by the installed plug-in id, or the worker type's enumeration name when none is known,
    // in the order the worker types were first recorded.
    PluginStatusMap allStatus() const;

signals:
    void statusChanged(const tolvane::PluginStatusMap& statuses);

private:
    QCoro::Task<void> refreshSnapshot(int generation);
    QCoro::Task<void> rewatch(int generation);
    void startStatusStream(int generation);
    void scheduleReconnect(int generation);
    void setWorkerStatus(WorkerType workerType, pm::WorkerStatus status);
    void emitChannel(WorkerType workerType, const std::shared_ptr<GrpcChannel>& channel);
    void publish();

    const PluginGrpcService& service_;
    const ChannelProvider& channels_;
    StreamCallPtr<pm::WatchPluginStatusRequest, pm::PluginStatusEvent> watch_;
    Timer reconnectTimer_;
    std::map<WorkerType, PluginChannelStream*> streams_;
    std::vector<std::pair<WorkerType, PluginClientStatus>> statuses_;  // in first-recorded order
    std::map<WorkerType, QString> pluginIds_;
    // Work of an earlier initialize or suspend changes nothing.
    int generation_ = 0;
};

} // namespace tolvane
