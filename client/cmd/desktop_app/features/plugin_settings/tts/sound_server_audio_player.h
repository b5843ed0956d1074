#pragma once

// Plays a WAV file through the sound server's own player program ("paplay <file>", no shell):
// playing while it runs, completed when it ends by itself, stopped when stopped.

#include "features/plugin_settings/tts/audio_player.h"

#include <QPointer>
#include <QProcess>

namespace tolvane {

class SoundServerAudioPlayer final : public AudioPlayer {
public:
    SoundServerAudioPlayer();
    ~SoundServerAudioPlayer() override;

    void setStateHandler(std::function<void(AudioPlayerState)> handler) override;
    void play(const QString& localPath) override;
    void stop() override;
    void release() override;

private:
    void tell(AudioPlayerState state);
    void discard();

    std::unique_ptr<QProcess> process_;
    std::function<void(AudioPlayerState)> handler_;
    bool stopping_ = false;
};

} // namespace tolvane
