/*
 * Sets up the workspace root on top of the gateway provider, so overriding the gateway also
 * redirects the root.
 */
#include "features/ai_workspace/state/llm_workspace_root.h"

#include "core/state/ref.h"

namespace tolvane {

const Provider<LanguageSettingsGateway*> userSettingsGatewayProvider{
    "userSettingsGatewayProvider", [](Ref&) { return &languageSettingsGateway(); }};

const NotifierProvider<WorkspaceRootNotifier> llmWorkspaceRootProvider{"llmWorkspaceRootProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<WorkspaceRootNotifier>();
        LanguageSettingsGateway* settings = ref.read(userSettingsGatewayProvider);
        // The read starts in the factory, so a rebuild after an invalidation fetches the setting
        // again.
        notifier->load(settings->getSetting(kWorkspaceRootSettingKey));
        return notifier;
    },
    {&userSettingsGatewayProvider}};

} // namespace tolvane
