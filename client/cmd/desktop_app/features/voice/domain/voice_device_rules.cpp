/*
 * Guards what the voice features accept from the node's audio router. A snapshot is checked device
 * by device and then against its two selections, and an update's answer goes through the same
 * check once its revision and selections match the request. A checked answer is then reconciled
 * with the settings watched meanwhile, which decides whether it is applied, ignored or refused.
 * The functions keep no state, and each refusal leaves as a thrown StateError.
 */
#include "features/voice/domain/voice_device_rules.h"

#include "features/voice/domain/voice_wire.h"

#include "core/utils/app_errors.h"

#include <set>
#include <string>

namespace tolvane {

namespace speech = brivanta::facade::speech;

namespace {

// Being noreturn lets a function end on a refusal without a return value, as
// reconcileVoiceDeviceCas does.
[[noreturn]] void refuse(const char* message)
{
    throw StateError(QString::fromUtf8(message));
}

bool hasKind(const AudioRouterDevices& devices, speech::AudioRouterDeviceKind kind)
{
    for (const auto& device : devices) {
        if (device.kind() == kind) {
            return true;
        }
    }
    return false;
}

// The two modes fill opposite fields: a system default must leave the fixed id empty and the
// expected generation 0, while a fixed choice must set both.
void validateSelection(const AudioRouterDevices& devices, std::int64_t generation, const AudioRouterSelection& selection,
    speech::AudioRouterDeviceKind kind)
{
    if (selection.kind() != kind) {
        refuse("Node 音频设备选择类别不匹配");
    }
    switch (selection.mode()) {
    case speech::AUDIO_ROUTER_SELECTION_MODE_SYSTEM_DEFAULT: {
        bool hasDefault = false;
        // One default of this kind is enough and several also pass, unlike in
        // uniqueSystemDefaultAudioDevice, which then returns none.
        for (const auto& device : devices) {
            hasDefault = hasDefault || (device.kind() == kind && device.system_default());
        }
        if (!selection.fixed_device_id().empty() || selection.expected_device_generation() != 0 || !hasDefault) {
            refuse("Node 系统默认音频设备选择无效");
        }
        return;
    }
    case speech::AUDIO_ROUTER_SELECTION_MODE_FIXED: {
        bool present = false;
        for (const auto& device : devices) {
            present = present
                || (device.kind() == kind && device.device_id() == selection.fixed_device_id()
                    && device.availability() == speech::AUDIO_ROUTER_DEVICE_AVAILABILITY_AVAILABLE);
        }
        // The id must match exactly, untrimmed, and the selection must be made for this very
        // generation. With generation 7, a fixed "mic-1" that expects 6 is refused even if "mic-1"
        // is still listed and available.
        if (!isNonBlank(selection.fixed_device_id())
            || static_cast<std::int64_t>(selection.expected_device_generation()) != generation || !present) {
            refuse("Node 固定音频设备选择无效");
        }
        return;
    }
    // Catches the unspecified mode and any number this build has no name for.
    default: refuse("Node 音频设备选择模式未指定");
    }
}

} // namespace

AudioRouterDevices audioRouterDevicesForTopology(const AudioEndpointTopology& topology)
{
    AudioRouterDevices devices;
    devices.reserve(topology.devices.size());
    for (const auto& source : topology.devices) {
        const bool input = source.kind == AudioEndpointDeviceKind::input;
        speech::AudioRouterDevice device;
        device.set_device_id(source.deviceId.toStdString());
        device.set_kind(input ? speech::AUDIO_ROUTER_DEVICE_KIND_INPUT : speech::AUDIO_ROUTER_DEVICE_KIND_OUTPUT);
        device.set_label(source.label.toStdString());
        device.set_system_default(source.systemDefault);
        // Endpoint records carry no availability, so a listed device counts as available. Left
        // unset, it would fail validateVoiceDeviceSnapshot.
        device.set_availability(speech::AUDIO_ROUTER_DEVICE_AVAILABILITY_AVAILABLE);
        auto* capabilities = device.mutable_capabilities();
        for (int rate : source.sampleRatesHz) {
            capabilities->add_sample_rates_hz(static_cast<std::uint32_t>(rate));
        }
        // A count of 0 or an empty rate list is passed on as it is; the snapshot check looks at
        // neither.
        capabilities->set_maximum_channels(static_cast<std::uint32_t>(source.maximumChannels));
        // Capture and playback follow the kind strictly, because the snapshot check demands
        // exactly this pairing.
        capabilities->set_supports_capture(input);
        capabilities->set_supports_playback(!input);
        device.set_device_generation(static_cast<std::uint64_t>(topology.generation));
        devices.push_back(std::move(device));
    }
    return devices;
}

std::optional<QString> fixedVoiceDevice(const std::optional<AudioRouterSelection>& selection)
{
    if (!selection || selection->mode() != speech::AUDIO_ROUTER_SELECTION_MODE_FIXED) {
        return std::nullopt;
    }
    const QString id = QString::fromStdString(selection->fixed_device_id()).trimmed();
    // A blank id in fixed mode gives the same result as no fixed selection.
    if (id.isEmpty()) {
        return std::nullopt;
    }
    return id;
}

void requireEndpointTopologyAccepted(const VoiceDeviceState& state, const AudioEndpointEvidence& evidence)
{
    // The generations must be equal, not merely close: evidence from topology 7 is refused while
    // the state is at 6, and also once it has moved on to 8.
    if (!state.ready() || state.generation != evidence.topologyGeneration) {
        refuse("Node 尚未接受 endpoint 实际设备拓扑");
    }
}

void validateVoiceDeviceSnapshot(const AudioRouterDevices& devices, std::int64_t generation,
    const AudioRouterSettings& settings)
{
    // 256 devices still pass, 257 do not. A generation of 0 or less is refused here, so the fixed
    // selections checked below can never pass with an expected generation of 0.
    if (generation <= 0 || devices.empty() || devices.size() > kMaximumAudioRouterDevices) {
        refuse("Node 返回的音频设备 snapshot 无效");
    }
    std::set<std::string> seen;
    for (const auto& device : devices) {
        const bool input = device.kind() == speech::AUDIO_ROUTER_DEVICE_KIND_INPUT;
        const bool output = device.kind() == speech::AUDIO_ROUTER_DEVICE_KIND_OUTPUT;
        // The kind is part of the key, so one id may appear once as input and once as output, but
        // not twice as input.
        const std::string key = std::to_string(device.kind()) + ":" + device.device_id();
        const bool valid = (input || output) && isNonBlank(device.device_id()) && isNonBlank(device.label())
            && static_cast<std::int64_t>(device.device_generation()) == generation && seen.insert(key).second
            && device.availability() != speech::AUDIO_ROUTER_DEVICE_AVAILABILITY_UNSPECIFIED
            && device.capabilities().supports_capture() == input && device.capabilities().supports_playback() == output;
        if (!valid) {
            refuse("Node 返回的音频设备 snapshot 无效");
        }
    }
    // Both directions must be present even if the selections name only one device each, and
    // revision 0 counts as no settings.
    if (!hasKind(devices, speech::AUDIO_ROUTER_DEVICE_KIND_INPUT) || !hasKind(devices, speech::AUDIO_ROUTER_DEVICE_KIND_OUTPUT)
        || settings.revision() == 0) {
        refuse("Node 返回的音频设备 snapshot 缺少输入、输出或设置");
    }
    validateSelection(devices, generation, settings.input(), speech::AUDIO_ROUTER_DEVICE_KIND_INPUT);
    validateSelection(devices, generation, settings.output(), speech::AUDIO_ROUTER_DEVICE_KIND_OUTPUT);
}

AudioRouterSettings validateVoiceDeviceCas(const AudioRouterSettings& before, const AudioRouterDevices& devices,
    std::int64_t generation, const AudioRouterSelection& input, const AudioRouterSelection& output,
    const speech::GetAudioRouterDeviceSettingsResponse& answer)
{
    // An answer carrying an error is refused even if it also holds settings.
    if (answer.has_error() || !answer.has_settings()) {
        refuse("Node 未接受音频设备设置");
    }
    const auto& settings = answer.settings();
    // Only the direct successor counts: from revision 4 the answer must be 5, and 6 is refused
    // even with the requested selections.
    if (settings.revision() != before.revision() + 1 || !sameVoiceWireBytes(settings.input(), input)
        || !sameVoiceWireBytes(settings.output(), output)) {
        refuse("Node 返回的音频设备设置 CAS 结果不一致");
    }
    // The answer now equals the request, so this tests whether the request itself fits the given
    // devices and generation.
    validateVoiceDeviceSnapshot(devices, generation, settings);
    return settings;
}

// Compares three revisions in a fixed order. Say the update started from 4 and was answered with
// 5: a watched 3 is refused, 4 applies the answer, 6 ignores it, and 5 is ignored if its bytes
// equal the answer and refused if they differ.
VoiceDeviceCasDecision reconcileVoiceDeviceCas(const AudioRouterSettings& answer, const AudioRouterSettings& before,
    std::int64_t beforeGeneration, const AudioRouterSettings& watched, std::int64_t currentGeneration)
{
    // Going backwards is tested first, so a fallen revision is refused even when the generation
    // has risen.
    if (currentGeneration < beforeGeneration || watched.revision() < before.revision()) {
        refuse("本机音频设备状态发生回退");
    }
    // Newer devices or newer settings have overtaken the answer, and applying it would bring back
    // an older state.
    if (currentGeneration > beforeGeneration || watched.revision() > answer.revision()) {
        return VoiceDeviceCasDecision::ignore;
    }
    if (watched.revision() == before.revision()) {
        return VoiceDeviceCasDecision::apply;
    }
    if (watched.revision() == answer.revision() && sameVoiceWireBytes(watched, answer)) {
        return VoiceDeviceCasDecision::ignore;
    }
    // Same revision but different content: neither side can be taken as the later one.
    refuse("音频设备 CAS 响应与已推进 watch 状态冲突");
}

} // namespace tolvane
