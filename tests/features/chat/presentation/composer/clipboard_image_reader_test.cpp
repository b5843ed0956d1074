// The clipboard image as the host's channel describes it: fields taken from the reply or filled
// from the file, and every way the host can fail to give one.

#include "features/chat/presentation/composer/attachments/clipboard_image_reader.h"

#include "core/platform/platform_channels.h"
#include "core/utils/app_errors.h"

#include "testing/coro/wait_for_task.h"
#include "testing/platform_fakes/fake_method_channel.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Scripts replies on a fake method channel and checks the attachment that
// PlatformClipboardImageReader builds from them, or that it gives none or throws. The channel and
// the reader meet through one registry under the same channel name. Before a test runs, SetUp
// writes a real file, so a reply can name a path that exists. read() must set the reply before it
// starts the reader's task, then waits for the result. The last test needs no fixture, because its
// reader is given no channel at all.
class ClipboardImageReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        imagePath = dir.filePath(QStringLiteral("clip.png"));
        QFile image(imagePath);
        ASSERT_TRUE(image.open(QIODevice::WriteOnly));
        // The file holds 1234 plain 'x' bytes. The size is what a reply without one must yield,
        // and since the bytes are no PNG data, an expected image/png can only come from the file's
        // name. The local QFile closes at the end of SetUp, which flushes the bytes to disk.
        image.write(QByteArray(1234, 'x'));
    }
    std::optional<PendingChatAttachment> read(const MethodReply& reply)
    {
        channel.reply(QStringLiteral("readImage"), reply);
        return testing::waitForTask(reader.readImage());
    }

    QTemporaryDir dir;
    QString imagePath;
    // Declared before the channel and the reader, which take it in their initialisers, and so
    // destroyed after both.
    MethodChannelRegistry registry;
    testing::FakeMethodChannel channel{registry, kClipboardImageChannel};
    PlatformClipboardImageReader reader{MethodChannel(registry, kClipboardImageChannel)};
};

TEST_F(ClipboardImageReaderTest, TakesTheReplysFields)
{
    // These values contradict the file on purpose: 99.7 against 1234 bytes, webp against a .png
    // suffix. A match proves the reply wins over the file.
    const auto image = read(MethodReply::success(QVariantMap{{QStringLiteral("path"), imagePath},
        {QStringLiteral("name"), QStringLiteral("Pasted.png")}, {QStringLiteral("size"), 99.7},
        {QStringLiteral("mimeType"), QStringLiteral("image/webp")}}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name, QStringLiteral("Pasted.png"));
    EXPECT_EQ(image->path, imagePath);
    EXPECT_EQ(image->size, 99) << "a fractional size is truncated";
    EXPECT_EQ(image->mimeType, QStringLiteral("image/webp"));
    EXPECT_TRUE(image->isImage);
    EXPECT_FALSE(image->isFolder);
    EXPECT_EQ(channel.calls().size(), 1);
}

TEST_F(ClipboardImageReaderTest, FillsMissingFieldsFromTheFile)
{
    const auto image = read(MethodReply::success(QVariantMap{{QStringLiteral("path"), imagePath}}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name, QStringLiteral("clip.png"));
    EXPECT_EQ(image->size, 1234);
    EXPECT_EQ(image->mimeType, QStringLiteral("image/png"));
}

TEST_F(ClipboardImageReaderTest, NothingWithoutAnImage)
{
    // An absent or empty path counts as no image, while a path of the wrong type throws, as the
    // next test shows.
    const struct {
        const char* name;
        MethodReply reply;
    } cases[] = {
        {"null reply", MethodReply::success()},
        {"no path", MethodReply::success(QVariantMap{{QStringLiteral("name"), QStringLiteral("a.png")}})},
        {"empty path", MethodReply::success(QVariantMap{{QStringLiteral("path"), QString()}})},
        {"file gone", MethodReply::success(QVariantMap{{QStringLiteral("path"), dir.filePath(QStringLiteral("gone.png"))}})},
        {"host without the channel", MethodReply::notImplemented()},
        {"platform failure", MethodReply::error(QStringLiteral("clipboard_unavailable"), QStringLiteral("no display"))},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(read(c.reply)) << c.name;
    }
}

TEST_F(ClipboardImageReaderTest, AMalformedReplyIsAnError)
{
    // A bare string is refused even though it looks like a path, because the reply must be a map.
    EXPECT_THROW(read(MethodReply::success(QStringLiteral("/tmp/a.png"))), FormatError);
    EXPECT_THROW(read(MethodReply::success(QVariantMap{{QStringLiteral("path"), 42}})), FormatError);
    // The path is valid here, so the text in the size field is the one thing that can throw.
    EXPECT_THROW(read(MethodReply::success(QVariantMap{{QStringLiteral("path"), imagePath},
                     {QStringLiteral("size"), QStringLiteral("big")}})),
        FormatError);
}

TEST(ClipboardImageReader, NoChannelGivesNothing)
{
    PlatformClipboardImageReader reader(std::nullopt);
    EXPECT_FALSE(testing::waitForTask(reader.readImage()));
}

} // namespace
} // namespace tolvane
