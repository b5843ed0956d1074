#pragma once

// Whether the project files panel is shown: one flag for the whole app, hidden at start, kept
// while nobody watches it.

#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace tolvane {

using ChatProjectFilesVisibleHolder = StateHolder<bool>;

extern const NotifierProvider<ChatProjectFilesVisibleHolder> chatProjectFilesVisibleProvider;

} // namespace tolvane
