/*
 * Renders QR codes to files in a temporary folder and decodes them again, through the awaited
 * decodeFile and the direct decodeFileNow. Successful reads carry trimmed content and no error
 * message. Failed reads come back as results with a message and no content, not as exceptions.
 */
#include "features/image_tools/services/code/image_qrcode_render_service.h"
#include "features/image_tools/services/code/image_qrcode_service.h"

#include "testing/coro/wait_for_task.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

TEST(QrcodeDecodeTest, ReadsOurCodesAndTrimsThem)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(u"code.png"_s);
    ASSERT_TRUE(ImageQrcodeRenderService::renderImage({.content = u"  https://example.test/x  "_s, .size = 240}).save(png));
    const ImageQRCodeDecodeResult read = testing::waitForTask(ImageQRCodeService::instance().decodeFile(png));
    EXPECT_TRUE(read.success);
    EXPECT_EQ(read.content, u"https://example.test/x"_s);
    EXPECT_FALSE(read.errorMessage.has_value());

    // A code of one pixel per module (a 21-module symbol in 23 pixels) still reads.
    const QString tiny = dir.filePath(u"tiny.png"_s);
    // A margin of 20 on each side leaves 63 - 40 = 23 pixels, and 23 / 21 rounds down to one pixel
    // per module.
    const QImage small = ImageQrcodeRenderService::renderImage({.content = u"tiny"_s, .size = 63});
    ASSERT_TRUE(small.save(tiny));
    EXPECT_EQ(ImageQRCodeService::decodeFileNow(tiny).content, u"tiny"_s);
}

TEST(QrcodeDecodeTest, FailuresAreResults)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath(u"broken.png"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing flushes the text to disk, so the decoder meets a file with bytes in it, not an empty
    // one.
    broken.close();
    QImage blank(200, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const QString white = dir.filePath(u"white.png"_s);
    ASSERT_TRUE(blank.save(white));
    const QString spaces = dir.filePath(u"spaces.png"_s);
    // This code is readable, but its content is blank once trimmed, so it must be reported like a
    // picture with no code.
    ASSERT_TRUE(ImageQrcodeRenderService::renderImage({.content = u"   "_s, .size = 200}).save(spaces));
    // A code picture with 600 MB behind it (sparse): refused by its size, not read.
    const QString huge = dir.filePath(u"huge scan.png"_s);
    ASSERT_TRUE(QFile::copy(white, huge));
    QFile grown(huge);
    // ReadWrite keeps the copied bytes, where WriteOnly alone would truncate them. The file still
    // begins as white.png does, and that picture's own outcome is a different message, so the size
    // text has to come from the length.
    ASSERT_TRUE(grown.open(QIODevice::ReadWrite));
    ASSERT_TRUE(grown.resize(qint64(600) << 20));
    grown.close();
    const std::pair<QString, const char*> cases[] = {
        {dir.filePath(u"missing.png"_s), "图片文件不存在"},
        {dir.path(), "图片文件不存在"},
        {broken.fileName(), "图片格式不支持或文件已损坏"},
        {white, "未识别到二维码内容"},
        {spaces, "未识别到二维码内容"},
        {huge, "huge scan.png 文件过大（600 MB），最大支持 512 MB"},
    };
    // A directory counts as a missing file, and the size message names the file without its
    // folder.
    for (const auto& [path, message] : cases) {
        const ImageQRCodeDecodeResult read = ImageQRCodeService::decodeFileNow(path);
        EXPECT_FALSE(read.success) << path.toStdString();
        EXPECT_FALSE(read.content.has_value());
        EXPECT_EQ(read.errorMessage, QString::fromUtf8(message)) << path.toStdString();
    }
}

}  // namespace
}  // namespace tolvane
