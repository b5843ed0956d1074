#pragma once

#include "features/speech/data/recognition/managed_recognition_gateway.h"

#include "core/state/provider.h"

#include <memory>

namespace tolvane {

// The one managed recognition gateway, over the node-agent connector; tests override it.
extern const Provider<std::shared_ptr<ManagedRecognitionGateway>> managedRecognitionGatewayProvider;

} // namespace tolvane
