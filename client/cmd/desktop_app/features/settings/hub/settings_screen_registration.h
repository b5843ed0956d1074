#pragma once

namespace tolvane {

class ProviderContainer;

// The settings hub on "/settings" and the pages its rows open under "/settings/...".
void registerSettingsScreens(ProviderContainer& scope);

} // namespace tolvane
