#pragma once

// What the translation worker's Instance tab polls: its models, then its languages.

#include "features/plugin_settings/frame/polled_instance_tab.h"

namespace tolvane {

PolledInstanceKind translationInstanceKind();

} // namespace tolvane
