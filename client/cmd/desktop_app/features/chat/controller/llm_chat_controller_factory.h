#pragma once

// The chat page's controller made from the page's container: the project list, the conversation
// on screen, the gateways and the usable model providers. What only the host can give, the save
// dialog and onboarding's first-task mark, comes from the page; the run's health for the
// diagnostic report comes from the run workspace.
//
//   auto controller = makeLLMChatController(*ProviderContainer::of(this),
//       {.pickSavePath = saveDialog, .markResultSaved = [&] { return firstTask.markResultSaved(); }});

#include "features/chat/controller/llm_chat_controller.h"

#include <memory>

namespace tolvane {

class ProviderContainer;

struct ChatControllerHost {
    // The platform's save-file dialog; without one nothing is saved.
    decltype(ChatControllerServices::pickSavePath) pickSavePath;
    decltype(ChatControllerServices::markResultSaved) markResultSaved;
    // The current run's health for the diagnostic report; without it the report has none.
    decltype(ChatControllerServices::runHealth) runHealth;
};

// The container must outlive the controller (the page's scope does).
std::unique_ptr<LLMChatController> makeLLMChatController(ProviderContainer& container, ChatControllerHost host);

} // namespace tolvane
