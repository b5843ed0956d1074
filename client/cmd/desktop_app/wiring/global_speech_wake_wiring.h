#pragma once

// Puts the global wake listener around the routed screens, fed from the app's providers: enabled
// once the data root is ready and the user is signed in, a pass on every change of the assistant's
// switches, the routing scope or the profile, and whenever speech input becomes idle.
//
//   QWidget* shown = wrapInGlobalSpeechWakeListener(routedContent, scope);

class QWidget;

namespace tolvane {

class ProviderContainer;

QWidget* wrapInGlobalSpeechWakeListener(QWidget* child, ProviderContainer& scope);

} // namespace tolvane
