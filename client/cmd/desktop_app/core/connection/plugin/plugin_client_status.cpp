#include "core/connection/plugin/plugin_client_status.h"

namespace tolvane {

PluginClientStatus pluginClientStatusOf(brivanta::client::plugins::management::WorkerStatus status)
{
    namespace pm = brivanta::client::plugins::management;
    switch (status) {
    case pm::WORKER_STATUS_RUNNING:
        return PluginClientStatus::connected;
    case pm::WORKER_STATUS_STARTING:
    case pm::WORKER_STATUS_STOPPING:
        return PluginClientStatus::connecting;
    case pm::WORKER_STATUS_ERROR:
        return PluginClientStatus::error;
    default:
        return PluginClientStatus::disconnected;
    }
}

} // namespace tolvane
