#pragma once

// The system voice's state as last read, or none: while it loads, after a failed read, or when the
// answer held no state.

#include "features/voice/state/system_tts/system_tts_notifier.h"

namespace tolvane {

inline const brivanta::facade::speech::SystemTTSState* loadedSystemTTSState(const SystemTTSStateValue& value)
{
    const auto* held = value.valueOrNull();
    return held && *held ? held->get() : nullptr;
}

} // namespace tolvane
