#pragma once

// What the speech synthesis worker's Instance tab polls: its models, then its voices.

#include "features/plugin_settings/frame/polled_instance_tab.h"

namespace tolvane {

PolledInstanceKind ttsInstanceKind();

} // namespace tolvane
