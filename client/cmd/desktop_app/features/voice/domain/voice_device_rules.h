#pragma once

// The rules of the audio router's device snapshots and of the compare-and-set change of the
// selection, and the conversions between the endpoint's devices and the router's. Refusals are
// StateErrors with the device controller's fixed texts.
//
//   validateVoiceDeviceSnapshot(devices, generation, settings);          // throws
//   switch (reconcileVoiceDeviceCas(answer, before, beforeGeneration, watched, generationNow)) ...

#include "features/voice/domain/voice_device_state.h"
#include "features/voice/domain/audio_endpoint_records.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

using AudioRouterDevices = std::vector<brivanta::facade::speech::AudioRouterDevice>;
using AudioRouterSettings = brivanta::facade::speech::AudioRouterDeviceSettings;
using AudioRouterSelection = brivanta::facade::speech::AudioRouterDeviceSelection;

inline constexpr int kMaximumAudioRouterDevices = 256;

enum class VoiceDeviceCasDecision { apply, ignore };

AudioRouterDevices audioRouterDevicesForTopology(const AudioEndpointTopology& topology);

// The trimmed fixed device id of a FIXED selection; none means the system default.
std::optional<QString> fixedVoiceDevice(const std::optional<AudioRouterSelection>& selection);

void requireEndpointTopologyAccepted(const VoiceDeviceState& state, const AudioEndpointEvidence& evidence);

void validateVoiceDeviceSnapshot(const AudioRouterDevices& devices, std::int64_t generation,
    const AudioRouterSettings& settings);

// The answer of an update: accepted, the next revision, exactly the requested selections, and
// valid for the devices it was based on. Returns a copy of the answer's settings.
AudioRouterSettings validateVoiceDeviceCas(const AudioRouterSettings& before, const AudioRouterDevices& devices,
    std::int64_t generation, const AudioRouterSelection& input, const AudioRouterSelection& output,
    const brivanta::facade::speech::GetAudioRouterDeviceSettingsResponse& answer);

// Whether the checked answer R may replace the settings W that the event stream has produced
// meanwhile, given the settings B and generation G the update was based on.
VoiceDeviceCasDecision reconcileVoiceDeviceCas(const AudioRouterSettings& answer, const AudioRouterSettings& before,
    std::int64_t beforeGeneration, const AudioRouterSettings& watched, std::int64_t currentGeneration);

} // namespace tolvane
