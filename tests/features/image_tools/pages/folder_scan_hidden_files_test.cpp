// Which image pages list the hidden files and folders of a dropped folder: the watermark and
// composition pages take them, the compress and metadata-removal pages leave them out.

#include "features/image_tools/local_tools/optimization/compress_actions.h"
#include "features/image_tools/presentation/pages/composition_common/image_input_collection.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_actions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

struct ScanCase {
    const char* caller;
    std::function<QStringList(const QString& folder)> scan;
    QStringList expected;
};

const QStringList kAll = {".hidden.jpg", ".secret/inner.jpg", "shown.jpg", "sub/.deep.jpg", "sub/seen.jpg"};
const QStringList kVisible = {"shown.jpg", "sub/seen.jpg"};

TEST(FolderScanHiddenFilesTest, EachCallerKindListsOrSkipsHiddenEntries)
{
    const QStringList imageExtensions = {"jpg", "jpeg", "png", "webp", "bmp"};
    const QList<ScanCase> cases = {
        {"watermark", [](const QString& folder) { return WatermarkActions::scanDirectoryForImagesNow(folder); }, kAll},
        {"composition", [&](const QString& folder) { return ImageInputCollection::scanFolderNow(folder, imageExtensions); }, kAll},
        {"compress",
         [](const QString& folder) { return CompressActions::resolveDroppedPathsNow({folder}, CompressActions::compressExtensions()); },
         kVisible},
        {"metadata",
         [](const QString& folder) { return CompressActions::resolveDroppedPathsNow({folder}, CompressActions::metadataExtensions()); },
         kVisible},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(".secret");
    QDir(dir.path()).mkpath("sub");
    for (const QString& name : kAll) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    for (const ScanCase& c : cases) {
        QStringList names;
        for (const QString& path : c.scan(dir.path())) {
            names.append(path.mid(dir.path().size() + 1));
        }
        names.sort();
        EXPECT_EQ(names, c.expected) << c.caller;
    }
    // A hidden file the user drops by name is taken even where folder scans skip it.
    EXPECT_EQ(CompressActions::resolveDroppedPathsNow({dir.filePath(".hidden.jpg")}, CompressActions::compressExtensions()),
              QStringList{dir.filePath(".hidden.jpg")});
}

}  // namespace
}  // namespace tolvane
