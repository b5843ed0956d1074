// What the review dialog shows of a change, as values: fallback diffs, caps, line classes, side by
// side rows, git log entries and the file filter.

#include "features/run_workspace/file_changes/domain/file_change_diff.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

FileChangeItem change(FileChangeAction action, QString oldContent, QString newContent, QString diff = {})
{
    FileChangeItem item;
    item.path = QStringLiteral("src/app.txt");
    item.action = action;
    item.oldContent = std::move(oldContent);
    item.newContent = std::move(newContent);
    item.unifiedDiff = std::move(diff);
    return item;
}

QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

struct FallbackCase {
    const char* name;
    FileChangeItem item;
    QStringList shown;
};

TEST(FileChangeDiff, WithoutItsOwnDiffAChangeShowsAFallbackUnderFixedHunkHeaders)
{
    const FallbackCase cases[] = {
        {"edit", change(FileChangeAction::write, "old line", "new line"),
            lines({"--- a/src/app.txt", "+++ b/src/app.txt", "@@ -0,0 +1 @@", "+new line"})},
        {"new file", change(FileChangeAction::write, "", "a\nb"),
            lines({"--- /dev/null", "+++ b/src/app.txt", "@@ -0,0 +1 @@", "+a", "+b"})},
        {"delete", change(FileChangeAction::remove, "one\ntwo", ""),
            lines({"--- a/src/app.txt", "+++ /dev/null", "@@ -1 +0,0 @@", "-one", "-two"})},
        {"delete of an empty file", change(FileChangeAction::remove, "", ""), {}},
        {"no new text", change(FileChangeAction::append, "kept", ""), {}},
        // The node agent's own diff wins, as sent.
        {"own diff", change(FileChangeAction::write, "x", "y", "@@ -1 +1 @@\n-x\n+y"),
            lines({"@@ -1 +1 @@", "-x", "+y"})},
        // A trailing line break is one more, empty, added line.
        {"trailing break", change(FileChangeAction::write, "", "z\n"),
            lines({"--- /dev/null", "+++ b/src/app.txt", "@@ -0,0 +1 @@", "+z", "+"})},
    };
    for (const FallbackCase& c : cases) {
        const UnifiedDiffText diff = unifiedDiffText(c.item);
        EXPECT_EQ(diff.lines, c.shown) << c.name;
        EXPECT_FALSE(diff.truncated) << c.name;
    }
}

TEST(FileChangeDiff, CapsCutAtTheirLimitAndNotBefore)
{
    // UTF-16 units: a character outside the basic plane counts twice.
    const QString surrogatePair = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct CharCase {
        QString diff;
        bool truncated;
        qsizetype shownUnits;
    };
    const CharCase charCases[] = {
        {QString(kUnifiedDiffCharLimit, QLatin1Char('x')), false, kUnifiedDiffCharLimit},
        {QString(kUnifiedDiffCharLimit + 1, QLatin1Char('x')), true, kUnifiedDiffCharLimit},
        {QString(kUnifiedDiffCharLimit / 2, QChar(0)).replace(QChar(0), surrogatePair), false, kUnifiedDiffCharLimit},
        {QString(kUnifiedDiffCharLimit - 1, QLatin1Char('x')) + surrogatePair, true, kUnifiedDiffCharLimit},
    };
    for (const CharCase& c : charCases) {
        const UnifiedDiffText diff = unifiedDiffText(change(FileChangeAction::write, "", "", c.diff));
        EXPECT_EQ(diff.truncated, c.truncated) << c.diff.size();
        EXPECT_EQ(diff.lines.join(QLatin1Char('\n')).size(), c.shownUnits) << c.diff.size();
    }

    const auto text = [](int count) {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list.append(QStringLiteral("l%1").arg(i));
        return list.join(QLatin1Char('\n'));
    };
    struct LineCase {
        int oldLines;
        int newLines;
        int rows;
        bool truncated;
    };
    const LineCase lineCases[] = {{3, 5, 5, false}, {2000, 1, 2000, false}, {2001, 1, 2000, true},
        {1, 2001, 2000, true}};
    for (const LineCase& c : lineCases) {
        const SideBySideRows rows = sideBySideRows(change(FileChangeAction::write, text(c.oldLines), text(c.newLines)));
        ASSERT_EQ(rows.kind, SideBySideKind::columns);
        EXPECT_EQ(rows.oldRows.rowCount, c.rows) << c.oldLines << "/" << c.newLines;
        EXPECT_EQ(rows.newRows.rowCount, c.rows);
        EXPECT_EQ(rows.oldRows.truncated, c.truncated);
        EXPECT_EQ(rows.newRows.truncated, c.truncated);
    }
    EXPECT_TRUE(lineRows(text(2001)).truncated);
    EXPECT_EQ(lineRows(text(2001)).rowCount, 2000);
    EXPECT_FALSE(lineRows(text(2000)).truncated);
}

TEST(FileChangeDiff, SideBySideNumbersBlankRowsOfTheShorterTextAndShowsDeletesAndNewFilesAlone)
{
    const SideBySideRows rows = sideBySideRows(change(FileChangeAction::write, "a\nb\nc", "1\n2\n3\n4\n5"));
    EXPECT_EQ(rows.oldRows.rowCount, 5);
    EXPECT_EQ(rows.oldRows.lines.size(), 3);   // rows 4 and 5 blank on the left

    EXPECT_EQ(sideBySideRows(change(FileChangeAction::remove, "gone", "")).kind, SideBySideKind::deletedFile);
    const SideBySideRows added = sideBySideRows(change(FileChangeAction::write, "", "x\n"));
    EXPECT_EQ(added.kind, SideBySideKind::newFile);
    EXPECT_EQ(added.newRows.rowCount, 2);   // the trailing break gives an empty, numbered row
    EXPECT_EQ(safeSplit(QString()), QStringList());
}

TEST(FileChangeDiff, LinesAreClassifiedByTheirStartInOrder)
{
    const std::pair<const char*, DiffLineKind> cases[] = {
        {"+++ b/x", DiffLineKind::fileHeader}, {"--- a/x", DiffLineKind::fileHeader},
        {"++ added", DiffLineKind::added}, {"+", DiffLineKind::added}, {"-- removed", DiffLineKind::removed},
        {"@@ -1 +1 @@", DiffLineKind::hunk}, {" context", DiffLineKind::context}, {"", DiffLineKind::context},
    };
    for (const auto& [line, kind] : cases)
        EXPECT_EQ(classifyDiffLine(QString::fromUtf8(line)), kind) << line;
}

TEST(FileChangeDiff, ViewChoiceGitLogAndFilter)
{
    FileChangeItem binary = change(FileChangeAction::mkdir, "", "");
    binary.isBinary = true;
    for (auto mode : {FileChangesViewMode::unified, FileChangesViewMode::sideBySide})
        EXPECT_EQ(diffPanelKind(binary, mode), DiffPanelKind::binary);
    EXPECT_EQ(diffPanelKind(change(FileChangeAction::mkdir, "", ""), FileChangesViewMode::sideBySide),
        DiffPanelKind::directory);
    EXPECT_EQ(diffPanelKind(change(FileChangeAction::write, "", ""), FileChangesViewMode::sideBySide),
        DiffPanelKind::sideBySide);

    const QList<GitLogEntry> log = gitLogEntries(QStringLiteral("abc123 First commit\n   \n lead space\nnospace\n"));
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].commitId, QStringLiteral("abc123"));
    EXPECT_EQ(log[0].subject, QStringLiteral("First commit"));
    EXPECT_EQ(log[1].commitId, QStringLiteral(" lead space"));
    EXPECT_TRUE(log[1].subject.isEmpty());
    EXPECT_EQ(log[2].commitId, QStringLiteral("nospace"));

    QList<FileChangeItem> changes;
    for (const char* path : {"src/Main.cpp", "docs/readme.md", "src/util/main_helper.h"}) {
        FileChangeItem item;
        item.path = QString::fromUtf8(path);
        changes.append(item);
    }
    EXPECT_EQ(filterFileChanges(changes, QStringLiteral("MAIN")).size(), 2);
    EXPECT_EQ(filterFileChanges(changes, QStringLiteral("util/")).size(), 1);   // anywhere in the path
    EXPECT_TRUE(filterFileChanges(changes, QStringLiteral("zzz")).isEmpty());
    EXPECT_EQ(filterFileChanges(changes, QString()).size(), 3);

    FileChangeItem moved = change(FileChangeAction::move, "", "");
    moved.destination = QStringLiteral("dst/app.txt");
    EXPECT_EQ(sectionPathText(moved), QStringLiteral("src/app.txt → dst/app.txt"));
}

} // namespace
} // namespace tolvane
