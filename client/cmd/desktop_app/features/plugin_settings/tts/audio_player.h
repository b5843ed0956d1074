#pragma once

// Plays one audio file for the synthesis result card. The card creates a player per press of
// play and releases it when done; the state callback runs on the UI thread.
//
//   auto player = container.read(audioPlayerFactoryProvider)();
//   player->setStateHandler([](AudioPlayerState state) { ... });
//   player->play(path);

#include "core/state/provider.h"

#include <QString>

#include <functional>
#include <memory>

namespace tolvane {

enum class AudioPlayerState { playing, paused, stopped, completed, released };

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    virtual void setStateHandler(std::function<void(AudioPlayerState)> handler) = 0;
    // Throws when the file cannot be played.
    virtual void play(const QString& localPath) = 0;
    virtual void stop() = 0;
    // Stops and frees what the player holds; no state follows.
    virtual void release() = 0;
};

using AudioPlayerFactory = std::function<std::unique_ptr<AudioPlayer>()>;

// The system's sound server player; tests give their own.
extern const Provider<AudioPlayerFactory> audioPlayerFactoryProvider;

} // namespace tolvane
