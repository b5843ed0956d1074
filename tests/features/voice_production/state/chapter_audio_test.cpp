/*
 * Plays chapter lines through a fake audio player and follows the notifier's state from start to
 * stop. A run takes the playable lines in order, asks a coroutine whether each file can be reached
 * and moves on when the player reports the end of a file. The tests trigger that end by hand with
 * finishCurrent(), and the paths in blocked count as unreachable.
 */
#include "features/voice_production/state/chapter_audio_notifier.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_voice_production/fake_audio_file_player.h"

#include <gtest/gtest.h>

namespace tolvane::voice_production {
namespace {

using tolvane::testing::waitForTask;

// The default status is completed, so a line with a path is playable unless a test says otherwise.
DialogueLine line(const char* id, const char* path, LineStatus status = LineStatus::completed)
{
    DialogueLine l;
    l.lineId = QString::fromUtf8(id);
    l.audioFilePath = QString::fromUtf8(path);
    l.synthStatus = status;
    return l;
}

class ChapterAudio : public ::testing::Test {
protected:
    ChapterAudio()
    {
        auto owned = std::make_unique<test::FakeAudioFilePlayer>();
        // Keep the raw pointer before ownership moves to the notifier; afterwards owned is null.
        // It stays usable for as long as the notifier keeps the player.
        player = owned.get();
        // The lambda reads blocked through this each time it is asked, so a test can change the
        // list after construction. The path is taken by value, which keeps it alive inside the
        // coroutine.
        audio = std::make_unique<ChapterAudioNotifier>(std::move(owned), [this](QString path) -> QCoro::Task<bool> {
            co_return !blocked.contains(path);
        });
    }

    QStringList blocked;
    test::FakeAudioFilePlayer* player = nullptr;
    // Declared last and so destroyed first, while the blocked list its callback reads still
    // exists.
    std::unique_ptr<ChapterAudioNotifier> audio;
};

TEST_F(ChapterAudio, ARunSkipsUnplayableAndUnreachableLinesAndEndsByItself)
{
    // Neither line can be played: the first has no file, the second is not synthesised yet. The
    // state must stay at its default.
    waitForTask(audio->playChapter({line("p", "", LineStatus::completed), line("q", "/a/q.wav", LineStatus::pending)}));
    EXPECT_EQ(audio->state(), ChapterAudioState{});
    EXPECT_TRUE(player->played.isEmpty());

    blocked = {QStringLiteral("/a/2.wav")};
    waitForTask(audio->playChapter({line("1", "/a/1.wav"), line("2", "/a/2.wav"), line("3", "/a/3.wav")}));
    EXPECT_EQ(audio->state().playingLineId, QStringLiteral("1"));
    EXPECT_TRUE(audio->state().isChapterMode);
    player->finishCurrent();
    ASSERT_TRUE(test::pumpUntil([&] { return audio->state().playingLineId == QStringLiteral("3"); }));
    EXPECT_EQ(player->played, (QStringList{"/a/1.wav", "/a/3.wav"}));
    // Taken before the last file ends, so the later comparison proves that reaching the end of the
    // list stops the player as well.
    const int stopsBefore = player->stops;
    player->finishCurrent();
    ASSERT_TRUE(test::pumpUntil([&] { return !audio->state().isPlaying; }));
    EXPECT_FALSE(audio->state().isChapterMode);
    EXPECT_TRUE(audio->state().playingLineId.isEmpty());
    EXPECT_EQ(audio->state().playlist, (QStringList{"1", "2", "3"}));   // the old playlist stays
    EXPECT_GT(player->stops, stopsBefore);
}

TEST_F(ChapterAudio, ALineButtonTogglesAndEndsARun)
{
    waitForTask(audio->playChapter({line("1", "/a/1.wav"), line("2", "/a/2.wav")}));
    waitForTask(audio->playLine(QStringLiteral("1"), QStringLiteral("/a/1.wav")));   // the playing line: stop
    EXPECT_EQ(audio->state().isPlaying, false);
    EXPECT_FALSE(audio->state().isChapterMode);

    waitForTask(audio->playChapter({line("1", "/a/1.wav"), line("2", "/a/2.wav")}));
    // Another line's button takes over from the run: chapter mode ends and the playlist is
    // emptied, unlike a run that ends by itself and keeps it.
    waitForTask(audio->playLine(QStringLiteral("2"), QStringLiteral("/a/2.wav")));
    EXPECT_EQ(audio->state(), (ChapterAudioState{QStringLiteral("2"), true, false, {}}));
    player->finishCurrent();
    // No pumping here: the end of a single line has to reset the state at once.
    EXPECT_FALSE(audio->state().isPlaying);
    EXPECT_TRUE(audio->state().playingLineId.isEmpty());

    blocked = {QStringLiteral("/a/9.wav")};
    waitForTask(audio->playLine(QStringLiteral("9"), QStringLiteral("/a/9.wav")));
    EXPECT_FALSE(audio->state().isPlaying);   // unreachable: ignored

    player->refuse = true;
    waitForTask(audio->playLine(QStringLiteral("1"), QStringLiteral("/a/1.wav")));
    EXPECT_FALSE(audio->state().isPlaying);   // the player did not start
}

} // namespace
} // namespace tolvane::voice_production
