#pragma once

namespace tolvane {

class ProviderContainer;

// Registers the environment screen ("/environment") and the pages the router also shows alone
// ("/environment/os", "/cpu", "/memory", "/disk", "/gpu").
void registerEnvironmentScreens(ProviderContainer& scope);

} // namespace tolvane
