/*
 * Calls the video facade against a fake server and reads back the requests that arrived there, so
 * the message sent is tested as well as the reply. The fixture connects server, channel and demo
 * answers. The test sends each kind of conversion once before it inspects the recorded requests.
 */
#include "core/tool_facades/video_grpc_service.h"

#include "core/services/grpc_public_failure.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_convert/fake_convert_services.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;

class VideoGrpcServiceTest : public ::testing::Test {
protected:
    VideoGrpcServiceTest()
    {
        convert.addTo(server);
        server.start();
        channels.channel = test::channelTo(server);
        convert.serveDemo();
    }
    // Runs before the members are destroyed, so server and channel still exist while the calls
    // drain.
    ~VideoGrpcServiceTest() override { test::drainCalls(server, channels.channel); }

    // Declared before the server it is added to: members go in reverse order, so the server is
    // destroyed first.
    test::FakeConvertServices convert;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
};

TEST_F(VideoGrpcServiceTest, RequestsCarryOnlyTheGivenOptionalFields)
{
    VideoGrpcService service(channels);
    // Outputs go to a path that cannot be created, so the demo answers a failure reply.
    waitForTask(service.convertAudio("flac", std::nullopt, "/in.mp3", "/proc/nope/out.flac", true, "flac"));
    waitForTask(service.convertVideo("/in.mov", "/proc/nope/out.mp4", "mp4", {.crf = 14}));
    const auto gif = waitForTask(service.videoToGIF(10, "/in.mp4", "/proc/nope/out.gif", 480, 3.5));
    EXPECT_FALSE(gif.success());
    waitForTask(service.gifToVideo("/in.gif", "/proc/nope/out.mp4", "MP4"));

    const auto audio = convert.audio.convertAudio.requests().at(0);
    EXPECT_EQ(audio.bitrate_kbps(), 0);
    EXPECT_TRUE(audio.strip_metadata());
    EXPECT_EQ(audio.audio_codec(), "flac");
    const auto video = convert.video.convertVideo.requests().at(0);
    EXPECT_EQ(video.crf(), 14);
    EXPECT_TRUE(video.video_codec().empty());
    const auto toGif = convert.video.videoToGIF.requests().at(0);
    EXPECT_EQ(toGif.height(), 0);
    // The call above passes neither 256 nor a palette choice, yet both arrive set.
    EXPECT_EQ(toGif.colors(), 256);
    EXPECT_TRUE(toGif.optimize_palette());
    // Given as "MP4", it arrives in lower case.
    EXPECT_EQ(convert.video.gifToVideo.requests().at(0).target_format(), "mp4");

    const auto info = waitForTask(service.getVideoInfo("/in.mp4"));
    ASSERT_TRUE(info.success());
    EXPECT_EQ(info.info().duration().seconds(), 12);

    // A reply without success is returned as a value, as for the GIF above, while a failed status
    // is thrown.
    convert.video.convertVideo.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    EXPECT_THROW(waitForTask(service.convertVideo("/a", "/b", "mp4")), GrpcPublicFailure);
}

}  // namespace
}  // namespace tolvane
