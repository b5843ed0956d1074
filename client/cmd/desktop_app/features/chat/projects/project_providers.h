#pragma once

// The providers of the project list state; the gateways it reaches the node agent through are
// the engine's (llm_gateway_providers.h), which tests override with ones over the fake node agent.
//
//   ProjectListNotifier& projects = ref.read(projectListProvider);   // starts loading
//   const ChatProject* current = ref.read(currentProjectProvider).project();

#include "features/chat/projects/current_project_notifier.h"
#include "features/chat/projects/project_list_notifier.h"


#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/project_gateway.h"
#include "features/chat/operations/thread_gateway.h"

#include "core/state/provider.h"

namespace tolvane {

extern const NotifierProvider<CurrentProjectNotifier> currentProjectProvider;
extern const NotifierProvider<ProjectListNotifier> projectListProvider;

} // namespace tolvane
