/*
 * Runs the batch conversion session without any page, against an in-process server with fake
 * convert services. Files enter by drop, by path or by folder pick; process() then asks for an
 * output folder and starts a run that converts the files one after another. The tests read the
 * recorded requests, the status of each file and the last feedback message. Each run uses up one
 * scripted folder answer, and a pushed reply is served ahead of the demo replies.
 */
#include "core/tool_facades/convert_advanced_grpc_service.h"
#include "features/convert/presentation/batch_convert/batch_convert_session.h"
#include "features/convert/presentation/batch_convert/batch_quality.h"
#include "core/tool_facades/video_grpc_service.h"

#include "testing/coro/run_to_end.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_convert/fake_convert_services.h"
#include "testing/fake_services/fake_agent_channel.h"

#include "core/feedback/app_feedback_notifier.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

// Makes missing parent folders first, because QFile::open does not. A failed ASSERT leaves only
// this helper, not the test that called it.
void touchMakingFolders(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("xyz");
}

TEST(BatchQualityTest, QualityMapsToCrfAndBitRates)
{
    // Columns are quality, CRF, video kbps and audio kbps. Quality is held to 10..100: 5 gives the
    // same as 10, and 120 the same as 100. Between 34 and 35 the CRF stays 36 while the bit rates
    // step from 1000 to 1800 and from 96 to 128.
    const std::tuple<int, int, int, int> table[] = {
        {85, 14, 5000, 256}, {50, 30, 1800, 128}, {10, 47, 1000, 96}, {100, 8, 8000, 320}, {5, 47, 1000, 96},
        {120, 8, 8000, 320}, {34, 36, 1000, 96}, {35, 36, 1800, 128}, {20, 42, 1000, 96}, {60, 25, 3000, 192}};
    for (const auto& [quality, crf, video, audio] : table) {
        EXPECT_EQ(batchQualityToCrf(quality), crf) << quality;
        EXPECT_EQ(batchQualityToVideoBitrate(quality), video) << quality;
        EXPECT_EQ(batchQualityToAudioBitrate(quality), audio) << quality;
    }
}

class BatchConvertSessionTest : public ::testing::Test {
protected:
    BatchConvertSessionTest()
    {
        // The fake services are registered before the server starts, and the channel is made only
        // once it runs.
        convert.addTo(server);
        server.start();
        channels.channel = channelTo(server);
        convert.serveDemo();
    }
    ~BatchConvertSessionTest() override
    {
        // The session goes first, so no outcome can reach it while the remaining calls are
        // drained.
        session.reset();
        drainCalls(server, channels.channel);
    }

    BatchConvertSession& open(BatchConvertKind kind, QStringList extensions, QStringList formats)
    {
        session = std::make_unique<BatchConvertSession>(BatchConvertConfig{kind, "t", "d", extensions, formats, ""}, feedback,
                                                        picker, ConvertToolServices{video, advanced});
        return *session;
    }
    QString lastMessage() const { return feedback.state() ? feedback.state()->message : QString(); }

    FakeConvertServices convert;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
    // Both services keep to the provider, not to one channel, so a test can take the channel away
    // after they are built. Members are built in declaration order, so `channels` has to stay
    // above them.
    VideoGrpcService video{channels};
    ConvertAdvancedGrpcService advanced{channels};
    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    std::unique_ptr<BatchConvertSession> session;
};

TEST_F(BatchConvertSessionTest, VideoRunNamesEveryOutputFreeAndNeverAnInput)
{
    // Two inputs share a base name and one sits in the output folder with the target extension.
    touchMakingFolders(dir.filePath("out/clip.mp4"));
    touchMakingFolders(dir.filePath("b/clip.mov"));
    touchMakingFolders(dir.filePath("b/notes"));
    auto& batch = open(BatchConvertKind::video, {"mp4", "mov"}, {"MP4", "MKV"});
    // A file and a folder are dropped together. The folder adds clip.mov, while notes has no
    // listed extension and is left out.
    waitForTask(batch.handleDroppedFiles({dir.filePath("out/clip.mp4"), dir.filePath("b")}));
    ASSERT_EQ(batch.files().size(), 2);
    // A path already listed is not added twice.
    waitForTask(batch.addFiles({dir.filePath("b/clip.mov")}));
    EXPECT_EQ(batch.files().size(), 2);

    picker->folders.append(dir.filePath("out"));
    ASSERT_TRUE(batch.process(nullptr));
    ASSERT_TRUE(tolvane::testing::runToEnd(batch.run()));
    const auto requests = convert.video.convertVideo.requests();
    ASSERT_EQ(requests.size(), 2u);
    // clip.mp4 is an input in the output folder, so the first output becomes clip_1.mp4. The
    // second input has the same base name and finds that taken too, hence clip_2.mp4.
    EXPECT_EQ(QString::fromStdString(requests[0].output_file()), dir.filePath("out/clip_1.mp4"));
    EXPECT_EQ(QString::fromStdString(requests[1].output_file()), dir.filePath("out/clip_2.mp4"));
    // CRF 14 is the table row for quality 85. Only one of the two controls is sent: here the bit
    // rate is 0, and in the run below the CRF is 0 and the bit rate 5000, from the same row.
    EXPECT_EQ(requests[0].crf(), 14);
    EXPECT_EQ(requests[0].bitrate_kbps(), 0);
    EXPECT_TRUE(requests[0].strip_metadata());
    EXPECT_EQ(requests[0].target_format(), "mp4");
    EXPECT_EQ(batch.files()[0]->status, BatchFileStatus::completed);
    EXPECT_TRUE(batch.files()[0]->resultSize.has_value());
    EXPECT_TRUE(batch.hasResults());
    EXPECT_EQ(lastMessage(), "全部 2 个文件转换成功");

    // The bit-rate road, and a failed reply counted in the summary.
    batch.resetResults();
    batch.setUseTargetBitrate(true);
    // An empty reply means failure for the first file; the second gets the demo reply, which gives
    // one success and one failure.
    convert.video.convertVideo.pushSuccess({});
    picker->folders.append(dir.filePath("out"));
    ASSERT_TRUE(batch.process(nullptr));
    ASSERT_TRUE(tolvane::testing::runToEnd(batch.run()));
    const auto again = convert.video.convertVideo.requests();
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[2].bitrate_kbps(), 5000);
    EXPECT_EQ(again[2].crf(), 0);
    EXPECT_EQ(lastMessage(), "转换完成：1 成功，1 失败");
}

TEST_F(BatchConvertSessionTest, CancelStopsAfterTheFileInFlight)
{
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
        touchMakingFolders(dir.filePath(name));
    }
    auto& batch = open(BatchConvertKind::audio, {"mp3"}, {"FLAC"});
    picker->folders.append(dir.path());
    waitForTask(batch.pickFolder(nullptr));
    ASSERT_EQ(batch.files().size(), 3);

    picker->folders.append(dir.filePath("out"));
    ASSERT_TRUE(batch.process(nullptr));
    ASSERT_TRUE(batch.isProcessing());
    // The first file's conversion is already under way, so it is finished and counted; the cancel
    // takes effect before the next file.
    batch.cancelProcessing();
    EXPECT_EQ(lastMessage(), "正在取消，当前文件处理完成后停止");
    ASSERT_TRUE(tolvane::testing::runToEnd(batch.run()));

    const auto requests = convert.audio.convertAudio.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The batch sends the codec in lower case and a bit rate for FLAC too, the 256 of quality 85,
    // where the single-file audio page sends "FLAC" and 0.
    EXPECT_EQ(requests[0].audio_codec(), "flac");
    EXPECT_EQ(requests[0].bitrate_kbps(), 256);
    EXPECT_EQ(batch.files()[0]->status, BatchFileStatus::completed);
    EXPECT_EQ(batch.files()[2]->status, BatchFileStatus::processing);
    EXPECT_EQ(lastMessage(), "已取消批量转换：1 成功，0 失败");
}

TEST_F(BatchConvertSessionTest, WithoutAChannelNothingStarts)
{
    touchMakingFolders(dir.filePath("a.docx"));
    channels.channel.reset();
    auto& batch = open(BatchConvertKind::document, {"docx"}, {"PDF"});
    // Listing files needs no channel, but a path that does not exist is skipped.
    waitForTask(batch.addFiles({dir.filePath("a.docx"), dir.filePath("missing.docx")}));
    ASSERT_EQ(batch.files().size(), 1);
    EXPECT_FALSE(batch.process(nullptr));
    EXPECT_EQ(lastMessage(), "node_agent 未连接：批量文档转换需要高级转换服务在线。");
    // The service is checked before the folder question, so the user is not asked for a folder
    // that could not be used.
    EXPECT_EQ(picker->folderQuestions, 0);
    EXPECT_FALSE(batch.isProcessing());
}

}  // namespace
}  // namespace tolvane::test
