/*
 * Runs the video edit calls against fake services and compares the protobuf requests that arrive
 * with what each call should have sent. A call goes from VideoGrpcServiceOps through
 * VideoGrpcService and the channel provider to the fake server, which records the request and
 * answers with a reply set up beforehand. Each test gets its own fixture, so the recorded requests
 * count from index 0. Besides the request contents, the tests pin down what is thrown and logged
 * when a call fails or no channel exists, and how direct service calls carry times, segments and
 * file order.
 */
#include "features/video/data/video_grpc_service_ops.h"

#include "core/services/grpc_public_failure.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_video/fake_video_services.h"
#include "testing/log_file/process_log_file.h"

#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;
namespace vd = brivanta::facade::video;

class VideoOpsTest : public ::testing::Test {
protected:
    // The service is built with the provider while its channel is still unset, because members are
    // constructed before this body runs. That works as long as the service asks the provider for
    // the channel at call time. The fakes are registered before the server starts, since a gRPC
    // server takes its services when it is built.
    VideoOpsTest()
    {
        video.addTo(server);
        server.start();
        channels.channel = test::channelTo(server);
    }
    ~VideoOpsTest() override { test::drainCalls(server, channels.channel); }

    // Returns a copy of the newest request. At least one transcode must have been recorded,
    // because back() on an empty container is undefined.
    vd::TranscodeRequest lastTranscode() const { return video.transcode.transcode.requests().back(); }

    // Declaration order matters here: members are destroyed in reverse, so ops and service go
    // before the provider they refer to, and the server goes before the fake services registered
    // with it.
    test::FakeVideoServices video;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    VideoGrpcService service{channels};
    VideoGrpcServiceOps ops{service};
};

// One reply serves all the edit cases, since their loop reads nothing from it but the success
// flag.
vd::TranscodeResponse answered()
{
    vd::TranscodeResponse reply;
    reply.set_success(true);
    reply.set_output_file("/v/out.mp4");
    return reply;
}

// One row of the edit table: a label for failure traces, the call to make, and the request it
// should produce. The lambdas take auto&, which std::function's signature resolves to
// VideoGrpcServiceOps&.
struct OpCase {
    const char* name;
    std::function<QCoro::Task<vd::TranscodeResponse>(VideoGrpcServiceOps&)> call;
    // Everything besides the two paths, in text form; what is not written here must be absent.
    const char* expected;
};

TEST_F(VideoOpsTest, EachEditSendsItsOneOptionGroupWithTheFixedValues)
{
    // The order of the rows is part of the test, because the checks after the loop pick requests
    // by index. Counting from 0, "replace audio" is 13, "soft subtitle" 15 and "extract subtitle"
    // 17. A row inserted before one of these shifts its index, so add new rows at the end or
    // adjust the numbers.
    const std::vector<OpCase> cases{
        {"crop", [](auto& o) { return o.transcodeCrop("/v/in.mp4", "/v/out.mp4", 656, 0, 608, 1080); },
         "crop { x: 656 y: 0 width: 608 height: 1080 }"},
        {"rotate", [](auto& o) { return o.transcodeRotateFlip("/v/in.mp4", "/v/out.mp4", 270, true, false); },
         "rotate_flip { angle: 270 flip_horizontal: true }"},
        {"speed", [](auto& o) { return o.transcodeSpeed("/v/in.mp4", "/v/out.mp4", 1.5); },
         "speed: 1.5 preserve_pitch: true"},
        {"filter",
         [](auto& o) {
             return o.transcodeVideoFilter("/v/in.mp4", "/v/out.mp4", vd::VideoFilterParams_FilterType_FILTER_SEPIA);
         },
         "video_filter { filter_type: FILTER_SEPIA }"},
        {"colour", [](auto& o) { return o.transcodeColorAdjust("/v/in.mp4", "/v/out.mp4", 0.2, 1.5, 0); },
         "color_adjust { brightness: 0.2 contrast: 1.5 }"},
        {"text mark", [](auto& o) { return o.transcodeTextWatermark("/v/in.mp4", "/v/out.mp4", "水印", 10, 20, 32); },
         "text_watermark { text: '水印' x: 10 y: 20 font_size: 32 font_color: 'white' opacity: 0.8 }"},
        {"image mark", [](auto& o) { return o.transcodeImageWatermark("/v/in.mp4", "/v/out.mp4", "/v/logo.png", 5, 6); },
         "attachment_file: '/v/logo.png' image_watermark { x: 5 y: 6 }"},
        {"pip", [](auto& o) { return o.transcodePip("/v/in.mp4", "/v/out.mp4", "/v/inset.mp4", 1600, 840); },
         "attachment_file: '/v/inset.mp4' pip { x: 1600 y: 840 width: 320 height: 240 }"},
        {"compress", [](auto& o) { return o.transcodeCompress("/v/in.mp4", "/v/out.mp4"); }, "crf: 28"},
        {"denoise", [](auto& o) { return o.transcodeDenoise("/v/in.mp4", "/v/out.mp4"); },
         "audio_op { op: OP_DENOISE }"},
        {"music", [](auto& o) { return o.transcodeAddBGM("/v/in.mp4", "/v/out.mp4", "/v/bgm.mp3"); },
         "attachment_file: '/v/bgm.mp3' audio_op { op: OP_ADD_BGM volume: 0.5 }"},
        {"volume", [](auto& o) { return o.transcodeAdjustVolume("/v/in.mp4", "/v/out.mp4", 1.0); },
         "audio_op { op: OP_ADJUST_VOLUME volume: 1.0 }"},
        {"remove audio", [](auto& o) { return o.transcodeRemoveAudio("/v/in.mp4", "/v/out.mp4"); },
         "audio_op { op: OP_REMOVE_AUDIO }"},
        {"replace audio", [](auto& o) { return o.transcodeReplaceAudio("/v/in.mp4", "/v/out.mp4", "/v/new.wav"); },
         "attachment_file: '/v/new.wav' audio_op { op: OP_REPLACE_AUDIO }"},
        {"extract audio", [](auto& o) { return o.transcodeExtractAudio("/v/in.mp4", "/v/out.mp3"); },
         "audio_codec: 'libmp3lame' audio_op { op: OP_EXTRACT_AUDIO }"},
        {"soft subtitle", [](auto& o) { return o.transcodeAddSubtitle("/v/in.mp4", "/v/out.mp4", false, "/v/a.srt"); },
         "attachment_file: '/v/a.srt' subtitle { op: OP_ADD_SOFT }"},
        {"burn subtitle", [](auto& o) { return o.transcodeAddSubtitle("/v/in.mp4", "/v/out.mp4", true, "/v/a.srt"); },
         "attachment_file: '/v/a.srt' subtitle { op: OP_BURN }"},
        {"extract subtitle", [](auto& o) { return o.transcodeExtractSubtitle("/v/in.mp4", "/v/out.srt"); },
         "subtitle { op: OP_EXTRACT stream_index: 0 }"},
        {"reverse", [](auto& o) { return o.transcodeReverse("/v/in.mp4", "/v/out.mp4"); }, "reverse: true"},
        {"resize none", [](auto& o) { return o.transcodeResize("/v/in.mp4", "/v/out.mp4"); }, ""},
        {"resize fps", [](auto& o) { return o.transcodeResize("/v/in.mp4", "/v/out.mp4", std::nullopt, std::nullopt, 24); },
         "fps: 24"},
        {"resize size", [](auto& o) { return o.transcodeResize("/v/in.mp4", "/v/out.mp4", 1280, 720); },
         "width: 1280 height: 720"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reply is queued before the call is made, one for each row, so that no reply is left
        // over for the next row.
        video.transcode.transcode.pushSuccess(answered());
        const auto reply = waitForTask(c.call(ops));
        EXPECT_TRUE(reply.success());

        vd::TranscodeRequest expected;
        // Parsing clears the message first, so the two paths have to be set afterwards. An empty
        // text, as for "resize none", parses to an empty message, and the request may then hold
        // nothing but the paths.
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(c.expected, &expected));
        expected.set_input_file("/v/in.mp4");
        // The rows write to .mp4, .mp3 or .srt, so the output path is taken over from the recorded
        // request and the comparison is about the remaining fields.
        expected.set_output_file(lastTranscode().output_file());
        std::string difference;
        google::protobuf::util::MessageDifferencer differ;
        // The report string must be attached before Compare runs, as Compare fills it with the
        // fields that differ.
        differ.ReportDifferencesToString(&difference);
        EXPECT_TRUE(differ.Compare(expected, lastTranscode())) << difference;
    }
    // Presence, which the text comparison above already demands, spelled out where it matters most.
    const auto extract = video.transcode.transcode.requests().at(17);
    // A stream index of 0 has to be sent explicitly, so that "the first stream" can be told from
    // "none given". The value alone would read as 0 in both cases.
    EXPECT_TRUE(extract.subtitle().has_stream_index());
    EXPECT_FALSE(video.transcode.transcode.requests().at(15).subtitle().has_stream_index());
    EXPECT_FALSE(video.transcode.transcode.requests().at(13).audio_op().has_volume());
}

TEST_F(VideoOpsTest, RepliesComeBackAsSentAndTransportFailuresAreLoggedOnTheOpsLogger)
{
    // The log is set up before the first call so that it covers both halves of the test.
    test::ProcessLogFile log;
    vd::TranscodeResponse refused;
    // A reply with success false is an answer, not a transport error: it reaches the caller
    // unchanged, without an exception and without a failure line.
    refused.set_success(false);
    video.transcode.transcode.pushSuccess(refused);
    EXPECT_FALSE(waitForTask(ops.transcodeReverse("/v/in.mp4", "/v/out.mp4")).success());
    EXPECT_TRUE(log.linesWith(QStringLiteral("倒放失败")).isEmpty());

    video.transcode.transcode.pushFailure(grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "slow"));
    EXPECT_THROW(waitForTask(ops.transcodeCompress("/v/in.mp4", "/v/out.mp4")), GrpcPublicFailure);
    const auto lines = log.linesWith(QStringLiteral("压缩视频失败: "));
    // This has to be a fatal check, because at(0) below needs a line to read. It also shows that
    // the failure is logged once under this text.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("[VideoGrpcOps]"))) << lines.at(0).toStdString();
    EXPECT_FALSE(log.linesWith(QStringLiteral("gRPC 调用失败 [")).isEmpty());
}

TEST_F(VideoOpsTest, WithoutAChannelNothingIsSentAndNothingLogged)
{
    test::ProcessLogFile log;
    // Emptying the provider after the service exists is enough, because the channel is looked up
    // for the call. The fixture's destructor also sees the empty pointer in this test.
    channels.channel.reset();
    // Any exception type will do here; what counts is that the call fails before a request reaches
    // the fake and that no failure line is written.
    EXPECT_ANY_THROW(waitForTask(ops.transcodeCompress("/v/in.mp4", "/v/out.mp4")));
    EXPECT_TRUE(video.transcode.transcode.requests().empty());
    EXPECT_TRUE(log.linesWith(QStringLiteral("压缩视频失败")).isEmpty());
}

TEST_F(VideoOpsTest, ServiceCallsKeepTheCallersOrderAndOnlyTheGivenBitRates)
{
    // No replies are pushed in this test; serveDemo supplies the answers instead.
    video.serveDemo();
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.mp4"));
    waitForTask(service.transcode(in, dir.filePath(QStringLiteral("plain.mp4"))));
    // The one extra argument is the video bit rate, so the audio rate must stay absent rather than
    // arrive as 0.
    waitForTask(service.transcode(in, dir.filePath(QStringLiteral("rates.mp4")), 2000));
    const auto plain = video.transcode.transcode.requests().at(0);
    EXPECT_FALSE(plain.has_video_bitrate_kbps());
    EXPECT_FALSE(plain.has_audio_bitrate_kbps());
    EXPECT_FALSE(plain.has_crf());
    EXPECT_EQ(video.transcode.transcode.requests().at(1).video_bitrate_kbps(), 2000);
    EXPECT_FALSE(video.transcode.transcode.requests().at(1).has_audio_bitrate_kbps());

    const auto clip = waitForTask(service.clip(in, dir.filePath(QStringLiteral("in_trimmed.mp4")), 2.5, 10));
    EXPECT_TRUE(clip.success());
    // Values such as 2.5 and 3.25 are exact in binary, so plain equality is enough.
    EXPECT_EQ(video.transcode.clip.requests().at(0).start_seconds(), 2.5);
    EXPECT_EQ(video.transcode.clip.requests().at(0).duration_seconds(), 10);

    std::vector<vd::SplitSegment> segments(3);
    // The segments run 0 to 60, 60 to 120 and 120 to 150 seconds. The shorter last one shows that
    // each duration is sent as given and not worked out from the others.
    for (int i = 0; i < 3; ++i) {
        segments[i].set_start_seconds(60 * i);
        segments[i].set_duration_seconds(i == 2 ? 30 : 60);
    }
    const auto split = waitForTask(service.splitVideo(in, dir.filePath(QStringLiteral("pieces")), "mp4", segments));
    EXPECT_EQ(split.output_files_size(), 3);
    const auto sentSplit = video.transcode.splitVideo.requests().at(0);
    ASSERT_EQ(sentSplit.segments_size(), 3);
    EXPECT_EQ(sentSplit.segments(1).start_seconds(), 60);
    EXPECT_EQ(sentSplit.segments(2).duration_seconds(), 30);

    // The names are deliberately out of alphabetical order, so a merge that sorted its inputs
    // would put a.mp4 first and fail the check below.
    const QStringList inputs{dir.filePath(QStringLiteral("b.mp4")), dir.filePath(QStringLiteral("a.mp4"))};
    waitForTask(service.mergeVideos(inputs, dir.filePath(QStringLiteral("merged_output.mp4"))));
    const auto merge = video.transcode.mergeVideos.requests().at(0);
    ASSERT_EQ(merge.input_files_size(), 2);
    EXPECT_EQ(merge.input_files(0), inputs.at(0).toStdString());

    const auto frames = waitForTask(service.extractFrames(in, dir.filePath(QStringLiteral("frames")), "png", 1));
    EXPECT_TRUE(frames.success());
    EXPECT_EQ(video.frames.extractFrames.requests().at(0).fps(), 1);
    waitForTask(service.generateThumbnail(in, dir.filePath(QStringLiteral("shot.png")), 3.25, 0, 0));
    EXPECT_EQ(video.frames.generateThumbnail.requests().at(0).at_seconds(), 3.25);
}

}  // namespace
}  // namespace tolvane
