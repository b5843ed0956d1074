// The demo's video tools change speed, colour, crop and filter a real clip with ffmpeg, as the
// app's pages ask: the output plays and shows the edit. A value the pages never send, and a
// filter the demo does not know, are refused as bad values and write nothing. The video
// information the pages read is what ffprobe reads of the file.

#include "testing/fake_convert/demo_media.h"
#include "testing/fake_convert/fake_convert_services.h"
#include "testing/fake_convert/media_facts.h"
#include "testing/fake_convert/media_tool.h"
#include "testing/fake_video/fake_video_services.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace tolvane {
namespace {

namespace vdo = brivanta::facade::video;
using test::MediaFacts;

// NaN compares false with every number, so a range test of the form "below the least or above the
// greatest" would let it through. Two of the refusal cases send it for that reason.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The answer rests on whether the program could be started; what it prints and its exit code are
// not looked at.
bool installed(const char* tool)
{
    return test::runMediaTool(tool, {"-version"}, std::chrono::seconds(30)).started;
}

// The luma (0..255) of a pixel.
double lumaOf(QRgb pixel)
{
    // The weights add up to 1, so a grey pixel of level v has luma v: (100, 100, 100) gives 100,
    // while pure blue gives only 29.
    return 0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel);
}

// QRect's right() and bottom() are the last column and row inside it, hence the inclusive loops:
// an area of 0, 0, 32 × 24 runs to column 31 and row 23 and sums 768 pixels. The area must lie
// inside the frame and must not be empty, since an empty one would divide zero by zero.
double meanLuma(const QImage& frame, const QRect& area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += lumaOf(frame.pixel(x, y));
    return sum / (double(area.width()) * area.height());
}

// The standard deviation of the luma, used as a measure of contrast: 0 for a flat frame, 127.5 for
// one that is half black and half white. It takes two passes because the mean must be known before
// the distances from it.
double lumaSpread(const QImage& frame)
{
    const double mean = meanLuma(frame, frame.rect());
    double sum = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            sum += std::pow(lumaOf(frame.pixel(x, y)) - mean, 2);
    return std::sqrt(sum / (double(frame.width()) * frame.height()));
}

// How far from grey the frame is: the spread of each pixel's channels (0..255), averaged.
double meanChroma(const QImage& frame)
{
    // A grey pixel adds 0 and a pure red one 255; (200, 150, 120) adds 200 - 120 = 80.
    double sum = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb pixel = frame.pixel(x, y);
            sum += std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
        }
    return sum / (double(frame.width()) * frame.height());
}

// Of the clearly coloured pixels, the share whose hue lies between red and yellow.
double warmShare(const QImage& frame)
{
    int coloured = 0;
    int warm = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QColor colour(frame.pixel(x, y));
            // The hue of a nearly grey pixel is mostly noise, and QColor gives -1 for a pixel with
            // no hue at all, which the test below would count as warm. Such pixels must be left
            // out before the hue is read.
            if (colour.hsvSaturation() < 40)
                continue;
            ++coloured;
            // A little past yellow for the coding's own shifts.
            if (colour.hsvHue() <= 70 || colour.hsvHue() >= 350)
                ++warm;
        }
    // A frame without coloured pixels gives 0 and not a division by zero, so an output that came
    // out grey fails the sepia check.
    return coloured ? double(warm) / coloured : 0;
}

// The mean luma difference between two frames of the same size.
double lumaDistance(const QImage& a, const QImage& b)
{
    // The loops take their bounds from the first frame and read the second at the same places, so
    // callers check that the sizes agree first. Absolute differences keep errors from cancelling:
    // one pixel 10 too bright and another 10 too dark average 10, not 0.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(lumaOf(a.pixel(x, y)) - lumaOf(b.pixel(x, y)));
    return sum / (double(a.width()) * a.height());
}

// The part every request shares. It names no edit; the builders below each add theirs.
vdo::TranscodeRequest paths(const std::string& in, const std::string& out)
{
    vdo::TranscodeRequest request;
    request.set_input_file(in);
    request.set_output_file(out);
    return request;
}

// The four requests as the video pages send them.
vdo::TranscodeRequest speedRequest(const std::string& in, const std::string& out, double speed)
{
    auto request = paths(in, out);
    request.set_speed(speed);
    request.set_preserve_pitch(true);
    return request;
}

// The first mutable_color_adjust() creates the sub-message and the later calls return the same
// one. It is therefore present in the request even when the three values ask for no change, as the
// reset case (0, 1, 1) does.
vdo::TranscodeRequest colourRequest(const std::string& in, const std::string& out, double brightness, double contrast,
    double saturation)
{
    auto request = paths(in, out);
    request.mutable_color_adjust()->set_brightness(brightness);
    request.mutable_color_adjust()->set_contrast(contrast);
    request.mutable_color_adjust()->set_saturation(saturation);
    return request;
}

// The filter is a plain int, so that a test can also send a number that has no name in the enum,
// such as 99.
vdo::TranscodeRequest filterRequest(const std::string& in, const std::string& out, int filter)
{
    auto request = paths(in, out);
    request.mutable_video_filter()->set_filter_type(vdo::VideoFilterParams_FilterType(filter));
    return request;
}

// The numbers go out as they were given. A QRect of x -2 or width 0 is not corrected on the way,
// which the refusal cases need.
vdo::TranscodeRequest cropRequest(const std::string& in, const std::string& out, QRect rect)
{
    auto request = paths(in, out);
    request.mutable_crop()->set_x(rect.x());
    request.mutable_crop()->set_y(rect.y());
    request.mutable_crop()->set_width(rect.width());
    request.mutable_crop()->set_height(rect.height());
    return request;
}

// Every test starts from a freshly made clip in a folder of its own and from a still of that clip.
// An edit goes through madeOf, which calls the service and reads the written file back with
// ffprobe; frameOf then fetches a still of the output to compare with one from before the edit.
class DemoVideoEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running. Both tools are needed: ffmpeg makes
        // the clip and the stills, ffprobe reads the facts.
        if (!installed("ffmpeg") || !installed("ffprobe"))
            GTEST_SKIP() << "ffmpeg and ffprobe are not installed";
        ASSERT_TRUE(folder.isValid());
        // The demo's own kind of clip: three seconds of moving colour bars and a tone, 320 × 240 at 25 frames a second.
        clip = path("clip.mp4");
        const test::MediaOutcome made = test::runMedia({"-f", "lavfi", "-i", "testsrc=duration=3:size=320x240:rate=25", "-f",
                                                           "lavfi", "-i", "sine=frequency=440:duration=3", "-shortest"},
            clip);
        ASSERT_TRUE(made.ok) << made.error;
        video.realMedia = true;
        video.serveDemo();
        // Taken once, before any edit, as the picture the crops are compared with. It leaves
        // frame_1.png in the folder beside the clip.
        original = frameOf(clip);
        ASSERT_FALSE(original.isNull());
    }

    // Joins the name to the folder and creates nothing, so it also serves for outputs that must
    // not appear.
    std::string path(const QString& name) const { return folder.filePath(name).toStdString(); }
    // Hidden files are listed too, so a leftover whose name starts with a dot would be noticed.
    // The fixed sorting lets two listings be compared with ==.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // The handler is called directly, without a channel. A refused edit still has to end the call
    // with an OK status: the refusal travels in the response's success and error fields, so this
    // check holds for good and bad requests alike.
    vdo::TranscodeResponse transcode(const vdo::TranscodeRequest& request)
    {
        vdo::TranscodeResponse response;
        grpc::ServerContext context;
        EXPECT_TRUE(video.transcode.Transcode(&context, &request, &response).ok());
        return response;
    }

    // The output is named in the reply, and ffprobe reads it.
    MediaFacts madeOf(const vdo::TranscodeRequest& request)
    {
        const vdo::TranscodeResponse response = transcode(request);
        EXPECT_TRUE(response.success()) << response.error().message();
        EXPECT_EQ(response.output_file(), request.output_file());
        const test::MediaReading read = test::readMediaFacts(request.output_file());
        EXPECT_TRUE(read.facts.has_value()) << read.error;
        // The checks in this helper do not stop the test, because the fatal ones cannot be used in
        // a function that returns a value. Empty facts stand in for an unreadable file, so the
        // caller's checks fail in turn instead of reading an empty optional.
        return read.facts.value_or(MediaFacts{});
    }

    // The picture one second in.
    QImage frameOf(const std::string& video)
    {
        // Each still gets a number of its own, so a run that fails cannot hand back the picture of
        // an earlier one. The parameter hides the fixture's service of the same name.
        const std::string still = path(QStringLiteral("frame_%1.png").arg(++frames));
        const test::MediaOutcome done = test::runMedia({"-ss", "1", "-i", video, "-frames:v", "1"}, still);
        EXPECT_TRUE(done.ok) << done.error;
        // A still that could not be loaded stays a null image here. SetUp tests for that, and the
        // other callers compare the size before they touch a pixel.
        return QImage(QString::fromStdString(still)).convertToFormat(QImage::Format_RGB32);
    }

    // Deletes the folder and all that the test wrote when the fixture goes. Being declared first,
    // it outlives the service below.
    QTemporaryDir folder;
    std::string clip;
    QImage original;
    test::FakeVideoServices video;
    int frames = 0;
};

TEST_F(DemoVideoEdits, ASpeedChangeShortensOrLengthensPictureAndSoundAlike)
{
    const double speeds[] = {0.25, 0.5, 1.5, 2.0, 4.0};
    for (const double speed : speeds) {
        SCOPED_TRACE(speed);
        const std::string out = path(QStringLiteral("clip_speed%1x.mp4").arg(speed));
        const MediaFacts made = madeOf(speedRequest(clip, out, speed));
        // At speed 0.25 the three seconds become 12, give or take 0.23; at speed 4 they become
        // 0.75, give or take 0.155. The second part of the tolerance grows as the clip is slowed
        // down.
        EXPECT_NEAR(made.seconds, 3.0 / speed, 0.15 + 0.02 / speed);
        // This must be fatal, since the next line reads through the optional. The sound is held to
        // the same length as the picture, so a speed change applied to one of them alone is
        // caught.
        ASSERT_TRUE(made.sound);
        EXPECT_NEAR(made.sound->seconds, 3.0 / speed, 0.15 + 0.02 / speed);
        EXPECT_EQ(made.width, 320);
        EXPECT_EQ(made.height, 240);
    }
}

TEST_F(DemoVideoEdits, ACropKeepsTheAskedPartOfTheFrame)
{
    // The third one ends exactly on the frame's edges: 200 + 120 = 320 and 150 + 90 = 240. For the
    // last, 240 × 9 / 16 = 135, taken down to the even 134, and (320 - 134) / 2 = 93 centres it.
    const QRect rects[] = {
        {0, 0, 320, 240},   // the page's start: the whole frame
        {0, 0, 160, 120},   // from the corner
        {200, 150, 120, 90},  // to the far corner, edge on edge
        {93, 0, 134, 240},  // the page's 9:16, centred
    };
    for (const QRect& rect : rects) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).toStdString());
        // The x and the width are enough to tell these four outputs apart. Another rectangle that
        // shares both with one of them would write to the same file.
        const std::string out = path(QStringLiteral("clip_cropped_%1_%2.mp4").arg(rect.x()).arg(rect.width()));
        const MediaFacts made = madeOf(cropRequest(clip, out, rect));
        EXPECT_EQ(made.width, rect.width());
        EXPECT_EQ(made.height, rect.height());
        EXPECT_NEAR(made.seconds, 3.0, 0.15);
        const QImage cropped = frameOf(out);
        // Stops the test on a wrong size, because lumaDistance would otherwise read one picture
        // beyond its edge.
        ASSERT_EQ(cropped.size(), rect.size());
        // The same part is cut from the reference still in memory. A crop of the right size taken
        // from the wrong place, or scaled, would shift the bars and exceed the 8 levels left for
        // coding losses.
        EXPECT_LT(lumaDistance(cropped, original.copy(rect)), 8);
    }
}

struct LookCase {
    // Also becomes the output's file name, with spaces turned into underscores, so it has to be
    // unique and fit for one.
    const char* name;
    // Takes the paths late, because the table is built before the softened clip and the outputs
    // have their names.
    std::function<vdo::TranscodeRequest(const std::string& in, const std::string& out)> request;
    // What the edit does to the picture, given the frame before and after.
    std::function<void(const QImage& before, const QImage& after)> shows;
};

TEST_F(DemoVideoEdits, AColourChangeOrFilterKeepsTheClipAndChangesItsLook)
{
    // The inner lambda copies the three numbers. It is called long after this one has returned, so
    // references to them would dangle.
    const auto colour = [](double b, double c, double s) {
        return [=](const std::string& in, const std::string& out) { return colourRequest(in, out, b, c, s); };
    };
    const auto filter = [](vdo::VideoFilterParams_FilterType type) {
        return [=](const std::string& in, const std::string& out) { return filterRequest(in, out, type); };
    };
    const std::vector<LookCase> cases{
        {"colour reset", colour(0, 1, 1),
         [](const QImage& before, const QImage& after) { EXPECT_LT(lumaDistance(before, after), 6); }},
        {"colour brighten", colour(0.3, 1, 1),
         [](const QImage& before, const QImage& after) {
             // A shift of 0.3 of the scale would be about 76 levels; the check is content with
             // more than 40.
             EXPECT_GT(meanLuma(after, after.rect()), meanLuma(before, before.rect()) + 40);
         }},
        {"colour high contrast", colour(0, 1.5, 1),
         [](const QImage& before, const QImage& after) { EXPECT_GT(lumaSpread(after), 1.2 * lumaSpread(before)); }},
        {"colour grey", colour(0, 1, 0),
         [](const QImage& before, const QImage& after) {
             // The frame before must be colourful, or a grey frame after would prove nothing about
             // the edit.
             EXPECT_GT(meanChroma(before), 60);
             EXPECT_LT(meanChroma(after), 6);
         }},
        {"filter grayscale", filter(vdo::VideoFilterParams_FilterType_FILTER_GRAYSCALE),
         [](const QImage&, const QImage& after) { EXPECT_LT(meanChroma(after), 6); }},
        {"filter sepia", filter(vdo::VideoFilterParams_FilterType_FILTER_SEPIA),
         [](const QImage& before, const QImage& after) {
             // The bars hold cold colours too, so their warm share starts below 0.6, and a share
             // above 0.95 has to come from the filter.
             EXPECT_LT(warmShare(before), 0.6);
             EXPECT_GT(warmShare(after), 0.95);
         }},
        {"filter negative", filter(vdo::VideoFilterParams_FilterType_FILTER_NEGATIVE),
         [](const QImage& before, const QImage& after) {
             // A copy is inverted, since the frame before is shared by all the cases.
             QImage inverted = before;
             inverted.invertPixels();
             EXPECT_LT(lumaDistance(inverted, after), 8);
         }},
        {"filter vignette", filter(vdo::VideoFilterParams_FilterType_FILTER_VIGNETTE),
         [](const QImage& before, const QImage& after) {
             // Two patches of one size, the second around the middle of the frame: 144 + 16 = 160
             // and 108 + 12 = 120. The vignette must take more than a quarter of the corner's
             // light, 100 falling below 75, and leave the centre within 12 levels.
             const QRect corner(0, 0, 32, 24);
             const QRect centre(144, 108, 32, 24);
             EXPECT_LT(meanLuma(after, corner), 0.75 * meanLuma(before, corner));
             EXPECT_NEAR(meanLuma(after, centre), meanLuma(before, centre), 12);
         }},
    };
    // The clip at half its contrast, so that no edit meets the end of the scale: its blacks are
    // grey enough to darken and its whites to brighten.
    const std::string soft = path(QStringLiteral("soft.mp4"));
    // Half the contrast raised by the high contrast case's 1.5 is 0.75 of the clip's own, so the
    // spread can grow without being cut off; the case asks for 1.2 times and not the full 1.5.
    const test::MediaOutcome softened = test::runMedia({"-i", clip, "-filter:v", "eq=contrast=0.5"}, soft);
    ASSERT_TRUE(softened.ok) << softened.error;
    // The comparison starts from the softened clip, the input of every edit here, and not from the
    // fixture's original still.
    const QImage before = frameOf(soft);
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = path(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".mp4"));
        const MediaFacts made = madeOf(c.request(soft, out));
        EXPECT_EQ(made.width, 320);
        EXPECT_EQ(made.height, 240);
        EXPECT_NEAR(made.seconds, 3.0, 0.15);
        EXPECT_NEAR(made.fps, 25, 0.01);
        const QImage after = frameOf(out);
        ASSERT_EQ(after.size(), before.size());
        c.shows(before, after);
    }
}

TEST_F(DemoVideoEdits, ValuesThePagesNeverSendAreRefusedAndWriteNothing)
{
    // Each case has one bad value among good ones. The crops overrun the 320 × 240 frame by simple
    // sums: 200 + 160 = 360 across and 200 + 120 = 320 down. The speeds 0 and 8 lie outside the
    // 0.25 to 4 that the speed test sees accepted.
    const struct {
        const char* name;
        vdo::TranscodeRequest request;
    } cases[] = {
        {"no speed", speedRequest(clip, path("a.mp4"), 0)},
        {"past the fastest", speedRequest(clip, path("a.mp4"), 8)},
        {"speed not a number", speedRequest(clip, path("a.mp4"), kNaN)},
        {"too bright", colourRequest(clip, path("a.mp4"), 1.5, 1, 1)},
        {"contrast past the slider", colourRequest(clip, path("a.mp4"), 0, -2.5, 1)},
        {"saturation below none", colourRequest(clip, path("a.mp4"), 0, 1, -0.1)},
        {"contrast not a number", colourRequest(clip, path("a.mp4"), 0, kNaN, 1)},
        {"no filter", filterRequest(clip, path("a.mp4"), vdo::VideoFilterParams_FilterType_FILTER_NONE)},
        {"a filter of a newer app", filterRequest(clip, path("a.mp4"), 99)},
        {"crop past the right edge", cropRequest(clip, path("a.mp4"), {200, 0, 160, 120})},
        {"crop past the bottom", cropRequest(clip, path("a.mp4"), {0, 200, 160, 120})},
        {"crop left of the frame", cropRequest(clip, path("a.mp4"), {-2, 0, 160, 120})},
        {"crop of no width", cropRequest(clip, path("a.mp4"), {0, 0, 0, 120})},
    };
    // Listed once, before the first call. All cases name a.mp4 as their output, so if one of them
    // wrote it, the cases after it would fail here as well.
    const QStringList before = files();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const vdo::TranscodeResponse response = transcode(c.request);
        EXPECT_FALSE(response.success());
        EXPECT_FALSE(response.error().message().empty());
        // The code tells a bad value from an edit that was tried and failed; the wording of the
        // message is left open.
        EXPECT_EQ(response.error().code(), brivanta::client::common::ERROR_CODE_INVALID_PARAMETER);
        EXPECT_EQ(files(), before);
    }
}

// As the cut and the conversions do: the call fails with the same words, and nothing is written.
TEST_F(DemoVideoEdits, WithoutFfmpegTheEditsFailAsTheCutDoes)
{
    // The variable belongs to the whole process, so it must be put back for the tests that follow.
    // None of the checks made before that is fatal, so no early return can skip the restoring.
    // SetUp has already made the clip with the real path.
    const QByteArray searched = qgetenv("PATH");
    // A folder without programs takes the place of the path. With the variable unset, a lookup
    // could fall back to the system's default folders and still find ffmpeg.
    const QTemporaryDir empty;
    qputenv("PATH", empty.path().toUtf8());
    const vdo::TranscodeResponse faster = transcode(speedRequest(clip, path("faster.mp4"), 2));
    const vdo::TranscodeResponse cropped = transcode(cropRequest(clip, path("cropped.mp4"), {0, 0, 160, 120}));
    // The cut serves as the yardstick: its message is compared with those of the edits, so the
    // wording is not repeated here.
    vdo::ClipRequest cut;
    cut.set_input_file(clip);
    cut.set_output_file(path("cut.mp4"));
    cut.set_duration_seconds(1);
    vdo::ClipResponse clipped;
    grpc::ServerContext context;
    EXPECT_TRUE(video.transcode.Clip(&context, &cut, &clipped).ok());
    qputenv("PATH", searched);

    EXPECT_FALSE(clipped.success());
    for (const vdo::TranscodeResponse& response : {faster, cropped}) {
        EXPECT_FALSE(response.success());
        EXPECT_EQ(response.error().message(), clipped.error().message());
    }
    for (const char* name : {"faster.mp4", "cropped.mp4", "cut.mp4"})
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path(QString::fromLatin1(name)))));
}

// The video pages take a clip's size, length and rate from the information call.
TEST_F(DemoVideoEdits, TheInformationOfARealClipIsWhatItHolds)
{
    // A text file with a video's name: the ending alone must not make it count as media.
    const QString notes = folder.filePath(QStringLiteral("notes.mp4"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture here\n");
    // Closing writes out what QFile still buffers, before another process reads the file.
    file.close();
    const struct {
        const char* name;
        bool real;
        std::string file;
        double seconds;
        int width;
        int height;
        float fps;
    } cases[] = {
        {"a real clip", true, clip, 3.0, 320, 240, 25},
        // Tests whose inputs are no media keep the sample facts.
        {"no media", true, notes.toStdString(), 12.5, 1280, 720, 30},
        {"no real media asked for", false, clip, 12.5, 1280, 720, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has services of its own, because they differ in whether real media is asked
        // for.
        test::FakeConvertServices convert;
        convert.realMedia = c.real;
        convert.serveDemo();
        vdo::GetVideoInfoRequest request;
        request.set_file_path(c.file);
        vdo::GetVideoInfoResponse response;
        grpc::ServerContext context;
        ASSERT_TRUE(convert.videoInfo.GetVideoInfo(&context, &request, &response).ok());
        ASSERT_TRUE(response.success());
        const vdo::VideoInfo& info = response.info();
        EXPECT_EQ(info.file_path(), c.file);
        // The length comes in two parts: 12.5 seconds are 12 seconds and 500,000,000 nanoseconds.
        EXPECT_NEAR(info.duration().seconds() + info.duration().nanos() / 1e9, c.seconds, 0.05);
        EXPECT_EQ(info.video().width(), c.width);
        EXPECT_EQ(info.video().height(), c.height);
        EXPECT_FLOAT_EQ(info.video().fps(), c.fps);
        // The sample facts name the same codecs as the real clip, so these two hold in every case.
        // Length, size and rate are what tell real from sample.
        EXPECT_EQ(info.video().codec(), "h264");
        EXPECT_EQ(info.audio().codec(), "aac");
    }
}

}  // namespace
}  // namespace tolvane
