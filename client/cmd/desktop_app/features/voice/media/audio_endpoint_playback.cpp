/*
 * Runs mute requests one by one and fails those whose track has been replaced. bind() and
 * invalidate() both swap the whole binding: a new generation, another action and an empty chain.
 * setMuted() notes generation and action when it is called, and its queued step compares them with
 * the current ones.
 */
#include "features/voice/media/audio_endpoint_playback.h"

#include "features/voice/domain/async/serial_chain.h"
#include "features/voice/domain/voice_failure.h"

#include <cstdint>

namespace tolvane {

namespace {

// Kept out of coroutine bodies (GCC 12 mis-compiles string literals there).
[[noreturn]] void throwNotBound() { throwVoiceStateError("WebRTC 远端音轨尚未建立"); }
[[noreturn]] void throwStale() { throwVoiceStateError("WebRTC 远端音轨已经失效"); }

} // namespace

struct AudioEndpointPlayback::State {
    std::uint64_t generation = 0;
    std::shared_ptr<MuteAction> action;
    std::shared_ptr<SerialChain> chain = std::make_shared<SerialChain>();

    void replace(std::shared_ptr<MuteAction> next)
    {
        ++generation;
        action = std::move(next);
        // With a chain of its own, the new track does not wait for an old track's action that is
        // still running.
        chain = std::make_shared<SerialChain>();
    }

    bool current(std::uint64_t asked, const std::shared_ptr<MuteAction>& expected) const
    {
        return generation == asked && action == expected;
    }
};

AudioEndpointPlayback::AudioEndpointPlayback() : state_(std::make_shared<State>()) {}

void AudioEndpointPlayback::bind(MuteAction action)
{
    state_->replace(std::make_shared<MuteAction>(std::move(action)));
}

void AudioEndpointPlayback::invalidate()
{
    state_->replace(nullptr);
}

bool AudioEndpointPlayback::bound() const
{
    return state_->action != nullptr;
}

QCoro::Task<void> AudioEndpointPlayback::setMuted(bool muted)
{
    if (!state_->action) {
        throwNotBound();
    }
    // Local copies, so that nothing after the suspension reads a member: the playback object may
    // be gone by then.
    const std::shared_ptr<State> state = state_;
    const std::uint64_t generation = state->generation;
    const std::shared_ptr<MuteAction> action = state->action;
    // The chain swallows each request's failure; this task carries it to the caller.
    auto queued = state->chain->enqueue([state, generation, action, muted]() -> QCoro::Task<void> {
        // The track may have changed while this request waited; the old action is then not run.
        if (!state->current(generation, action)) {
            throwStale();
        }
        auto muting = (*action)(muted);
        co_await std::move(muting);
        // Here the action has already run, but on a track that was replaced meanwhile, so the
        // caller gets a failure instead of a success that says nothing about the present track.
        if (!state->current(generation, action)) {
            throwStale();
        }
    });
    co_await std::move(queued);
}

} // namespace tolvane
