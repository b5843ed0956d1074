// The remote track's mute: requests run in the order they were made, and those still waiting when
// another track is bound, or the endpoint closes, fail instead of muting a track they were not for.

#include "features/voice/media/audio_endpoint_playback.h"

#include "core/async/one_shot.h"
#include "core/utils/app_errors.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tolvane {
namespace {

// A track whose mute takes until its gate opens (an open gate mutes at once).
struct Track {
    int id;
    std::shared_ptr<OneShot<Unit>> gate = std::make_shared<OneShot<Unit>>();
    std::vector<std::pair<int, bool>>* calls;

    AudioEndpointPlayback::MuteAction action()
    {
        return [id = id, gate = gate, calls = calls](bool muted) -> QCoro::Task<void> {
            calls->emplace_back(id, muted);
            co_await gate->wait();
        };
    }
};

QString failureOf(QCoro::Task<void> task)
{
    try {
        testing::waitForTask(std::move(task));
    } catch (const StateError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

TEST(AudioEndpointPlayback, MutesOfOneTrackApplyInTheOrderTheyWereAsked)
{
    std::vector<std::pair<int, bool>> calls;
    AudioEndpointPlayback playback;
    EXPECT_EQ(failureOf(playback.setMuted(true)), "WebRTC 远端音轨尚未建立");

    Track track{1, std::make_shared<OneShot<Unit>>(), &calls};
    playback.bind(track.action());
    auto first = playback.setMuted(true);
    auto second = playback.setMuted(false);
    auto third = playback.setMuted(true);
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{1, true}})) << "the later ones wait for the first";
    track.gate->complete(Unit{});
    EXPECT_EQ(failureOf(std::move(first)), "");
    EXPECT_EQ(failureOf(std::move(second)), "");
    EXPECT_EQ(failureOf(std::move(third)), "");
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}, {1, true}}));
}

TEST(AudioEndpointPlayback, RequestsForAReplacedOrClosedTrackFailAsStale)
{
    std::vector<std::pair<int, bool>> calls;
    AudioEndpointPlayback playback;
    Track old{1, std::make_shared<OneShot<Unit>>(), &calls};
    playback.bind(old.action());
    auto running = playback.setMuted(true);     // inside the old track's mute
    auto waiting = playback.setMuted(false);    // not started yet

    Track next{2, OneShot<Unit>::completed(Unit{}), &calls};
    playback.bind(next.action());
    EXPECT_EQ(failureOf(playback.setMuted(false)), "") << "the new track's chain does not wait for the old one";
    old.gate->complete(Unit{});
    EXPECT_EQ(failureOf(std::move(running)), "WebRTC 远端音轨已经失效");
    EXPECT_EQ(failureOf(std::move(waiting)), "WebRTC 远端音轨已经失效");
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}})) << "the stale request never ran";

    Track closing{3, std::make_shared<OneShot<Unit>>(), &calls};
    playback.bind(closing.action());
    auto atClose = playback.setMuted(true);
    playback.invalidate();
    closing.gate->complete(Unit{});
    EXPECT_EQ(failureOf(std::move(atClose)), "WebRTC 远端音轨已经失效");
    EXPECT_FALSE(playback.bound());
    EXPECT_EQ(failureOf(playback.setMuted(true)), "WebRTC 远端音轨尚未建立");
}

} // namespace
} // namespace tolvane
