#pragma once

// Puts the LAN console behind "/lan-sharing": the peers page at the bottom of its own page stack.

namespace tolvane {

class ProviderContainer;

void registerLanSharingScreen(ProviderContainer& scope);

} // namespace tolvane
