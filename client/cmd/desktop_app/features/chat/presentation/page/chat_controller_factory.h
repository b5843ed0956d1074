#pragma once

// The chat page's controller over the app's own services: the engine's gateways, the model
// provider list, the save-file dialog shown over `window` and onboarding's first-task mark.

#include <QPointer>

#include <memory>

class QWidget;

namespace tolvane {

class LLMChatController;
class ProviderContainer;

std::unique_ptr<LLMChatController> makeLLMChatController(ProviderContainer& scope, QPointer<QWidget> window);

} // namespace tolvane
