#pragma once

// The mute of an endpoint's remote track. Mute requests run one after another, in the order they
// were made; each belongs to the track that was bound when it was made. Binding another track, or
// invalidating at close, makes the requests still waiting fail with "WebRTC 远端音轨已经失效"
// rather than mute a track they were not meant for.
//
//   AudioEndpointPlayback playback;
//   playback.bind([volume](bool muted) -> QCoro::Task<void> { setVolume(volume, muted); co_return; });
//   co_await playback.setMuted(true);    // "WebRTC 远端音轨尚未建立" before any bind
//   playback.invalidate();               // at close

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace tolvane {

class AudioEndpointPlayback {
public:
    using MuteAction = std::function<QCoro::Task<void>(bool muted)>;

    AudioEndpointPlayback();

    // A new remote track: earlier requests are stale from here on.
    void bind(MuteAction action);
    void invalidate();
    bool bound() const;

    // Fails at once without a bound track; otherwise after the requests made before it.
    QCoro::Task<void> setMuted(bool muted);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace tolvane
