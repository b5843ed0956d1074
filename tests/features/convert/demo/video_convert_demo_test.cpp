// The convert pages' calls through their own service (VideoGrpcService) to the demo's node agent:
// the GIF written has the segment, size, frame rate, colours and loop count the page chose, and a
// video whose streams are to be copied keeps them, or is refused with why when the container
// cannot hold them.

#include "core/tool_facades/video_grpc_service.h"
#include "features/convert/domain/gif_output_estimate.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_convert/demo_media.h"
#include "testing/fake_convert/media_facts.h"
#include "testing/fake_convert/media_tool.h"
#include "testing/fake_node_agent_exe/demo_agent_test.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

#include <gtest/gtest.h>

#include <optional>

namespace tolvane {
namespace {

using testing::waitForTask;

bool mediaToolsInstalled()
{
    return test::runMediaTool("ffmpeg", {"-version"}, std::chrono::seconds(30)).started
        && test::runMediaTool("ffprobe", {"-version"}, std::chrono::seconds(30)).started;
}

// How often the GIF plays, from its looping extension: none shows it once, a count of 0 loops
// endlessly (nullopt), else the first showing and that many repeats.
std::optional<int> playsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf("NETSCAPE2.0");
    if (at < 0 || at + 16 > bytes.size())
        return 1;
    const int repeats = quint8(bytes[at + 13]) | (quint8(bytes[at + 14]) << 8);
    return repeats == 0 ? std::nullopt : std::optional<int>(repeats + 1);
}

struct GifFacts {
    QSize size;
    int frames = 0;
    int colours = 0;  // distinct colours over every frame
};

GifFacts gifFacts(const QString& path)
{
    QImageReader reader(path);
    GifFacts facts;
    facts.size = reader.size();
    QSet<QRgb> colours;
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        ++facts.frames;
        const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x)
                colours.insert(rgb.pixel(x, y));
    }
    facts.colours = int(colours.size());
    return facts;
}

class VideoConvertDemo : public test::DemoAgentTest {
protected:
    void SetUp() override
    {
        if (!mediaToolsInstalled())
            GTEST_SKIP() << "ffmpeg and ffprobe are not installed";
        test::DemoAgentTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Six seconds of moving colour bars, 640 × 360 at 30 frames a second, with a tone.
        clip = folder.filePath(QStringLiteral("clip.mp4"));
        const test::MediaOutcome made = test::runMedia({"-f", "lavfi", "-i", "testsrc2=duration=6:size=640x360:rate=30", "-f",
                                                           "lavfi", "-i", "sine=frequency=440:duration=6", "-shortest"},
            clip.toStdString());
        ASSERT_TRUE(made.ok) << made.error;
    }

    QTemporaryDir folder;
    QString clip;
};

TEST_F(VideoConvertDemo, TheGifHasTheChosenSegmentSizeRateColoursAndLoops)
{
    const struct {
        int width;
        int fps;
        double start;
        double seconds;
        int colours;
        int loops;                  // as the page sends it
        std::optional<int> plays;   // how often the GIF then plays; none for endlessly
    } cases[] = {
        {480, 15, 0, 5, 256, 0, std::nullopt},
        {320, 10, 1.5, 2, 64, 1, 1},
        {640, 24, 4, 2, 128, 3, 3},
        {240, 12, 0, 1, 256, 5, 5},
    };
    VideoGrpcService video(channels);
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " px, " << c.fps << " fps, " << c.seconds << " s from " << c.start);
        const QString out = folder.filePath(QStringLiteral("clip_%1.gif").arg(++made));
        const auto reply = waitForTask(video.videoToGIF(c.fps, clip, out, c.width, c.seconds,
            {.startSeconds = c.start, .colors = c.colours, .loopCount = c.loops, .optimizePalette = made % 2 == 0}));
        ASSERT_TRUE(reply.success()) << reply.error().message();
        EXPECT_EQ(reply.output_file(), out.toStdString());

        const GifFacts gif = gifFacts(out);
        // The height follows the width: the clip is 16:9.
        EXPECT_EQ(gif.size, QSize(c.width, c.width * 9 / 16));
        EXPECT_NEAR(gif.frames, c.fps * c.seconds, 1.0);
        EXPECT_LE(gif.colours, c.colours);
        EXPECT_EQ(playsOf(out), c.plays);
        const test::MediaReading read = test::readMediaFacts(out.toStdString());
        ASSERT_TRUE(read.facts) << read.error;
        EXPECT_NEAR(read.facts->seconds, c.seconds, 0.15);
    }
}

// The segment is taken from where the page says it starts: a GIF of the clip's last second
// shows the bars as they are there, not as they are at the start.
TEST_F(VideoConvertDemo, TheSegmentStartsWhereTheTimelineSays)
{
    VideoGrpcService video(channels);
    const QString first = folder.filePath(QStringLiteral("first.gif"));
    const QString last = folder.filePath(QStringLiteral("last.gif"));
    ASSERT_TRUE(waitForTask(video.videoToGIF(10, clip, first, 320, 1, {.startSeconds = 0})).success());
    ASSERT_TRUE(waitForTask(video.videoToGIF(10, clip, last, 320, 1, {.startSeconds = 5})).success());
    const QImage firstFrame = QImageReader(first).read();
    const QImage lastFrame = QImageReader(last).read();
    ASSERT_FALSE(firstFrame.isNull());
    ASSERT_FALSE(lastFrame.isNull());
    EXPECT_NE(firstFrame.convertToFormat(QImage::Format_RGB32), lastFrame.convertToFormat(QImage::Format_RGB32));
}

// The preview's figures against GIFs really made: the picture size the video's probe gives is the
// GIF's exactly, for a 16:9 clip and for one whose height does not divide evenly, and the
// estimate is within a factor of three of the bytes written.
TEST_F(VideoConvertDemo, ThePreviewsSizeAndEstimateMatchTheGifMade)
{
    const QString odd = folder.filePath(QStringLiteral("odd.mp4"));
    ASSERT_TRUE(test::runMedia({"-f", "lavfi", "-i", "testsrc2=duration=3:size=351x263:rate=25", "-pix_fmt", "yuv444p"},
        odd.toStdString()).ok);
    const struct {
        QString video;
        int width;
        int fps;
        double seconds;
        int colours;
    } cases[] = {
        {clip, 320, 10, 4, 64}, {clip, 480, 15, 3, 256}, {clip, 640, 24, 2, 128}, {odd, 240, 12, 2, 256}, {odd, 800, 10, 2, 64},
    };
    VideoGrpcService video(channels);
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.video.toStdString() << " at " << c.width << " px");
        const auto info = waitForTask(video.getVideoInfo(c.video));
        ASSERT_TRUE(info.success() && info.info().has_video());
        const std::optional<QSize> picture = gifPictureSize(c.width, QSize(info.info().video().width(), info.info().video().height()));
        ASSERT_TRUE(picture);
        const QString out = folder.filePath(QStringLiteral("estimate_%1.gif").arg(++made));
        ASSERT_TRUE(waitForTask(video.videoToGIF(c.fps, c.video, out, c.width, c.seconds, {.colors = c.colours})).success());
        EXPECT_EQ(gifFacts(out).size, *picture);
        const double estimate = double(estimatedGifBytes(*picture, gifFrameCount(c.seconds, c.fps), c.colours));
        const double written = double(QFileInfo(out).size());
        EXPECT_LE(estimate, 3 * written) << written << " B written";
        EXPECT_GE(estimate, written / 3) << written << " B written";
    }
}

TEST_F(VideoConvertDemo, ValuesThePageNeverSendsAreRefusedAndWriteNothing)
{
    VideoGrpcService video(channels);
    const struct {
        const char* what;
        int fps;
        int width;
        double seconds;
        VideoToGifOptions options;
    } cases[] = {
        {"no frame rate", 0, 320, 2, {}},
        {"a width past any screen", 10, 100000, 2, {}},
        {"one colour", 10, 320, 2, {.colors = 1}},
        {"a negative start", 10, 320, 2, {.startSeconds = -1}},
        {"a negative length", 10, 320, -2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString out = folder.filePath(QStringLiteral("refused.gif"));
        const auto reply = waitForTask(video.videoToGIF(c.fps, clip, out, c.width, c.seconds, c.options));
        EXPECT_FALSE(reply.success());
        EXPECT_FALSE(reply.error().message().empty());
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST_F(VideoConvertDemo, AVideoWhoseStreamsAreCopiedKeepsThemOrSaysWhyNot)
{
    VideoGrpcService video(channels);
    const QString copied = folder.filePath(QStringLiteral("clip.mkv"));
    const auto kept = waitForTask(video.convertVideo(clip, copied, QStringLiteral("mkv"), {.copyStreams = true, .stripMetadata = true}));
    ASSERT_TRUE(kept.success()) << kept.error().message();
    const test::MediaReading read = test::readMediaFacts(copied.toStdString());
    ASSERT_TRUE(read.facts) << read.error;
    EXPECT_EQ(read.facts->videoCodec, "h264") << "copied, not coded again";

    const QString webm = folder.filePath(QStringLiteral("clip.webm"));
    const auto refused = waitForTask(video.convertVideo(clip, webm, QStringLiteral("webm"), {.copyStreams = true}));
    EXPECT_FALSE(refused.success());
    EXPECT_NE(refused.error().message().find("unchanged"), std::string::npos) << refused.error().message();
    EXPECT_FALSE(QFile::exists(webm));

    const auto coded = waitForTask(video.convertVideo(clip, webm, QStringLiteral("webm"), {.crf = 40}));
    ASSERT_TRUE(coded.success()) << coded.error().message();
    EXPECT_EQ(test::readMediaFacts(webm.toStdString()).facts.value_or(test::MediaFacts{}).videoCodec, "vp9");
}

} // namespace
} // namespace tolvane
