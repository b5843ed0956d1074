#pragma once

// The merge page's rules without a screen: one listed file, its selected page count, the size
// text of the cards and totals, the reorder and removal moves and the output file name.

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

namespace tolvane {

struct PDFFile {
    QString name;
    QString path;
    qint64 size = 0;
    int pageCount = 0;
    std::optional<QString> pageRange;  // trimmed as typed; none: every page

    int selectedPageCount() const;
};

// "1023 B", "1.0 KB", "1.0 MB" (MB is the largest unit).
QString formatMergeSize(qint64 bytes);
// Moves the entry at `from` so that it lands before the entry that was at `to` (or last), as a
// list view reports a drop: the index before the removal.
template <class Entry>
void reorderEntries(QList<Entry>& entries, int from, int to)
{
    if (from < 0 || from >= entries.size()) {
        return;
    }
    if (from < to) {
        --to;
    }
    entries.move(from, std::clamp(to, 0, int(entries.size()) - 1));
}
// Removes the entry at `index`; false (and the list unchanged) when there is none.
template <class Entry>
bool removeEntryAt(QList<Entry>& entries, int index)
{
    if (index < 0 || index >= entries.size()) {
        return false;
    }
    entries.removeAt(index);
    return true;
}

void reorderFiles(QList<PDFFile>& files, int from, int to);
// The file name written for the name field's text: "merged.pdf" when blank, ".pdf" added or
// put in place of another extension, a name ending in ".pdf" (any case) kept.
QString mergeOutputFileName(const QString& typed, const QString& folder);

}  // namespace tolvane
