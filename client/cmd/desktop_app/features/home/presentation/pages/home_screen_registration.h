#pragma once

// Puts the home page behind the router's "HomePage" screen; its navigation goes through the
// router that builds it.

namespace tolvane {

class ProviderContainer;

// `scope` must outlive every home page built.
void registerHomeScreen(ProviderContainer& scope);

}  // namespace tolvane
