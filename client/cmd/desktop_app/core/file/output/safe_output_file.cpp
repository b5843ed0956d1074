/*
 * Creates output files under names nothing else holds and writes them through the descriptor the
 * creation returned. The writers first call create(), which picks the name, opens it exclusively
 * and hands back path and descriptor, then write(), which takes over that descriptor and closes it
 * on success and failure alike; reserve() closes it itself. The path returned may differ from the
 * one asked for, so callers go on with the returned one.
 */
#include "core/file/output/safe_output_file.h"

#include "core/file/entries/file_entry.h"
#include "core/file/file_system_error.h"
#include "core/file/output/output_name.h"
#include "core/file/utils/file_access_error.h"
#include "core/utils/app_errors.h"
#include "core/utils/posix_path.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tolvane {

namespace {

constexpr int kLastSuffix = 9999;

// The name for attempt n: 0 is the name unchanged, and a number goes before the extension, so
// "clip.mp4" gives "clip_2.mp4" at n = 2.
QString candidateName(const OutputName& name, int n)
{
    return n == 0 ? name.stem + name.extension
                  : name.stem + QLatin1Char('_') + QString::number(n) + name.extension;
}

// 0, or the error number of the write that failed.
int writeAll(int fd, QByteArrayView bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        // write() may take fewer bytes than offered, so the offset moves on by what was taken; an
        // interrupted call (EINTR) enters no branch and is tried again.
        const ssize_t count = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (count > 0) {
            written += count;
        } else if (count < 0 && errno != EINTR) {
            return errno;
        } else if (count == 0) {
            // A count of 0 sets no errno, and without an error of its own the loop could spin
            // forever.
            return EIO;
        }
    }
    return 0;
}

}  // namespace

SafeOutputFile::Created SafeOutputFile::create(const QString& path, Naming naming)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty()) {
        throw shownError<ArgumentError>("file.output.path_required", "输出文件不能为空");
    }
    const QString folder = dirnamePosix(trimmed);
    if (!QDir().mkpath(folder)) {
        throw FileSystemError(shownError("file.output.folder_failed", "无法创建输出目录"), folder);
    }
    OutputName name = OutputName::of(trimmed);
    if (name.stem.isEmpty()) {
        name.stem = QStringLiteral("output");
    }
    const int last = naming == Naming::exact ? 0 : kLastSuffix;
    for (int n = 0; n <= last; ++n) {
        const QString candidate = joinPosix(folder, {candidateName(name, n)});
        // O_EXCL makes testing the name and taking it one step, so two processes cannot both get
        // it.
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            return {candidate, fd};
        }
        // Saved before the next call can change it. An existing candidate only means that the name
        // is taken; for any other failure, such as a folder without write permission, further
        // numbers would not help.
        const int error = errno;
        if (!FileEntry::at(candidate).exists()) {
            throw fileAccessError(error, candidate, FileAccess::write);
        }
    }
    if (naming == Naming::exact) {
        throw shownError<StateError>("file.output.name_taken", "输出文件 {name} 已存在，未覆盖",
                                     {{QStringLiteral("name"), baseNameOf(trimmed)}});
    }
    throw shownError<StateError>("file.output.no_free_name", "无法生成不覆盖已有文件的输出路径");
}

QString SafeOutputFile::reserve(const QString& path)
{
    // The empty file stays on disk and keeps the name taken.
    const Created created = create(path, Naming::firstFree);
    ::close(created.fd);
    return created.path;
}

QString SafeOutputFile::writeBytes(const QString& path, const QByteArray& bytes)
{
    return write(create(path, Naming::firstFree), [&bytes](const PieceSink& put) { put(bytes); });
}

QString SafeOutputFile::writePieces(const QString& path, const std::function<void(const PieceSink& put)>& produce)
{
    return write(create(path, Naming::firstFree), produce);
}

QString SafeOutputFile::writeClaimedBytes(const QString& path, const QByteArray& bytes)
{
    return write(create(path, Naming::exact), [&bytes](const PieceSink& put) { put(bytes); });
}

QString SafeOutputFile::write(const Created& created, const std::function<void(const PieceSink& put)>& produce)
{
    // Through the descriptor of the exclusive creation: whatever has taken the name since is
    // never written.
    int writeError = 0;
    try {
        // The sink refers to locals of this call, so `produce` must not keep it for later use.
        produce([&](QByteArrayView piece) {
            if (writeError == 0) {
                writeError = writeAll(created.fd, piece);
            }
        });
    } catch (...) {
        ::close(created.fd);
        deleteQuietly(created.path);
        throw;
    }
    // Some file systems report a failed write only at close, so its result counts too; an earlier
    // write error takes precedence.
    const int closeError = ::close(created.fd) == 0 ? 0 : errno;
    if (writeError != 0 || closeError != 0) {
        deleteQuietly(created.path);
        throw fileAccessError(writeError != 0 ? writeError : closeError, created.path, FileAccess::write);
    }
    return created.path;
}

QString SafeOutputFile::writeString(const QString& path, const QString& text)
{
    return writeBytes(path, text.toUtf8());
}

void SafeOutputFile::deleteQuietly(const QString& path)
{
    QFile::remove(path);
}

}  // namespace tolvane
