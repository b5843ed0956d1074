/*
 * Compares two device states, taking the plain fields and sizes first and the encoded messages
 * last.
 */
#include "features/voice/domain/voice_device_state.h"

#include "features/voice/domain/voice_wire.h"

namespace tolvane {

bool operator==(const VoiceDeviceState& a, const VoiceDeviceState& b)
{
    if (a.loading != b.loading || a.generation != b.generation || a.sequence != b.sequence || a.error != b.error
        || a.devices.size() != b.devices.size() || a.settings.has_value() != b.settings.has_value()) {
        return false;
    }
    // Devices are compared by position, so the same devices in another order count as a change.
    for (std::size_t i = 0; i < a.devices.size(); ++i) {
        if (!sameVoiceWireBytes(a.devices[i], b.devices[i])) {
            return false;
        }
    }
    // Presence was compared above, so b has settings whenever a does.
    return !a.settings || sameVoiceWireBytes(*a.settings, *b.settings);
}

} // namespace tolvane
