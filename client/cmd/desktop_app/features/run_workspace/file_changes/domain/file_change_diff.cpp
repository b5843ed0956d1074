/*
 * Turns a staged file change into lines, rows and kinds without keeping any state. For the unified
 * view, unifiedDiffText takes the supplied diff or builds one, caps it and splits it, and
 * classifyDiffLine sorts each line. For the side-by-side view, sideBySideRows runs both texts
 * through lineRows and then evens out their row counts.
 */
#include "features/run_workspace/file_changes/domain/file_change_diff.h"

namespace tolvane {

namespace {

const QString kLineBreak = QStringLiteral("\n");

// Every piece between line breaks gets the prefix, the empty one after a trailing break too:
// "a\nb\n" with '+' becomes "+a\n+b\n+".
QString prefixedLines(const QString& text, QChar prefix)
{
    QStringList lines = text.split(kLineBreak);
    for (QString& line : lines)
        line.prepend(prefix);
    return lines.join(kLineBreak);
}

} // namespace

DiffPanelKind diffPanelKind(const FileChangeItem& item, FileChangesViewMode mode)
{
    if (item.isBinary)
        return DiffPanelKind::binary;
    if (item.action == FileChangeAction::mkdir)
        return DiffPanelKind::directory;
    // Git log mode also lands on unified here.
    return mode == FileChangesViewMode::sideBySide ? DiffPanelKind::sideBySide : DiffPanelKind::unified;
}

QStringList safeSplit(const QString& text)
{
    // Splitting an empty string would give one empty line, so an empty file would show one row
    // instead of none.
    return text.isEmpty() ? QStringList() : text.split(kLineBreak);
}

QString buildFallbackDiff(const FileChangeItem& item)
{
    // A delete without old text falls through to the new-text path and yields an empty diff if
    // that text is empty too.
    if (item.action == FileChangeAction::remove && !item.oldContent.isEmpty()) {
        return QStringLiteral("--- a/") + item.path + QStringLiteral("\n+++ /dev/null\n@@ -1 +0,0 @@\n")
            + prefixedLines(item.oldContent, QLatin1Char('-'));
    }
    if (item.newContent.isEmpty())
        return {};
    const QString header = item.oldContent.isEmpty()
        ? QStringLiteral("--- /dev/null\n+++ b/") + item.path
        : QStringLiteral("--- a/") + item.path + QStringLiteral("\n+++ b/") + item.path;
    return header + QStringLiteral("\n@@ -0,0 +1 @@\n") + prefixedLines(item.newContent, QLatin1Char('+'));
}

UnifiedDiffText unifiedDiffText(const FileChangeItem& item)
{
    QString text = item.unifiedDiff.isEmpty() ? buildFallbackDiff(item) : item.unifiedDiff;
    // Returning here keeps the line list empty; the split below would make one blank line of it.
    if (text.isEmpty())
        return {};
    UnifiedDiffText diff;
    // Cut before splitting, so the last line may be partial. Exactly 80,000 units pass whole;
    // 80,001 lose one and set the flag.
    if (text.size() > kUnifiedDiffCharLimit) {
        text.truncate(kUnifiedDiffCharLimit);
        diff.truncated = true;
    }
    diff.lines = text.split(kLineBreak);
    return diff;
}

DiffLineKind classifyDiffLine(const QString& line)
{
    // Tested before the single characters, or "+++ b/x" would count as an added line and "--- a/x"
    // as a removed one.
    if (line.startsWith(QLatin1String("+++")) || line.startsWith(QLatin1String("---")))
        return DiffLineKind::fileHeader;
    if (line.startsWith(QLatin1Char('+')))
        return DiffLineKind::added;
    if (line.startsWith(QLatin1Char('-')))
        return DiffLineKind::removed;
    if (line.startsWith(QLatin1String("@@")))
        return DiffLineKind::hunk;
    return DiffLineKind::context;
}

LineRows lineRows(const QString& text)
{
    LineRows rows;
    rows.lines = safeSplit(text);
    // Only the row count is capped: 2,500 lines give 2,000 rows, while all 2,500 lines stay in the
    // list.
    rows.truncated = rows.lines.size() > kLineViewRowLimit;
    rows.rowCount = rows.truncated ? kLineViewRowLimit : int(rows.lines.size());
    return rows;
}

SideBySideRows sideBySideRows(const FileChangeItem& item)
{
    SideBySideRows rows;
    // The action decides before the texts do, so deleting an empty file is still shown as a
    // deletion, with no rows.
    if (item.action == FileChangeAction::remove) {
        rows.kind = SideBySideKind::deletedFile;
        rows.oldRows = lineRows(item.oldContent);
        return rows;
    }
    if (item.oldContent.isEmpty()) {
        rows.kind = SideBySideKind::newFile;
        rows.newRows = lineRows(item.newContent);
        return rows;
    }
    rows.oldRows = lineRows(item.oldContent);
    rows.newRows = lineRows(item.newContent);
    const qsizetype longest = qMax(rows.oldRows.lines.size(), rows.newRows.lines.size());
    const bool truncated = longest > kLineViewRowLimit;
    const int count = truncated ? kLineViewRowLimit : int(longest);
    // Equal counts keep the columns the same height: 3 old and 5 new lines give 5 rows each, and
    // 2,500 against 10 gives 2,000 each, both marked truncated.
    for (LineRows* side : {&rows.oldRows, &rows.newRows}) {
        side->rowCount = count;
        side->truncated = truncated;
    }
    return rows;
}

QList<GitLogEntry> gitLogEntries(const QString& gitLog)
{
    QList<GitLogEntry> entries;
    if (gitLog.isEmpty())
        return entries;
    for (const QString& line : gitLog.split(kLineBreak)) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        // "a1b2 Fix typo" gives "a1b2" and "Fix typo". A line that starts with a space, or has
        // none, is kept whole as the id.
        if (space >= 1)
            entries.append({line.left(space), line.mid(space + 1)});
        else
            entries.append({line, QString()});
    }
    return entries;
}

QList<FileChangeItem> filterFileChanges(const QList<FileChangeItem>& changes, const QString& query)
{
    if (query.isEmpty())
        return changes;
    const QString needle = query.toLower();
    QList<FileChangeItem> kept;
    for (const FileChangeItem& item : changes) {
        if (item.path.toLower().contains(needle))
            kept.append(item);
    }
    return kept;
}

QString sectionPathText(const FileChangeItem& item)
{
    if (item.action == FileChangeAction::move)
        return item.path + QStringLiteral(" → ") + item.destination;
    return item.path;
}

QString fileNameOf(const QString& path)
{
    // "a/b.txt" gives "b.txt", a path without a slash comes back whole, and one ending in a slash
    // gives an empty name.
    return path.section(QLatin1Char('/'), -1);
}

} // namespace tolvane
