/*
 * Reads the store into an ordered list and saves one entry by writing a complete replacement next
 * to it. A save takes the lock, reads, changes the list in memory, writes a file in a temporary
 * folder and renames it over the store. Lock and folder are scoped objects, so an exception at any
 * step also undoes them. The path is checked both before reading and just before the rename.
 */
#include "core/file/bookmarks/bookmark_store.h"

#include "core/file/entries/file_entry.h"
#include "core/file/file_system_error.h"
#include "core/utils/app_errors.h"
#include "core/utils/posix_path.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tolvane {

namespace {

using Json = nlohmann::ordered_json;

// Holds the exclusive lock on the lock file while it lives.
class StoreLock {
public:
    explicit StoreLock(const QString& path)
    {
        checkBookmarkFile(path);
        // Without O_CLOEXEC a started child process would inherit the descriptor and could keep
        // the lock held after this object is gone. O_NOFOLLOW refuses a link that appears after
        // the check above.
        m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0 || ::flock(m_fd, LOCK_EX) != 0) {
            const int error = errno;
            // The destructor does not run when a constructor throws, so the descriptor is closed
            // here; errno is saved first because closing may change it.
            close();
            throw FileSystemError(QStringLiteral("无法锁定授权记录"), path, error);
        }
    }
    ~StoreLock() { close(); }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    void close()
    {
        if (m_fd >= 0) {
            ::close(m_fd);  // releases the lock
            m_fd = -1;
        }
    }

    int m_fd = -1;
};

// A fresh folder beside the store, removed with this object.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const QString& besidePath)
    {
        // Placed beside the store because rename() works only within one file system.
        QByteArray pattern = QFile::encodeName(joinPosix(dirnamePosix(besidePath), {QStringLiteral(".bookmarks-XXXXXX")}));
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw FileSystemError(QStringLiteral("无法创建临时目录"), QFile::decodeName(pattern), errno);
        }
        m_path = QFile::decodeName(pattern);
    }
    // Runs only after mkdtemp succeeded, so m_path is not empty here; an empty QDir path would
    // mean the working directory.
    ~TemporaryFolder() { QDir(m_path).removeRecursively(); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const QString& path() const { return m_path; }

private:
    QString m_path;
};

QByteArray encode(const BookmarkEntries& entries)
{
    Json object = Json::object();
    for (const auto& [key, bookmark] : entries) {
        object[key.toStdString()] = bookmark.toStdString();
    }
    return QByteArray::fromStdString(object.dump());
}

}  // namespace

void checkBookmarkFile(const QString& path)
{
    // A path that cannot be examined counts as missing and passes.
    const FileEntry entry = FileEntry::at(path);
    if (entry.exists() && !entry.isRegularFile()) {
        throw FileSystemError(QStringLiteral("授权记录不是普通文件"), path);
    }
}

BookmarkEntries BookmarkStore::read() const
{
    checkBookmarkFile(m_path);
    QFile file(m_path);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileSystemError(QStringLiteral("无法读取授权记录"), m_path);
    }
    // With exceptions off, broken or empty text gives a discarded value, which is no object and so
    // ends in the same FormatError.
    const Json object = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!object.is_object()) {
        throw FormatError(QStringLiteral("授权记录格式无效"));
    }
    BookmarkEntries entries;
    for (const auto& [key, value] : object.items()) {
        if (!value.is_string()) {
            throw FormatError(QStringLiteral("授权记录格式无效"));
        }
        entries.append({QString::fromStdString(key), QString::fromStdString(value.get<std::string>())});
    }
    return entries;
}

BookmarkEntries BookmarkStore::write(const QString& key, const QString& bookmark) const
{
    const StoreLock lock(m_path + QStringLiteral(".lock"));
    BookmarkEntries entries = read();
    // A known key keeps its position: saving /a into [/a, /b] changes the first text, while saving
    // /c appends it.
    const auto existing = std::find_if(entries.begin(), entries.end(), [&key](const auto& entry) { return entry.first == key; });
    if (existing != entries.end()) {
        existing->second = bookmark;
    } else {
        entries.append({key, bookmark});
    }

    const TemporaryFolder folder(m_path);
    const QString temporary = joinPosix(folder.path(), {QStringLiteral("bookmarks.json")});
    QFile file(temporary);
    const QByteArray content = encode(entries);
    // flush() hands Qt's buffer to the system and fsync() pushes it to disk, so the rename below
    // cannot put a half-written file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush() ||
        ::fsync(file.handle()) != 0) {
        throw FileSystemError(QStringLiteral("无法写入授权记录"), temporary);
    }
    file.close();
    // Checked again because rename() would silently replace a link put there since the read.
    checkBookmarkFile(m_path);
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(m_path).constData()) != 0) {
        throw FileSystemError(QStringLiteral("无法写入授权记录"), m_path, errno);
    }
    return entries;
}

}  // namespace tolvane
