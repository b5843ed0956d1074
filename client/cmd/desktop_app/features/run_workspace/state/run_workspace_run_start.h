#pragma once

// The run workspace's share of a turn the chat page starts: the computer tools as the space's and
// thread's computer-use state allow them, and the selected goal while it may take a run.
//
//   new ComposerRunChoices(scope, runWorkspaceRunStartSources(scope), page);

#include "features/chat/controller/run_start_sources.h"

namespace tolvane {

class ProviderContainer;

// `scope` must outlive the sources.
RunStartSources runWorkspaceRunStartSources(ProviderContainer& scope);

} // namespace tolvane
