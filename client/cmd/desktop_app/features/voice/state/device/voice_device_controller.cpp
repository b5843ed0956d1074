/*
 * Turns the endpoint's view of the hardware into a router-confirmed device state. A refresh
 * observes the topology, reports it, opens a watch and waits for the first event to settle the
 * shared pending_ result. Watch callbacks and suspended refreshes carry the token they began with,
 * and whatever no longer matches token_ is dropped. Selection changes run beside the watch and are
 * merged with what it delivered in the meantime.
 */
#include "features/voice/state/device/voice_device_controller.h"

#include "features/voice/domain/voice_device_rules.h"

#include "features/voice/domain/voice_failure.h"

#include "core/async/error_text.h"
#include "core/async/guarded_launch.h"
#include "core/async/with_timeout.h"
#include "core/log/tagged_logger.h"
#include "core/utils/app_errors.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

const TaggedLogger& voiceDeviceLog()
{
    static const TaggedLogger logger(QStringLiteral("VoiceDeviceController"));
    return logger;
}

// Takes the shared_ptr by value so the coroutine frame keeps the OneShot alive after pending_ has
// been exchanged away.
QCoro::Task<VoiceDeviceState> waitFor(std::shared_ptr<OneShot<VoiceDeviceState>> pending)
{
    co_return co_await pending->wait();
}

void logRefreshFailure(const std::exception_ptr& failure)
{
    voiceDeviceLog().w(QStringLiteral("Audio device refresh failed: ") + describeError(failure), {.error = failure});
}

bool hasRouterDevice(const AudioRouterDevices& devices, sp::AudioRouterDeviceKind kind)
{
    for (const auto& device : devices) {
        if (device.kind() == kind) {
            return true;
        }
    }
    return false;
}

} // namespace

VoiceDeviceController::VoiceDeviceController(std::shared_ptr<VoiceDeviceGateway> gateway,
    std::shared_ptr<AudioEndpoint> endpoint)
    : Notifier(VoiceDeviceState::loadingState()), gateway_(std::move(gateway)), endpoint_(std::move(endpoint))
{
}

VoiceDeviceController::~VoiceDeviceController()
{
    dispose();
}

void VoiceDeviceController::start()
{
    // Connected before the first refresh so that a topology change during it starts a newer
    // refresh, which supersedes the older one.
    topologyChanged_ = connect(endpoint_.get(), &AudioEndpoint::topologyChanged, this,
        [this](const AudioEndpointTopology&) { launchGuarded([this]() -> QCoro::Task<void> { co_await refresh(); }); });
    topologyFailed_ = connect(endpoint_.get(), &AudioEndpoint::topologyFailed, this, [this](std::exception_ptr error) {
        if (!disposed_) {
            setState(state().withError(std::move(error)));
        }
    });
    launchGuarded([this]() -> QCoro::Task<void> { co_await refresh(); });
}

// A superseded refresh answers with the state as it is now, which belongs to the newer refresh.
VoiceDeviceState VoiceDeviceController::answerAfterFailure() const
{
    return disposed_ ? VoiceDeviceState::closedState() : state();
}

QCoro::Task<VoiceDeviceState> VoiceDeviceController::refresh()
{
    if (disposed_) {
        co_return VoiceDeviceState::closedState();
    }
    // Raising the token retires all earlier work. If a refresh with token 3 is suspended and
    // another starts, token_ becomes 4, current(3) is false and the first one returns without
    // publishing.
    const int token = ++token_;
    // Releases the caller of the earlier refresh, which gets the closed state instead of waiting
    // for a snapshot from a cancelled watch.
    if (auto pending = std::exchange(pending_, nullptr)) {
        pending->complete(VoiceDeviceState::closedState());
    }
    if (auto watch = std::exchange(watch_, nullptr)) {
        watch->cancel();
    }
    setState(VoiceDeviceState::loadingState());
    try {
        const AudioEndpointTopology topology = co_await endpoint_->observeTopology();
        if (!current(token)) {
            co_return answerAfterFailure();
        }
        auto devices = audioRouterDevicesForTopology(topology);
        // Both an input and an output are required; a machine with only a speaker fails here,
        // before anything is reported to the node.
        if (topology.generation <= 0 || !hasRouterDevice(devices, sp::AUDIO_ROUTER_DEVICE_KIND_INPUT)
            || !hasRouterDevice(devices, sp::AUDIO_ROUTER_DEVICE_KIND_OUTPUT)) {
            throw shownError<StateError>("voice.audio_device_unavailable", "本机音频输入或输出设备不可用");
        }
        auto reporting = gateway_->reportTopology(topology.generation, std::move(devices));
        const auto answer = co_await std::move(reporting);
        if (!current(token)) {
            co_return answerAfterFailure();
        }
        // The echoed generation must equal the reported one, otherwise the answer describes a
        // different topology.
        if (answer.has_error() || !answer.has_snapshot()
            || static_cast<std::int64_t>(answer.device_generation()) != topology.generation) {
            throwVoiceStateError("Node 未接受本机音频设备拓扑");
        }
        // Stored before the watch opens, so even an event delivered during the watch() call finds
        // something to settle.
        auto pending = std::make_shared<OneShot<VoiceDeviceState>>();
        pending_ = pending;
        watch_ = gateway_->watch({[this, token](const sp::AudioRouterDeviceEvent& event) { acceptEvent(token, event); },
            [this, token](std::exception_ptr failure) { acceptEnd(token, std::move(failure)); }});
        auto first = waitFor(pending);
        auto bounded = withTimeout(std::move(first), kFirstSnapshotWaitMs);
        co_return co_await std::move(bounded);
    } catch (...) {
        const auto failure = std::current_exception();
        // A superseded refresh keeps its failure to itself; publishing it would overwrite the
        // newer refresh's state.
        if (current(token)) {
            logRefreshFailure(failure);
            setState(state().withError(failure));
        }
    }
    co_return answerAfterFailure();
}

void VoiceDeviceController::acceptEvent(int token, const sp::AudioRouterDeviceEvent& event)
{
    if (!current(token)) {
        return;
    }
    try {
        // applyEvent works on a copy and publishes last, so a refused event leaves the previous
        // devices and settings in place and fail() only adds the error.
        applyEvent(event);
    } catch (const StateError& refusal) {
        fail(refusal.message());
        return;
    }
    settlePending();
}

void VoiceDeviceController::applyEvent(const sp::AudioRouterDeviceEvent& event)
{
    const VoiceDeviceState& now = state();
    const std::int64_t sequence = static_cast<std::int64_t>(event.sequence());
    const std::int64_t generation = static_cast<std::int64_t>(event.device_generation());
    // Sequences have no gaps or repeats: the first event must be 1, and after 7 only 8 is
    // accepted, not 7 or 9.
    const std::int64_t expected = now.sequence == 0 ? 1 : now.sequence + 1;
    // lastGeneration_ is not reset by refresh(), so a new watch cannot fall back to an older
    // topology.
    if (sequence != expected || generation <= 0 || generation < lastGeneration_) {
        throwVoiceStateError("音频设备事件失序或缺少拓扑代次");
    }
    if (now.sequence == 0 && !event.has_snapshot()) {
        throwVoiceStateError("音频设备事件首帧不是 snapshot");
    }
    const bool full = event.has_snapshot() || event.has_devices_changed();
    // Only events with a full device list may move the generation. With generation 4 held, a
    // permission change for 5 is refused, while a devices-changed event for 5 replaces the list.
    if (!full && now.generation != 0 && generation != now.generation) {
        throwVoiceStateError("音频设备增量事件与当前拓扑代次不一致");
    }
    VoiceDeviceState next = now;
    next.loading = false;
    next.sequence = sequence;
    switch (event.payload_case()) {
    case sp::AudioRouterDeviceEvent::kSnapshot:
    case sp::AudioRouterDeviceEvent::kDevicesChanged: {
        const auto& devices = event.has_snapshot() ? event.snapshot().devices() : event.devices_changed().devices();
        const auto& settings = event.has_snapshot() ? event.snapshot().settings() : event.devices_changed().settings();
        // The list is copied out of the message so it can be validated first and then moved into
        // the state.
        AudioRouterDevices copies(devices.begin(), devices.end());
        validateVoiceDeviceSnapshot(copies, generation, settings);
        next.devices = std::move(copies);
        next.settings = settings;
        next.generation = generation;
        next.error = nullptr;
        lastGeneration_ = generation;
        break;
    }
    // Devices and settings stay as they were, so a new choice can still be made from the list. The
    // next full event or an applied selection update clears this error.
    case sp::AudioRouterDeviceEvent::kSelectionInvalidated:
        next.generation = generation;
        next.error = std::make_exception_ptr(StateError(QStringLiteral("固定音频设备已失效，请重新选择")));
        break;
    case sp::AudioRouterDeviceEvent::kPermissionChanged:
        next.generation = generation;
        next.error = event.permission_changed().availability() == sp::AUDIO_ROUTER_DEVICE_AVAILABILITY_AVAILABLE
            ? nullptr
            : std::make_exception_ptr(StateError(QStringLiteral("音频设备权限不可用")));
        break;
    default: throwVoiceStateError("音频设备事件缺少强类型 payload");
    }
    setState(std::move(next));
}

void VoiceDeviceController::acceptEnd(int token, std::exception_ptr failure)
{
    if (!current(token)) {
        return;
    }
    // The stream ended by itself, so the handle is released without a cancel.
    watch_.reset();
    if (failure) {
        voiceDeviceLog().w(QStringLiteral("Audio device event stream failed: ") + describeError(failure), {.error = failure});
        // A stream failure replaces any earlier error, while a normal end below keeps an existing
        // one because that says more than "ended".
        setState(state().withError(failure));
    } else if (!state().error) {
        setState(state().withError(std::make_exception_ptr(StateError(QStringLiteral("音频设备事件流已结束")))));
    }
    // Both paths above leave an error in the state, so a waiting refresh fails with a real
    // exception.
    if (auto pending = std::exchange(pending_, nullptr)) {
        pending->fail(state().error);
    }
}

void VoiceDeviceController::fail(const QString& message)
{
    voiceDeviceLog().w(QStringLiteral("Audio device event refused: %1").arg(message));
    // The refused event did not advance the stored sequence, so following events would not fit
    // either and the watch is given up.
    if (auto watch = std::exchange(watch_, nullptr)) {
        watch->cancel();
    }
    setState(state().withError(std::make_exception_ptr(StateError(message))));
    settlePending();
}

void VoiceDeviceController::settlePending()
{
    if (!pending_) {
        return;
    }
    // Readiness is tested before the error. A state that is neither ready nor failed keeps the
    // refresh waiting for a later event.
    if (state().ready()) {
        std::exchange(pending_, nullptr)->complete(state());
    } else if (state().error) {
        std::exchange(pending_, nullptr)->fail(state().error);
    }
}

QCoro::Task<void> VoiceDeviceController::updateSelection(sp::AudioRouterDeviceSelection input,
    sp::AudioRouterDeviceSelection output)
{
    // Revision 0 counts as no settings, since the compare-and-set needs a revision to compare
    // with.
    if (!state().ready() || state().settings->revision() == 0) {
        throwVoiceStateError("音频设备设置尚未就绪");
    }
    // The proposal is validated against the known devices first, so an impossible choice fails
    // without a call to the gateway.
    AudioRouterSettings proposed;
    proposed.set_revision(state().settings->revision());
    *proposed.mutable_input() = input;
    *proposed.mutable_output() = output;
    validateVoiceDeviceSnapshot(state().devices, state().generation, proposed);
    // Copies, because watch events can replace the state during the call; the answer has to be
    // judged against what was sent.
    const AudioRouterSettings before = *state().settings;
    const AudioRouterDevices devices = state().devices;
    const std::int64_t generation = state().generation;
    auto updating = gateway_->update(static_cast<std::int64_t>(before.revision()), input, output);
    const auto answer = co_await std::move(updating);
    if (disposed_) {
        co_return;
    }
    try {
        const AudioRouterSettings accepted = validateVoiceDeviceCas(before, devices, generation, input, output, answer);
        if (!state().settings) {
            throwVoiceStateError("音频设备 watch 状态已失效");
        }
        // The watch may already have delivered these settings or later ones, so the answer is
        // written only when the reconciliation says apply.
        if (reconcileVoiceDeviceCas(accepted, before, generation, *state().settings, state().generation)
            == VoiceDeviceCasDecision::apply) {
            VoiceDeviceState next = state();
            next.settings = accepted;
            next.error = nullptr;
            setState(std::move(next));
        }
    } catch (...) {
        // The failure is published for observers and also thrown to the caller.
        setState(state().withError(std::current_exception()));
        throw;
    }
}

void VoiceDeviceController::dispose()
{
    if (disposed_) {
        return;
    }
    // Set before the pending result is completed, so whatever that wakes already sees the
    // controller as closed.
    disposed_ = true;
    ++token_;
    if (auto pending = std::exchange(pending_, nullptr)) {
        pending->complete(VoiceDeviceState::closedState());
    }
    if (auto watch = std::exchange(watch_, nullptr)) {
        watch->cancel();
    }
    disconnect(topologyChanged_);
    disconnect(topologyFailed_);
}

} // namespace tolvane
