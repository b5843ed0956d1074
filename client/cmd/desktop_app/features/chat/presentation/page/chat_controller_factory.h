#pragma once

// The chat page's controller over the app's own services: the engine's gateways, the model
// provider list, the save-file dialog shown over `window` and onboarding's first-task mark, and
// the current run's health for the diagnostic report where the caller has it.

#include "features/chat/controller/llm_chat_controller.h"

#include <QPointer>

#include <memory>

class QWidget;

namespace tolvane {

class ProviderContainer;

std::unique_ptr<LLMChatController> makeLLMChatController(ProviderContainer& scope, QPointer<QWidget> window,
    decltype(ChatControllerServices::runHealth) runHealth = {});

} // namespace tolvane
