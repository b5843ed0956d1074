/*
 * Brings an installed file set up to date with the shipped one. refresh() compares the two sets,
 * asks for versions when the executables differ, stages verified copies, runs the stop callback
 * and then swaps the files in one by one. Until the swap, the installed files are only read. The
 * stage folder holds first the new files and then, as the swap proceeds, the backups of the old
 * ones, so it must outlive any rollback.
 */
#include "core/update/runtime/node_runtime_closure.h"

#include "core/async/run_on_worker.h"
#include "core/file/entries/file_entry.h"
#include "core/file/file_system_error.h"
#include "core/update/component_versions.h"
#include "core/update/runtime/file_digest.h"
#include "core/utils/app_errors.h"
#include "core/utils/posix_path.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane {

namespace {

const QString kBackupSuffix = QStringLiteral(".backup");

// The swap failed and so did part of its rollback: the stage keeps the backups for a repair.
class ClosureRollbackFailed : public StateError {
public:
    explicit ClosureRollbackFailed(const QString& stage)
        : StateError(QStringLiteral("Node 闭包替换及回滚失败；保留恢复备份: ") + stage)
    {
    }
};

QString joined(const QString& directory, const QString& relativePath)
{
    return joinPosix(directory, {relativePath});
}

bool isSafeRelativePath(const QString& path)
{
    // The path must already be in normal form. ".." is refused only as a whole component: "../x"
    // fails this test, "a..b" does not.
    return !path.isEmpty() && path != QLatin1String(".") && !path.startsWith(QLatin1Char('/')) &&
           normalisePosix(path) == path && !path.split(QLatin1Char('/')).contains(QStringLiteral("..")) &&
           !path.contains(QLatin1Char('\\'));
}

void requireClosureDirectory(const QString& directory)
{
    if (!FileEntry::at(directory).isDirectory()) {
        throw StateError(QStringLiteral("Node 闭包目录不是普通目录"));
    }
}

void makeDirectory(const QString& directory)
{
    // EEXIST counts as success because the directory may have appeared since the caller looked.
    // mkdir makes one level only, so callers go from the top down.
    if (::mkdir(QFile::encodeName(directory).constData(), 0755) != 0 && errno != EEXIST) {
        throw FileSystemError(QStringLiteral("无法创建目录"), directory, errno);
    }
}

// A fresh stage folder beside the target, so the swap renames within one file system.
QString makeStage(const QString& target)
{
    QByteArray pattern = QFile::encodeName(joinPosix(dirnamePosix(target), {QStringLiteral(".node-stage-XXXXXX")}));
    // mkdtemp writes the chosen name into the buffer, so `pattern` holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw FileSystemError(QStringLiteral("无法创建暂存目录"), QFile::decodeName(pattern), errno);
    }
    return QFile::decodeName(pattern);
}

void copyFile(const QString& from, const QString& to)
{
    QDir().mkpath(dirnamePosix(to));
    // QFile::copy does not overwrite, so the destination must not exist yet; a fresh stage ensures
    // that.
    if (!QFile::copy(from, to)) {
        throw FileSystemError(QStringLiteral("无法复制文件"), to);
    }
}

}  // namespace

NodeRuntimeClosure::NodeRuntimeClosure(Options options) : m_options(std::move(options)) {}

void NodeRuntimeClosure::renameFile(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        throw FileSystemError(QStringLiteral("无法重命名文件"), from, errno);
    }
}

void NodeRuntimeClosure::checkFileList() const
{
    const QStringList& files = m_options.files;
    // An empty list has no last entry to serve as the main executable. A repeated path would break
    // the swap, since its staged file can be moved only once.
    if (files.isEmpty() || QSet<QString>(files.begin(), files.end()).size() != files.size()) {
        throw StateError(QStringLiteral("Node 闭包文件集合为空或重复"));
    }
    for (const QString& path : files) {
        if (!isSafeRelativePath(path)) {
            throw StateError(QStringLiteral("Node 闭包文件路径不安全"));
        }
    }
}

// Checks each directory on the way to the file and returns the joined path. For
// "licenses/speech/provenance.json" it looks at `directory`, then "licenses", then
// "licenses/speech". Existing levels must be real directories, so a linked parent cannot lead the
// swap elsewhere; absent ones are created only with `createParents`.
QString NodeRuntimeClosure::file(const QString& directory, const QString& relativePath, bool createParents) const
{
    QString current = directory;
    QStringList components = relativePath.split(QLatin1Char('/'));
    components.removeLast();
    for (qsizetype i = 0; i <= components.size(); ++i) {
        if (i > 0) {
            current = joined(current, components.at(i - 1));
        }
        const FileEntry entry = FileEntry::at(current);
        if (entry.exists()) {
            requireClosureDirectory(current);
        } else if (createParents) {
            makeDirectory(current);
        }
    }
    return joined(directory, relativePath);
}

void NodeRuntimeClosure::validate(const QString& path) const
{
    const FileEntry entry = FileEntry::at(path);
    if (!entry.isRegularFile() || entry.size <= 0) {
        throw StateError(QStringLiteral("Node 闭包缺少有效文件: ") + path.section(QLatin1Char('/'), -1));
    }
    // Mode 0755 passes, as 0755 & 07022 is 0; 0775 leaves 020, the group write bit, and is
    // refused.
    if (m_options.checkPermissions && (entry.mode & kUnsafeModeBits) != 0) {
        throw StateError(QStringLiteral("Node 运行文件权限不安全"));
    }
}

void NodeRuntimeClosure::validateClosure(const QString& directory) const
{
    for (const QString& path : m_options.files) {
        validate(joined(directory, path));
    }
}

bool NodeRuntimeClosure::matches(const QString& source, const QString& target) const
{
    for (const QString& path : m_options.files) {
        const QString sourceFile = joined(source, path);
        const QString targetFile = joined(target, path);
        try {
            // An invalid shipped file only means "no match" here. The set then counts as stale,
            // and prepareStage() validates the source again and throws.
            validate(sourceFile);
        } catch (const StateError&) {
            return false;
        }
        const FileEntry targetEntry = FileEntry::at(targetFile);
        if (!targetEntry.isRegularFile() || !sameFileContent(sourceFile, targetFile)) {
            return false;
        }
        // Equal bytes are not enough: 0700 installed against 0755 shipped makes the set stale.
        if (m_options.checkPermissions && (FileEntry::at(sourceFile).mode & 07777) != (targetEntry.mode & 07777)) {
            return false;
        }
    }
    return true;
}

// Classifies the installed set by its main executable first. Without one, the set counts as
// missing whatever else lies there; one with other bytes needs the version comparison in
// refresh(); with the same bytes, the remaining files decide between current and stale. An
// existing but invalid executable throws and is not replaced.
NodeRuntimeClosure::Installed NodeRuntimeClosure::compareInstalled(const QString& source, const QString& target) const
{
    checkFileList();
    const QString main = m_options.files.last();
    const QString sourceMain = joined(source, main);
    const QString targetMain = joined(target, main);
    validate(sourceMain);
    if (!FileEntry::at(targetMain).exists()) {
        return Installed::missing;
    }
    validate(targetMain);
    if (!sameFileContent(sourceMain, targetMain)) {
        return Installed::otherExecutable;
    }
    return matches(source, target) ? Installed::current : Installed::stale;
}

QString NodeRuntimeClosure::prepareStage(const QString& source, const QString& target) const
{
    // The source is validated before anything is created, so an incomplete shipped set leaves no
    // trace at the target.
    validateClosure(source);
    QDir().mkpath(target);
    // mkpath also accepts a link to a directory; this check does not.
    requireClosureDirectory(target);
    return makeStage(target);
}

void NodeRuntimeClosure::fillStage(const QString& source, const QString& stage, const QString& target) const
{
    stageFiles(source, stage);
    for (const QString& path : m_options.files) {
        // Called for its effect: it creates and checks the parent directories, so that the swap
        // has only files to move.
        file(target, path, true);
        const FileEntry entry = FileEntry::at(joined(target, path));
        // A directory or link in a file's place is refused now, while the old agent has not been
        // stopped.
        if (entry.exists() && !entry.isRegularFile()) {
            throw StateError(QStringLiteral("Node 运行文件不是普通文件"));
        }
    }
}

// Each task is made in a statement of its own: GCC 12 may destroy temporaries of a co_await
// expression twice.
QCoro::Task<void> NodeRuntimeClosure::refresh(QString sourceDirectory, QString targetDirectory)
{
    // The lambda can capture by reference because the parameters stay in this coroutine's frame
    // while it awaits the worker.
    QCoro::Task<Installed> comparing =
        runOnWorker([&] { return compareInstalled(sourceDirectory, targetDirectory); });
    const Installed installed = co_await std::move(comparing);
    if (installed == Installed::current) {
        co_return;
    }
    if (installed == Installed::otherExecutable) {
        const QString main = m_options.files.last();
        QCoro::Task<std::optional<QString>> readingShipped = m_options.readVersion(joined(sourceDirectory, main));
        const std::optional<QString> shipped = co_await std::move(readingShipped);
        QCoro::Task<std::optional<QString>> readingInstalled = m_options.readVersion(joined(targetDirectory, main));
        const std::optional<QString> installedVersion = co_await std::move(readingInstalled);
        const std::optional<int> order =
            shipped && installedVersion ? compareSemanticVersions(*shipped, *installedVersion) : std::nullopt;
        // The executables differ, yet their versions are equal, unreadable or not comparable.
        // Neither set can be called newer, so nothing is replaced.
        if (!order || *order == 0) {
            throw StateError(QStringLiteral("Node 运行副本来源不确定，拒绝混用整包依赖"));
        }
        // With 1.4.0 shipped and 1.5.0 installed, the installed set stays, provided that all its
        // files are valid.
        if (*order < 0) {
            QCoro::Task<void> validating = runOnWorker([&] { validateClosure(targetDirectory); });
            co_await std::move(validating);
            co_return;
        }
    }

    QCoro::Task<QString> preparing = runOnWorker([&] { return prepareStage(sourceDirectory, targetDirectory); });
    const QString stage = co_await std::move(preparing);
    bool keepStage = false;
    // The exception is stored because co_await is not allowed inside a catch handler, and the
    // cleanup has to be awaited before rethrowing.
    std::exception_ptr failure;
    try {
        QCoro::Task<void> staging = runOnWorker([&] { fillStage(sourceDirectory, stage, targetDirectory); });
        co_await std::move(staging);
        // If the stop throws, no installed file has been replaced yet; the stage is removed and
        // the error passed on.
        if (m_options.beforeReplace) {
            QCoro::Task<void> stopping = m_options.beforeReplace();
            co_await std::move(stopping);
        }
        QCoro::Task<void> swapping = runOnWorker([&] { swap(stage, targetDirectory); });
        co_await std::move(swapping);
    } catch (const ClosureRollbackFailed&) {
        keepStage = true;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!keepStage) {
        // The result is not looked at, so a leftover stage folder does not turn a finished swap
        // into an error.
        QCoro::Task<bool> removing = runOnWorker([stage] { return QDir(stage).removeRecursively(); });
        co_await std::move(removing);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void NodeRuntimeClosure::stageFiles(const QString& source, const QString& stage) const
{
    for (const QString& path : m_options.files) {
        const QString sourceFile = joined(source, path);
        const QString staged = joined(stage, path);
        copyFile(sourceFile, staged);
        if (m_options.checkPermissions) {
            // The mode is read anew, as the source may have changed since it was validated. It is
            // then set explicitly on the copy, because matches() later compares the mode bits.
            const mode_t mode = FileEntry::at(sourceFile).mode;
            if ((mode & kUnsafeModeBits) != 0) {
                throw StateError(QStringLiteral("Node 运行文件权限不安全"));
            }
            if (::chmod(QFile::encodeName(staged).constData(), mode & 0777) != 0) {
                throw StateError(QStringLiteral("Node 暂存文件权限设置失败"));
            }
        }
        try {
            validate(staged);
        } catch (const StateError&) {
            throw StateError(QStringLiteral("Node 暂存文件校验失败"));
        }
        // Compares the copy with its source, so a short or altered copy stops the refresh before
        // the agent does.
        if (!sameFileContent(staged, sourceFile)) {
            throw StateError(QStringLiteral("Node 暂存文件校验失败"));
        }
    }
}

// Replaces the files in list order, the main executable last, and notes for each what a rollback
// must undo. If the third rename fails, the third target still has its old file and is skipped,
// while the second and first are undone in that order.
void NodeRuntimeClosure::swap(const QString& stage, const QString& target) const
{
    struct Step {
        QString path;
        bool backedUp = false;
        bool installed = false;
    };
    QList<Step> steps;
    try {
        for (const QString& path : m_options.files) {
            Step& step = steps.emplace_back(Step{path});
            const QString targetFile = joined(target, path);
            if (FileEntry::at(targetFile).exists()) {
                // A second name for the old file: the staged one then replaces it in one rename,
                // so the target path never stands empty.
                const QString backup = joined(stage, path + kBackupSuffix);
                // A hard link needs both names on one file system. The backup's folder exists
                // already, since the staged file lies in it.
                if (::link(QFile::encodeName(targetFile).constData(), QFile::encodeName(backup).constData()) != 0) {
                    throw FileSystemError(QStringLiteral("无法备份文件"), targetFile, errno);
                }
                step.backedUp = true;
            }
            m_options.rename(joined(stage, path), targetFile);
            // Set only after the rename returned; a step that failed earlier left its target as it
            // was.
            step.installed = true;
        }
        return;
    } catch (...) {
        bool rolledBack = true;
        for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
            if (!step->installed) {
                continue;
            }
            const QString targetFile = joined(target, step->path);
            try {
                // With a backup, the old file is renamed back over the new one. Without one, the
                // path was empty before, so the new file is removed.
                if (step->backedUp) {
                    m_options.rename(joined(stage, step->path + kBackupSuffix), targetFile);
                } else if (!QFile::remove(targetFile)) {
                    rolledBack = false;
                }
            } catch (...) {
                // The loop goes on after a failure, so that as many old files as possible return.
                rolledBack = false;
            }
        }
        // After a full rollback the original error goes on. Otherwise the exception below tells
        // refresh() to keep the stage, which may hold the only remaining copy of an old file.
        if (rolledBack) {
            throw;
        }
    }
    throw ClosureRollbackFailed(stage);
}

}  // namespace tolvane
