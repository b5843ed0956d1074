// A name a run claimed is written as it is: in a folder made for it, and never over what took the
// name since (a file or a folder), which stays as it was, with no numbered file left beside it.

#include "core/file/output/safe_output_file.h"
#include "core/utils/app_errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(ClaimedOutputFile, TheClaimedNameIsWrittenAsItIsOrNotAtAll)
{
    QTemporaryDir folder;
    const QString claimed = folder.filePath("new/photo_cropped.png");
    EXPECT_EQ(SafeOutputFile::writeClaimedBytes(claimed, "picture"), claimed);
    EXPECT_EQ(contentOf(claimed), QByteArray("picture"));

    QDir(folder.path()).mkdir("photo_rotated.png");
    for (const QString& taken : {claimed, folder.filePath("photo_rotated.png")}) {
        SCOPED_TRACE(taken.toStdString());
        try {
            SafeOutputFile::writeClaimedBytes(taken, "other");
            ADD_FAILURE() << "a taken name was written";
        } catch (const StateError& error) {
            ASSERT_TRUE(error.shownText());
            EXPECT_EQ(error.shownText()->key, QStringLiteral("file.output.name_taken"));
        }
    }
    EXPECT_EQ(contentOf(claimed), QByteArray("picture"));
    EXPECT_EQ(QDir(folder.filePath("new")).entryList(QDir::Files), QStringList{QStringLiteral("photo_cropped.png")});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("new"), QStringLiteral("photo_rotated.png")}));
}

}  // namespace
}  // namespace tolvane
