// What the panel lists and shows of a chat's artifacts.

#include "features/conversation_tools/project_files/project_file_icon.h"
#include "features/conversation_tools/project_files/project_files_rules.h"

#include "core/i18n/tr.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Checks the listing and display rules as plain functions on artifacts built by hand, with no
// widgets beyond the icon and no server. Most checks are tables of input and expected text or
// glyph, and a failing row names its input. The icon is also compared with the rules it draws
// from, so the two cannot drift apart.
ArtifactInfo artifact(const QString& id, const QString& path, const QString& title = {})
{
    ArtifactInfo made;
    made.artifactId = id;
    made.absPath = path;
    made.title = title;
    made.exists = true;
    return made;
}

ChatMessage answerWith(QList<ArtifactInfo> artifacts)
{
    ChatMessage message;
    message.artifacts = std::move(artifacts);
    return message;
}

TEST(ProjectFilesRulesTest, OneEntryPerPathTheLaterWinsSortedByFileNameInCodeUnitOrder)
{
    // An artifact with an id but no path has nothing to be listed under and must be left out.
    ArtifactInfo noPath;
    noPath.artifactId = QStringLiteral("x");
    const QList<ChatMessage> messages{
        answerWith({artifact(QStringLiteral("1"), QStringLiteral("/w/a.txt"), QStringLiteral("旧")), noPath}),
        answerWith({artifact(QStringLiteral("2"), QStringLiteral("/w/sub/B.txt")),
            artifact(QStringLiteral("3"), QStringLiteral("/w/a.txt"), QStringLiteral("新"))}),
    };
    // The file /w/a.txt appears in both messages, and id 3 replaces id 1 along with its title.
    // B.txt then sorts before a.txt because 'B' (0x42) is below 'a' (0x61); sorting by full path
    // would put /w/a.txt first.
    const QList<ArtifactInfo> files = ProjectFilesRules::collectFiles(messages);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].artifactId, QStringLiteral("2"));
    EXPECT_EQ(files[1].artifactId, QStringLiteral("3"));
    EXPECT_EQ(files[1].title, QStringLiteral("新"));
    EXPECT_TRUE(ProjectFilesRules::collectFiles({}).isEmpty());
}

TEST(ProjectFilesRulesTest, SizesAndMetaLines)
{
    // The unit is chosen from the byte count before rounding: 1048575 is one byte short of a
    // megabyte, so it reads 1024.0 KB. 1280 bytes are 1.25 KB and round up to 1.3. MB is the
    // largest unit here, so 3 * 1024 MB reads 3072.0 MB.
    const struct {
        std::int64_t bytes;
        const char* text;
    } sizes[] = {{0, "0 B"}, {1023, "1023 B"}, {1024, "1.0 KB"}, {1280, "1.3 KB"}, {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"}, {3221225472, "3072.0 MB"}};
    for (const auto& c : sizes) {
        EXPECT_EQ(ProjectFilesRules::formatBytes(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
    }

    const QString unconfirmed = tolvane::tr(QStringLiteral("llm.session_files.unconfirmed"), QStringLiteral("未确认"));
    ArtifactInfo sized = artifact(QStringLiteral("1"), QStringLiteral("C:\\out\\Report.Final.PDF"));
    sized.sizeBytes = 1024;
    ArtifactInfo bare = artifact(QStringLiteral("2"), QStringLiteral("/w/Makefile"));
    bare.exists = false;
    // Each part appears only when it is known: extension and size, the unconfirmed note alone for
    // a file without extension that does not exist, and the extension alone where no size was set.
    const struct {
        ArtifactInfo file;
        QString meta;
    } metas[] = {
        {sized, QStringLiteral("PDF · 1.0 KB")},
        {bare, unconfirmed},
        {artifact(QStringLiteral("3"), QStringLiteral("/w/empty.md")), QStringLiteral("MD")},
    };
    for (const auto& c : metas) {
        EXPECT_EQ(ProjectFilesRules::metaText(c.file), c.meta) << c.file.absPath.toStdString();
    }
    // A backslash separates segments on every platform, and only the last segment is kept, inner
    // dots included.
    EXPECT_EQ(ProjectFilesRules::basename(QStringLiteral("C:\\out\\Report.Final.PDF")), QStringLiteral("Report.Final.PDF"));
    EXPECT_EQ(ProjectFilesRules::displayName(artifact(QStringLiteral("4"), QStringLiteral("/w/x.csv"))), QStringLiteral("x.csv"));
}

TEST(ProjectFilesRulesTest, IconsFollowTheKindOfFile)
{
    // The lookup keys carry their leading dot. An unknown extension and an empty one both fall
    // back to the generic file glyph.
    const struct {
        const char* extension;
        const char* glyph;
    } cases[] = {{".pdf", "picture_as_pdf"}, {".docx", "description"}, {".csv", "table_chart"}, {".pptx", "slideshow"},
        {".markdown", "article"}, {".mermaid", "account_tree"}, {".svg", "image"}, {".7z", "folder_zip"},
        {".yml", "data_object"}, {".exe", "insert_drive_file"}, {"", "insert_drive_file"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ProjectFilesRules::iconSpec(QString::fromLatin1(c.extension)).glyph, QString::fromLatin1(c.glyph))
            << c.extension;
    }
}

TEST(ProjectFilesRulesTest, TheTileShowsTheKindOfTheLastExtensionOfTheLastSegment)
{
    // Only the last dot of the last segment counts: archive.tar.gz is judged by .gz, while the dot
    // in the folder v1.2 gives Makefile no extension. A trailing dot counts as none, and upper
    // case matches like lower case.
    const struct {
        const char* path;
        const char* glyph;
    } cases[] = {{"C:\\work\\Report.PDF", "picture_as_pdf"}, {"/w/archive.tar.gz", "folder_zip"},
        {"/w/v1.2/Makefile", "insert_drive_file"}, {"C:\\v1.2\\README", "insert_drive_file"},
        {"notes", "insert_drive_file"}, {"/w/draft.", "insert_drive_file"}, {"", "insert_drive_file"},
        {"/w/Plan.MD", "article"}};
    for (const auto& c : cases) {
        const ProjectFileIcon tile(QString::fromLatin1(c.path));
        EXPECT_EQ(tile.glyph(), QString::fromLatin1(c.glyph)) << c.path;
        EXPECT_EQ(tile.color(), ProjectFilesRules::iconSpec(ProjectFilesRules::extension(QString::fromLatin1(c.path))).color)
            << c.path;
        EXPECT_EQ(tile.size(), QSize(ProjectFileIcon::kWidth, ProjectFileIcon::kHeight));
    }
}

} // namespace
} // namespace tolvane
