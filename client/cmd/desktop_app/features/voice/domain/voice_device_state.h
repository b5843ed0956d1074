#pragma once

// The voice features' view of the node agent's audio router: the accepted devices and selection
// settings (deep copies), the topology generation and event sequence they came with, and the
// last failure. Immutable; the device controller publishes a new one for every change.

#include "brivanta/facade/speech/audio_router_device.pb.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

namespace tolvane {

struct VoiceDeviceState {
    bool loading = false;
    std::vector<brivanta::facade::speech::AudioRouterDevice> devices;
    std::optional<brivanta::facade::speech::AudioRouterDeviceSettings> settings;
    std::int64_t generation = 0;
    std::int64_t sequence = 0;
    std::exception_ptr error;

    static VoiceDeviceState loadingState() { return VoiceDeviceState{true}; }
    static VoiceDeviceState closedState() { return VoiceDeviceState{}; }

    bool ready() const { return !loading && !error && generation > 0 && settings.has_value(); }

    VoiceDeviceState withError(std::exception_ptr failure) const
    {
        VoiceDeviceState next = *this;
        next.loading = false;
        next.error = std::move(failure);
        return next;
    }
};

} // namespace tolvane

namespace tolvane {

// Devices and settings compare by their encoding, the error by identity.
bool operator==(const VoiceDeviceState& a, const VoiceDeviceState& b);

} // namespace tolvane
