#pragma once

// The provider settings' holders; each lives for the whole run once first read.
//
//   scope.read(providerSettingsProvider).refresh();
//   scope.read(defaultModelsProvider).load();
//   auto& presets = scope.read(presetListProvider);   // loads once; invalidate to load again

#include "features/settings/model_providers/state/default_models_notifier.h"
#include "features/settings/model_providers/state/provider_settings_notifier.h"

#include "features/model_providers/data/provider_preset.h"
#include "features/model_providers/data/task_value_notifier.h"

#include "core/state/provider.h"

namespace tolvane {

class Ref;

using PresetListNotifier = TaskValueNotifier<QList<ProviderPreset>>;

extern const NotifierProvider<ProviderSettingsNotifier> providerSettingsProvider;
extern const NotifierProvider<DefaultModelsNotifier> defaultModelsProvider;
// Fails with ProviderSettingsException (loadPresets); not retried until invalidated.
extern const NotifierProvider<PresetListNotifier> presetListProvider;

// The translation and voice model directories, then the provider and unified model lists, in
// that order.
void invalidateSharedProviderLists(Ref& ref);

} // namespace tolvane
