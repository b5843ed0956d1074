#pragma once

// The logger of the sidebar's views.

#include "core/log/tagged_logger.h"

namespace tolvane {

const TaggedLogger& sidebarLogger();

} // namespace tolvane
