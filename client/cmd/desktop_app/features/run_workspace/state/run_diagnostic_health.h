#pragma once

// The current run's timing, cost and the project's runtime metrics as the chat's diagnostic report
// reads them, from the run workspace's views.
//
//   services.runHealth = [&scope] { return currentDiagnosticRunHealth(scope); };

#include "features/chat/controller/llm_chat_controller.h"

namespace tolvane {

class ProviderContainer;

// A view without a loaded value gives none.
DiagnosticRunHealth currentDiagnosticRunHealth(ProviderContainer& container);

} // namespace tolvane
