#pragma once

// The Linux sound server (PulseAudio, or PipeWire's PulseAudio service) as PlatformAudio: devices
// from a GstDeviceMonitor of audio sources and sinks, each kind with a "default" entry for the
// server's default; the device monitor's bus is read on a worker thread and changes are handed
// to the UI thread. Nothing touches the sound server until start(), which blocks while it connects
// (App runs it on a worker): an unstarted layer lists no devices. Voice processing is webrtcdsp's: enabled when the element is installed, never
// bypassed.

#include "core/platform/audio/platform_audio.h"

#include <QObject>

#include <memory>
#include <mutex>

typedef struct _GstDeviceMonitor GstDeviceMonitor;


namespace tolvane {

class PulsePlatformAudio final : public QObject, public PlatformAudio {
public:
    PulsePlatformAudio();
    ~PulsePlatformAudio() override;

    // Initialises GStreamer when needed and starts the device monitor; once, blocking.
    void start();

    QCoro::Task<std::vector<PlatformAudioDevice>> enumerateDevices() override;
    QCoro::Task<QString> selectAudioInput(QString deviceId) override;
    QCoro::Task<QString> selectAudioOutput(QString deviceId) override;
    QString resolveDevice(const QString& deviceId, const QString& kind) const override;
    QCoro::Task<bool> voiceProcessingEnabled() override;
    QCoro::Task<bool> voiceProcessingBypassed() override;
    void setDeviceChangeHandler(std::function<void()> handler) override;
    // The device monitor's bus queues this to the UI thread.
    void deviceChanged();

private:
    std::vector<PlatformAudioDevice> listDevices() const;
    QCoro::Task<QString> select(QString deviceId, QString kind);

    GstDeviceMonitor* monitor_ = nullptr;
    std::function<void()> handler_;
};

} // namespace tolvane
