/*
 * Walks the paths one entry at a time and collects unlisted files until the walk ends, the limit
 * stops it or a folder cannot be listed; a second function words the notice for the latter two.
 */
#include "features/knowledge/presentation/import/import_list_scan.h"

#include "features/knowledge/data/upload/importable_files.h"

#include "core/i18n/tr_literal.h"

#include <QFileInfo>

namespace tolvane {

ImportListScan scanFilesToList(const QStringList& paths, QSet<QString> listed, std::size_t limit,
    ImportFolderScan::FolderCheck canList)
{
    ImportListScan scan;
    ImportFolderScan walk(paths, std::move(canList));
    try {
        while (std::optional<LocalPathEntry> entry = walk.next()) {
            const QString path = QString::fromStdString(entry->path);
            // Comes before the limit test, so a file that is already listed never counts as one
            // left out. It also catches repeats within this scan, since added paths join `listed`.
            if (listed.contains(path))
                continue;
            // Set only when a further new file turns up: with limit 3 and 2 listed, the first new
            // file fits and the second sets the flag.
            if (static_cast<std::size_t>(listed.size()) >= limit) {
                scan.reachedLimit = true;
                break;
            }
            const QFileInfo info(path);
            scan.added.push_back({path, info.fileName(), info.size(), importExtensionOf(path), true});
            listed.insert(path);
        }
    } catch (const ImportFolderListError& error) {
        scan.unreadableFolder = error.folder();
    }
    return scan;
}

std::optional<QString> importListScanNotice(const ImportListScan& scan, std::size_t limit)
{
    if (scan.unreadableFolder) {
        return t("kb.import.folder_unreadable", "无法读取文件夹 {folder}，已列出此前找到的文件",
            {{QStringLiteral("folder"), *scan.unreadableFolder}});
    }
    if (scan.reachedLimit) {
        return t("kb.import.list_limit", "列表最多容纳 {limit} 个文件，其余文件未列出；可直接导入整个文件夹",
            {{QStringLiteral("limit"), static_cast<qlonglong>(limit)}});
    }
    return std::nullopt;
}

} // namespace tolvane
