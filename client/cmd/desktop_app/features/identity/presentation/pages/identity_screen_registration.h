#pragma once

namespace tolvane {

class ProviderContainer;

// Registers the persona ("/settings/persona") and self profile ("/settings/self-profile") screens.
void registerIdentityScreens(ProviderContainer& scope);

} // namespace tolvane
