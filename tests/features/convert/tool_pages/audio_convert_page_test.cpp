/*
 * Checks the audio conversion page from its plain text and waveform helpers up to whole runs
 * against a fake convert service. The page tests share one path: a scripted answer stands in for
 * the file dialog, the page turns its settings into a request, and the test reads both the
 * recorded request and the state the page shows. Replies are queued before the run that consumes
 * them, and recorded requests pile up over a test, so their index follows the order of the runs.
 */
#include "features/convert/presentation/audio_convert/audio_convert_page.h"
#include "features/convert/presentation/audio_convert/waveform_painter.h"

#include "node_agent_page_fixture.h"

#include "core/services/error_record.h"

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;
namespace cvt = brivanta::facade::convert;

TEST(AudioConvertTextsTest, PreviewRowsLabelsAndSizes)
{
    EXPECT_EQ(audioPreviewRows({}), (PreviewRows{{"格式", "MP3"}, {"比特率", "192 kbps"}, {"采样率", "44 kHz"}, {"声道", "立体声"}}));
    // The 192 passed here gets no row because FLAC is lossless, and normalizing adds a row only
    // when it is on. 22050 Hz shows as "22 kHz", cut to whole kilohertz.
    EXPECT_EQ(audioPreviewRows({"FLAC", 192, 22050, 1, true}),
              (PreviewRows{{"格式", "FLAC"}, {"采样率", "22 kHz"}, {"声道", "单声道"}, {"归一化", "是"}}));
    EXPECT_TRUE(isLosslessAudioFormat("WAV"));
    // The match is case-sensitive, so a caller has to pass the upper-case format name.
    EXPECT_FALSE(isLosslessAudioFormat("flac"));
    EXPECT_EQ(sampleRateChipLabel(22050), "22 kHz");
    EXPECT_EQ(sampleRateChipLabel(800), "800 Hz");
    EXPECT_EQ(AudioConvertPage::megabytesText(1048576), "1.0 MB");
    // 307200 / 1048576 is about 0.293, which one decimal turns into 0.3.
    EXPECT_EQ(AudioConvertPage::megabytesText(300 * 1024), "0.3 MB");

    // 49 points make 48 gaps, so the last one lands on the full width. At height 60 the first
    // point is at y = 10.5 and the seventh at 49.5, equally far from the middle line at 30.
    const QPolygonF wave = WaveformView::wavePoints(480, 60);
    ASSERT_EQ(wave.size(), 49);
    EXPECT_DOUBLE_EQ(wave[0].y(), 60 * 0.175);
    EXPECT_DOUBLE_EQ(wave[6].y(), 60 * 0.825);
    EXPECT_DOUBLE_EQ(wave[48].x(), 480);
}

class AudioConvertPageTest : public NodeAgentPageFixture {
protected:
    // The fixture's placement owns the page; this pointer is only borrowed and dangles once
    // `placed` is reset.
    AudioConvertPage* open() { return page = place(new AudioConvertPage(feedback, picker, video, {})); }
    void pick(const QString& path)
    {
        // The answer has to be queued first, since pickFile() asks the picker during the call.
        picker->files.append({path});
        waitForTask(page->pickFile());
    }

    AudioConvertPage* page = nullptr;
};

TEST_F(AudioConvertPageTest, SendsTheSettingsAndShowsTheWrittenFile)
{
    writeBytes(dir.filePath("a/x.wav"), QByteArray(2048, 'x'));
    open();
    EXPECT_EQ(page->findChild<QWidget*>("convert_audio_unavailable"), nullptr);
    pick(dir.filePath("a/x.wav"));
    EXPECT_EQ(page->chosenSize(), 2048);
    EXPECT_EQ(page->outputFolder(), dir.filePath("a"));
    convertToEnd(page);

    auto request = convert.audio.convertAudio.requests().at(0);
    EXPECT_EQ(QString::fromStdString(request.input_file()), dir.filePath("a/x.wav"));
    EXPECT_EQ(QString::fromStdString(request.output_file()), dir.filePath("a/x_converted.mp3"));
    EXPECT_EQ(request.target_format(), "mp3");
    // The codec keeps the upper-case name of the setting, while target_format and the file
    // extension are in lower case.
    EXPECT_EQ(request.audio_codec(), "MP3");
    EXPECT_EQ(request.bitrate_kbps(), 192);
    EXPECT_EQ(request.sample_rate_hz(), 44100);
    EXPECT_EQ(request.channels(), 2);
    EXPECT_FALSE(request.normalize_volume());
    EXPECT_TRUE(request.strip_metadata());
    EXPECT_TRUE(succeeded(page));
    EXPECT_EQ(page->outputPath(), dir.filePath("a/x_converted.mp3"));
    EXPECT_GT(page->run().result()->outputSize.value_or(0), 0);
    EXPECT_FALSE(page->isBusy());

    // A lossless format sends no bit rate; a chosen folder takes the output; a name already
    // there is not overwritten.
    page->setBitrate(256);
    page->setTargetFormat("FLAC");
    page->setSampleRate(48000);
    page->setChannels(1);
    page->setNormalizeVolume(true);
    QDir().mkpath(dir.filePath("out"));
    // Takes the name the page would propose, x_converted.flac, which pushes the output on to
    // x_converted_1.flac.
    writeBytes(dir.filePath("out/x_converted.flac"));
    picker->folders.append(dir.filePath("out"));
    waitForTask(page->pickOutputDir());
    convertToEnd(page);
    request = convert.audio.convertAudio.requests().at(1);
    EXPECT_EQ(QString::fromStdString(request.output_file()), dir.filePath("out/x_converted_1.flac"));
    EXPECT_EQ(request.bitrate_kbps(), 0);
    EXPECT_EQ(request.audio_codec(), "FLAC");
    EXPECT_EQ(request.sample_rate_hz(), 48000);
    EXPECT_EQ(request.channels(), 1);
    EXPECT_TRUE(request.normalize_volume());
    EXPECT_EQ(page->outputPath(), dir.filePath("out/x_converted_1.flac"));

    // Back to a lossy format: the bit rate chosen before is sent again.
    page->setTargetFormat("OGG");
    convertToEnd(page);
    EXPECT_EQ(convert.audio.convertAudio.requests().at(2).bitrate_kbps(), 256);

    // A second input from another folder keeps the folder until the file is cleared.
    writeBytes(dir.filePath("b/y.mp3"));
    pick(dir.filePath("b/y.mp3"));
    EXPECT_EQ(page->outputFolder(), dir.filePath("out"));
    // Choosing another input also drops the outcome of the last run.
    EXPECT_FALSE(succeeded(page));
    page->clearFile();
    pick(dir.filePath("b/y.mp3"));
    EXPECT_EQ(page->outputFolder(), dir.filePath("b"));
}

TEST_F(AudioConvertPageTest, FailuresShowTheirText)
{
    writeBytes(dir.filePath("x.wav"));
    open();
    pick(dir.filePath("x.wav"));

    const auto reply = failedReply<cvt::ConvertAudioResponse>(brivanta::client::common::ERROR_CODE_INVALID_FORMAT, "codec 7 bad");
    convert.audio.convertAudio.pushSuccess(reply);
    convertToEnd(page);
    EXPECT_EQ(page->failure(), safePublicMessage(reply.error()));
    EXPECT_FALSE(page->failure()->contains("codec 7"));

    // A default reply has success unset and carries no error, so the page has to fall back to its
    // own text.
    convert.audio.convertAudio.pushSuccess({});
    convertToEnd(page);
    EXPECT_EQ(page->failure(), "未知错误");

    convert.audio.convertAudio.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    convertToEnd(page);
    EXPECT_TRUE(page->failure()->startsWith("转换失败: ")) << page->failure()->toStdString();
    EXPECT_FALSE(page->isBusy());

    // Without a channel nothing is sent and the button stays usable.
    channels.channel.reset();
    convertToEnd(page);
    EXPECT_EQ(page->failure(), "node_agent 未连接，无法执行 Full 版音频转换（需要 gRPC）");
    // The three runs above made one request each; the fourth added none.
    EXPECT_EQ(convert.audio.convertAudio.requests().size(), 3u);
    auto* start = page->findChild<QPushButton*>("convert_audio_start");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isEnabled());
}

TEST_F(AudioConvertPageTest, ClosingDuringACallDropsItsOutcome)
{
    writeBytes(dir.filePath("x.wav"));
    open();
    pick(dir.filePath("x.wav"));
    auto gate = std::make_shared<ReplyGate>();
    cvt::ConvertAudioResponse ok;
    ok.set_success(true);
    ok.set_output_file(dir.filePath("x_converted.mp3").toStdString());
    convert.audio.convertAudio.push(UnaryReply<cvt::ConvertAudioResponse>::success(ok, gate));
    ASSERT_TRUE(page->startRun());
    // Closing earlier could beat the call to the server; with one call waiting at the gate, the
    // page surely goes while its request is in flight.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
    EXPECT_TRUE(page->isBusy());
    placed.reset();
    gate->open();
    // Only when the call has ended has a late outcome had its chance to reach the feedback, which
    // makes the empty message below meaningful.
    waitForCallsToEnd(channels.channel);
    EXPECT_EQ(feedbackMessage(), QString());
}

}  // namespace
}  // namespace tolvane::test
