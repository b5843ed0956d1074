#pragma once

// Puts the knowledge index page behind the router's "KnowledgeIndexPage" screen.

namespace tolvane {

class ProviderContainer;

// `scope` must outlive every page built.
void registerKnowledgeScreen(ProviderContainer& scope);

} // namespace tolvane
