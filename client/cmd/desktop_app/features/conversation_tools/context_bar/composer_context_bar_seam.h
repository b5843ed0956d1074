#pragma once

// Puts the context bar into the composers built with these services: the bar follows whether the
// composer's attachment panel is open and its attachment button toggles it.
//
//   ComposerServices services = composerServicesFor(scope);
//   installComposerContextBar(services, scope);
//   new ChatInput(std::move(services), prompt);

namespace tolvane {

class ProviderContainer;
struct ComposerServices;

// The scope must outlive the composers.
void installComposerContextBar(ComposerServices& services, ProviderContainer& scope);

} // namespace tolvane
