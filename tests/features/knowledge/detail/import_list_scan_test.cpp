// The import dialog's list scan: a folder that cannot be listed keeps the files found before it
// and is named; the list's limit keeps the files up to it and is named.

#include "features/knowledge/presentation/import/import_list_scan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Drives scanFilesToList over a real temporary tree and checks both the files it adds and the
// sentence importListScanNotice makes from the same scan. Each case passes the paths, the files
// already listed and a limit, so the reason for stopping travels inside the scan result and not
// through a separate error.
TEST(ImportListScanTest, AStoppedScanKeepsWhatItFoundAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto at = [&](const char* relative) { return dir.filePath(QString::fromUtf8(relative)); };
    for (const char* file : {"a.md", "c.pdf", "locked/b.txt", "open/d.txt", "open/e.txt"}) {
        // Opening a QFile for writing does not create missing parent folders, so they are made
        // first.
        QDir().mkpath(QFileInfo(at(file)).absolutePath());
        QFile out(at(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    }
    const QString locked = at("locked");
    // The folder check is passed in as a function, so a folder counts as unreadable without
    // touching its permissions on disk. The path must match the string in the case exactly.
    const auto allButLocked = [&](const QString& folder) { return folder != locked; };

    struct Case {
        const char* name;
        QStringList paths;
        QSet<QString> listed;
        std::size_t limit;
        QStringList added;
        std::optional<QString> notice;
    };
    // In the first case c.pdf is missing because the scan ends at the locked folder and does not
    // skip past it. In the second, one listed file plus c.pdf reaches the limit of 2, so nothing
    // from open fits. The third fills its limit of 3 exactly and gives no notice.
    const Case cases[] = {
        {"an unreadable folder keeps the file before it", {at("a.md"), locked, at("c.pdf")}, {}, 10, {"a.md"},
            QStringLiteral("无法读取文件夹 %1，已列出此前找到的文件").arg(locked)},
        {"the limit counts the listed files too", {at("a.md"), at("c.pdf"), at("open")}, {at("a.md")}, 2, {"c.pdf"},
            QStringLiteral("列表最多容纳 2 个文件，其余文件未列出；可直接导入整个文件夹")},
        {"within the limit nothing is said", {at("a.md"), at("open")}, {}, 3, {"a.md", "d.txt", "e.txt"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportListScan scan = scanFilesToList(c.paths, c.listed, c.limit, allButLocked);
        QStringList names;
        for (const PendingFile& file : scan.added)
            names.append(file.name);
        // Sorting keeps the comparison independent of the order in which a folder's entries are
        // read.
        names.sort();
        EXPECT_EQ(names, c.added);
        EXPECT_EQ(importListScanNotice(scan, c.limit), c.notice);
    }
}

} // namespace
} // namespace tolvane
