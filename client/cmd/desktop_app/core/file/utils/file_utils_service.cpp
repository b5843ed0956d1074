/*
 * Turns requests to open or reveal something into calls on a SystemOpener, and its exit codes,
 * results and exceptions into a single bool. The two plain folder requests meet in openLocation,
 * which tries the URL launcher and falls back to the open command. openExistingDirectory puts a
 * check on a worker in front of that path, and openUrl lets only web addresses through to the
 * launcher.
 */
#include "core/file/utils/file_utils_service.h"

#include "core/async/run_on_worker.h"
#include "core/log/tagged_logger.h"
#include "core/utils/posix_path.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace tolvane {

namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("FileUtils"));
    return logger;
}

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

}  // namespace

FileUtilsService::FileUtilsService(SystemOpener opener) : m_opener(std::move(opener)) {}

FileUtilsService& FileUtilsService::instance()
{
    // Built at the first call and then shared; an instance with another opener comes from the
    // public constructor.
    static FileUtilsService service(SystemOpener::desktop());
    return service;
}

QCoro::Task<bool> FileUtilsService::revealInExplorer(QString path)
{
    log().i(QStringLiteral("revealInExplorer: ") + path);
    bool revealed = false;
    try {
        log().d(QStringLiteral("使用 macOS open -R 命令"));
        const QStringList arguments{QStringLiteral("-R"), path};
        const int exitCode = co_await m_opener.runOpenCommand(arguments);
        log().d(QStringLiteral("exitCode: ") + QString::number(exitCode));
        // With the desktop opener 0 means that the command was started, not that a window
        // appeared.
        revealed = exitCode == 0;
    } catch (...) {
        log().e(QStringLiteral("revealInExplorer 失败"), {.error = LogError(std::current_exception())});
    }
    co_return revealed;
}

QCoro::Task<bool> FileUtilsService::openFile(QString path)
{
    log().i(QStringLiteral("openFile: ") + path);
    try {
        const FileOpenResult result = m_opener.openFile(path);
        log().d(QStringLiteral("openFile result: ") + result.type + QStringLiteral(" ") + result.message);
        // A result with done == false is final; only an exception leads to the second attempt
        // below.
        co_return result.done;
    } catch (...) {
        log().w(QStringLiteral("openFile 失败，尝试备选方案"), {.error = LogError(std::current_exception())});
    }
    bool opened = false;
    try {
        const QUrl uri = QUrl::fromLocalFile(path);
        opened = m_opener.canLaunch(uri) && m_opener.launch(uri);
    } catch (...) {
        log().e(QStringLiteral("openFile 备选方案也失败"), {.error = LogError(std::current_exception())});
    }
    co_return opened;
}

QCoro::Task<bool> FileUtilsService::openDirectory(QString path)
{
    // The path serves both as the text to log and as the folder to open.
    return openLocation(QStringLiteral("openDirectory"), path, path);
}

bool FileUtilsService::isLocalDirectory(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0))) {
        return false;
    }
    // False for a missing path as well as for a file.
    return QFileInfo(path).isDir();
}

QCoro::Task<bool> FileUtilsService::openExistingDirectory(QString path)
{
    // The lambda holds its own copy of the path, so the worker shares no string with this
    // coroutine.
    QCoro::Task<bool> checking = runOnWorker([path] { return isLocalDirectory(path); });
    if (!co_await std::move(checking)) {
        log().w(QStringLiteral("openExistingDirectory: not a local folder, not opened"));
        co_return false;
    }
    QCoro::Task<bool> opening = openDirectory(path);
    co_return co_await std::move(opening);
}

QCoro::Task<bool> FileUtilsService::openFolder(QString filePath)
{
    // For "/out/a.pdf" the log shows the file, while "/out" is what opens.
    return openLocation(QStringLiteral("openFolder"), filePath, dirnamePosix(filePath));
}

QCoro::Task<bool> FileUtilsService::openLocation(QString method, QString path, QString folder)
{
    log().i(method + QStringLiteral(": ") + path);
    bool opened = false;
    try {
        const QUrl uri = QUrl::fromLocalFile(folder);
        if (m_opener.canLaunch(uri)) {
            log().d(QStringLiteral("使用 URL 打开器"));
            opened = m_opener.launch(uri);
        } else {
            log().d(QStringLiteral("URL 打开器不可用，改用系统命令"));
            // A single argument, so the desktop opener's "-R" rewriting, which needs two, leaves
            // the folder as it is.
            const QStringList arguments(folder);
            opened = co_await m_opener.runOpenCommand(arguments) == 0;
        }
    } catch (...) {
        log().e(method + QStringLiteral(" 失败"), {.error = LogError(std::current_exception())});
    }
    co_return opened;
}

QCoro::Task<bool> FileUtilsService::openUrl(QString address)
{
    log().i(QStringLiteral("openUrl: ") + address);
    // Strict parsing makes a malformed address invalid instead of repairing it.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) {
        log().e(QStringLiteral("openUrl 失败"));
        co_return false;
    }
    if (!isWebAddress(url)) {
        log().w(QStringLiteral("openUrl 仅打开 http 或 https 地址"));
        co_return false;
    }
    bool opened = false;
    try {
        // Unlike openLocation there is no fallback to the open command: an address that cannot be
        // launched gives false.
        if (m_opener.canLaunch(url)) {
            opened = m_opener.launch(url);
        } else {
            log().w(QStringLiteral("无法打开 URL: ") + address);
        }
    } catch (...) {
        log().e(QStringLiteral("openUrl 失败"), {.error = LogError(std::current_exception())});
    }
    co_return opened;
}

}  // namespace tolvane
