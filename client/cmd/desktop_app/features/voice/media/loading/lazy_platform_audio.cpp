/*
 * Puts off loading the media module until a device call needs it, then forwards to the platform
 * audio object that the module makes. ensureStarted() is the gate: the first caller runs start(),
 * callers that arrive meanwhile wait on the same one-shot, and later callers return at once. The
 * device methods suspend, so they hold a reference to the wrapper and need it to be owned by a
 * shared_ptr.
 */
#include "features/voice/media/loading/lazy_platform_audio.h"

#include "core/async/run_on_worker.h"

namespace tolvane {

LazyPlatformAudio::LazyPlatformAudio(Loader load) : load_(std::move(load)) {}

LazyPlatformAudio::~LazyPlatformAudio()
{
    // The platform object is shared and can outlive this wrapper, so the handler is taken off it
    // here.
    if (platform_) {
        platform_->setDeviceChangeHandler({});
    }
}

QCoro::Task<void> LazyPlatformAudio::start(std::shared_ptr<LazyPlatformAudio> self)
{
    // Set before the first suspension, so a second caller finds starting_ and does not load again.
    // The self parameter keeps the wrapper alive across the worker steps.
    auto shot = std::make_shared<OneShot<Unit>>();
    self->starting_ = shot;
    try {
        auto loading = runOnWorker([load = self->load_]() -> const VoiceMediaFactory* {
            const VoiceMediaFactory& media = load();
            media.initialize();
            return &media;
        });
        const VoiceMediaFactory* media = co_await std::move(loading);
        std::shared_ptr<PlatformAudio> platform = media->createPlatformAudio();
        auto connecting = runOnWorker([media, platform] { media->startPlatformAudio(*platform); });
        co_await std::move(connecting);
        self->platform_ = std::move(platform);
        // Set before the shot completes, because the waiters in ensureStarted() return started_
        // when they wake.
        self->started_ = media;
        if (self->handler_) {
            self->platform_->setDeviceChangeHandler(self->handler_);
        }
    } catch (...) {
        // The next caller tries again.
        self->starting_.reset();
        shot->fail(std::current_exception());
        throw;
    }
    shot->complete(Unit{});
}

QCoro::Task<const VoiceMediaFactory*> LazyPlatformAudio::ensureStarted()
{
    if (started_) {
        co_return started_;
    }
    if (starting_) {
        std::shared_ptr<OneShot<Unit>> pending = starting_;
        co_await pending->wait();
    } else {
        auto starting = start(shared_from_this());
        co_await std::move(starting);
    }
    co_return started_;
}

QCoro::Task<PlatformAudio*> LazyPlatformAudio::platform()
{
    // The returned pointer is borrowed from platform_; callers keep the wrapper alive while they
    // use it.
    auto starting = ensureStarted();
    co_await std::move(starting);
    co_return platform_.get();
}

QCoro::Task<std::vector<PlatformAudioDevice>> LazyPlatformAudio::enumerateDevices()
{
    auto keep = shared_from_this();
    PlatformAudio* platform = co_await this->platform();
    co_return co_await platform->enumerateDevices();
}

QCoro::Task<QString> LazyPlatformAudio::selectAudioInput(QString deviceId)
{
    auto keep = shared_from_this();
    PlatformAudio* platform = co_await this->platform();
    co_return co_await platform->selectAudioInput(std::move(deviceId));
}

QCoro::Task<QString> LazyPlatformAudio::selectAudioOutput(QString deviceId)
{
    auto keep = shared_from_this();
    PlatformAudio* platform = co_await this->platform();
    co_return co_await platform->selectAudioOutput(std::move(deviceId));
}

QString LazyPlatformAudio::resolveDevice(const QString& deviceId, const QString& kind) const
{
    if (platform_) {
        return platform_->resolveDevice(deviceId, kind);
    }
    // Nothing known yet: a named device stands for itself, the default for nothing.
    return deviceId == QStringLiteral("default") ? QString() : deviceId;
}

QCoro::Task<bool> LazyPlatformAudio::voiceProcessingEnabled()
{
    auto keep = shared_from_this();
    PlatformAudio* platform = co_await this->platform();
    co_return co_await platform->voiceProcessingEnabled();
}

QCoro::Task<bool> LazyPlatformAudio::voiceProcessingBypassed()
{
    auto keep = shared_from_this();
    PlatformAudio* platform = co_await this->platform();
    co_return co_await platform->voiceProcessingBypassed();
}

void LazyPlatformAudio::setDeviceChangeHandler(std::function<void()> handler)
{
    // Stored even when a platform exists. A handler set before or during loading is installed by
    // start().
    handler_ = std::move(handler);
    if (platform_) {
        platform_->setDeviceChangeHandler(handler_);
    }
}

} // namespace tolvane
