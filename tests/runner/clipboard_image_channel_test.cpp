/*
 * Drives the clipboard image channel through a method registry, as a caller would, with the
 * application's real clipboard as its input. The fixture registers the channel on a temporary
 * root. A test then puts files, image data or text on the clipboard, sends a method and checks the
 * reply, and where a file is named, the file on disk as well. Files that the tests copy live in a
 * second temporary folder, which keeps them apart from what the channel writes itself. The
 * clipboard belongs to the whole process, so it is cleared after a test. The extension table at
 * the end is checked without the fixture.
 */
#include "core/platform/method_channel_registry.h"
#include "core/platform/platform_channels.h"
#include "runner/channels/clipboard_image_channel.h"
#include "runner/channels/image_mime_type.h"
#include "testing/platform_fakes/wait_for_reply.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tolvane {
namespace {

// Gives real encoded bytes, so that code looking at the content and not at the name sees an image.
// `format` is a Qt format name such as "PNG" or "BMP".
QByteArray encodedImage(const char* format)
{
    if (qstrcmp(format, "GIF") == 0) {  // Qt reads GIF but cannot write it
        static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                                  ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
        // The length is passed because the data holds zero bytes, where a constructor that
        // measures the string would stop. The - 1 leaves out the literal's own terminating zero.
        return QByteArray(gif, sizeof(gif) - 1);
    }
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class ClipboardImageChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClipboardImageChannel::registerWith(registry, clipboard(), temporaryRoot.path());
    }
    void TearDown() override { clipboard().clear(); }

    static QClipboard& clipboard() { return *QGuiApplication::clipboard(); }

    // Returns the full path of the file. `file` is closed as it goes out of scope, so the bytes
    // are flushed to disk before the caller puts the path on the clipboard. A file already there
    // under that name is replaced.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(files.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Puts file URLs on the clipboard, and beside them PNG data if `png` is not empty. Both go
    // into one QMimeData, because a second setMimeData would replace the first.
    void copyFiles(const QStringList& paths, const QByteArray& png = {})
    {
        auto* data = new QMimeData();
        QList<QUrl> urls;
        for (const QString& path : paths) {
            urls.append(QUrl::fromLocalFile(path));
        }
        data->setUrls(urls);
        if (!png.isEmpty()) {
            data->setData(QStringLiteral("image/png"), png);
        }
        // The clipboard takes ownership of `data`, which is why it is allocated with new and not
        // deleted here.
        clipboard().setMimeData(data);
    }

    // Waits for the reply, so a test can look at the disk right after it. Another `method` shows
    // how the channel answers a name it does not handle.
    MethodReply readImage(const QString& method = QStringLiteral("readImage"))
    {
        return testing::waitForReply(registry, kClipboardImageChannel, method);
    }

    // Asks a channel object built on the same clipboard and root, so the tests follow the folder
    // name the channel chooses and do not repeat it.
    QString clipboardFolder() const
    {
        return ClipboardImageChannel(clipboard(), temporaryRoot.path()).clipboardFolder();
    }

    MethodChannelRegistry registry;
    // `temporaryRoot` is where the channel puts its own folder, and `files` holds what the tests
    // copy.
    QTemporaryDir temporaryRoot;
    QTemporaryDir files;
};

TEST_F(ClipboardImageChannelTest, FirstCopiedImageFileIsAnsweredInPlace)
{
    struct Case {
        const char* name;
        QStringList copied;  // "name:format", format "text" for a non-image
        const char* expectedName;
        const char* expectedType;
    };
    // The type follows the file name, while the content decides whether a file counts as an image:
    // picture.data holds BMP bytes but is answered as image/png, the type for an unknown
    // extension, and notes.png is passed over because it holds text.
    const Case cases[] = {
        {"upper-case JPG", {"photo.JPG:JPG"}, "photo.JPG", "image/jpeg"},
        {"png", {"shot.png:PNG"}, "shot.png", "image/png"},
        {"unknown extension that is an image", {"picture.data:BMP"}, "picture.data", "image/png"},
        {"only the second is an image", {"notes.png:text", "b.gif:GIF", "c.bmp:BMP"}, "b.gif", "image/gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList paths;
        for (const QString& entry : c.copied) {
            // "b.gif:GIF" splits into the name "b.gif" and the format "GIF".
            const QString name = entry.section(QLatin1Char(':'), 0, 0);
            const QString format = entry.section(QLatin1Char(':'), 1);
            const QByteArray bytes = format == QLatin1String("text") ? QByteArray("plain text") : encodedImage(format.toLatin1().constData());
            paths.append(writeFile(name, bytes));
        }
        // PNG data is offered along with the files, so these cases also show that a copied image
        // file wins over image data.
        copyFiles(paths, encodedImage("PNG"));
        const MethodReply reply = readImage();
        ASSERT_TRUE(reply.isSuccess());
        const QVariantMap image = reply.value().toMap();
        const QString expectedPath = QDir(files.path()).filePath(QLatin1String(c.expectedName));
        // The whole map is compared, so an extra key fails the test just as a missing one does.
        EXPECT_EQ(image, (QVariantMap{{QStringLiteral("name"), QLatin1String(c.expectedName)},
                                      {QStringLiteral("path"), expectedPath},
                                      {QStringLiteral("size"), QFileInfo(expectedPath).size()},
                                      {QStringLiteral("mimeType"), QLatin1String(c.expectedType)}}));
    }
    EXPECT_FALSE(QDir(clipboardFolder()).exists()) << "a copied file is never copied again";
}

TEST_F(ClipboardImageChannelTest, ImageDataIsWrittenAsANewPngInAPrivateFolder)
{
    const QByteArray png = encodedImage("PNG");
    // The copied file is not an image, so the read has to go past it to the PNG data.
    copyFiles({writeFile(QStringLiteral("readme.txt"), "not an image")}, png);

    const QVariantMap first = readImage().value().toMap();
    // The clipboard is unchanged between the two reads, so the differing paths come from the
    // channel and not from new content.
    const QVariantMap second = readImage().value().toMap();
    const QRegularExpression name(QStringLiteral("^clipboard-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.png$"));
    EXPECT_TRUE(name.match(first.value(QStringLiteral("name")).toString()).hasMatch()) << first.value(QStringLiteral("name")).toString().toStdString();
    EXPECT_EQ(first.value(QStringLiteral("path")), QVariant(QDir(clipboardFolder()).filePath(first.value(QStringLiteral("name")).toString())));
    // The size and the bytes equal the input: PNG data is stored as it came and not encoded again.
    EXPECT_EQ(first.value(QStringLiteral("size")).toLongLong(), png.size());
    EXPECT_EQ(first.value(QStringLiteral("mimeType")), QVariant(QStringLiteral("image/png")));
    QFile written(first.value(QStringLiteral("path")).toString());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), png);
    EXPECT_NE(first.value(QStringLiteral("path")), second.value(QStringLiteral("path"))) << "every paste gets its own file";

    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(clipboardFolder()).constData(), &folder), 0);
    // The mask 07777 keeps the setuid, setgid and sticky bits too, so the mode must be exactly
    // 0700.
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
}

TEST_F(ClipboardImageChannelTest, OtherImageDataIsConvertedToPng)
{
    QImage image(5, 2, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    // This hands over a decoded image and no PNG bytes, so the channel has to encode it. The test
    // therefore compares dimensions and the reported size, not bytes.
    clipboard().setImage(image);

    const QVariantMap reply = readImage().value().toMap();
    const QString path = reply.value(QStringLiteral("path")).toString();
    EXPECT_EQ(reply.value(QStringLiteral("size")).toLongLong(), QFileInfo(path).size());
    QImage written;
    ASSERT_TRUE(written.load(path, "PNG"));
    EXPECT_EQ(written.size(), image.size());
}

// Having no image is a success with a null value, distinct from both an error and a method that is
// not implemented.
TEST_F(ClipboardImageChannelTest, NoImageAnswersNull)
{
    clipboard().setText(QStringLiteral("just text"));
    const MethodReply textOnly = readImage();
    EXPECT_TRUE(textOnly.isSuccess());
    EXPECT_TRUE(textOnly.value().isNull());

    // An image extension on unreadable content, with no image data beside it, also gives null and
    // not an error.
    copyFiles({writeFile(QStringLiteral("a.png"), "broken")});
    EXPECT_TRUE(readImage().value().isNull());
    EXPECT_TRUE(readImage(QStringLiteral("readText")).isNotImplemented());
}

TEST_F(ClipboardImageChannelTest, FolderThatIsNotPrivatelyOursFailsTheRead)
{
    clipboard().setImage(QImage(2, 2, QImage::Format_RGB32));
    // The link points to a folder the test can write to, so the refusal comes from the link itself
    // and not from missing permissions.
    ASSERT_TRUE(QFile::link(files.path(), clipboardFolder()));
    const MethodReply reply = readImage();
    EXPECT_EQ(reply.errorCode(), QStringLiteral("CLIPBOARD_IMAGE_READ_FAILED"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("无法读取剪贴板图片"));
    EXPECT_TRUE(QDir(files.path()).isEmpty()) << "nothing is written through a planted link";

    // This removes the link and leaves its target, which frees the path for a real folder.
    ASSERT_TRUE(QFile::remove(clipboardFolder()));
    ASSERT_TRUE(QDir().mkdir(clipboardFolder()));
    // These permissions make mode 0705. The read must succeed and leave 0700 behind, so a folder
    // that is merely too open is corrected, whereas a link is refused.
    ASSERT_TRUE(QFile::setPermissions(clipboardFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                             | QFileDevice::ReadOther | QFileDevice::ExeOther));
    EXPECT_TRUE(readImage().isSuccess()) << "our own folder is tightened to 0700";
    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(clipboardFolder()).constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
}

// The case of the extension does not matter, and one outside the table, such as "svg", falls back
// to image/png.
TEST(ImageMimeTypeTest, ByExtensionInAnyCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"jpg", "image/jpeg"}, {"JPEG", "image/jpeg"}, {"jpe", "image/jpeg"}, {"gif", "image/gif"},
        {"webp", "image/webp"}, {"HEIC", "image/heic"}, {"heif", "image/heif"}, {"tif", "image/tiff"},
        {"TIFF", "image/tiff"}, {"bmp", "image/bmp"}, {"png", "image/png"}, {"", "image/png"}, {"svg", "image/png"},
    };
    for (const auto& [extension, type] : cases) {
        EXPECT_EQ(imageMimeTypeForExtension(QLatin1String(extension)), QLatin1String(type)) << extension;
    }
}

}  // namespace
}  // namespace tolvane
