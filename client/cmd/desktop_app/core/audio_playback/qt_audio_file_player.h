#pragma once

// The audio file player on Qt Multimedia, through the audio playback module: the module is loaded
// on a worker on the first playback; without it every playback fails (and the failure is logged).

#include "core/audio_playback/audio_file_player.h"

#include <optional>

namespace tolvane {

class QtAudioFilePlayer final : public AudioFilePlayer {
    Q_OBJECT
public:
    explicit QtAudioFilePlayer(QObject* parent = nullptr);
    ~QtAudioFilePlayer() override;

    QCoro::Task<void> play(QUrl fileUrl) override;
    void stop() override;

signals:
    // Playback began (`ok`) or the file could not be played.
    void settled(bool ok);

private:
    static void report(void* context, int event);

    void* player_ = nullptr;
    std::optional<bool> outcome_;
};

} // namespace tolvane
