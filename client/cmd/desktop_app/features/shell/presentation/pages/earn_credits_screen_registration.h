#pragma once

// Puts the earn-credits page behind the router's "EarnCreditsPage" screen; its buttons push
// their routes on the router that builds it.

namespace tolvane {

class ProviderContainer;

// `scope` must outlive every page built.
void registerEarnCreditsScreen(ProviderContainer& scope);

}  // namespace tolvane
