#pragma once

// The live run status of every worker type, from one WatchPluginStatus stream of the node agent.
//
//   PluginStatusWatcher& watcher = ref.read(pluginStatusWatcherProvider);   // subscribes
//   PluginRunStatus shown = watcher.liveStatus(WORKER_TYPE_TTS, plugin.status);
//
// The first event of each worker type and every CONNECTED event ask for a new installed list
// (`setListReload`). An error empties the map and leaves the watcher without a stream. A stream
// that ends normally, as it does at its one-hour deadline, is opened again after a second so the
// statuses never freeze. Built while disconnected or signed out, it holds no stream.

#include "features/plugins/domain/plugin_enums.h"
#include "features/plugins/state/plugin_session.h"

#include "core/async/timer.h"
#include "core/connection/plugin/plugin_grpc_service.h"
#include "core/state/notifier.h"

#include <functional>
#include <map>
#include <set>

namespace tolvane {

using PluginRunStatusMap = std::map<WorkerType, PluginRunStatus>;

class PluginStatusWatcher : public Notifier<PluginRunStatusMap> {
public:
    static constexpr qint64 kReopenDelayMs = 1000;

    PluginStatusWatcher(const PluginGrpcService& service, PluginSession session);
    ~PluginStatusWatcher() override;

    void setListReload(std::function<void()> reload) { reloadList_ = std::move(reload); }
    // Cancels the current stream and opens a new one when connected and signed in.
    void subscribe();
    void cancel();
    bool hasStream() const { return stream_ != nullptr; }

    PluginRunStatus liveStatus(WorkerType type, PluginRunStatus fallback) const;

private:
    void onEvent(const pm::PluginStatusEvent& event);
    void onEnd(const grpc::Status& status);

    const PluginGrpcService& service_;
    PluginSession session_;
    std::function<void()> reloadList_;
    StreamCallPtr<pm::WatchPluginStatusRequest, pm::PluginStatusEvent> stream_;
    std::set<WorkerType> seenWorkerTypes_;
    Timer reopen_;
};

} // namespace tolvane
