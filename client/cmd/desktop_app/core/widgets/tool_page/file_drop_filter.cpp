#include "core/widgets/tool_page/file_drop_filter.h"

#include <QFileInfo>

namespace tolvane {

namespace {

QString extensionOfPath(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? path : path.mid(dot + 1)).toLower();
}

}  // namespace

DropFilterResult filterDroppedEntries(const QList<DroppedEntry>& entries, const QStringList& acceptedTypes,
                                      bool allowMultiple, bool takesFolders)
{
    QStringList accepted;
    DropFilterResult result;
    QStringList types;
    for (const QString& type : acceptedTypes) {
        types.append(type.toLower());
    }
    for (const DroppedEntry& entry : entries) {
        if ((entry.isDirectory && takesFolders) || types.isEmpty()) {
            accepted.append(entry.path);
            continue;
        }
        const QString extension = extensionOfPath(entry.path);
        if (types.contains(extension)) {
            accepted.append(entry.path);
        } else if (!result.rejectedExtensions.contains(extension)) {
            result.rejectedExtensions.append(extension);
        }
    }
    if (!allowMultiple && accepted.size() > 1) {
        accepted = accepted.mid(0, 1);
    }
    result.accepted = accepted;
    return result;
}

QList<DroppedEntry> droppedEntries(const QStringList& paths)
{
    QList<DroppedEntry> entries;
    for (const QString& path : paths) {
        entries.append({path, QFileInfo(path).isDir()});
    }
    return entries;
}

}  // namespace tolvane
