#include "features/ocr/state/ocr_model_preparation_providers.h"

#include "features/preparation/data/grpc_builtin_models_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

std::shared_ptr<const BuiltinModelsService> createOcrModelService()
{
    return std::make_shared<const GrpcBuiltinModelsService>(NodeAgentConnector::instance());
}

}  // namespace tolvane
