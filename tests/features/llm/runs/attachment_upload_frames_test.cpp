// Chunking of an attachment upload: one metadata frame, then the file in order, no chunk above
// 256 KiB, nothing read or sent for an unusable source, and the file read off the UI thread.

#include "features/llm/data/runs/attachment_upload_frames.h"
#include "features/llm/data/common/llm_request_error.h"

#include "testing/coro/wait_for_task.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane {
namespace {

using testing::waitForTask;

class UploadFrames : public ::testing::Test {
protected:
    AttachmentUploadSource sourceOf(qint64 size)
    {
        const QString path = dir.filePath(QString("f%1.bin").arg(size));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes(size, '\0');
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7);
        file.write(bytes);
        return {"project", "f.bin", llm::ATTACHMENT_KIND_FILE, "application/octet-stream", path, size};
    }

    QTemporaryDir dir;
};

TEST_F(UploadFrames, CutsTheFileIntoChunksOfAtMost256KiB)
{
    const struct {
        qint64 size;
        int chunks;
    } cases[] = {{1, 1}, {262144, 1}, {262145, 2}, {1024 * 1024 + 1, 5}};
    for (const auto& c : cases) {
        AttachmentUploadFrames frames(sourceOf(c.size));
        const auto metadata = waitForTask(frames.next());
        ASSERT_TRUE(metadata && metadata->has_metadata());
        EXPECT_EQ(metadata->metadata().declared_size(), c.size);
        EXPECT_EQ(metadata->metadata().project_id(), "project");
        std::string content;
        int chunks = 0;
        while (auto frame = waitForTask(frames.next())) {
            ASSERT_TRUE(frame->has_chunk());
            EXPECT_LE(static_cast<qint64>(frame->chunk().size()), AttachmentUploadFrames::kMaxChunkBytes);
            content += frame->chunk();
            ++chunks;
        }
        EXPECT_EQ(chunks, c.chunks) << c.size;
        ASSERT_EQ(static_cast<qint64>(content.size()), c.size);
        EXPECT_EQ(content[c.size - 1], static_cast<char>((c.size - 1) * 7));
    }
}

TEST_F(UploadFrames, RefusesAnUnusableSourceBeforeAnythingIsSent)
{
    auto source = sourceOf(10);
    auto blank = [&](auto change) {
        auto copy = source;
        change(copy);
        EXPECT_THROW(AttachmentUploadFrames{copy}, LlmRequestError);
    };
    blank([](auto& s) { s.projectId = " "; });
    blank([](auto& s) { s.name = ""; });
    blank([](auto& s) { s.path = "  "; });
    blank([](auto& s) { s.declaredSize = 0; });
    blank([&](auto& s) { s.path = dir.filePath("missing"); });
}

TEST_F(UploadFrames, AFileShorterThanDeclaredFails)
{
    auto source = sourceOf(10);
    source.declaredSize = 20;
    AttachmentUploadFrames frames(source);
    waitForTask(frames.next());
    EXPECT_TRUE(waitForTask(frames.next()).has_value());
    EXPECT_THROW(waitForTask(frames.next()), LlmRequestError);
}

// A file that gives its bytes slowly (here a pipe nobody has written yet) keeps the loop running:
// the chunk arrives once the bytes do.
TEST_F(UploadFrames, ReadsTheFileOffTheUiThread)
{
    const QString path = dir.filePath("slow");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Held for reading and writing, so that opening the reading end does not wait for a writer.
    const int writer = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    AttachmentUploadFrames frames({"project", "slow", llm::ATTACHMENT_KIND_FILE, "", path, 3});
    ASSERT_TRUE(waitForTask(frames.next())->has_metadata());

    QEventLoop loop;
    std::optional<llm::UploadRunAttachmentRequest> chunk;
    bool done = false;
    auto reader = [&]() -> QCoro::Task<> {
        auto next = frames.next();
        chunk = co_await std::move(next);
        done = true;
        loop.quit();
    };
    auto reading = reader();
    // The loop turns while the read waits for its bytes.
    bool turned = false;
    QTimer::singleShot(0, [&] {
        turned = true;
        EXPECT_FALSE(done);
        EXPECT_EQ(::write(writer, "abc", 3), 3);
        ::close(writer);  // the end lets a read that wants more return
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);  // only a guard against a hang
    if (!done)
        loop.exec();
    EXPECT_TRUE(turned);
    ASSERT_TRUE(done && chunk);
    EXPECT_EQ(chunk->chunk(), "abc");
}

} // namespace
} // namespace tolvane
