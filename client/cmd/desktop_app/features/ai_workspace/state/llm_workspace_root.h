#pragma once

// The AI workspace root as the node agent stores it (user setting "llm.workspace_root"); none
// when it is not set or cannot be read. Fetched once and again only after an invalidation.
//
//   auto& root = scope.read(llmWorkspaceRootProvider);       // AsyncValue<std::optional<QString>>
//   scope.invalidate(llmWorkspaceRootProvider);              // after a save

#include "core/i18n/language_settings_gateway.h"
#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

#include <optional>

namespace tolvane {

inline const QString kWorkspaceRootSettingKey = QStringLiteral("llm.workspace_root");

using WorkspaceRootNotifier = AsyncValueNotifier<std::optional<QString>>;

// The node agent's user settings; the app's one user-settings gateway unless a scope overrides it.
extern const Provider<LanguageSettingsGateway*> userSettingsGatewayProvider;
extern const NotifierProvider<WorkspaceRootNotifier> llmWorkspaceRootProvider;

} // namespace tolvane
