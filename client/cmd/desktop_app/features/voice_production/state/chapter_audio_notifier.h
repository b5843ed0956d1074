#pragma once

// Listening to a chapter: one line, or the whole chapter line after line. A run plays only lines
// that are completed and have a file, skips files the app may not read, and ends by itself after
// the last one.
//
//   audio.playChapter(lines.state().lines);       // all lines, not only the filtered ones
//   audio.playLine(line.lineId, line.audioFilePath);   // toggles when that line is playing

#include "features/voice_production/domain/models/dialogue_line.h"

#include "core/audio_playback/audio_file_player.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane::voice_production {

struct ChapterAudioState {
    QString playingLineId;   // empty: no line loaded
    bool isPlaying = false;
    bool isChapterMode = false;
    QStringList playlist;

    bool operator==(const ChapterAudioState&) const = default;
};

// Whether the app may read the file now.
using FileAccessCheck = std::function<QCoro::Task<bool>(QString path)>;

class ChapterAudioNotifier : public Notifier<ChapterAudioState> {
public:
    ChapterAudioNotifier(std::unique_ptr<AudioFilePlayer> player, FileAccessCheck access);
    ~ChapterAudioNotifier() override;

    // A line is playable with a file and the completed state.
    static bool playable(const DialogueLine& line);

    QCoro::Task<void> playChapter(std::vector<DialogueLine> lines);
    QCoro::Task<void> playLine(QString lineId, QString path);
    void stop();

private:
    QCoro::Task<void> playAt(int position);
    void onComplete();

    std::unique_ptr<AudioFilePlayer> player_;
    FileAccessCheck access_;
    QHash<QString, QString> paths_;
};

} // namespace tolvane::voice_production
