#pragma once

// Which entries of a drop a file input takes. Files are matched by the extension of their own name
// (what follows its last dot, in any case) against the accepted types ("jpg" takes .jpg and .JPG,
// not .jpeg); no types take every entry. Folders pass unchanged unless the input does not take
// folders: then a folder is matched as a file is. Every distinct rejected extension is named once,
// in the order first seen; a name without one is named by an empty extension.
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
    QStringList rejectedExtensions;  // distinct, first-seen order; empty: a name without an extension
};

DropFilterResult filterDroppedEntries(const QList<DroppedEntry>& entries, const QStringList& acceptedTypes,
                                      bool allowMultiple, bool takesFolders = true);

// A rejected extension as a message names it: itself, or the words for a name without one.
QString rejectedTypeText(const QString& extension);

// The dropped local paths, each marked as a folder or not.
QList<DroppedEntry> droppedEntries(const QStringList& paths);

}  // namespace tolvane
