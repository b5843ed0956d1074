#pragma once

// The model-management API of the model lifecycle cards: lists and installs go to the
// preparation service while nobody is signed in, asked at each call.

#include "features/preparation/data/grpc_plugin_model_management_api.h"

#include "core/state/provider.h"

#include <memory>

namespace tolvane {

extern const Provider<std::shared_ptr<const GrpcPluginModelManagementApi>> pluginModelManagementClientProvider;

} // namespace tolvane
