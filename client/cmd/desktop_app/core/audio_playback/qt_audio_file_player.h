#pragma once

// The audio file player on Qt Multimedia.

#include "core/audio_playback/audio_file_player.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;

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
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    bool stopping_ = false;
};

} // namespace tolvane
