/*
 * Creates the model service on the shared node agent connector, and counts the vision model's
 * keep-alive objects so that the last one destroyed invalidates the preparation provider.
 */
#include "features/preparation/state/vision/vision_model_preparation_providers.h"

#include "features/preparation/data/grpc_builtin_models_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/state/provider_container.h"

namespace tolvane {

std::shared_ptr<const BuiltinModelsService> createVisionModelService()
{
    return std::make_shared<const GrpcBuiltinModelsService>(NodeAgentConnector::instance());
}

VisionModelPreparationKeepAlive::VisionModelPreparationKeepAlive(ProviderContainer& scope)
    : scope_(scope), count_(scope.read(visionModelPreparationWatchersProvider))
{
    ++*count_;
}

VisionModelPreparationKeepAlive::~VisionModelPreparationKeepAlive()
{
    // From a count of 2, the first destruction leaves 1 and invalidates nothing.
    if (--*count_ == 0) {
        scope_.invalidate(visionModelPreparationProvider);
    }
}

} // namespace tolvane
