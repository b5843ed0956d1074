#pragma once

// Puts the search page behind the router's "SearchPage" screen of "/file-index".

namespace tolvane {

class ProviderContainer;

// `scope` must outlive every page built.
void registerSearchScreen(ProviderContainer& scope);

} // namespace tolvane
