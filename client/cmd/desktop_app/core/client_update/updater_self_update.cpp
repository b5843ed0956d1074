#include "core/client_update/updater_self_update.h"

#include "core/client_update/settle.h"
#include "core/file/file_system_error.h"
#include "core/utils/app_errors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <exception>

namespace tolvane {

namespace {

bool isRegularFileNoFollow(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

QByteArray sha256Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileSystemError(QStringLiteral("无法读取更新器"), path);
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) {
        throw FileSystemError(QStringLiteral("无法读取更新器"), path);
    }
    return hash.result();
}

QString makeExecutorFolder(const QString& updateRoot)
{
    if (!QDir().mkpath(updateRoot)) {
        throw FileSystemError(QStringLiteral("无法创建更新目录"), updateRoot);
    }
    QByteArray pattern = QFile::encodeName(updateRoot + QStringLiteral("/executor-XXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw FileSystemError(QStringLiteral("无法创建临时更新器目录"), updateRoot, errno);
    }
    return QFile::decodeName(pattern);
}

QString chmodExecutable()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("chmod"));
    return found.isEmpty() ? QStringLiteral("/bin/chmod") : found;
}

}  // namespace

UpdaterSelfUpdate::UpdaterSelfUpdate(UpdateProcess process, BoundedProcessRunner runBounded)
    : m_process(std::move(process)), m_runBounded(std::move(runBounded))
{
}

QCoro::Task<void> UpdaterSelfUpdate::apply(QStringList arguments, QString version, QString updaterPath,
                                           QString updateRoot, UpdateProgressCallback onProgress) const
{
    if (!isRegularFileNoFollow(updaterPath)) {
        throw StateError(QStringLiteral("更新器不是普通文件"));
    }
    const QString folder = makeExecutorFolder(updateRoot);
    auto installing = settle(installWithCopy(std::move(arguments), std::move(version), std::move(updaterPath),
                                             std::move(updateRoot), folder, std::move(onProgress)));
    const std::exception_ptr failure = (co_await std::move(installing)).error;
    // A folder that cannot be removed is left for the next attempt; the outcome stays the one above.
    QDir(folder).removeRecursively();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> UpdaterSelfUpdate::installWithCopy(QStringList arguments, QString version, QString updaterPath,
                                                     QString updateRoot, QString folder,
                                                     UpdateProgressCallback onProgress) const
{
    const QString copy = folder + QLatin1Char('/') + QFileInfo(updaterPath).fileName();
    if (!QFile::copy(updaterPath, copy) || sha256Of(updaterPath) != sha256Of(copy)) {
        throw StateError(QStringLiteral("临时更新器字节不匹配"));
    }
    auto changingMode = m_runBounded(chmodExecutable(), {QStringLiteral("0700"), folder, copy}, {.timeout = kChmodTimeout});
    const ProcessResult chmod = co_await std::move(changingMode);
    if (chmod.exitCode != 0) {
        throw StateError(QStringLiteral("无法设置临时更新器权限"));
    }
    const QStringList initArguments{QStringLiteral("init"), QStringLiteral("--reconcile"), QStringLiteral("--install-root"), updateRoot,
         QStringLiteral("--target-path"), QFileInfo(updaterPath).absolutePath(), QStringLiteral("--release-id"),
         QStringLiteral("installed-") + version, QStringLiteral("--product-version"), version,
         QStringLiteral("--activation-mode"), QStringLiteral("replace_target"), QStringLiteral("--rollback-policy"),
         QStringLiteral("allowed")};
    auto reconciling = m_runBounded(copy, initArguments, {.timeout = kReconcileTimeout});
    const ProcessResult init = co_await std::move(reconciling);
    if (init.exitCode != 0) {
        throw StateError(QStringLiteral("更新器安装状态初始化失败"));
    }
    auto installing = m_process.run(copy, std::move(arguments), std::move(onProgress));
    co_await std::move(installing);
}

}  // namespace tolvane
