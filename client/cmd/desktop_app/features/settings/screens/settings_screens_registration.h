#pragma once

namespace tolvane {

class ProviderContainer;

// "NodeAgentDiagnosticsPage", "LogSettingsPage", "ModelProviderSettingsPage" and
// "VersionScopeAndDataPage" for their "/settings/..." routes.
void registerSettingsSubPages(ProviderContainer& scope);

} // namespace tolvane
