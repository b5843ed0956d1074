/*
 * Plays the audio of dialogue lines through one owned player, either a single line or a chapter in
 * order. playChapter keeps the line ids as a playlist in the state and their paths beside it; when
 * a line finishes, onComplete sends playAt on to the next position. The coroutines check after a
 * wait that the notifier still exists before they touch its state.
 */
#include "features/voice_production/state/chapter_audio_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"

#include <QPointer>
#include <QUrl>

namespace tolvane::voice_production {

namespace {
const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("AudioPlayer"));
    return logger;
}
} // namespace

ChapterAudioNotifier::ChapterAudioNotifier(std::unique_ptr<AudioFilePlayer> player, FileAccessCheck access)
    : player_(std::move(player)), access_(std::move(access))
{
    connect(player_.get(), &AudioFilePlayer::finished, this, [this] { onComplete(); });
}

ChapterAudioNotifier::~ChapterAudioNotifier()
{
    // Disconnected before the stop, so that no finished signal can reach onComplete during
    // destruction.
    player_->disconnect(this);
    player_->stop();
}

bool ChapterAudioNotifier::playable(const DialogueLine& line)
{
    return !line.audioFilePath.isEmpty() && line.synthStatus == LineStatus::completed;
}

QCoro::Task<void> ChapterAudioNotifier::playChapter(std::vector<DialogueLine> lines)
{
    QHash<QString, QString> paths;
    QStringList playlist;
    for (const auto& line : lines) {
        if (playable(line)) {
            paths.insert(line.lineId, line.audioFilePath);
            playlist.append(line.lineId);
        }
    }
    // With nothing playable the state and any current playback are left as they were.
    if (playlist.isEmpty()) {
        co_return;
    }
    paths_ = std::move(paths);
    auto next = state();
    next.playlist = playlist;
    next.isChapterMode = true;
    setState(std::move(next));
    co_await playAt(0);
}

// Starts the first line at or after the position that has a path and may be read. With three lines
// and position 3 the loop does not run, and the chapter ends below.
QCoro::Task<void> ChapterAudioNotifier::playAt(int position)
{
    QPointer<ChapterAudioNotifier> self(this);
    // A copy, because the state can change during the waits.
    const QStringList playlist = state().playlist;
    for (; position < playlist.size(); ++position) {
        const QString path = paths_.value(playlist[position]);
        if (path.isEmpty()) {
            continue;
        }
        const bool allowed = co_await access_(path);
        if (!self) {
            co_return;
        }
        if (!allowed) {
            log().d(QStringLiteral("[AudioPlayer] 无法访问文件，跳过: ") + path);
            continue;
        }
        try {
            co_await player_->play(QUrl::fromLocalFile(path));
        } catch (...) {
            log().w(QStringLiteral("A line's audio did not start"));
            co_return;   // the state stays not playing
        }
        if (self) {
            auto next = state();
            next.playingLineId = playlist[position];
            next.isPlaying = true;
            setState(std::move(next));
        }
        co_return;
    }
    player_->stop();
    auto done = state();
    done.isPlaying = false;
    done.isChapterMode = false;
    done.playingLineId.clear();
    setState(std::move(done));
}

void ChapterAudioNotifier::onComplete()
{
    const auto& s = state();
    if (s.isChapterMode && !s.playlist.isEmpty()) {
        // After the line at index 1 this asks for 2; after the last one it asks for a position
        // past the end, which playAt turns into the end of the chapter.
        const int at = s.playlist.indexOf(s.playingLineId);
        launchGuarded(playAt(at + 1));
        return;
    }
    auto next = s;
    next.isPlaying = false;
    next.playingLineId.clear();
    setState(std::move(next));
}

QCoro::Task<void> ChapterAudioNotifier::playLine(QString lineId, QString path)
{
    // Asking for the line that is already playing stops it, so one button can serve as a toggle.
    if (state().playingLineId == lineId && state().isPlaying) {
        stop();
        co_return;
    }
    QPointer<ChapterAudioNotifier> self(this);
    player_->stop();
    const bool allowed = co_await access_(path);
    if (!self) {
        co_return;
    }
    if (!allowed) {
        log().d(QStringLiteral("[AudioPlayer] 无法访问文件，跳过播放: ") + path);
        co_return;
    }
    try {
        co_await player_->play(QUrl::fromLocalFile(path));
    } catch (...) {
        log().w(QStringLiteral("A line's audio did not start"));
        co_return;
    }
    if (self) {
        setState({lineId, true, false, {}});
    }
}

// The playlist stays in the state, but with chapter mode off onComplete does not go on to another
// line.
void ChapterAudioNotifier::stop()
{
    player_->stop();
    auto next = state();
    next.isPlaying = false;
    next.isChapterMode = false;
    next.playingLineId.clear();
    setState(std::move(next));
}

} // namespace tolvane::voice_production
