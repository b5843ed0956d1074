#pragma once

// The sound server as App sees it before voice is used: nothing is loaded or connected until a
// caller needs a device, and then the voice media module is loaded, GStreamer initialised and
// the sound server connected on a worker, once (a failed start is tried again by the next call).
// After that every call goes to the module's PulseAudio layer.
//
//   auto platform = std::make_shared<LazyPlatformAudio>(loadVoiceMediaFactory);
//   auto devices = co_await platform->enumerateDevices();       // loads on first use
//   const VoiceMediaFactory& media = co_await platform->ensureStarted();

#ifndef Q_MOC_RUN
#include "core/async/one_shot.h"
#endif
#include "features/voice/media/loading/voice_media_factory.h"

#include "core/platform/audio/platform_audio.h"

#include <functional>
#include <memory>

namespace tolvane {

class LazyPlatformAudio final : public PlatformAudio, public std::enable_shared_from_this<LazyPlatformAudio> {
public:
    // `load` blocks (it maps the module) and runs on a worker.
    using Loader = std::function<const VoiceMediaFactory&()>;
    explicit LazyPlatformAudio(Loader load);
    ~LazyPlatformAudio() override;

    // Loads, initialises and starts the media stack when that has not happened yet.
    QCoro::Task<const VoiceMediaFactory*> ensureStarted();
    bool isStarted() const { return started_ != nullptr; }

    QCoro::Task<std::vector<PlatformAudioDevice>> enumerateDevices() override;
    QCoro::Task<QString> selectAudioInput(QString deviceId) override;
    QCoro::Task<QString> selectAudioOutput(QString deviceId) override;
    QString resolveDevice(const QString& deviceId, const QString& kind) const override;
    QCoro::Task<bool> voiceProcessingEnabled() override;
    QCoro::Task<bool> voiceProcessingBypassed() override;
    void setDeviceChangeHandler(std::function<void()> handler) override;

private:
    static QCoro::Task<void> start(std::shared_ptr<LazyPlatformAudio> self);
    QCoro::Task<PlatformAudio*> platform();

    Loader load_;
    std::shared_ptr<OneShot<Unit>> starting_;
    const VoiceMediaFactory* started_ = nullptr;
    std::shared_ptr<PlatformAudio> platform_;
    std::function<void()> handler_;
};

} // namespace tolvane
