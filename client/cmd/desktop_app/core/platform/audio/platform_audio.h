#pragma once

// What the operating system's sound server offers the WebRTC audio endpoint: its capture and
// playback devices, the one device-change notification, the selection of the input and output
// and whether voice processing runs. The Linux layer speaks to PulseAudio; tests use an
// in-memory fake.
//
//   auto devices = co_await platform.enumerateDevices();      // kinds "audioinput", "audiooutput"
//   QString actual = co_await platform.selectAudioOutput("default");
//   platform.setDeviceChangeHandler([] { ... });              // one slot; empty removes it

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <vector>

namespace tolvane {

struct PlatformAudioDevice {
    QString deviceId;   // "default" stands for the system's default device of its kind
    QString label;
    QString kind;       // "audioinput" or "audiooutput"

    bool operator==(const PlatformAudioDevice&) const = default;
};

class PlatformAudio {
public:
    virtual ~PlatformAudio() = default;

    virtual QCoro::Task<std::vector<PlatformAudioDevice>> enumerateDevices() = 0;
    // Selects the device and returns the id the platform now uses; a refused device throws a
    // PlatformError with code "PERMISSION_DENIED", an unknown one a PlatformError "DEVICE_NOT_FOUND".
    virtual QCoro::Task<QString> selectAudioInput(QString deviceId) = 0;
    virtual QCoro::Task<QString> selectAudioOutput(QString deviceId) = 0;
    // The device a "default" selection stands for now; the id itself otherwise.
    virtual QString resolveDevice(const QString& deviceId, const QString& kind) const = 0;
    virtual QCoro::Task<bool> voiceProcessingEnabled() = 0;
    virtual QCoro::Task<bool> voiceProcessingBypassed() = 0;
    // Runs on the UI thread after the sound server's devices changed.
    virtual void setDeviceChangeHandler(std::function<void()> handler) = 0;
};

} // namespace tolvane
