/*
 * Passes the platform's one change handler on to a list of listeners, set with the first
 * subscription and cleared with the last. The list sits behind a shared pointer so that an
 * unsubscribe function can tell whether the hub still exists.
 */
#include "features/voice/media/audio_device_change_hub.h"

#include "core/async/guarded_launch.h"

namespace tolvane {

namespace {

// Takes the listener by value so that the coroutine frame keeps the closure alive while its task
// is suspended.
QCoro::Task<void> runSafely(AudioDeviceChangeHub::Listener listener)
{
    try {
        auto running = listener();
        co_await std::move(running);
    } catch (...) {
    }
}

} // namespace

AudioDeviceChangeHub::AudioDeviceChangeHub(std::shared_ptr<PlatformAudio> platform) : platform_(std::move(platform)) {}

std::function<void()> AudioDeviceChangeHub::subscribe(Listener listener)
{
    const int id = ++nextId_;
    listeners_.push_back({id, std::move(listener)});
    if (!installed_ && platform_) {
        installed_ = true;
        platform_->setDeviceChangeHandler([this] { publish(); });
    }
    return [this, id, holder = std::weak_ptr<std::vector<Entry>>(listenersHolder_)] {
        // Returns before touching `this` when the hub is gone.
        if (holder.expired()) {
            return;
        }
        std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
        if (listeners_.empty() && installed_ && platform_) {
            installed_ = false;
            platform_->setDeviceChangeHandler({});
        }
    };
}

void AudioDeviceChangeHub::publish()
{
    // A copy, because a listener may subscribe or unsubscribe while the loop runs; one removed
    // meanwhile is still called this time.
    const auto snapshot = listeners_;
    for (const auto& entry : snapshot) {
        launchGuarded(runSafely(entry.listener));
    }
}

} // namespace tolvane
