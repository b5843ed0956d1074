#pragma once

// Whether the run workspace panels show only their header. Shared by every panel on screen; it
// returns to expanded once no panel is left on screen.

#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace tolvane {

using RunWorkspaceCollapsedHolder = StateHolder<bool>;

extern const NotifierProvider<RunWorkspaceCollapsedHolder> runWorkspaceCollapsedProvider;

} // namespace tolvane
