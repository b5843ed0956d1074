#pragma once

#include "core/clipboard/text_clipboard.h"

#include "core/state/provider.h"

#include <memory>

namespace tolvane {

// The system clipboard unless a scope overrides it.
extern const Provider<std::shared_ptr<TextClipboard>> textClipboardProvider;

} // namespace tolvane
