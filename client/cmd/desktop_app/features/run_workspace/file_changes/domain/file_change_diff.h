#pragma once

// What the review dialog shows of a staged file change, as plain values: which view an entry gets,
// the unified diff (made up from the old and new text when the node agent sent none) and its
// line classes, the rows of the side-by-side and line views with their caps, the sandbox's git log
// entries and the file filter. The views only draw what these return.
//
//   const UnifiedDiffText diff = unifiedDiffText(item);     // lines, cut at 80,000 UTF-16 units
//   if (classifyDiffLine(diff.lines[0]) == DiffLineKind::fileHeader) ...

#include "features/chat/domain/stream_payloads.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tolvane {

// Longest unified diff shown, in UTF-16 code units.
inline constexpr int kUnifiedDiffCharLimit = 80000;
// Most rows of a side-by-side column or a single content view.
inline constexpr int kLineViewRowLimit = 2000;

enum class FileChangesViewMode { unified, sideBySide, gitLog };

// The view the diff panel shows for an entry.
enum class DiffPanelKind { binary, directory, sideBySide, unified };
DiffPanelKind diffPanelKind(const FileChangeItem& item, FileChangesViewMode mode);

// Empty for an empty text; a trailing line break gives a last, empty line.
QStringList safeSplit(const QString& text);

// The whole new text as added (the old text as removed for a delete) under fixed hunk headers.
QString buildFallbackDiff(const FileChangeItem& item);

struct UnifiedDiffText {
    QStringList lines;        // empty when there is nothing to show
    bool truncated = false;   // the text passed kUnifiedDiffCharLimit and was cut there
};
UnifiedDiffText unifiedDiffText(const FileChangeItem& item);

enum class DiffLineKind { fileHeader, added, removed, hunk, context };
DiffLineKind classifyDiffLine(const QString& line);

// Rows of a line list: row n shows line n while there is one; at most kLineViewRowLimit rows.
struct LineRows {
    QStringList lines;
    int rowCount = 0;
    bool truncated = false;
};
LineRows lineRows(const QString& text);

// Side by side: a deleted file and a new file show one text alone; otherwise both columns get the
// row count of the longer text (capped), row n of each showing its line n.
enum class SideBySideKind { deletedFile, newFile, columns };
struct SideBySideRows {
    SideBySideKind kind = SideBySideKind::columns;
    LineRows oldRows;   // columns only (the deleted file's text for deletedFile)
    LineRows newRows;   // columns only (the new text for newFile)
};
SideBySideRows sideBySideRows(const FileChangeItem& item);

struct GitLogEntry {
    QString commitId;
    QString subject;   // empty when the line has no space after its first character
};
// The non-blank lines of the log, each split at its first space.
QList<GitLogEntry> gitLogEntries(const QString& gitLog);

// The entries whose path contains the query, case-insensitively; all of them for an empty query.
QList<FileChangeItem> filterFileChanges(const QList<FileChangeItem>& changes, const QString& query);

// The path as the section lists it: a move names its destination after " → ".
QString sectionPathText(const FileChangeItem& item);

// The last "/"-separated segment of a path.
QString fileNameOf(const QString& path);

} // namespace tolvane
