/*
 * Imitates a WebRTC audio endpoint in memory: requests are recorded in public vectors, failures
 * set by a test are thrown, and the connection is played out through callbacks. Both `open` and
 * `createCloudOffer` begin with `close`, then install new callbacks and a new `ready_`, whose
 * presence means that a session exists. `connectLater` finishes that session from the event loop,
 * queued by `open` itself but in cloud mode only by `applyCloudAnswer`. `openId_` ties a queued
 * completion to the session that asked for it.
 */
#include "testing/fake_voice/in_memory_audio_endpoint.h"

#include <QTimer>

namespace tolvane::test {

namespace {

// Shared by every endpoint of the process, as the real one's counter is.
std::int64_t nextGeneration()
{
    // Counting starts at 1, which leaves 0 free to mean "no generation yet" in `observeTopology`.
    static std::int64_t counter = 0;
    return ++counter;
}

} // namespace

InMemoryAudioEndpoint::InMemoryAudioEndpoint()
{
    // Both devices have the id "default", so only the kind tells them apart.
    devices = {{QStringLiteral("default"), QStringLiteral("Microphone"), AudioEndpointDeviceKind::input, true, {}, 0},
        {QStringLiteral("default"), QStringLiteral("Speaker"), AudioEndpointDeviceKind::output, true, {}, 0}};
}

QCoro::Task<AudioEndpointConnection> InMemoryAudioEndpoint::open(AudioEndpointOpenRequest request,
    AudioEndpointCallbacks callbacks)
{
    // Ends any earlier session first, so `closes` also goes up by one for each open.
    co_await close();
    co_await observeTopology();
    // Recorded before the failure check, so a refused attempt still shows in `opens`.
    opens.push_back(request);
    if (openFailure) {
        throw *openFailure;
    }
    callbacks_ = std::move(callbacks);
    ready_ = std::make_shared<OneShot<AudioEndpointEvidence>>();
    ++openId_;
    connectLater();
    AudioEndpointProcessingEvidence processing;
    processing.discontinuousTransmission = AudioEndpointFeatureState::enabled;
    processing.inBandFec = AudioEndpointFeatureState::enabled;
    co_return AudioEndpointConnection{answerSdp, ready_, processing};
}

void InMemoryAudioEndpoint::connectLater()
{
    if (!autoConnect) {
        return;
    }
    // The id is captured by value. On a new endpoint the close inside `open` makes `openId_` 1 and
    // `open` makes it 2; a close before the timer fires makes it 3, and the lambda holding 2 does
    // nothing. Passing `this` as context drops the call if the endpoint is destroyed first.
    QTimer::singleShot(0, this, [this, id = openId_] {
        if (id != openId_ || !ready_) {
            return;
        }
        emitCandidate({QStringLiteral("candidate:1 1 udp 2130706431 127.0.0.1 50000 typ host"), QStringLiteral("0"), 0, false});
        emitCandidate({{}, {}, 0, true});
        reportConnection(AudioEndpointConnectionState::connected);
        completeReady();
    });
}

QCoro::Task<AudioEndpointCloudOffer> InMemoryAudioEndpoint::createCloudOffer(AudioEndpointCloudOpenRequest request,
    AudioEndpointCallbacks callbacks)
{
    co_await close();
    co_await observeTopology();
    cloudOffers.push_back(request);
    if (openFailure) {
        throw *openFailure;
    }
    callbacks_ = std::move(callbacks);
    // With this callback cleared `emitCandidate` does nothing, so a cloud session reports its
    // connection state and evidence but no local candidates.
    callbacks_.onLocalCandidate = nullptr;
    ready_ = std::make_shared<OneShot<AudioEndpointEvidence>>();
    ++openId_;
    co_return AudioEndpointCloudOffer{cloudOfferSdp};
}

QCoro::Task<AudioEndpointConnection> InMemoryAudioEndpoint::applyCloudAnswer(AudioEndpointCloudBinding binding,
    QString answer)
{
    // The binding is compared with the latest offer only, so an answer to a replaced offer is
    // refused.
    if (!ready_ || cloudOffers.empty() || !cloudOffers.back().binding.matches(binding)) {
        throw AudioEndpointException(AudioEndpointFailureKind::internal, QStringLiteral("云语音 WebRTC 连接身份不一致"));
    }
    cloudAnswers.push_back(answer);
    connectLater();
    co_return AudioEndpointConnection{answer, ready_, {}};
}

QCoro::Task<void> InMemoryAudioEndpoint::enableCloudCapture(AudioEndpointCloudReady ready)
{
    if (!ready_ || cloudAnswers.empty() || !cloudOffers.back().binding.matches(ready.binding)) {
        throw AudioEndpointException(AudioEndpointFailureKind::internal, QStringLiteral("云语音 WebRTC 连接身份不一致"));
    }
    // Stored before the failure check, so a failing call is recorded too while `cloudCaptureOn`
    // stays as it was.
    cloudCaptureEnables.push_back(ready);
    if (cloudCaptureFailure) {
        throw *cloudCaptureFailure;
    }
    cloudCaptureOn = true;
    co_return;
}

QCoro::Task<void> InMemoryAudioEndpoint::setCloudCaptureEnabled(AudioEndpointCloudBinding binding, bool enabled)
{
    if (!ready_ || cloudCaptureEnables.empty() || !cloudOffers.back().binding.matches(binding)) {
        throw AudioEndpointException(AudioEndpointFailureKind::internal, QStringLiteral("云语音 WebRTC 连接身份不一致"));
    }
    if (cloudCaptureFailure) {
        throw *cloudCaptureFailure;
    }
    // Reached only when no failure is set, so refused changes leave no entry here.
    cloudCaptureChanges.push_back(enabled);
    cloudCaptureOn = enabled;
    co_return;
}

QCoro::Task<void> InMemoryAudioEndpoint::close()
{
    ++closes;
    // Makes a completion still queued by `connectLater` stale.
    ++openId_;
    cloudCaptureOn = false;
    callbacks_ = {};
    // `ready_` is emptied before the waiter is failed, so code run by that failure already sees a
    // closed endpoint. A second close finds nothing to fail and only counts.
    if (auto ready = std::exchange(ready_, nullptr)) {
        ready->fail(std::make_exception_ptr(StateError(QStringLiteral("WebRTC endpoint 已关闭"))));
    }
    co_return;
}

QCoro::Task<void> InMemoryAudioEndpoint::addRemoteCandidate(AudioEndpointIceCandidate candidate)
{
    if (!ready_) {
        throw StateError(QStringLiteral("WebRTC endpoint 尚未建立"));
    }
    remoteCandidates.push_back(std::move(candidate));
    co_return;
}

QCoro::Task<std::vector<AudioEndpointDevice>> InMemoryAudioEndpoint::enumerateDevices()
{
    if (listingFailure)
        throw *listingFailure;
    co_return devices;
}

QCoro::Task<AudioEndpointTopology> InMemoryAudioEndpoint::observeTopology()
{
    // The generation is taken on first use and then kept until `changeDevices` replaces it.
    if (generation_ == 0) {
        generation_ = nextGeneration();
    }
    co_return AudioEndpointTopology{generation_, devices};
}

QCoro::Task<void> InMemoryAudioEndpoint::selectAudioOutput(QString deviceId)
{
    outputs.push_back(deviceId);
    co_return;
}

QCoro::Task<void> InMemoryAudioEndpoint::setPlaybackMuted(bool muted)
{
    if (!ready_) {
        throw StateError(QStringLiteral("WebRTC 远端音轨尚未建立"));
    }
    if (muteFailure) {
        throw *muteFailure;
    }
    mutes.push_back(muted);
    co_return;
}

void InMemoryAudioEndpoint::emitCandidate(const AudioEndpointIceCandidate& candidate)
{
    if (callbacks_.onLocalCandidate) {
        callbacks_.onLocalCandidate(candidate);
    }
}

void InMemoryAudioEndpoint::reportConnection(AudioEndpointConnectionState state)
{
    if (callbacks_.onConnectionState) {
        callbacks_.onConnectionState(state);
    }
    // Any state but connected or connecting ends the wait for evidence. `ready_` is tested after
    // the callback because the callback may have closed the session.
    if (state != AudioEndpointConnectionState::connected && state != AudioEndpointConnectionState::connecting && ready_) {
        ready_->fail(std::make_exception_ptr(
            AudioEndpointException(AudioEndpointFailureKind::internal, QStringLiteral("WebRTC 音频连接未完成或已中断"))));
    }
}

void InMemoryAudioEndpoint::completeReady()
{
    if (!ready_) {
        return;
    }
    AudioEndpointEvidence evidence;
    // `open` and `createCloudOffer` observe the topology before creating `ready_`, so the
    // generation is already set here.
    evidence.topologyGeneration = generation_;
    evidence.devices = devices;
    evidence.captureDeviceId = QStringLiteral("default");
    evidence.outputDeviceId = QStringLiteral("default");
    evidence.captureTrackId = QStringLiteral("capture-track");
    evidence.captureMid = QStringLiteral("0");
    evidence.outputTrackId = QStringLiteral("output-track");
    evidence.outputMid = QStringLiteral("0");
    evidence.processing.acousticEchoCancellation = AudioEndpointFeatureState::enabled;
    evidence.duplexMode = AudioEndpointDuplexMode::full;
    ready_->complete(std::move(evidence));
}

void InMemoryAudioEndpoint::changeDevices(std::vector<AudioEndpointDevice> next)
{
    // List and generation are both replaced before anyone is told, so a listener that asks again
    // gets the new topology.
    devices = std::move(next);
    generation_ = nextGeneration();
    emit topologyChanged(AudioEndpointTopology{generation_, devices});
    if (callbacks_.onTopologyChanged) {
        callbacks_.onTopologyChanged();
    }
}

} // namespace tolvane::test
