// The endpoint's devices: the listing, the topology and its generations, the track settings that
// move the topology on, and the choice of the output device.

#include "features/voice/media/webrtc/app_webrtc_audio_endpoint.h"

#include "features/voice/media/webrtc/app_webrtc_audio_endpoint_state.h"

#include "features/voice/domain/voice_failure.h"

#include "core/utils/app_errors.h"

namespace tolvane {

namespace {

// One process-wide counter: generations are 1, 2, 3 ... for all endpoints.
std::int64_t& topologyCounter()
{
    // Starts at 0 and is raised before use, so the first generation handed out is 1 and a
    // topologyGeneration_ of 0 can mean that no listing has been taken yet.
    static std::int64_t counter = 0;
    return counter;
}

[[noreturn]] void fail(AudioEndpointFailureKind kind, const char* message)
{
    throw AudioEndpointException(kind, QString::fromUtf8(message));
}

} // namespace

// Maps the platform's listing to the endpoint's own records without touching devices_;
// observeTopology and devicesChanged store the result and then move the generation on.
QCoro::Task<std::vector<AudioEndpointDevice>> AppWebRtcAudioEndpoint::enumerateDevices()
{
    auto listing = platform_->enumerateDevices();
    const auto platformDevices = co_await std::move(listing);
    std::vector<AudioEndpointDevice> devices;
    for (const auto& device : platformDevices) {
        const QString id = device.deviceId.trimmed();
        // Entries without a usable ID and kinds other than the two audio ones are left out, so a
        // "videoinput" entry never reaches the topology.
        if (id.isEmpty() || (device.kind != QLatin1String("audioinput") && device.kind != QLatin1String("audiooutput"))) {
            continue;
        }
        const QString label = device.label.trimmed();
        // The sample rates stay empty and the channel maximum 0 until applyTrackSettings learns
        // them from a track.
        devices.push_back({id, label.isEmpty() ? id : label,
            device.kind == QLatin1String("audioinput") ? AudioEndpointDeviceKind::input : AudioEndpointDeviceKind::output,
            id == QLatin1String("default"), {}, 0});
    }
    co_return devices;
}

// The counter is shared, so one endpoint may see gaps: if A takes 1 and B takes 2, A's next is 3.
// The member is written after the check, so a throw leaves the old generation in place.
void AppWebRtcAudioEndpoint::nextTopologyGeneration()
{
    const std::int64_t next = ++topologyCounter();
    if (next <= 0) {
        throwVoiceStateError("WebRTC 设备拓扑代次溢出");
    }
    topologyGeneration_ = next;
}

QCoro::Task<AudioEndpointTopology> AppWebRtcAudioEndpoint::observeTopology()
{
    // A stored, non-empty listing is returned without asking the platform again. An empty one is
    // fetched on every call, and each fetch takes a new generation.
    if (topologyGeneration_ == 0 || devices_.empty()) {
        auto listing = enumerateDevices();
        devices_ = co_await std::move(listing);
        nextTopologyGeneration();
    }
    co_return AudioEndpointTopology{topologyGeneration_, devices_};
}

// Records what a live track revealed about its device. ID and kind must both match, because an
// input and an output can share an ID such as "default"; an unknown device changes nothing.
void AppWebRtcAudioEndpoint::applyTrackSettings(const QString& deviceId, AudioEndpointDeviceKind kind, int sampleRate,
    int channels)
{
    for (auto& device : devices_) {
        if (device.deviceId != deviceId || device.kind != kind) {
            continue;
        }
        const std::vector<int> rates = sampleRate > 0 ? std::vector<int>{sampleRate} : std::vector<int>{};
        const int maximum = channels > 0 ? channels : 0;
        // Only a real change moves the generation on: the first 48000 Hz, 1 channel report
        // replaces an empty list and 0, while a repeat of the same values leaves the topology as
        // it was.
        if (device.sampleRatesHz != rates || device.maximumChannels != maximum) {
            device.sampleRatesHz = rates;
            device.maximumChannels = maximum;
            nextTopologyGeneration();
        }
        return;
    }
}

QCoro::Task<void> AppWebRtcAudioEndpoint::selectAudioOutput(QString deviceId)
{
    const QString id = deviceId.trimmed();
    if (id.isEmpty()) {
        fail(AudioEndpointFailureKind::deviceUnavailable, "WebRTC 输出设备 ID 为空");
    }
    // Read before the await, because a close or a newer open may run while the platform is
    // choosing; requireGeneration checks it before any member is written.
    const int generation = generation_;
    auto selecting = platform_->selectAudioOutput(id);
    const QString selected = (co_await std::move(selecting)).trimmed();
    requireGeneration(generation);
    if (selected.isEmpty()) {
        fail(AudioEndpointFailureKind::deviceUnavailable, "WebRTC 输出设备选择未返回设备 ID");
    }
    // "default" is kept as the name even when the platform answers with a concrete ID, so it still
    // matches the listing entry of that ID in applyTrackSettings.
    outputDeviceId_ = id == QLatin1String("default") ? id : selected;
    if (pipeline_ && pipeline_->playback && remoteTrack_) {
        // A running sink follows a new device on the next start; the voice session closes on a
        // topology change anyway, so only a selection before playback moves the sink.
        g_object_set(pipeline_->playback, "device", selected.toUtf8().constData(), nullptr);
    }
}

} // namespace tolvane
