#pragma once

// The provider and model lists that screens watch. Each is empty while nobody is signed in (no
// call is made) and is computed again on sign-in and sign-out and when invalidated; the provider
// settings invalidate them all after a change of providers. A failed call is the holder's error.
//
//   auto& llms = container.read(llmProviderListProvider);        // usable LLM providers
//   connect(&llms, &NotifierBase::changed, this, [&] { ... llms.state() ... });
//   container.invalidate(aiProviderListProvider);                // after the list changed

#include "features/model_providers/data/provider_detail.h"
#include "features/model_providers/data/provider_gateway.h"
#include "features/model_providers/data/task_value_notifier.h"
#include "features/model_providers/data/unified_model_entry.h"

#include "core/state/provider.h"

#include "brivanta/client/common/common.pb.h"

#include <QList>

#include <memory>

namespace tolvane {

using ProviderListNotifier = TaskValueNotifier<QList<ProviderDetail>>;
using UnifiedModelListNotifier = TaskValueNotifier<QList<UnifiedModelEntry>>;

// ProviderGrpcService::instance() unless a scope overrides it.
extern const Provider<std::shared_ptr<ProviderGateway>> providerGatewayProvider;

// Usable providers (active, validation passed) of one capability.
extern const NotifierProvider<ProviderListNotifier> llmProviderListProvider;
extern const NotifierProvider<ProviderListNotifier> vlmProviderListProvider;
extern const NotifierProvider<ProviderListNotifier> embeddingProviderListProvider;
extern const NotifierProviderFamily<ProviderListNotifier, ProviderCapability> aiProvidersByCapabilityProvider;
// Every provider, usable or not.
extern const NotifierProvider<ProviderListNotifier> aiProviderListProvider;
extern const NotifierProviderFamily<UnifiedModelListNotifier, brivanta::client::common::WorkerType> unifiedModelListProvider;
extern const NotifierProvider<UnifiedModelListNotifier> allUnifiedModelsProvider;

} // namespace tolvane
