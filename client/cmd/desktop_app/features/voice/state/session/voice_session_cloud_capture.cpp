// What a running cloud voice session does with the microphone: it opens once the route is READY,
// pauses for each answer in half duplex until the user resumes, and a changed chat or device
// closes the session.

#include "features/voice/state/session/voice_session_controller.h"

#include "features/voice/domain/voice_failure.h"

#include "core/async/guarded_launch.h"
#include "core/utils/app_errors.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Both a missing snapshot and one without a cloud route count as not ready, so callers may
// dereference the snapshot once this returns true.
bool routeReady(const std::optional<sp::VoiceRealtimeSessionSnapshot>& snapshot)
{
    return snapshot && snapshot->has_cloud_route()
        && snapshot->cloud_route().readiness() == sp::VOICE_CLOUD_READINESS_STATE_READY;
}

} // namespace

// Takes the handshake from awaitingReady through activating to active. A call in another phase, or
// before the binding and the ready route are both there, returns without effect, so it can be
// repeated until everything is in place.
void VoiceSessionController::activateCloudCapture(int epoch)
{
    const auto life = life_;
    const auto handshake = cloudHandshake_;
    if (!cloudCurrent(life, epoch) || !handshake || handshake->phase != CloudVoiceHandshakePhase::awaitingReady
        || !handshake->binding || !routeReady(currentSnapshot_)) {
        return;
    }
    // Moved on before the launch, so a second call during the await stops at the guard above and
    // capture is not enabled twice.
    handshake->phase = CloudVoiceHandshakePhase::activating;
    const AudioEndpointCloudReady ready{*handshake->binding, static_cast<std::int64_t>(currentSnapshot_->revision())};
    launchGuarded([this, life, epoch, handshake, ready]() -> QCoro::Task<void> {
        std::exception_ptr failure;
        try {
            co_await deps_.endpoint->enableCloudCapture(ready);
        } catch (...) {
            failure = std::current_exception();
        }
        // The session may have closed during the await; then neither its success nor its failure
        // may touch the state.
        if (!cloudCurrent(life, epoch)) {
            co_return;
        }
        if (failure) {
            if (cloudActivation_) {
                cloudActivation_->fail(failure);
            }
            closeLater(failure);
            co_return;
        }
        // Compares the object itself, so a handshake that replaced this one during the await is
        // not marked active by an older result.
        if (cloudHandshake_ != handshake) {
            co_return;
        }
        handshake->phase = CloudVoiceHandshakePhase::active;
        publish([](VoiceSessionState& s) { s.cloud.capture = CloudCapturePhase::active; });
        if (cloudActivation_) {
            cloudActivation_->complete(Unit{});
        }
    });
}

// Jobs run in order and check their conditions when they run, not when queued. A toggle queued for
// turn A after which turn B became the output ends normally without reaching the endpoint. A
// failure closes a session that is still current and is rethrown to the caller either way.
QCoro::Task<void> VoiceSessionController::queueCloudCapture(int epoch, std::string outputTurnId, bool enabled)
{
    const auto life = life_;
    const auto handshake = cloudHandshake_;
    try {
        auto changing = cloudCaptureQueue_->enqueue([this, life, epoch, handshake, outputTurnId, enabled]() -> QCoro::Task<void> {
            if (!cloudCurrent(life, epoch) || !handshake || cloudHandshake_ != handshake || !handshake->binding) {
                co_return;
            }
            const auto& output = state().cloud.output;
            if (!output || output->output_turn_id() != outputTurnId || !routeReady(currentSnapshot_)) {
                co_return;
            }
            co_await deps_.endpoint->setCloudCaptureEnabled(*handshake->binding, enabled);
        });
        co_await std::move(changing);
    } catch (...) {
        const auto failure = std::current_exception();
        if (cloudCurrent(life, epoch)) {
            closeLater(failure);
        }
        throw;
    }
}

QCoro::Task<void> VoiceSessionController::resumeCloudListening()
{
    const auto life = life_;
    const int epoch = epoch_;
    const auto& cloud = state().cloud;
    if (cloud.capture != CloudCapturePhase::awaitingUser || !cloud.output || !cloudCurrent(life, epoch)) {
        throwVoiceStateError("当前没有等待继续的云音频输入");
    }
    // Kept as a copy because the turn is compared again after the await, when the state may hold
    // another output.
    const std::string outputTurnId = cloud.output->output_turn_id();
    // Published before the await, so a second resume fails the awaitingUser check above.
    publish([](VoiceSessionState& s) { s.cloud.capture = CloudCapturePhase::resuming; });
    auto resuming = queueCloudCapture(epoch, outputTurnId, true);
    co_await std::move(resuming);
    if (!cloudCurrent(life, epoch)) {
        co_return;
    }
    const auto& after = state().cloud;
    // The queued job may have done nothing, or a new answer may have begun, so only the same turn
    // still in resuming becomes active.
    if (after.output && after.output->output_turn_id() == outputTurnId && after.capture == CloudCapturePhase::resuming) {
        publish([](VoiceSessionState& s) { s.cloud.capture = CloudCapturePhase::active; });
    }
}

// Having no current workspace counts as a change; sessions without a recorded cloud workspace are
// left alone.
void VoiceSessionController::workspaceChanged()
{
    if (disposed_ || closing_ || !cloudWorkspace_) {
        return;
    }
    const auto current = deps_.currentWorkspace ? deps_.currentWorkspace() : std::nullopt;
    if (!current || *current != *cloudWorkspace_) {
        closeLater(QStringLiteral("云语音工作区已切换"));
    }
}

void VoiceSessionController::onCloudDeviceChange(int epoch)
{
    if (cloudCurrent(life_, epoch)) {
        closeLater(QStringLiteral("云语音设备拓扑已变化，请重新建立会话"));
    }
}

} // namespace tolvane
