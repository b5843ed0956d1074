#pragma once

#include "brivanta/client/plugins/management/plugin_status.pb.h"

#include <QString>

namespace tolvane {

enum class PluginClientStatus { disconnected, connecting, connected, error };

// RUNNING → connected; STARTING, STOPPING → connecting; ERROR → error; everything else → disconnected.
PluginClientStatus pluginClientStatusOf(brivanta::client::plugins::management::WorkerStatus status);

} // namespace tolvane
