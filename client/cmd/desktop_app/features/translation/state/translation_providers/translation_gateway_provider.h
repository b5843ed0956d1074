#pragma once

#include "features/translation/data/services/translation_facade_grpc_service.h"
#include "features/translation/domain/operation/translation_gateway.h"

#include "core/state/provider.h"

#include <memory>

namespace tolvane {

// The translation gateway over the node-agent connector; tests override it.
extern const Provider<std::shared_ptr<TranslationGateway>> translationGatewayProvider;
// The language-detection service (its single instance); tests override it.
extern const Provider<TranslationFacadeGrpcService*> translationFacadeServiceProvider;

} // namespace tolvane
