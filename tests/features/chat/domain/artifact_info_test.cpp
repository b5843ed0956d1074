/*
 * Checks which path an ArtifactInfo opens, which folder it reports and how resolving a path
 * changes a copy of it, then the factory functions that build StreamEvents without a protocol
 * message. The open path and its folder share one table, because the folder is derived from the
 * opened path when no folder is given. The last test pins down which single mark each synthetic
 * event carries, since two of them share a phase.
 */
#include "features/chat/domain/stream_event.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The first four parameters stand in the order in which openPath tries the fields: absolute, draft
// absolute, relative, draft. An empty string means the path is not known, and an empty dirAbs
// leaves the folder to be derived.
ArtifactInfo withPaths(const char* abs, const char* draftAbs, const char* path, const char* draft,
    const char* dirAbs = "")
{
    ArtifactInfo artifact;
    artifact.absPath = QString::fromUtf8(abs);
    artifact.draftAbsPath = QString::fromUtf8(draftAbs);
    artifact.path = QString::fromUtf8(path);
    artifact.draftPath = QString::fromUtf8(draft);
    artifact.dirAbsPath = QString::fromUtf8(dirAbs);
    return artifact;
}

TEST(ArtifactInfo, OpensTheFirstKnownPathAndItsFolder)
{
    const struct {
        ArtifactInfo artifact;
        const char* open;
        const char* dir;
    } cases[] = {
        {withPaths("/w/a.md", "/w/.d/a.md", "a.md", ".d/a.md"), "/w/a.md", "/w"},
        {withPaths("", "/w/.d/a.md", "a.md", ".d/a.md"), "/w/.d/a.md", "/w/.d"},
        {withPaths("", "", "out/a.md", ".d/a.md"), "out/a.md", "out"},
        {withPaths("", "", "", ".d/a.md"), ".d/a.md", ".d"},
        {withPaths("", "", "", ""), "", ""},
        {withPaths("", "", "", "", "/given"), "", "/given"},
        {withPaths("/w/a.md", "", "", "", "/given"), "/w/a.md", "/given"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.artifact.openPath(), QLatin1String(c.open)) << c.open;
        // A given dirAbsPath wins over the derived folder: with "/w/a.md" and "/given" the file
        // still opens from "/w" but the folder reads "/given". It is also reported when there is
        // no path to open at all.
        EXPECT_EQ(c.artifact.openDirPath(), QLatin1String(c.dir)) << c.open;
    }
}

// Backslashes count as separators and come back as forward slashes, so a Windows path keeps its
// drive and reads "C:/w/sub". A file directly under the root gives an empty folder, not "/", just
// like a bare file name.
TEST(ArtifactInfo, DirnameReadsBackslashesAndDropsRootLevelFolders)
{
    const struct {
        const char* path;
        const char* dir;
    } cases[] = {
        {"", ""},
        {"a.md", ""},
        {"/a.md", ""},
        {"/w/a.md", "/w"},
        {"C:\\w\\sub\\a.md", "C:/w/sub"},
        {"w\\a.md", "w"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArtifactInfo::dirname(QString::fromUtf8(c.path)), QLatin1String(c.dir)) << c.path;
}

TEST(ArtifactInfo, AResolvedPathReplacesTheDraft)
{
    auto artifact = withPaths("", "/w/.d/a.md", "a.md", ".d/a.md");
    artifact.title = QStringLiteral("Report");
    const auto resolved = artifact.withResolvedPath(QStringLiteral("/home/u/w/a.md"));
    EXPECT_EQ(resolved.openPath(), QStringLiteral("/home/u/w/a.md"));
    EXPECT_EQ(resolved.dirAbsPath, QStringLiteral("/home/u/w"));
    // Only the absolute draft path is emptied by resolving; the relative draftPath survives, as
    // the last check shows. The folder is recomputed from the new path, and exists is switched on
    // without the file being on disk here.
    EXPECT_TRUE(resolved.draftAbsPath.isEmpty());
    EXPECT_TRUE(resolved.exists);
    EXPECT_EQ(resolved.title, artifact.title);
    EXPECT_EQ(resolved.draftPath, artifact.draftPath);
}

TEST(StreamEvent, SyntheticEventsCarryOnlyTheirMark)
{
    const auto begin = StreamEvent::snapshotMarker(SnapshotProjection::begin);
    EXPECT_EQ(begin.phase, StreamPhase::init);
    EXPECT_EQ(begin.snapshotProjection, SnapshotProjection::begin);
    EXPECT_FALSE(begin.runStarted);

    // Both markers use the init phase, so a consumer has to look at runStarted and
    // snapshotProjection to tell them apart. Each marker must leave the other's field at its
    // default.
    const auto start = StreamEvent::startMarker();
    EXPECT_EQ(start.phase, StreamPhase::init);
    EXPECT_TRUE(start.runStarted);
    EXPECT_EQ(start.snapshotProjection, SnapshotProjection::none);

    AgentFailureInfo failure;
    failure.origin = AgentFailureOrigin::network;
    const auto dropped = StreamEvent::connectionInterrupted(failure);
    EXPECT_EQ(dropped.phase, StreamPhase::connectionInterrupted);
    EXPECT_EQ(dropped.failure, failure);
    EXPECT_TRUE(dropped.content.isEmpty() && dropped.artifacts.isEmpty());
    EXPECT_FALSE(dropped.messageToolCalls);

    EXPECT_EQ(StreamEvent::routeInvalidation().phase, StreamPhase::routeInvalidation);
}

} // namespace
} // namespace tolvane
