#pragma once

// The older name of the settings sub-page frame, kept for pages that still use it.

#include "features/settings/section_builder/settings_scroll_list.h"
#include "features/settings/section_builder/settings_sub_page.h"

namespace tolvane {

using SettingsPageFrame = SettingsSubPage;

} // namespace tolvane
