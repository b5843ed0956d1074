#pragma once

#include "features/settings/reranker/state/reranker_settings_notifier.h"

#include "core/state/provider.h"

namespace tolvane {

// Lives as long as the app; it does not load by itself.
extern const NotifierProvider<RerankerSettingsNotifier> rerankerSettingsProvider;

} // namespace tolvane
