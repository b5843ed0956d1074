/*
 * Stands in for an audio endpoint and creates the real one on the first call that needs it. Those
 * calls go through endpoint(), which awaits the platform start, creates the endpoint once and
 * returns a raw pointer while this object keeps ownership. close() and dispose() act only on an
 * endpoint that already exists. The inner topology signals are passed on as this object's own, so
 * others can connect before the real endpoint exists.
 */
#include "features/voice/media/loading/lazy_audio_endpoint.h"

#include <QPointer>

namespace tolvane {

LazyAudioEndpoint::LazyAudioEndpoint(std::shared_ptr<LazyPlatformAudio> platform,
    std::shared_ptr<AudioDeviceChangeHub> hub)
    : platform_(std::move(platform)), hub_(std::move(hub))
{
}

LazyAudioEndpoint::~LazyAudioEndpoint()
{
    dispose();
}

QCoro::Task<AudioEndpoint*> LazyAudioEndpoint::endpoint()
{
    if (endpoint_) {
        co_return endpoint_.get();
    }
    // This object can be destroyed while the platform starts. The QPointer then reads null, and it
    // is tested after the await before any member is touched.
    QPointer<LazyAudioEndpoint> self(this);
    auto starting = platform_->ensureStarted();
    const VoiceMediaFactory* media = co_await std::move(starting);
    if (!self || disposed_) {
        throw AudioEndpointException(AudioEndpointFailureKind::internal, QStringLiteral("WebRTC 音频端点已关闭或被替换"));
    }
    // Tested again after the await: two early calls can both wait for the start, and the one
    // resumed second must use the endpoint made by the first, not replace it and lose its
    // connection.
    if (!endpoint_) {
        endpoint_ = media->createEndpoint(platform_, hub_);
        connect(endpoint_.get(), &AudioEndpoint::topologyChanged, this, &AudioEndpoint::topologyChanged);
        connect(endpoint_.get(), &AudioEndpoint::topologyFailed, this, &AudioEndpoint::topologyFailed);
    }
    co_return endpoint_.get();
}

QCoro::Task<AudioEndpointConnection> LazyAudioEndpoint::open(AudioEndpointOpenRequest request,
    AudioEndpointCallbacks callbacks)
{
    // Request and callbacks are held by value in the coroutine frame, so they survive the wait for
    // the start. If the start fails or dispose() comes first, the exception leaves here and
    // nothing is opened.
    AudioEndpoint* endpoint = co_await this->endpoint();
    co_return co_await endpoint->open(std::move(request), std::move(callbacks));
}

QCoro::Task<void> LazyAudioEndpoint::close()
{
    // Without an endpoint there is no connection to end, so closing does not start the platform.
    if (endpoint_) {
        // The extra owner keeps the endpoint alive until its close() is done, even if this object
        // goes away meanwhile.
        auto keep = endpoint_;
        co_await keep->close();
    }
}

void LazyAudioEndpoint::dispose()
{
    if (disposed_) {
        return;
    }
    // Set before the inner dispose, so a nested call returns at once. A first endpoint() call
    // still waiting for the start sees it too and throws, where it would otherwise create an
    // endpoint after disposal.
    disposed_ = true;
    if (endpoint_) {
        endpoint_->dispose();
    }
}

QCoro::Task<void> LazyAudioEndpoint::addRemoteCandidate(AudioEndpointIceCandidate candidate)
{
    AudioEndpoint* endpoint = co_await this->endpoint();
    co_await endpoint->addRemoteCandidate(std::move(candidate));
}

QCoro::Task<std::vector<AudioEndpointDevice>> LazyAudioEndpoint::enumerateDevices()
{
    // Even listing devices starts the platform when no earlier call has.
    AudioEndpoint* endpoint = co_await this->endpoint();
    co_return co_await endpoint->enumerateDevices();
}

QCoro::Task<AudioEndpointTopology> LazyAudioEndpoint::observeTopology()
{
    AudioEndpoint* endpoint = co_await this->endpoint();
    co_return co_await endpoint->observeTopology();
}

QCoro::Task<void> LazyAudioEndpoint::selectAudioOutput(QString deviceId)
{
    AudioEndpoint* endpoint = co_await this->endpoint();
    co_await endpoint->selectAudioOutput(std::move(deviceId));
}

QCoro::Task<void> LazyAudioEndpoint::setPlaybackMuted(bool muted)
{
    AudioEndpoint* endpoint = co_await this->endpoint();
    co_await endpoint->setPlaybackMuted(muted);
}

QCoro::Task<AudioEndpointCloudOffer> LazyAudioEndpoint::createCloudOffer(AudioEndpointCloudOpenRequest request,
    AudioEndpointCallbacks callbacks)
{
    AudioEndpoint* endpoint = co_await this->endpoint();
    co_return co_await endpoint->createCloudOffer(std::move(request), std::move(callbacks));
}

QCoro::Task<AudioEndpointConnection> LazyAudioEndpoint::applyCloudAnswer(AudioEndpointCloudBinding binding,
    QString answerSdp)
{
    // endpoint_ is not replaced once made, so the answer reaches the same instance that made the
    // offer for this binding.
    AudioEndpoint* endpoint = co_await this->endpoint();
    co_return co_await endpoint->applyCloudAnswer(std::move(binding), std::move(answerSdp));
}

QCoro::Task<void> LazyAudioEndpoint::enableCloudCapture(AudioEndpointCloudReady ready)
{
    AudioEndpoint* endpoint = co_await this->endpoint();
    co_await endpoint->enableCloudCapture(std::move(ready));
}

QCoro::Task<void> LazyAudioEndpoint::setCloudCaptureEnabled(AudioEndpointCloudBinding binding, bool enabled)
{
    AudioEndpoint* endpoint = co_await this->endpoint();
    co_await endpoint->setCloudCaptureEnabled(std::move(binding), enabled);
}

} // namespace tolvane
