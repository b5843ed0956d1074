#pragma once

// One process-wide fan-out of the sound server's "devices changed" notification to the audio
// endpoints that subscribe. The platform's single handler slot is taken while anyone listens.
//
//   auto unsubscribe = AudioDeviceChangeHub::instance(platform).subscribe([this] { onDevicesChanged(); });
//   unsubscribe();

#include "core/platform/audio/platform_audio.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <vector>

namespace tolvane {

class AudioDeviceChangeHub {
public:
    using Listener = std::function<QCoro::Task<void>()>;

    explicit AudioDeviceChangeHub(std::shared_ptr<PlatformAudio> platform);

    // Adds the listener and installs publish() as the platform's handler when none is; returns the
    // unsubscribe function (which removes the handler with the last listener).
    std::function<void()> subscribe(Listener listener);
    // Runs every listener at once; a listener that throws or fails is ignored.
    void publish();
    int listeners() const { return static_cast<int>(listeners_.size()); }

private:
    struct Entry {
        int id;
        Listener listener;
    };

    std::shared_ptr<PlatformAudio> platform_;
    std::shared_ptr<std::vector<Entry>> listenersHolder_ = std::make_shared<std::vector<Entry>>();
    std::vector<Entry>& listeners_ = *listenersHolder_;
    int nextId_ = 0;
    bool installed_ = false;
};

} // namespace tolvane
