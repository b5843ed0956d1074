/*
 * Runs the video page against a fake conversion service and checks both the requests it sends and
 * the outcome it shows. A run takes the picked file and the target format, asks for a plain stream
 * copy and then holds either an output path or a failure text. The failure tests tell apart a
 * rejection inside a reply, a failed gRPC status and a missing channel, and the last one destroys
 * the page while its call is held.
 */
#include "features/convert/presentation/video_convert/video_convert_page.h"

#include "node_agent_page_fixture.h"

#include "core/services/error_record.h"

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;
namespace cvt = brivanta::facade::convert;

class VideoConvertPageTest : public NodeAgentPageFixture {
protected:
    VideoConvertPage* open() { return page = place(new VideoConvertPage(feedback, picker, video, {})); }
    void pick(const QString& path)
    {
        picker->files.append({path});
        waitForTask(page->pickFile());
    }

    VideoConvertPage* page = nullptr;
};

TEST_F(VideoConvertPageTest, CopiesStreamsIntoTheChosenContainer)
{
    writeBytes(dir.filePath("v/a.mkv"));
    writeBytes(dir.filePath("v/b.mp4"));
    open();
    EXPECT_EQ(page->targetFormat(), "MP4");
    pick(dir.filePath("v/a.mkv"));
    const std::pair<const char*, const char*> formats[] = {{"MOV", "mov"}, {"WEBM", "webm"}, {"TS", "ts"}};
    for (const auto& [format, extension] : formats) {
        page->setTargetFormat(format);
        convertToEnd(page);
        // The service keeps the requests of earlier rounds, so the newest is the one this format
        // produced.
        const auto request = convert.video.convertVideo.requests().back();
        EXPECT_EQ(request.target_format(), extension);
        EXPECT_EQ(QString::fromStdString(request.output_file()), dir.filePath(QStringLiteral("v/a_converted.") + extension));
        EXPECT_TRUE(request.copy_streams());
        EXPECT_TRUE(request.strip_metadata());
        // Codec, quality and bitrate stay at their protobuf defaults, since copied streams are not
        // encoded again.
        EXPECT_EQ(request.crf(), 0);
        EXPECT_EQ(request.bitrate_kbps(), 0);
        EXPECT_TRUE(request.video_codec().empty());
    }
    EXPECT_TRUE(succeeded(page));

    // Its own container gives a second file; the success text names the path the node agent wrote.
    cvt::ConvertVideoResponse moved;
    moved.set_success(true);
    moved.set_output_file(dir.filePath("v/elsewhere.mp4").toStdString());
    convert.video.convertVideo.pushSuccess(moved);
    pick(dir.filePath("v/b.mp4"));
    page->setTargetFormat("MP4");
    convertToEnd(page);
    EXPECT_EQ(QString::fromStdString(convert.video.convertVideo.requests().back().output_file()),
              dir.filePath("v/b_converted.mp4"));
    EXPECT_EQ(page->outputPath(), dir.filePath("v/elsewhere.mp4"));
    // Nothing in this test creates elsewhere.mp4, and the result then carries no size rather than
    // a zero.
    EXPECT_FALSE(page->run().result()->outputSize);
    auto* card = page->findChild<QWidget*>("convert_video_result");
    ASSERT_NE(card, nullptr);
}

TEST_F(VideoConvertPageTest, FailuresShowOnlyPublicTexts)
{
    writeBytes(dir.filePath("a.avi"));
    open();
    pick(dir.filePath("a.avi"));

    const auto reply = failedReply<cvt::ConvertVideoResponse>(brivanta::client::common::ERROR_CODE_NOT_FOUND, "/secret/path");
    // The call itself succeeds here and the failure lies inside the message, so the page takes its
    // text from the reply's error.
    convert.video.convertVideo.pushSuccess(reply);
    convertToEnd(page);
    EXPECT_EQ(page->failure(), safePublicMessage(reply.error()));

    // This time the gRPC status fails. Its message holds a path, and the page may show its own
    // prefix but must not pass that path on.
    convert.video.convertVideo.pushFailure(grpc::Status(grpc::StatusCode::INTERNAL, "ffmpeg trace at /secret/path"));
    convertToEnd(page);
    ASSERT_TRUE(page->failure());
    EXPECT_TRUE(page->failure()->startsWith("转换失败: "));
    EXPECT_FALSE(page->failure()->contains("/secret/path")) << page->failure()->toStdString();

    channels.channel.reset();
    convertToEnd(page);
    EXPECT_EQ(page->failure(), "node_agent 未连接，无法执行 Full 版视频转换（需要 gRPC）");
    // Two requests came from the two failures above; the run without a channel added none.
    EXPECT_EQ(convert.video.convertVideo.requests().size(), 2u);

    // A page opened without a channel carries the banner.
    open();
    EXPECT_NE(page->findChild<QWidget*>("convert_video_unavailable"), nullptr);
}

TEST_F(VideoConvertPageTest, ClosingDuringACallDropsItsOutcome)
{
    writeBytes(dir.filePath("a.avi"));
    open();
    pick(dir.filePath("a.avi"));
    auto gate = std::make_shared<ReplyGate>();
    convert.video.convertVideo.push(UnaryReply<cvt::ConvertVideoResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "late"), gate));
    ASSERT_TRUE(page->startRun());
    // Destroying the page any earlier could end the run before its call reached the service, and
    // no late reply would be left to drop.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
    placed.reset();
    gate->open();
    waitForCallsToEnd(channels.channel);
    // No feedback was given before this point, so an empty message shows that the late failure
    // reported nothing.
    EXPECT_EQ(feedbackMessage(), QString());
}

}  // namespace
}  // namespace tolvane::test
