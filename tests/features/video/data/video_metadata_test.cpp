// What a video page knows of its file: the node agent's description, and the local length as the
// fallback size, which is read off the UI thread (a stat may wait on a sleeping disk).

#include "features/video/data/video_metadata.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_convert/fake_convert_services.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/stat_watch/stat_call_watch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;
namespace vd = brivanta::facade::video;

// Puts the fake convert services behind a real VideoGrpcService. The services are declared before
// the server, so they outlive it on destruction.
class VideoMetadataTest : public ::testing::Test {
protected:
    VideoMetadataTest()
    {
        convert.addTo(server);
        server.start();
        channels.channel = test::channelTo(server);
    }
    ~VideoMetadataTest() override { test::drainCalls(server, channels.channel); }

    test::FakeConvertServices convert;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    VideoGrpcService service{channels};
    QTemporaryDir dir;
};

TEST_F(VideoMetadataTest, TheLocalLengthIsTheFallbackSizeAndIsReadOffTheUiThread)
{
    const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
    QFile file(clip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1000, 'v'));
    // Closing flushes the 1000 bytes, so the length on disk is complete before the first load.
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.mp4")));
    // The description has a width but no file size, so even in the answered case the 1000 must
    // come from the local file.
    vd::GetVideoInfoResponse described;
    described.set_success(true);
    described.mutable_info()->mutable_video()->set_width(640);

    struct Case {
        QString path;
        bool answered;
        std::optional<qint64> size;
    };
    // A folder exists on disk and still yields no size, just like a missing path, although its
    // name ends in .mp4.
    const Case cases[] = {
        {clip, true, 1000},
        {clip, false, 1000},
        {dir.filePath(QStringLiteral("folder.mp4")), false, std::nullopt},
        {dir.filePath(QStringLiteral("gone.mp4")), false, std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.answered) {
            convert.videoInfo.getVideoInfo.pushSuccess(described);
        } else {
            convert.videoInfo.getVideoInfo.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
        }
        // A new watch for each case keeps its counts apart from those of earlier loads. It is
        // created on the thread that waits for the load, which is the thread that must not stat.
        test::StatCallWatch watch(dir.path().toStdString());
        const VideoMetadata meta = waitForTask(VideoMetadata::load(service, c.path));
        EXPECT_EQ(meta.fileSize, c.size) << c.path.toStdString();
        EXPECT_EQ(meta.width, c.answered ? std::optional<int>(640) : std::nullopt) << c.path.toStdString();
        // Expected even when the call fails and the file is missing, so the format cannot depend
        // on either; all four paths end in .mp4.
        EXPECT_EQ(meta.format, QStringLiteral("MP4"));
        EXPECT_EQ(watch.onStartingThread(), 0) << c.path.toStdString();
        // Without this check a load that never looked at the disk would also pass the one above.
        EXPECT_GT(watch.onOtherThreads(), 0) << c.path.toStdString();
    }
}

}  // namespace
}  // namespace tolvane
