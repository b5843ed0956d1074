#include "features/ocr/model/preparation/ocr_model_preparation_providers.h"

#include "features/preparation/data/grpc_builtin_models_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/state/provider_container.h"

namespace tolvane {

std::shared_ptr<const BuiltinModelsService> createOcrModelService()
{
    return std::make_shared<const GrpcBuiltinModelsService>(NodeAgentConnector::instance());
}

OCRModelPreparationKeepAlive::OCRModelPreparationKeepAlive(ProviderContainer& scope)
    : scope_(scope), count_(scope.read(ocrModelPreparationWatchersProvider))
{
    ++*count_;
}

OCRModelPreparationKeepAlive::~OCRModelPreparationKeepAlive()
{
    if (--*count_ == 0) {
        scope_.invalidate(ocrModelPreparationProvider);
    }
}

}  // namespace tolvane
