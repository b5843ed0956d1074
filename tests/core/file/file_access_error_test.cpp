/*
 * Checks how a failed file operation becomes a FileSystemError with a text the user can act on.
 * There are two ways in: a file object that has just failed, and a bare error number from a system
 * call. Both lead to the same translation keys, and a bounded read uses them too. The tests cause
 * real failures in a temporary folder where they can, and pass the number directly for faults such
 * as a full disk.
 */
#include "core/file/utils/file_access_error.h"

#include "core/file/utils/bounded_file_read.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>

namespace tolvane {
namespace {

// What one failure told: the translation key, empty if the error has none, the text for the user,
// and Qt's own words for the same fault, which must not show up in that text.
struct Failure {
    QString key;
    QString message;
    QString system;
};

// Call it right after the operation failed, as the reason is taken from the state of the file
// object. QFileDevice is the common base of QFile and QSaveFile, so reads and writes share this
// helper.
Failure failureOf(QFileDevice& file, const QString& path, FileAccess access)
{
    const FileSystemError error = fileAccessError(file, path, access);
    return {error.shownText() ? error.shownText()->key : QString(), error.message(), file.errorString()};
}

// Whether this process is refused a file nobody may read (not so for the superuser).
bool permissionsHold(const QString& path)
{
    QFile file(path);
    return !file.open(QIODevice::ReadOnly);
}

TEST(FileAccessError, NamesWhatTheUserCanActOnInsteadOfTheSystemsWords)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("photos"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString locked = dir.filePath(QStringLiteral("locked.txt"));
    {
        // The inner scope closes the file, so its byte is written before the permissions are taken
        // away.
        QFile file(locked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    ::chmod(QFile::encodeName(locked).constData(), 0);
    const bool checksPermissions = permissionsHold(locked);

    // For a missing folder the text names the folder and not the file, because the folder is what
    // the user has to put right.
    const struct {
        QString path;
        FileAccess access;
        QString key;
        QString message;
        bool needsPermissions;
    } cases[] = {
        {dir.filePath(QStringLiteral("gone.txt")), FileAccess::read, QStringLiteral("file.read.missing"),
         QStringLiteral("找不到文件 gone.txt"), false},
        {folder, FileAccess::read, QStringLiteral("file.read.is_folder"), QStringLiteral("photos 是文件夹，不是文件"), false},
        {locked, FileAccess::read, QStringLiteral("file.read.denied"), QStringLiteral("没有读取 locked.txt 的权限"), true},
        {dir.filePath(QStringLiteral("nowhere/out.txt")), FileAccess::write, QStringLiteral("file.write.folder_missing"),
         QStringLiteral("保存位置 %1 不存在").arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("nowhere")))), false},
        {folder, FileAccess::write, QStringLiteral("file.write.is_folder"), QStringLiteral("photos 是文件夹，不能写入"), false},
    };
    for (const auto& one : cases) {
        // The superuser can open the locked file in spite of its mode, so there would be no
        // failure to look at.
        if (one.needsPermissions && !checksPermissions) {
            continue;
        }
        std::unique_ptr<QFileDevice> file;
        if (one.access == FileAccess::read) {
            auto reading = std::make_unique<QFile>(one.path);
            // A fault may show at the open or not until the first read, so it takes one byte
            // really read to count as a success.
            EXPECT_FALSE(reading->open(QIODevice::ReadOnly) && reading->read(1).size() == 1) << one.path.toStdString();
            file = std::move(reading);
        } else {
            auto writing = std::make_unique<QSaveFile>(one.path);
            // QSaveFile writes to a temporary file and puts it in place on commit, so a fault can
            // appear as late as that; open, write and commit must all work to count as a success.
            EXPECT_FALSE(writing->open(QIODevice::WriteOnly) && writing->write("x") == 1 && writing->commit())
                << one.path.toStdString();
            file = std::move(writing);
        }
        const Failure failure = failureOf(*file, one.path, one.access);
        EXPECT_EQ(failure.key, one.key) << one.path.toStdString();
        EXPECT_EQ(failure.message, one.message);
        // Each string contains the empty string, so without this test a failure with no system
        // text would break the check below.
        if (!failure.system.isEmpty()) {
            EXPECT_FALSE(failure.message.contains(failure.system)) << failure.system.toStdString();
        }
    }
}

// A write through a descriptor has only the error number to tell by: the reasons are the same.
TEST(FileAccessError, AFailedCallsErrorNumberGivesTheSameReasonsAndIsKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.png"));
    // Several numbers share one reason: EACCES and EROFS both mean no permission to write, ENOSPC
    // and EFBIG both mean no room. No file is needed, since the number is given.
    const struct {
        int systemError;
        const char* key;
        QString message;
    } cases[] = {
        {EACCES, "file.write.denied", QStringLiteral("没有写入 out.png 的权限")},
        {EROFS, "file.write.denied", QStringLiteral("没有写入 out.png 的权限")},
        {ENOSPC, "file.write.no_resources", QStringLiteral("写入 out.png 时磁盘空间或系统资源不足")},
        {EFBIG, "file.write.no_resources", QStringLiteral("写入 out.png 时磁盘空间或系统资源不足")},
        {EIO, "file.write.io_failed", QStringLiteral("写入 out.png 时出错，请检查磁盘空间")},
    };
    for (const auto& one : cases) {
        const FileSystemError error = fileAccessError(one.systemError, path, FileAccess::write);
        ASSERT_TRUE(error.shownText().has_value());
        EXPECT_EQ(error.shownText()->key, QString::fromLatin1(one.key)) << one.systemError;
        EXPECT_EQ(error.message(), one.message);
        // The text gives one reason for two numbers, so the exact number stays on the error for
        // the caller, with the full path beside it.
        EXPECT_EQ(error.errorNumber(), one.systemError);
        EXPECT_EQ(error.path(), path);
    }
    // A write would create a missing file, so ENOENT here means that the folder is missing.
    const FileSystemError missingFolder =
        fileAccessError(ENOENT, dir.filePath(QStringLiteral("nowhere/out.png")), FileAccess::write);
    EXPECT_EQ(missingFolder.shownText()->key, QStringLiteral("file.write.folder_missing"));
}

TEST(FileAccessError, ABoundedReadOfAMissingFileSaysSoInTheTablesWords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    try {
        readFileBounded(path, 1024);
        FAIL() << "read a file that is not there";
    } catch (const FileSystemError& error) {
        ASSERT_TRUE(error.shownText().has_value());
        EXPECT_EQ(error.shownText()->key, QStringLiteral("file.read.missing"));
        EXPECT_EQ(error.message(), QStringLiteral("找不到文件 book.pdf"));
        // The text names book.pdf alone, while the error keeps the full path.
        EXPECT_EQ(error.path(), path);
    }
}

}  // namespace
}  // namespace tolvane
