#pragma once

// What the visual index card shows of one knowledge base: the phase, the configuration last read
// or written, and the failure of the last operation. After a refused write `reloaded` says the
// snapshot is the node agent's current one, read again, so the user can save on top of it.

#include "features/knowledge/data/visual/visual_records.h"

#include <exception>
#include <optional>

namespace tolvane {

enum class VisualConfigurationPhase { loading, ready, saving, failed };

struct VisualConfigurationState {
    VisualConfigurationPhase phase = VisualConfigurationPhase::loading;
    std::optional<VisualConfigurationSnapshot> snapshot;
    std::exception_ptr error;
    bool reloaded = false;

    bool operator==(const VisualConfigurationState&) const = default;
};

} // namespace tolvane
