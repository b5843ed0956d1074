#pragma once

// An audio file player that plays nothing: it records what it was asked to play and finishes a
// file when the test says so.
//
//   auto player = std::make_unique<FakeAudioFilePlayer>();
//   auto* fake = player.get();
//   fake->finishCurrent();   // the file played to its end

#include "core/audio_playback/audio_file_player.h"

#include <QStringList>

namespace tolvane::test {

class FakeAudioFilePlayer final : public AudioFilePlayer {
public:
    QStringList played;   // local paths, in order
    int stops = 0;
    bool refuse = false;  // play() throws

    QCoro::Task<void> play(QUrl fileUrl) override
    {
        if (refuse) {
            throw std::runtime_error("refused");
        }
        played.append(fileUrl.toLocalFile());
        co_return;
    }
    void stop() override { ++stops; }
    void finishCurrent() { emit finished(); }
};

} // namespace tolvane::test
