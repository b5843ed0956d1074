/*
 * Checks format detection from a pure decision on name and header bytes up to renaming a real
 * file. The service first analyses a file, then builds a preview with a free target name, and then
 * carries out that preview. The preview is only a plan, so the fix has to cope with files that
 * appeared or vanished in between. The tests of the pure functions need no files on disk.
 */
#include "features/convert/data/detection/format_detection_service.h"
#include "features/convert/domain/format_detection/detection_records.h"
#include "features/convert/domain/format_detection/format_info.h"

#include "testing/coro/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;

// Takes ints because a braced list of char would reject constants such as 0xFF as narrowing where
// char is signed. Zero bytes are kept, as each value is appended singly.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values) {
        out.append(char(v));
    }
    return out;
}

struct DetectCase {
    const char* name;
    QByteArray header;
    const char* mime;
    const char* format;
    // Empty where no extension is proposed; those cases expect no mismatch either.
    const char* extension;
    double confidence;
    bool mismatch;
};

TEST(FormatDetectionTest, SignaturesThenExtensionsDecide)
{
    const QByteArray jpeg = bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10});
    const QByteArray zip = bytes({0x50, 0x4B, 0x03, 0x04, 0x14, 0});
    // The same ZIP bytes give three results, depending on the name: .docx, .zip and .jar. JPEG
    // bytes in photo.png are a mismatch, but photo.JPEG is not, since .jpeg counts as .jpg;
    // likewise .tif and .tiff. Not every relative is an alias: .markdown against .md and .dll
    // against .exe are mismatches. With an empty header, empty.wav is judged by its name alone.
    // Literals with zero bytes pass their length, or they would end at the first zero.
    const DetectCase cases[] = {
        {"photo.png", jpeg, "image/jpeg", "JPEG 图片", ".jpg", 0.98, true},
        {"photo.JPEG", jpeg, "image/jpeg", "JPEG 图片", ".jpg", 0.98, false},
        {"report.docx", zip, "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "Word 文档 (DOCX)",
         ".docx", 0.95, false},
        {"report.zip", zip, "application/zip", "ZIP 压缩包", ".zip", 0.95, false},
        {"app.jar", zip, "application/java-archive", "未知格式", "", 0.5, false},
        {"song.aac", bytes({0xFF, 0xF1, 0x50, 0x80}), "audio/aac", "MP3 音频", ".mp3", 0.95, true},
        {"a.flac", QByteArray("fLaC\0\0\0\x22", 8), "audio/x-flac", "未知格式", "", 0.5, false},
        {"a.mkv", bytes({0x1A, 0x45, 0xDF, 0xA3}), "audio/weba", "未知格式", "", 0.5, false},
        {"program", bytes({0x7F, 'E', 'L', 'F'}), "application/octet-stream", "二进制文件", "", 0.5, false},
        {"lib.dll", bytes({'M', 'Z', 0x90, 0}), "application/x-msdownload", "Windows 可执行文件", ".exe", 0.95, true},
        {"notes.markdown", QByteArray("# hi"), "text/markdown", "Markdown 文档", ".md", 0.8, true},
        {"tune.mp3", bytes({0x49, 0x44, 0x33}), "audio/mpeg", "MP3 音频", ".mp3", 0.95, false},
        {"empty.wav", QByteArray(), "audio/x-wav", "WAV 音频", ".wav", 0.95, false},
        {"scan.tif", bytes({0x49, 0x49, 0x2A, 0x00}), "image/tiff", "TIFF 图片", ".tiff", 0.98, false},
        {"movie.bin", QByteArray("\0\0\0\x18" "ftypisom", 12), "video/mp4", "MP4 视频", ".mp4", 0.95, true},
    };
    for (const DetectCase& c : cases) {
        const DetectionResult result = FormatDetectionService::resultFor(QStringLiteral("/d/") + c.name, c.header);
        EXPECT_EQ(result.mimeType, QString::fromUtf8(c.mime)) << c.name;
        EXPECT_EQ(result.formatName, QString::fromUtf8(c.format)) << c.name;
        EXPECT_EQ(result.detectedExtension, QString::fromUtf8(c.extension)) << c.name;
        EXPECT_DOUBLE_EQ(result.confidence, c.confidence) << c.name;
        EXPECT_EQ(result.isExtensionMismatch, c.mismatch) << c.name;
    }
}

TEST(FormatDetectionTest, HeaderTextsAndCategories)
{
    const QByteArray png = bytes({0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A});
    EXPECT_EQ(bytesToHex(png), QStringLiteral("89 50 4E 47 0D 0A 1A 0A"));
    // One character for each byte, with a dot for the unprintable ones: 0x89 before PNG and the
    // four control bytes after it.
    EXPECT_EQ(bytesToAscii(png), QStringLiteral(".PNG...."));
    EXPECT_EQ(categoryFromExtension("a.WMA"), QStringLiteral("audio"));
    EXPECT_EQ(categoryFromExtension("page.htm"), QStringLiteral("unknown"));
    EXPECT_EQ(categoryLabel("archive"), QStringLiteral("压缩包"));
    EXPECT_EQ(categoryLabel("other"), QStringLiteral("未知"));
    DetectionConfig config;
    // With the hidden rule off, only the list of names is left to exclude anything: .hidden
    // passes, while gitkeep is caught without a leading dot.
    config.excludeHidden = false;
    EXPECT_TRUE(config.shouldExclude(".DS_Store"));
    EXPECT_TRUE(config.shouldExclude("gitkeep"));
    EXPECT_FALSE(config.shouldExclude(".hidden"));
    const DetectionSummary empty = DetectionSummary::fromFiles({});
    EXPECT_EQ(empty.total + empty.completed + empty.fixable, 0);
    EXPECT_TRUE(empty.byCategory.isEmpty());
}

TEST(FormatDetectionTest, AnalysesFixesAndNeverReplaces)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath("photo.png");
    {
        // The inner scope closes the file, so its bytes are written out before the service reads
        // it.
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}));
    }
    auto& service = FormatDetectionService::instance();
    const DetectionResult result = waitForTask(service.analyzeFile(photo));
    EXPECT_TRUE(result.isExtensionMismatch);
    // Twenty bytes were written, but the header text covers only the first 16.
    EXPECT_EQ(result.hexHeader.split(' ').size(), 16);
    EXPECT_THROW(waitForTask(service.analyzeFile(dir.filePath("missing.png"))), std::exception);
    EXPECT_THROW(waitForTask(service.analyzeFile(dir.path())), std::exception);

    // Both copies occupy names the preview would try first, which leaves "photo (2).jpg".
    QFile::copy(photo, dir.filePath("photo.jpg"));
    QFile::copy(photo, dir.filePath("photo (1).jpg"));
    const auto preview = waitForTask(service.buildFixPreview(photo, "jpg"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->targetPath, dir.filePath("photo (2).jpg"));
    // Tells that the plain photo.jpg was taken, not that the numbered target path exists.
    EXPECT_TRUE(preview->targetExists);
    // A missing source gives an empty preview here, where analyzeFile throws.
    EXPECT_FALSE(waitForTask(service.buildFixPreview(dir.filePath("gone.png"), ".jpg")));

    // Another file takes the planned name after the preview: nothing is replaced.
    QFile::copy(photo, preview->targetPath);
    // The target is checked again at the time of the fix, and the refusal comes back in the result
    // instead of as an exception.
    const ExtensionFixResult taken = waitForTask(service.fixFileExtension(*preview));
    EXPECT_FALSE(taken.success);
    EXPECT_EQ(taken.error, QStringLiteral("目标文件已存在，请重新生成修复预览"));
    EXPECT_TRUE(QFile::exists(photo));

    // "photo (2).jpg" is now taken as well, so a new preview moves on to (3).
    const auto fresh = waitForTask(service.buildFixPreview(photo, ".jpg"));
    const ExtensionFixResult fixed = waitForTask(service.fixFileExtension(*fresh));
    EXPECT_TRUE(fixed.success);
    EXPECT_EQ(fixed.newPath, dir.filePath("photo (3).jpg"));
    EXPECT_FALSE(QFile::exists(photo));
    // By now the source is gone and the target exists; the error shows that the source is checked
    // first.
    const ExtensionFixResult again = waitForTask(service.fixFileExtension(*fresh));
    EXPECT_EQ(again.error, QStringLiteral("源文件不存在"));
}

}  // namespace
}  // namespace tolvane
