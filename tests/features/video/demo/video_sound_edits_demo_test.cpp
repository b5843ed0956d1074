// The video tools' sound edits and the other edits the quick tools offer, through the page's own
// service (VideoGrpcServiceOps) to the demo's node agent: 提取音频 writes the sound alone, the
// sound is dropped, replaced or mixed, a clip plays backwards, and a picture or a second video is
// laid over the first. What ffprobe reads of each output is what the page asked for.

#include "features/video/data/video_grpc_service_ops.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_convert/demo_media.h"
#include "testing/fake_convert/media_facts.h"
#include "testing/fake_convert/media_tool.h"
#include "testing/fake_node_agent_exe/demo_agent_test.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tolvane {
namespace {

using testing::waitForTask;

// The mean difference of two pictures' pixels, 0 to 255.
double distance(const QImage& a, const QImage& b)
{
    // Both pictures become 8-bit grey, so one byte is one pixel, and the second is scaled to the
    // first's size so that the same row and column exist in both. For a picture of two pixels that
    // differ by 10 and 30, the result is 40 / 2 = 20.
    const QImage x = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage y = b.convertToFormat(QImage::Format_Grayscale8).scaled(x.size());
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column)
            sum += std::abs(int(x.constScanLine(row)[column]) - int(y.constScanLine(row)[column]));
    // The product is taken as double, which keeps the division from truncating. An empty first
    // picture gives 0 / 0, a NaN, and EXPECT_LT fails on that.
    return sum / (double(x.width()) * x.height());
}

// Prepares a 3 second clip with a 440 Hz tone and a 5 second music file at 880 Hz for each test,
// then runs the edits through the channel provider inherited from DemoAgentTest.
class VideoEditsDemo : public test::DemoAgentTest {
protected:
    void SetUp() override
    {
        // The check comes before the base SetUp, so nothing is started on a machine without
        // ffmpeg. GTEST_SKIP returns from SetUp and the test body is not run.
        if (!test::runMediaTool("ffmpeg", {"-version"}, std::chrono::seconds(30)).started)
            GTEST_SKIP() << "ffmpeg is not installed";
        test::DemoAgentTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        clip = path("clip.mp4");
        ASSERT_TRUE(test::runMedia({"-f", "lavfi", "-i", "testsrc=duration=3:size=320x240:rate=25", "-f", "lavfi", "-i",
                                       "sine=frequency=440:duration=3", "-shortest"},
            clip.toStdString())
                        .ok);
        // The music is longer than the clip on purpose: with 5 against 3 seconds, the length of an
        // output shows which of the two ended it.
        music = path("music.wav");
        ASSERT_TRUE(test::runMedia({"-f", "lavfi", "-i", "sine=frequency=880:duration=5"}, music.toStdString()).ok);
    }
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // gtest's ASSERT macros need a function returning void, so an unreadable file is recorded with
    // EXPECT and default facts are returned. The caller goes on, and its own checks may then fail
    // as well.
    test::MediaFacts facts(const QString& file)
    {
        const test::MediaReading read = test::readMediaFacts(file.toStdString());
        EXPECT_TRUE(read.facts) << read.error;
        return read.facts.value_or(test::MediaFacts{});
    }

    QTemporaryDir folder;
    QString clip;
    QString music;
    VideoGrpcService video{channels};
    VideoGrpcServiceOps ops{video};
};

TEST_F(VideoEditsDemo, TheSoundIsTakenOutDroppedReplacedOrMixedAsAsked)
{
    const QString sound = path("clip.mp3");
    // The .mp3 name goes with the codec the operation sends, libmp3lame, which ffprobe reports as
    // mp3.
    ASSERT_TRUE(waitForTask(ops.transcodeExtractAudio(clip, sound)).success());
    const test::MediaFacts extracted = facts(sound);
    EXPECT_FALSE(extracted.hasPicture);
    // Fatal, because the next line reads through the optional.
    ASSERT_TRUE(extracted.sound);
    EXPECT_EQ(extracted.sound->codec, "mp3");
    EXPECT_NEAR(extracted.seconds, 3.0, 0.2);

    const QString silent = path("silent.mp4");
    ASSERT_TRUE(waitForTask(ops.transcodeRemoveAudio(clip, silent)).success());
    EXPECT_FALSE(facts(silent).sound.has_value());
    EXPECT_TRUE(facts(silent).hasPicture);

    const QString replaced = path("replaced.mp4");
    ASSERT_TRUE(waitForTask(ops.transcodeReplaceAudio(clip, replaced, music)).success());
    const test::MediaFacts swapped = facts(replaced);
    ASSERT_TRUE(swapped.sound);
    // The clip has 3 seconds of picture and the music 5 seconds of sound, so 3.0 shows that the
    // music was cut at the end of the picture.
    EXPECT_NEAR(swapped.seconds, 3.0, 0.3) << "as long as the shorter of picture and music";

    const QString mixed = path("mixed.mp4");
    ASSERT_TRUE(waitForTask(ops.transcodeAddBGM(clip, mixed, music)).success());
    EXPECT_TRUE(facts(mixed).sound.has_value());

    const QString louder = path("louder.mp4");
    ASSERT_TRUE(waitForTask(ops.transcodeAdjustVolume(clip, louder, 1.5)).success());
    EXPECT_TRUE(facts(louder).sound.has_value());
}

TEST_F(VideoEditsDemo, AClipPlaysBackwardsAndTakesAPictureOrASecondVideoOverIt)
{
    const QString backwards = path("backwards.mp4");
    ASSERT_TRUE(waitForTask(ops.transcodeReverse(clip, backwards)).success());
    EXPECT_NEAR(facts(backwards).seconds, 3.0, 0.2);
    // The last picture of the clip is the first of its reversal.
    const QString last = path("last.png");
    const QString first = path("first.png");
    // Seeks to 0.2 seconds before the end, about 5 pictures at 25 per second, and takes the first
    // one found there.
    ASSERT_TRUE(test::runMedia({"-sseof", "-0.2", "-i", clip.toStdString(), "-frames:v", "1"}, last.toStdString()).ok);
    const QString start = path("start.png");
    ASSERT_TRUE(test::runMedia({"-i", backwards.toStdString(), "-frames:v", "1"}, first.toStdString()).ok);
    ASSERT_TRUE(test::runMedia({"-i", clip.toStdString(), "-frames:v", "1"}, start.toStdString()).ok);
    // The two distances are compared with each other rather than with a fixed limit, because
    // encoding changes the pixels a little in any case. The reversed clip's first picture only has
    // to be nearer to the clip's end than to its start.
    EXPECT_LT(distance(QImage(first), QImage(last)), distance(QImage(first), QImage(start)));

    const QString mark = path("mark.png");
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(mark));
    const QString marked = path("marked.mp4");
    ASSERT_TRUE(waitForTask(ops.transcodeImageWatermark(clip, marked, mark, 10, 20)).success());
    const QString still = path("marked.png");
    ASSERT_TRUE(test::runMedia({"-ss", "1", "-i", marked.toStdString(), "-frames:v", "1"}, still.toStdString()).ok);
    // The 40 by 30 mark laid at (10, 20) covers x 10 to 49 and y 20 to 49, so (30, 35) is its
    // middle, away from edges that encoding blurs. The limits on red and green leave room for the
    // loss of colour in the video.
    const QColor atMark = QImage(still).pixelColor(30, 35);
    EXPECT_GT(atMark.red(), 200);
    EXPECT_LT(atMark.green(), 60);

    const QString inset = path("inset.mp4");
    // The clip is laid over itself at the corner. The inset is sent as 320 by 240, the clip's own
    // size, and the output must keep the width of the first video.
    ASSERT_TRUE(waitForTask(ops.transcodePip(clip, inset, clip, 0, 0)).success());
    EXPECT_EQ(facts(inset).width, 320);
}

} // namespace
} // namespace tolvane
