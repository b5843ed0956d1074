/*
 * Feeds typed output-name suffixes to the name check and then to three image services. One table
 * drives both tests: the first compares the fault found for each suffix, the second sends the
 * faulty ones through resize, compress and metadata removal. After each suffix the whole temporary
 * folder is listed again, so a stray file shows up even where the service reported a failure.
 */
#include "features/image_tools/local_tools/optimization/image_compress_service.h"
#include "features/image_tools/local_tools/optimization/image_metadata_remove_service.h"
#include "features/image_tools/local_tools/transform/image_resize_service.h"

#include "core/file/output/output_name.h"

#include "local_samples.h"
#include "testing/coro/wait_for_task.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::busyImage;
using test::encodedAs;
using test::writeFile;
using tolvane::testing::waitForTask;

// An empty fault marks a suffix that is accepted; the second test skips those.
struct SuffixCase {
    const char* name;
    QString suffix;
    std::optional<OutputNamePartFault> fault;
};

// The first entry holds both a separator and parent steps and expects the separator, so that fault
// takes precedence; the bare ".." reaches the parent step because it has no separator.
const SuffixCase kSuffixes[] = {
    {"two folders up", QStringLiteral("/../../escaped"), OutputNamePartFault::separator},
    {"into a subfolder", QStringLiteral("_x/y"), OutputNamePartFault::separator},
    {"backslash", QStringLiteral("_x\\y"), OutputNamePartFault::separator},
    {"parent step", QStringLiteral(".."), OutputNamePartFault::parentStep},
    {"line feed", QStringLiteral("_a\nb"), OutputNamePartFault::controlCharacter},
    {"escape", QStringLiteral("_a\x1b[31m"), OutputNamePartFault::controlCharacter},
    {"plain", QStringLiteral("_small"), std::nullopt},
    {"dots and spaces", QStringLiteral(" v1.2 (web)"), std::nullopt},
    {"chinese", QStringLiteral("_压缩"), std::nullopt},
};

TEST(OutputSuffix, FaultsOfTypedSuffixes)
{
    for (const SuffixCase& c : kSuffixes) {
        EXPECT_EQ(outputNamePartFault(c.suffix), c.fault) << c.name;
    }
}

// Every file under the folder, relative to it.
QStringList filesUnder(const QString& folder)
{
    QStringList found;
    // Hidden files are listed too, as a leftover whose name starts with a dot would otherwise go
    // unseen.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        found.append(QDir(folder).relativeFilePath(it.next()));
    }
    // QDirIterator promises no order, so the list is sorted before it is compared.
    found.sort();
    return found;
}

// The input lies two folders deep, so an escaping suffix would land in the temporary folder.
TEST(OutputSuffix, ResizeCompressAndMetadataRemovalNeverWriteOutsideTheInputsFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a/b")));
    const QString input = dir.filePath(QStringLiteral("a/b/photo.png"));
    ASSERT_TRUE(writeFile(input, encodedAs(busyImage(64, 48), "png")));
    for (const SuffixCase& c : kSuffixes) {
        if (!c.fault) {
            continue;
        }
        const ImageResizeResult resized = waitForTask(ImageResizeService::instance().resize(
            {.inputPath = input, .targetWidth = 32, .targetHeight = 24, .suffix = c.suffix}));
        EXPECT_FALSE(resized.success) << c.name;
        const ImageCompressResult compressed =
            waitForTask(ImageCompressService::instance().compress({.inputPath = input, .suffix = c.suffix}));
        EXPECT_FALSE(compressed.success) << c.name;
        const ImageMetadataRemoveResult cleaned = waitForTask(ImageMetadataRemoveService::instance().remove(
            {.inputPath = input, .outputFolder = dir.filePath(QStringLiteral("a/b")), .suffix = c.suffix}));
        EXPECT_FALSE(cleaned.success) << c.name;
        // The real reason, not the generic failure of a service call.
        EXPECT_EQ(cleaned.error, QStringLiteral("输出文件名包含非法路径片段")) << c.name;
        // Glued to "photo", the first suffix would give a/b/photo/../../escaped.png, which comes
        // to a/escaped.png: outside the input's folder but still inside the tree listed here.
        EXPECT_EQ(filesUnder(dir.path()), QStringList{QStringLiteral("a/b/photo.png")}) << c.name;
    }
}

}  // namespace
}  // namespace tolvane
