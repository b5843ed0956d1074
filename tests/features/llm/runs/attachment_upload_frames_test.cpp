// Chunking of an attachment upload: one metadata frame, then the file in order, no chunk above
// 256 KiB, and nothing read or sent for an unusable source.

#include "features/llm/data/runs/attachment_upload_frames.h"
#include "features/llm/data/common/llm_request_error.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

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
        const auto metadata = frames.next();
        ASSERT_TRUE(metadata && metadata->has_metadata());
        EXPECT_EQ(metadata->metadata().declared_size(), c.size);
        EXPECT_EQ(metadata->metadata().project_id(), "project");
        std::string content;
        int chunks = 0;
        while (auto frame = frames.next()) {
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
    frames.next();
    EXPECT_TRUE(frames.next().has_value());
    EXPECT_THROW(frames.next(), LlmRequestError);
}

} // namespace
} // namespace tolvane
