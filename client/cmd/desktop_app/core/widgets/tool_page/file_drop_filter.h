#pragma once

// Which entries of a drop a file input takes. Files are matched by extension against the accepted
// type labels themselves ("JPG" takes .jpg and .JPG, not .jpeg); no labels take every entry.
// Folders pass unchanged unless the input does not take folders: then a folder is matched as a
// file is. Every distinct rejected extension is named once, in the order first seen.
//
//   const DropFilterResult result = filterDroppedEntries(droppedEntries(paths), {"PNG", "JPG"}, true);

#include <QList>
#include <QString>
#include <QStringList>

namespace tolvane {

struct DroppedEntry {
    QString path;
    bool isDirectory = false;
};

struct DropFilterResult {
    QStringList accepted;            // drop order; only the first when multiple entries are not allowed
    QStringList rejectedExtensions;  // distinct, first-seen order
};

DropFilterResult filterDroppedEntries(const QList<DroppedEntry>& entries, const QStringList& acceptedTypes,
                                      bool allowMultiple, bool takesFolders = true);

// The dropped local paths, each marked as a folder or not.
QList<DroppedEntry> droppedEntries(const QStringList& paths);

}  // namespace tolvane
