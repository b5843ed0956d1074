/*
 * Sorts a drop into the paths an input takes and the distinct extensions it turns away.
 * droppedEntries asks the file system whether each path is a folder, so filterDroppedEntries works
 * on strings and flags alone. rejectedTypeText then words one rejected extension for a message.
 */
#include "core/widgets/tool_page/file_drop_filter.h"

#include "core/i18n/tr.h"

#include <QFileInfo>

namespace tolvane {

namespace {

// The text after the last dot of the file's own name, in lower case: a dot in a folder's name
// ("v1.2/photo") is no extension. Empty for a name without one.
QString extensionOfPath(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so the name starts at 0 and is the whole path.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "a.tar.gz" gives "gz" and ".profile" gives "profile"; "name." gives an empty string, as a
    // name without a dot does.
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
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
    // Cut only after the loop, so rejections behind the first match are still reported: a.jpg,
    // b.jpg, c.txt against "jpg" gives a.jpg and "txt", while b.jpg is dropped without mention.
    if (!allowMultiple && accepted.size() > 1) {
        accepted = accepted.mid(0, 1);
    }
    result.accepted = accepted;
    return result;
}

QString rejectedTypeText(const QString& extension)
{
    return extension.isEmpty() ? tr(QStringLiteral("common.no_extension"), QStringLiteral("无扩展名")) : extension;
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
