// The fake node agent's demo converts audio and video with ffmpeg: what it reports as done is a
// file of the asked format that a player reads, and what it cannot do is reported as a failure,
// with nothing left at the target.

#include "testing/fake_convert/demo_media.h"
#include "testing/fake_convert/fake_convert_services.h"
#include "testing/fake_video/fake_video_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct Probe {
    QString formats;  // ffprobe's format names, comma-separated
    double seconds = 0;
};

// What ffprobe reads of the file; no formats when it reads nothing.
Probe probe(const QString& path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                                 QStringLiteral("format=format_name,duration"), QStringLiteral("-of"),
                                                 QStringLiteral("default=noprint_wrappers=1"), path});
    if (!ffprobe.waitForFinished(30000) || ffprobe.exitCode() != 0)
        return {};
    Probe read;
    for (const QString& line : QString::fromUtf8(ffprobe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("format_name=")))
            read.formats = line.mid(12);
        else if (line.startsWith(QStringLiteral("duration=")))
            read.seconds = line.mid(9).toDouble();
    }
    return read;
}

class DemoMedia : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Two seconds of picture and tone, made by ffmpeg's own sources.
        clip = folder.filePath(QStringLiteral("clip.mp4")).toStdString();
        const test::MediaOutcome made = test::runMedia({"-f", "lavfi", "-i", "testsrc=duration=2:size=160x90:rate=10", "-f",
                                                           "lavfi", "-i", "sine=frequency=440:duration=2", "-shortest"},
            clip);
        ASSERT_TRUE(made.ok) << made.error;
    }
    std::string out(const char* name) const { return folder.filePath(QString::fromLatin1(name)).toStdString(); }
    // Nothing but the named files: no partial file was left beside them.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir folder;
    std::string clip;
};

TEST_F(DemoMedia, EachAskedFormatIsWrittenAsAFilePlayersRead)
{
    const struct {
        const char* name;
        const char* format;  // one of ffprobe's names for it
    } cases[] = {
        {"out.mkv", "matroska"},
        {"out.webm", "webm"},
        {"out.avi", "avi"},
        {"out.mov", "mov"},
        {"out.mp3", "mp3"},
        {"out.wav", "wav"},
        {"out.flac", "flac"},
        {"out.gif", "gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::MediaOutcome done = test::convertMedia(clip, out(c.name));
        ASSERT_TRUE(done.ok) << done.error;
        const Probe read = probe(QString::fromStdString(out(c.name)));
        EXPECT_TRUE(read.formats.split(QLatin1Char(',')).contains(QString::fromLatin1(c.format))) << read.formats.toStdString();
        if (QByteArray(c.format) != "gif")
            EXPECT_NEAR(read.seconds, 2.0, 0.3);
    }
}

TEST_F(DemoMedia, AnInputThatIsNoMediaFailsAndLeavesNothing)
{
    const QString text = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture here\n");
    file.close();
    const QStringList before = files();
    const test::MediaOutcome done = test::convertMedia(text.toStdString(), out("notes.mkv"));
    EXPECT_FALSE(done.ok);
    EXPECT_FALSE(done.error.empty());
    EXPECT_EQ(files(), before);
}

// The convert page's call: with the demo's real media the reply names a file that plays; without
// it (tests whose inputs are no media) the small stand-in file as before.
TEST_F(DemoMedia, TheConvertServiceAnswersWithARealFileOnlyWhenAskedTo)
{
    for (const bool real : {true, false}) {
        SCOPED_TRACE(real ? "real media" : "stand-in");
        test::FakeConvertServices convert;
        convert.realMedia = real;
        convert.serveDemo();
        brivanta::facade::convert::ConvertVideoRequest request;
        request.set_input_file(clip);
        request.set_output_file(out(real ? "real.mkv" : "stand-in.mkv"));
        request.set_target_format("mkv");
        brivanta::facade::convert::ConvertVideoResponse response;
        grpc::ServerContext context;
        ASSERT_TRUE(convert.video.ConvertVideo(&context, &request, &response).ok());
        EXPECT_TRUE(response.success());
        EXPECT_EQ(response.output_file(), request.output_file());
        EXPECT_EQ(probe(QString::fromStdString(request.output_file())).formats.contains(QStringLiteral("matroska")), real);
    }
}

TEST_F(DemoMedia, TheVideoToolsCutForRealAndRefuseAnEditTheyCannotMake)
{
    test::FakeVideoServices video;
    video.realMedia = true;
    video.serveDemo();
    grpc::ServerContext context;

    brivanta::facade::video::ClipRequest clipRequest;
    clipRequest.set_input_file(clip);
    clipRequest.set_output_file(out("cut.mp4"));
    clipRequest.set_start_seconds(0.5);
    clipRequest.set_duration_seconds(1.0);
    brivanta::facade::video::ClipResponse clipped;
    ASSERT_TRUE(video.transcode.Clip(&context, &clipRequest, &clipped).ok());
    ASSERT_TRUE(clipped.success()) << clipped.error().message();
    EXPECT_NEAR(probe(QString::fromStdString(out("cut.mp4"))).seconds, 1.0, 0.3);

    // Text on the picture needs a font of the user's script, which the demo does not have.
    brivanta::facade::video::TranscodeRequest lettered;
    lettered.set_input_file(clip);
    lettered.set_output_file(out("lettered.mp4"));
    lettered.mutable_text_watermark()->set_text("演示");
    brivanta::facade::video::TranscodeResponse refused;
    ASSERT_TRUE(video.transcode.Transcode(&context, &lettered, &refused).ok());
    EXPECT_FALSE(refused.success());
    EXPECT_FALSE(refused.error().message().empty());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(out("lettered.mp4"))));
}

}  // namespace
}  // namespace tolvane
